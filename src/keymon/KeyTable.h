// The catalogue of key caps and the read-out list: constant data shared by both refreshes.
#pragma once

#include "KeyState.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace qel {

enum class Block : std::uint8_t { Main, TenKey, Mouse };
enum class Align : std::uint8_t { Centre, Left };

// How a cap's colour follows its key's state.
enum class TestKind : std::uint8_t {
    Held,           // the held colour while held
    LockOn,         // the held colour while the lock bit is set
    HeldInverted,   // the resting colour while held
    LockOnInverted, // the resting colour while the lock bit is set
};

struct KeyCap {
    std::string_view name;
    Block block;
    int left, top, width, height; // pixels in the client area of the cap's panel
    Align align;
    std::string_view caption;      // "&&" is shown as "&"
    std::string_view shiftCaption; // empty unless the caption follows Shift
    KeyCode key;
    TestKind test;
    std::string_view readout;      // empty where another cap of the key holds the text
    std::string_view shiftReadout; // empty: the same text either way

    constexpr bool followsShift() const { return !shiftCaption.empty(); }
};

inline constexpr std::size_t kCapCount = 106;
inline constexpr std::size_t kShiftCapCount = 48;

extern const std::array<KeyCap, kCapCount> kKeyCaps;

// The mouse block, beside the keyboard when the mouse is shown: one cap per button and wheel
// direction, each with the read-out text of its event.
inline constexpr std::size_t kMouseCapCount = 9;
inline constexpr int kMouseBlockWidth = 66;
inline constexpr int kMouseBlockHeight = 85;

extern const std::array<KeyCap, kMouseCapCount> kMouseCaps;

// When a read-out entry writes its text.
enum class Counts : std::uint8_t {
    Held,          // the key is held
    ValuePositive, // the state is above zero: lock on, key not held
    GoesDown,      // held now and not at the previous read-out refresh
};

struct ReadoutEntry {
    KeyCode key;
    Counts when;
    std::string_view text;
    std::string_view shiftText; // equals text for keys whose name ignores Shift
};

// The 99 listed keys plus digit 0, in the order the read-out tests them.
inline constexpr std::size_t kReadoutCount = 100;

extern const std::array<ReadoutEntry, kReadoutCount> kReadoutList;

// Index of the cap with this name in kKeyCaps, or kCapCount when there is none.
std::size_t capIndex(std::string_view name);

} // namespace qel
