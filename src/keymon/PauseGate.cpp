// The chord counts only on its way down: holding both Shift keys pauses once, not at every input.
#include "PauseGate.h"

namespace qel {

bool PauseGate::noteKeys(const KeySnapshot& now)
{
    m_latest = now;
    const bool chordHeld = now.held(kVkLeftShift) && now.held(kVkRightShift);
    const bool pressed = chordHeld && !m_chordHeld;
    m_chordHeld = chordHeld;
    if (!pressed) {
        return false;
    }
    return set(PauseCause::Chord, !hasCause(PauseCause::Chord));
}

bool PauseGate::setCause(PauseCause cause, bool active)
{
    return set(cause, active);
}

bool PauseGate::set(PauseCause cause, bool active)
{
    const bool wasPaused = paused();
    m_causes[static_cast<std::size_t>(cause)] = active;
    if (!wasPaused && paused()) {
        m_atPause = KeySnapshot{};
        for (std::size_t vk = 0; vk < m_latest.state.size(); ++vk) {
            m_atPause.state[vk] = static_cast<KeyState>(m_latest.state[vk] & kLockBit);
        }
    }
    return wasPaused != paused();
}

} // namespace qel
