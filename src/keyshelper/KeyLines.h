// The lines qel-keys writes, one per change: a Linux key code going down or up, and the Caps Lock
// and Num Lock lights. Shared by the helper that writes them and the key source that reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qel {

struct KeyLine {
    enum class Kind { Start, Down, Up, Lights };
    Kind kind;
    unsigned key = 0;      // Down, Up: the Linux key code
    bool capsLock = false; // Lights
    bool numLock = false;
};

// The largest key code a line may carry (KEY_MAX).
inline constexpr unsigned kLargestKeyCode = 0x2ff;

// "qel-keys 1", "d 30", "u 30", "l 1 0"; anything else is no line of the protocol.
std::optional<KeyLine> parseKeyLine(std::string_view line);

// The line for a change, with its line end.
std::string keyLineText(const KeyLine& line);

} // namespace qel
