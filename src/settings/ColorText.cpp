// Integer and colour texts, read and written exactly as the settings file has always had them.
#include "ColorText.h"

#include "SettingsError.h"

#include <cstdio>

namespace qel {

// clang-format off
const std::array<ColorName, 52> kColorNames = {{
    {"clBlack", static_cast<Color>(0x00000000)},
    {"clMaroon", static_cast<Color>(0x00000080)},
    {"clGreen", static_cast<Color>(0x00008000)},
    {"clOlive", static_cast<Color>(0x00008080)},
    {"clNavy", static_cast<Color>(0x00800000)},
    {"clPurple", static_cast<Color>(0x00800080)},
    {"clTeal", static_cast<Color>(0x00808000)},
    {"clGray", static_cast<Color>(0x00808080)},
    {"clSilver", static_cast<Color>(0x00C0C0C0)},
    {"clRed", static_cast<Color>(0x000000FF)},
    {"clLime", static_cast<Color>(0x0000FF00)},
    {"clYellow", static_cast<Color>(0x0000FFFF)},
    {"clBlue", static_cast<Color>(0x00FF0000)},
    {"clFuchsia", static_cast<Color>(0x00FF00FF)},
    {"clAqua", static_cast<Color>(0x00FFFF00)},
    {"clWhite", static_cast<Color>(0x00FFFFFF)},
    {"clMoneyGreen", static_cast<Color>(0x00C0DCC0)},
    {"clSkyBlue", static_cast<Color>(0x00F0CAA6)},
    {"clCream", static_cast<Color>(0x00F0FBFF)},
    {"clMedGray", static_cast<Color>(0x00A4A0A0)},
    {"clActiveBorder", static_cast<Color>(0xFF00000A)},
    {"clActiveCaption", static_cast<Color>(0xFF000002)},
    {"clAppWorkSpace", static_cast<Color>(0xFF00000C)},
    {"clBackground", static_cast<Color>(0xFF000001)},
    {"clBtnFace", static_cast<Color>(0xFF00000F)},
    {"clBtnHighlight", static_cast<Color>(0xFF000014)},
    {"clBtnShadow", static_cast<Color>(0xFF000010)},
    {"clBtnText", static_cast<Color>(0xFF000012)},
    {"clCaptionText", static_cast<Color>(0xFF000009)},
    {"clDefault", static_cast<Color>(0x20000000)},
    {"clGradientActiveCaption", static_cast<Color>(0xFF00001B)},
    {"clGradientInactiveCaption", static_cast<Color>(0xFF00001C)},
    {"clGrayText", static_cast<Color>(0xFF000011)},
    {"clHighlight", static_cast<Color>(0xFF00000D)},
    {"clHighlightText", static_cast<Color>(0xFF00000E)},
    {"clHotLight", static_cast<Color>(0xFF00001A)},
    {"clInactiveBorder", static_cast<Color>(0xFF00000B)},
    {"clInactiveCaption", static_cast<Color>(0xFF000003)},
    {"clInactiveCaptionText", static_cast<Color>(0xFF000013)},
    {"clInfoBk", static_cast<Color>(0xFF000018)},
    {"clInfoText", static_cast<Color>(0xFF000017)},
    {"clMenu", static_cast<Color>(0xFF000004)},
    {"clMenuBar", static_cast<Color>(0xFF00001E)},
    {"clMenuHighlight", static_cast<Color>(0xFF00001D)},
    {"clMenuText", static_cast<Color>(0xFF000007)},
    {"clNone", static_cast<Color>(0x1FFFFFFF)},
    {"clScrollBar", static_cast<Color>(0xFF000000)},
    {"cl3DDkShadow", static_cast<Color>(0xFF000015)},
    {"cl3DLight", static_cast<Color>(0xFF000016)},
    {"clWindow", static_cast<Color>(0xFF000005)},
    {"clWindowFrame", static_cast<Color>(0xFF000006)},
    {"clWindowText", static_cast<Color>(0xFF000008)},
}};
// clang-format on

namespace {

// Only 'A' to 'Z' change, so bytes of multi-byte characters and every other byte are compared
// exactly as they are.
char lowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    // Any other byte, including a sign or a space after the prefix, gives -1, which the caller
    // turns into a ConversionError.
    return -1;
}

} // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Different lengths can never match, and checking them first keeps the loop within both views.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::int32_t intFromText(std::string_view text)
{
    std::size_t pos = 0;
    // Only the space character is skipped; a tab, or a blank between the sign and the digits,
    // fails later as a non-digit.
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    std::size_t prefix = 0;
    // The one-character prefixes are tested first, so "0x1F" falls to the second branch, while
    // "x1F" and "$1F" take the first.
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        prefix = 1;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        prefix = 2;
    }

    std::uint32_t magnitude = 0;
    if (prefix > 0) {
        const std::string_view digits = rest.substr(prefix);
        if (digits.empty()) {
            throw ConversionError(std::string(text));
        }
        int significant = 0;
        for (char ch : digits) {
            const int digit = hexDigit(ch);
            if (digit < 0) {
                throw ConversionError(std::string(text));
            }
            // Leading zeros do not count toward the eight digits: "$000000FF" has nine digits but
            // one significant, and gives 255.
            if (significant > 0 || digit != 0) {
                if (++significant > 8) {
                    throw ConversionError(std::string(text));
                }
            }
            // With at most eight significant digits, the shifts never push a set bit out of 32
            // bits.
            magnitude = (magnitude << 4) | static_cast<std::uint32_t>(digit);
        }
    } else {
        if (rest.empty()) {
            throw ConversionError(std::string(text));
        }
        // A negative number may reach one more than a positive, so "-2147483648" passes and ends
        // as the smallest int32 through the unsigned negation below.
        const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
        std::uint64_t value = 0;
        for (char ch : rest) {
            if (ch < '0' || ch > '9') {
                throw ConversionError(std::string(text));
            }
            value = value * 10 + static_cast<std::uint64_t>(ch - '0');
            // Checking after each digit keeps value at most 2147483648 before the next step, so
            // multiplying by 10 never overflows 64 bits.
            if (value > limit) {
                throw ConversionError(std::string(text));
            }
        }
        // A sign also applies to hex: "-$1" gives magnitude 1 and, negated, -1.
        magnitude = static_cast<std::uint32_t>(value);
    }
    // Unsigned arithmetic: "$80000000" and "-2147483648" must not overflow on the way.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

