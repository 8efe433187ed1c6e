// The pause: causes coming and going in any order, the chord by hand beside them, and what every
// display is given while paused.
#include "PasswordWindows.h"
#include "PauseGate.h"
#include "Snapshots.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace qel;
using qel::test::held;

namespace {

// Key codes used by these steps; the lock codes are the ones KeySnapshot::lockOn is asked about.
constexpr KeyCode kVkA = 0x41;
constexpr KeyCode kVkCapsLock = 0xF0;
constexpr KeyCode kVkNumLock = 0x90;

// One step: the keys as they are now, or a cause set; then whether the display is paused.
struct Step {
    // The keys held at this step; they are read only when cause is empty.
    std::vector<KeyCode> keys;
    // When set, this step switches that cause on or off instead of feeding keys.
    std::optional<PauseCause> cause;
    bool on = false;
    bool pausedAfter = false;
};

// A step that feeds only held keys, no lock bits.
Step keys(std::initializer_list<KeyCode> down, bool pausedAfter)
{
    return {down, std::nullopt, false, pausedAfter};
}

// A step that switches one cause; its key list stays empty.
Step cause(PauseCause which, bool on, bool pausedAfter)
{
    return {{}, which, on, pausedAfter};
}

constexpr KeyCode kL = kVkLeftShift;
constexpr KeyCode kR = kVkRightShift;
constexpr auto kLocked = PauseCause::SessionLocked;
constexpr auto kField = PauseCause::PasswordField;

// Each case starts from a fresh gate; after every step the pause must match and the returned flag
// must be true exactly when the pause flipped. In "the chord pauses and the next resumes", {L}
// does nothing, {L,R} pauses, {} and {R} keep it, and {R,L} resumes.
TEST(PauseGate, CausesAndTheChordInAnyOrder)
{
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a cause comes and goes", {cause(kLocked, true, true), cause(kLocked, false, false)}},
        {"two causes overlap",
         {cause(kLocked, true, true), cause(kField, true, true), cause(kLocked, false, true),
          cause(kField, false, false)}},
        {"a cause told twice ends once",
         {cause(kLocked, true, true), cause(kLocked, true, true), cause(kLocked, false, false)}},
        {"a cause that ends without starting", {cause(kField, false, false)}},
        {"the chord pauses and the next resumes",
         {keys({kL}, false), keys({kL, kR}, true), keys({}, true), keys({kR}, true), keys({kR, kL}, false)}},
        {"holding the chord toggles once",
         {keys({kL, kR}, true), keys({kL, kR, kVkA}, true), keys({kL, kR}, true)}},
        {"one Shift and a letter do nothing", {keys({kL, kVkA}, false), keys({kR, kVkA}, false)}},
        {"the chord cannot end a cause's pause",
         {cause(kLocked, true, true), keys({kL, kR}, true), keys({}, true), keys({kL, kR}, true),
          cause(kLocked, false, false)}},
        {"a cause ending leaves the chord's pause",
         {keys({kL, kR}, true), cause(kLocked, true, true), cause(kLocked, false, true)}},
    };
    for (const auto& c : cases) {
        PauseGate gate;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const bool before = gate.paused();
            bool changed = false;
            if (step.cause) {
                changed = gate.setCause(*step.cause, step.on);
            } else {
                KeySnapshot now;
                for (const KeyCode key : step.keys) {
                    // kHeldBit marks the key held with no lock bit, so these steps never carry a
                    // lock.
                    now.state[key] = kHeldBit;
                }
                changed = gate.noteKeys(now);
            }
            EXPECT_EQ(gate.paused(), step.pausedAfter) << c.what << ", step " << i;
            EXPECT_EQ(changed, before != gate.paused()) << c.what << ", step " << i;
        }
    }
}

// The order matters: noteKeys must see the locks before the pause begins, since filter later shows
// the locks from that snapshot.
TEST(PauseGate, WhilePausedEveryKeyRestsAndTheLocksStayAsTheyWere)
{
    PauseGate gate;
    const KeySnapshot before = held({kVkA}, {kVkCapsLock});
    gate.noteKeys(before);
    KeySnapshot shown = before;
    // While running, filter leaves the snapshot as it is.
    gate.filter(shown);
    EXPECT_TRUE(shown.held(kVkA)) << "running: the snapshot passes as it is";

    gate.setCause(kField, true);
    const KeySnapshot during = held({kVkA, 0x42}, {kVkNumLock}); // Num Lock turned on while paused
    gate.noteKeys(during);
    shown = during;
    gate.filter(shown);
    EXPECT_FALSE(shown.held(kVkA));
    EXPECT_FALSE(shown.held(0x42));
    EXPECT_TRUE(shown.lockOn(kVkCapsLock)) << "as it was when the pause began";
    EXPECT_FALSE(shown.lockOn(kVkNumLock)) << "a lock changed during the pause does not show";

    // Once the last cause is gone, filter passes the current snapshot again, locks included.
    gate.setCause(kField, false);
    shown = during;
    gate.filter(shown);
    EXPECT_TRUE(shown.held(0x42)) << "resumed: what is held now";
    EXPECT_TRUE(shown.lockOn(kVkNumLock));
}

// Either name of WM_CLASS counts, in any case, and a family of prompts by the start of its name.
TEST(PasswordWindows, KnownByEitherNameOfTheirClass)
{
    // Each row gives the instance name, the class name and whether the window counts as a password
    // prompt.
    const struct {
        const char* instance;
        const char* windowClass;
        bool password;
    } cases[] = {
        {"pinentry-gtk-2", "Pinentry-gtk-2", true},
        {"pinentry", "Pinentry", true},
        {"gcr-prompter", "Gcr-prompter", true},
        {"ssh-askpass", "Ssh-askpass", true},
        {"keepassxc", "KeePassXC", true},
        {"bitwarden", "Bitwarden", true},
        {"", "1Password", true},
        {"polkit-gnome-authentication-agent-1", "Polkit-gnome-authentication-agent-1", true},
        {"xterm", "XTerm", false},
        {"firefox-esr", "firefox-esr", false},
        {"pin", "Pin", false}, // the start of a family's name is not enough
        {"", "", false},
    };
    // Empty names and a name that is only the start of a family's name both count as no prompt.
    for (const auto& c : cases) {
        EXPECT_EQ(isPasswordWindow(c.instance, c.windowClass), c.password)
            << c.instance << " " << c.windowClass;
    }
}

} // namespace
