// Integer and colour texts: what reads, what fails with which message, and how colours are written.
#include "ColorText.h"
#include "SettingsError.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace qel;

namespace {

// Integer and colour texts read alike; both give a 32-bit value or the conversion error.
using Conversion = std::int32_t (*)(std::string_view);

// One row of the shared table. convert is intFromText or colorFromText, text is what it reads, and
// a row without a value expects ConversionError.
struct TextCase {
    Conversion convert;
    std::string_view text;
    std::optional<std::int32_t> value; // none: the conversion error
};

class TextCases : public ::testing::TestWithParam<TextCase> {};

// A row with a value must convert to exactly that number, and a row without one must throw
// ConversionError. Streaming the text makes a failure name its row.
TEST_P(TextCases, ReadOrFail)
{
    const TextCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(c.convert(c.text), *c.value) << c.text;
    } else {
        EXPECT_THROW(c.convert(c.text), ConversionError) << c.text;
    }
}

// The integer rows set out these rules. Leading spaces are skipped, but a trailing blank or a tab
// fails. $, x, X, 0x and 0X mark hex. Hex wraps into the sign, so $FFFFFFFF is -1, and $80000000
// and -$80000000 both give INT32_MIN. Decimal outside the 32-bit range fails, as 2147483648 does.
// Extra leading hex zeros are allowed, so $000000000001 reads as 1, while $100000000 fails.
TextCase integer(std::string_view text, std::optional<std::int32_t> value)
{
    return {&intFromText, text, value};
}

// The Color goes into the row's 32-bit value field, so colour rows are compared as plain integers.
TextCase color(std::string_view text, std::optional<Color> value)
{
    return {&colorFromText, text, value};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Integers, TextCases, ::testing::Values(
    integer("8", 8),                 integer("   8", 8),                integer("+8", 8),
    integer("08", 8),                integer("-8", -8),                 integer("0", 0),
    integer("2147483647", 2147483647), integer("-2147483648", INT32_MIN),
    integer("$FFFFFFFF", -1),        integer("$00BBBBFF", 0x00BBBBFF),  integer("x00bbbbff", 0x00BBBBFF),
    integer("X1f", 31),              integer("0x1F", 31),               integer("0X1f", 31),
    integer("-$10", -16),            integer("$80000000", INT32_MIN),   integer("-$80000000", INT32_MIN),
    integer("$000000000001", 1),     integer(" -0x10", -16),
    integer("", std::nullopt),       integer("   ", std::nullopt),      integer("8 ", std::nullopt),
    integer("$", std::nullopt),      integer("0x", std::nullopt),       integer("x", std::nullopt),
    integer("2147483648", std::nullopt), integer("-2147483649", std::nullopt),
    integer("$100000000", std::nullopt), integer("+-8", std::nullopt),  integer("--8", std::nullopt),
    integer("- 8", std::nullopt),    integer("8a", std::nullopt),       integer("$G", std::nullopt),
    integer("\t8", std::nullopt),    integer("0x$1", std::nullopt),     integer("99999999999999999999", std::nullopt)
));

// Colour names match regardless of case, so clGray, CLGRAY and clgray all give 0x00808080. Decimal
// works too: 12303359 is 0x00BBBBFF. Unlike integers, a leading blank fails here, as do a trailing
// blank, a misspelt name, quotes and the empty text.
INSTANTIATE_TEST_SUITE_P(Colors, TextCases, ::testing::Values(
    color("clGray", 0x00808080),     color("CLGRAY", 0x00808080),    color("clgray", 0x00808080),
    color("$00bbbbff", 0x00BBBBFF),  color("x00BBBBFF", 0x00BBBBFF), color("0X00BBBBFF", 0x00BBBBFF),
    color("12303359", 0x00BBBBFF),   color("-1", -1),                color("clBtnFace", static_cast<Color>(0xFF00000F)),
    color("clNone", 0x1FFFFFFF),     color("cldefault", 0x20000000),
    color(" clGray", std::nullopt),  color("clGray ", std::nullopt), color("clGreyy", std::nullopt),
    color("\"$00BBBBFF\"", std::nullopt), color("", std::nullopt)
));
// clang-format on

TEST(ConversionError, NamesTheWholeText)
{
    try {
        colorFromText(" clGray");
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        // The quoted text keeps its leading blank, so nothing is trimmed before the message is
        // built.
        EXPECT_STREQ(error.what(), "' clGray' は整数ではありません");
    }
}

TEST(ConversionError, ShortensAVeryLongTextAtACharacterBoundary)
{
    const auto message = [](const std::string& text) {
        try {
            colorFromText(text);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string exact(64, 'z');
    EXPECT_EQ(message(exact), "'" + exact + "' は整数ではありません");
    // 5000 bytes are cut to the first 64, followed by an ellipsis.
    EXPECT_EQ(message(std::string(5000, 'z')), "'" + exact + "…' は整数ではありません");
    // 63 ASCII bytes, then three-byte characters: the cut may not fall inside one.
    std::string wide(63, 'z');
    for (int i = 0; i < 100; ++i) {
        wide += "ゴ";
    }
    // A cut at 64 bytes would fall after the first byte of the first three-byte character, so the
    // kept part stops at 63 bytes.
    EXPECT_EQ(message(wide), "'" + std::string(63, 'z') + "…' は整数ではありません");
}

// A value in the name table is written as its name. Any other value is written as $ and eight
// zero-padded upper-case hex digits, so 0x00454545 gives $00454545 and -1 gives $FFFFFFFF.
TEST(ColorToText, NamesFirstThenEightHexDigits)
{
    EXPECT_EQ(colorToText(0x00FFFFFF), "clWhite");
    EXPECT_EQ(colorToText(static_cast<Color>(0xFF00000F)), "clBtnFace");
    EXPECT_EQ(colorToText(0x00454545), "$00454545");
    EXPECT_EQ(colorToText(0x00BBBBFF), "$00BBBBFF");
    EXPECT_EQ(colorToText(-1), "$FFFFFFFF");
    EXPECT_EQ(colorToText(0x00F0FBFF), "clCream");
}

TEST(ColorToText, EveryNameReadsBackToItsValue)
{
    std::set<std::string_view> names;
    for (const ColorName& entry : kColorNames) {
        // insert gives false for a name already seen, so a duplicate name in kColorNames fails
        // here.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_EQ(colorFromText(entry.name), entry.value) << entry.name;
        // The value also round-trips through colorToText. If two names shared a value, whichever
        // name is written still reads back to it.
        EXPECT_EQ(colorFromText(colorToText(entry.value)), entry.value) << entry.name;
    }
}

TEST(NudgeColor, StepsEveryChannelByOne)
{
    // A channel at 255 goes down to 254 and any other goes up by one, so 0xFE becomes 0xFF and
    // 0x0F becomes 0x10.
    const std::pair<Color, Color> cases[] = {
        {0x00FFFFFF, 0x00FEFEFE}, // white
        {0x00000000, 0x00010101}, // black
        {0x00FF00FE, 0x00FE01FF}, // (254, 0, 255) as red, green, blue
        {0x00808080, 0x00818181}, {static_cast<Color>(0xFF00000F), 0x00010110}, // the top byte is dropped
    };
    for (const auto& [color, nudged] : cases) {
        EXPECT_EQ(nudgeColor(color), nudged) << colorToText(color);
    }
}

} // namespace
