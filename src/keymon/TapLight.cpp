// Keys held longer than the minimum are past their lit time when released, so only taps are touched.
#include "TapLight.h"

namespace qel {

void TapLight::note(const KeySnapshot& keys, Time now)
{
    for (unsigned vk = 0; vk < m_held.size(); ++vk) {
        const bool held = keys.held(static_cast<KeyCode>(vk));
        if (held && !m_held[vk]) {
            m_litUntil[vk] = now + m_minimum;
        }
        m_held[vk] = held;
    }
}

std::optional<TapLight::Time> TapLight::light(KeySnapshot& keys, Time at) const
{
    std::optional<Time> next;
    if (m_minimum <= Time::zero()) {
        return next;
    }
    for (unsigned vk = 0; vk < m_held.size(); ++vk) {
        if (keys.held(static_cast<KeyCode>(vk)) || at >= m_litUntil[vk]) {
            continue;
        }
        keys.state[vk] = static_cast<KeyState>(keys.state[vk] | kHeldBit);
        if (!next || m_litUntil[vk] < *next) {
            next = m_litUntil[vk];
        }
    }
    return next;
}

} // namespace qel
