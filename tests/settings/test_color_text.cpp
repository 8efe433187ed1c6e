// Integer and colour texts: what reads, what fails with which message, and how colours are written.
#include "ColorText.h"
#include "SettingsError.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace qel;

namespace {

struct IntCase {
    std::string_view text;
    std::optional<std::int32_t> value; // none: the conversion error
};

class IntFromTextCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntFromTextCases, ReadsOrFails)
{
    const IntCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(intFromText(c.text), *c.value) << c.text;
    } else {
        EXPECT_THROW(intFromText(c.text), ConversionError) << c.text;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, IntFromTextCases, ::testing::Values(
    IntCase{"8", 8},                 IntCase{"   8", 8},                IntCase{"+8", 8},
    IntCase{"08", 8},                IntCase{"-8", -8},                 IntCase{"0", 0},
    IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", INT32_MIN},
    IntCase{"$FFFFFFFF", -1},        IntCase{"$00BBBBFF", 0x00BBBBFF},  IntCase{"x00bbbbff", 0x00BBBBFF},
    IntCase{"X1f", 31},              IntCase{"0x1F", 31},               IntCase{"0X1f", 31},
    IntCase{"-$10", -16},            IntCase{"$80000000", INT32_MIN},   IntCase{"-$80000000", INT32_MIN},
    IntCase{"$000000000001", 1},     IntCase{" -0x10", -16},
    IntCase{"", std::nullopt},       IntCase{"   ", std::nullopt},      IntCase{"8 ", std::nullopt},
    IntCase{"$", std::nullopt},      IntCase{"0x", std::nullopt},       IntCase{"x", std::nullopt},
    IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
    IntCase{"$100000000", std::nullopt}, IntCase{"+-8", std::nullopt},  IntCase{"--8", std::nullopt},
    IntCase{"- 8", std::nullopt},    IntCase{"8a", std::nullopt},       IntCase{"$G", std::nullopt},
    IntCase{"\t8", std::nullopt},    IntCase{"0x$1", std::nullopt},     IntCase{"99999999999999999999", std::nullopt}
));
// clang-format on

struct ColorCase {
    std::string_view text;
    std::optional<Color> value;
};

class ColorFromTextCases : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorFromTextCases, ReadsOrFails)
{
    const ColorCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(colorFromText(c.text), *c.value) << c.text;
    } else {
        EXPECT_THROW(colorFromText(c.text), ConversionError) << c.text;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ColorFromTextCases, ::testing::Values(
    ColorCase{"clGray", 0x00808080},     ColorCase{"CLGRAY", 0x00808080},    ColorCase{"clgray", 0x00808080},
    ColorCase{"$00bbbbff", 0x00BBBBFF},  ColorCase{"x00BBBBFF", 0x00BBBBFF}, ColorCase{"0X00BBBBFF", 0x00BBBBFF},
    ColorCase{"12303359", 0x00BBBBFF},   ColorCase{"-1", -1},                ColorCase{"clBtnFace", static_cast<Color>(0xFF00000F)},
    ColorCase{"clNone", 0x1FFFFFFF},     ColorCase{"cldefault", 0x20000000},
    ColorCase{" clGray", std::nullopt},  ColorCase{"clGray ", std::nullopt}, ColorCase{"clGreyy", std::nullopt},
    ColorCase{"\"$00BBBBFF\"", std::nullopt}, ColorCase{"", std::nullopt}
));
// clang-format on

TEST(ConversionError, NamesTheWholeText)
{
    try {
        colorFromText(" clGray");
        FAIL() << "no error";
    } catch (const ConversionError& error) {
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
    EXPECT_EQ(message(std::string(5000, 'z')), "'" + exact + "…' は整数ではありません");
    // 63 ASCII bytes, then three-byte characters: the cut may not fall inside one.
    std::string wide(63, 'z');
    for (int i = 0; i < 100; ++i) {
        wide += "ゴ";
    }
    EXPECT_EQ(message(wide), "'" + std::string(63, 'z') + "…' は整数ではありません");
}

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
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_EQ(colorFromText(entry.name), entry.value) << entry.name;
        EXPECT_EQ(colorFromText(colorToText(entry.value)), entry.value) << entry.name;
    }
}

TEST(NudgeColor, StepsEveryChannelByOne)
{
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
