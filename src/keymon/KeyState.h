// Key codes and key states as the key monitor sees them.
#pragma once

#include "Color.h"

#include <array>
#include <cstdint>

namespace qel {

// A virtual-key code, one byte.
using KeyCode = std::uint8_t;

// State of one key: negative (bit 15) while held, bit 0 while its lock is on.
using KeyState = std::int16_t;

inline constexpr KeyState kHeldBit = static_cast<KeyState>(0x8000);
inline constexpr KeyState kLockBit = 0x0001;

// The states of every key code at one moment; indexed by key code.
struct KeySnapshot {
    std::array<KeyState, 256> state{};

    constexpr KeyState operator[](KeyCode key) const { return state[key]; }
    constexpr bool held(KeyCode key) const { return state[key] < 0; }
    constexpr bool lockOn(KeyCode key) const { return (state[key] & kLockBit) != 0; }
};

// Key codes the refreshes treat specially.
inline constexpr KeyCode kVkReturn = 0x0D;
inline constexpr KeyCode kVkShift = 0x10;
inline constexpr KeyCode kVkControl = 0x11;
inline constexpr KeyCode kVkLeftShift = 0xA0;
inline constexpr KeyCode kVkRightShift = 0xA1;

// The mouse's buttons have codes of their own among the keys'; the wheel has none, so each of its
// directions takes a code no key uses, and a notch shows as that code tapped.
inline constexpr KeyCode kVkLeftButton = 0x01;
inline constexpr KeyCode kVkRightButton = 0x02;
inline constexpr KeyCode kVkMiddleButton = 0x04;
inline constexpr KeyCode kVkBackButton = 0x05;    // XBUTTON1
inline constexpr KeyCode kVkForwardButton = 0x06; // XBUTTON2
inline constexpr KeyCode kVkWheelUp = 0x0A;
inline constexpr KeyCode kVkWheelDown = 0x0B;
inline constexpr KeyCode kVkWheelLeft = 0x0E;
inline constexpr KeyCode kVkWheelRight = 0x0F;

enum class Wheel : std::uint8_t { Up, Down, Left, Right };

constexpr KeyCode wheelKey(Wheel wheel)
{
    switch (wheel) {
    case Wheel::Up:
        return kVkWheelUp;
    case Wheel::Down:
        return kVkWheelDown;
    case Wheel::Left:
        return kVkWheelLeft;
    case Wheel::Right:
        return kVkWheelRight;
    }
    return kVkWheelUp;
}

} // namespace qel
