// Text forms of integers and colours as they stand in the settings file.
#pragma once

#include "Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

struct ColorName {
    std::string_view name;
    Color value;
};

// The names a colour may have in the settings file, searched in this order.
extern const std::array<ColorName, 52> kColorNames;

// Leading blanks, one sign, then "$", "x", "X", "0x" or "0X" and up to eight significant hex digits,
// or a decimal number within 32 bits; nothing may follow. Throws ConversionError.
std::int32_t intFromText(std::string_view text);

// A colour name in any ASCII letter case, else an integer text. Throws ConversionError.
Color colorFromText(std::string_view text);

// The first colour name with this value, else "$" and eight upper-case hex digits.
std::string colorToText(Color color);

// Steps each of the three low bytes by one, 255 down to 254 and every other value up, so the result
// differs from color in every channel; the top byte becomes zero.
Color nudgeColor(Color color);

// Compares without regard to the case of the ASCII letters; other bytes must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace qel
