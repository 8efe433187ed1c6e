// The watches are independent: each that cannot start is left out and the others go on.
#include "PrivacyWatch.h"

#include "ActiveWindowWatch.h"
#include "DBusPrivacyWatches.h"
#include "PasswordFocusWatch.h"

namespace qel {

std::vector<std::unique_ptr<PrivacyWatch>> startPrivacyWatches(const PrivacyWatch::Report& report,
                                                               const std::string& x11Display)
{
    // All four watches are created in this order and kept, including any whose constructor
    // recorded a problem, so privacyReport can still list it.
    std::vector<std::unique_ptr<PrivacyWatch>> watches;
    watches.push_back(std::make_unique<SessionLockWatch>(report));
    watches.push_back(std::make_unique<ScreenSaverWatch>(report));
    watches.push_back(std::make_unique<PasswordFocusWatch>(report));
    watches.push_back(std::make_unique<ActiveWindowWatch>(report, x11Display));
    return watches;
}

QString privacyReport(const std::vector<std::unique_ptr<PrivacyWatch>>& watches)
{
    QString text;
    for (const auto& watch : watches) {
        // "watched:" is padded to the width of "not watched:" so the descriptions line up; a
        // password watch with no registry, for example, gives "not watched: password fields
        // (accessibility bus): no accessibility bus: no registry".
        text +=
            (watch->problem().isEmpty() ? QStringLiteral("watched:     ") : QStringLiteral("not watched: ")) +
            watch->what();
        if (!watch->problem().isEmpty()) {
            text += QStringLiteral(": ") + watch->problem();
        }
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace qel
