// The lines qel-keys writes, one per change: a Linux key or mouse button code going down or up, a
// notch of a mouse wheel, and the Caps Lock and Num Lock lights. Shared by the helper that writes
// them and the key source that reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The helper knows nothing of qel's key codes: a wheel's notch goes by its direction.
enum class Notch : unsigned char { Up, Down, Left, Right };

struct KeyLine {
    enum class Kind { Start, Down, Up, Lights, Wheel };
    Kind kind;
    unsigned key = 0;      // Down, Up: the Linux key code
    bool capsLock = false; // Lights
    bool numLock = false;
    Notch notch = Notch::Up; // Wheel: the direction of one notch
    unsigned version = 0;    // Start: the version of the lines that follow
};

// The version of the lines this build writes and reads. A helper and a qel of other versions refuse
// each other, rather than one taking what the other means for something else.
inline constexpr unsigned kProtocolVersion = 2;

// The one argument qel starts qel-keys with: the version of the lines it reads.
std::string protocolArgument();

// The version a --protocol=N argument asks for, or none when the argument is no such thing.
std::optional<unsigned> protocolOfArgument(std::string_view argument);

// The largest key code a line may carry (KEY_MAX).
inline constexpr unsigned kLargestKeyCode = 0x2ff;

// "qel-keys 2", "d 30", "u 30", "l 1 0", "w u" (a notch up; d, l and r the other directions);
// anything else is no line of the protocol. A start line of another version reads as one, with
// that version.
std::optional<KeyLine> parseKeyLine(std::string_view line);

// The line for a change, with its line end.
std::string keyLineText(const KeyLine& line);

} // namespace qel
