// The pause: while a secret may be typed, or by hand, every display is given the keyboard at rest.
// It stands between the key source and every display, so no view needs a check of its own.
#pragma once

#include "KeyState.h"

#include <bitset>

namespace qel {

// Why the display pauses. Any one of them is enough.
enum class PauseCause {
    Chord,          // both Shift keys pressed together, by hand; the next chord resumes
    SessionLocked,  // logind says the session is locked
    ScreenSaver,    // a screen saver or lock screen is active
    PasswordField,  // a password field has the keyboard focus
    PasswordWindow, // the active window is a password prompt or a password manager
};
inline constexpr std::size_t kPauseCauses = 5;

class PauseGate {
public:
    // The source's keys as they are now, after input: both Shift keys going down together toggle
    // the chord. Gives whether paused() changed.
    bool noteKeys(const KeySnapshot& now);

    // A cause noticed, or gone. Gives whether paused() changed.
    bool setCause(PauseCause cause, bool active);

    bool paused() const { return m_causes.any(); }
    bool hasCause(PauseCause cause) const { return m_causes[static_cast<std::size_t>(cause)]; }

    // Turns the source's snapshot into what every display is given: while paused, every key at rest
    // and the locks as they were when the pause began.
    void filter(KeySnapshot& keys) const
    {
        if (paused()) {
            keys = m_atPause;
        }
    }

private:
    bool set(PauseCause cause, bool active);

    std::bitset<kPauseCauses> m_causes;
    bool m_chordHeld = false;
    KeySnapshot m_latest;  // the source's keys at the last note
    KeySnapshot m_atPause; // the locks when the pause began, no key held
};

} // namespace qel
