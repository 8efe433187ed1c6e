// The causes of the pause that qel notices by itself: a locked screen, a password being typed. Each
// watch wakes on its own signals only, never on a timer, and one that cannot start leaves qel
// running without that cause.
#pragma once

#include "PauseGate.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class PrivacyWatch {
public:
    // Told when a cause begins or ends.
    using Report = std::function<void(PauseCause cause, bool active)>;

    virtual ~PrivacyWatch() = default;
    // What it watches, in a few words.
    virtual QString what() const = 0;
    // Empty while it watches; otherwise why it cannot.
    virtual QString problem() const = 0;
};

// Every watch there is, started; x11Display is the display to watch the active window of, or
// empty on none.
std::vector<std::unique_ptr<PrivacyWatch>> startPrivacyWatches(const PrivacyWatch::Report& report,
                                                               const std::string& x11Display);

// One line per watch: what it watches and whether it does, for --privacy=check.
QString privacyReport(const std::vector<std::unique_ptr<PrivacyWatch>>& watches);

} // namespace qel
