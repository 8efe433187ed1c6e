// A minimum lit time for tapped keys: a cap whose key was released soon after it went down stays lit
// until that time has passed since the press, so a screen recording shows every tap.
#pragma once

#include "KeyState.h"

#include <array>
#include <bitset>
#include <chrono>
#include <optional>

namespace qel {

class TapLight {
public:
    using Time = std::chrono::milliseconds;

    // 0 lights a key only while it is held, as the snapshots report it.
    explicit TapLight(Time minimum)
        : m_minimum(minimum)
    {
    }

    Time minimum() const { return m_minimum; }

    // Notes the keys that went down since the previous snapshot noted.
    void note(const KeySnapshot& keys, Time now);

    // Sets the held bit of every key released before its lit time is up at the given moment, and
    // gives the earliest moment after it at which such a key goes dark, if any.
    std::optional<Time> light(KeySnapshot& keys, Time at) const;

private:
    Time m_minimum;
    std::bitset<256> m_held;
    std::array<Time, 256> m_litUntil{};
};

} // namespace qel