Color colorFromText(std::string_view text)
{
    // Names are tried before numbers and in any letter case, so "CLRED" gives 0x000000FF.
    for (const ColorName& entry : kColorNames) {
        if (equalsIgnoringAsciiCase(entry.name, text)) {
            return entry.value;
        }
    }
    // Not a name: the text must be a complete integer text, else ConversionError propagates to the
    // caller.
    return intFromText(text);
}

std::string colorToText(Color color)
{
    for (const ColorName& entry : kColorNames) {
        if (entry.value == color) {
            return std::string(entry.name);
        }
    }
    // "$", eight hex digits and the terminating NUL fill the ten bytes exactly.
    char text[10];
    // A value no name has, such as 0xFF0000FF, is written as "$FF0000FF"; colorFromText reads it
    // back through intFromText.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

Color nudgeColor(Color color)
{
    std::uint32_t result = 0;
    // Only shifts 0, 8 and 16 are visited, so the top byte is never copied into result.
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = (static_cast<std::uint32_t>(color) >> shift) & 0xFF;
        // For 0x00FF0010 the channels 0x10, 0x00 and 0xFF become 0x11, 0x01 and 0xFE, giving
        // 0x00FE0111; a system colour such as 0xFF000005 becomes the RGB colour 0x00010106.
        result |= (channel == 0xFF ? 0xFE : channel + 1) << shift;
    }
    return static_cast<Color>(result);
}

} // namespace qel
