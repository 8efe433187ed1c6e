// The start-up appearance step against a recording target: what is applied, in which order, and
// what stays applied when a saved value is bad.
#include "Appearance.h"
#include "RecordingAppearance.h"
#include "SettingsError.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

using namespace qel;
using qel::test::RecordingAppearance;
using qel::test::TempWorkDir;
using qel::test::writeBytes;
using Calls = std::vector<std::string>;

namespace {

// Files are written by bare name, so each test reads and writes qel.ini inside its own fresh
// TempWorkDir.
class StartupAppearance : public ::testing::Test {
protected:
    TempWorkDir dir;
    RecordingAppearance target;
};

// Calls expected when no enabled file exists: no title calls, and the cap colours, font,
// title-button fonts and readout each set once.
const Calls kDefaults = {
    "window clGray",
    "windowFont clCream",
    "keys $00BBBBFF $00343129",
    "face Tahoma",
    "size 8",
    "closeButtonFont clCream",
    "viewButtonFont clCream",
    "tenKeyButtonFont clCream",
    "optionsButtonFont clCream",
    "readout $00343129",
};

// The leading "enabled=1\r\n" is 11 characters long, which lets substr(11) swap in another first
// line ahead of the same settings.
const std::string kFullFile = "enabled=1\r\n"
                              "background_color=clNavy\r\n"
                              "button_font_color=clYellow\r\n"
                              "title_bg_color=$00112233\r\n"
                              "title_font_color=clLime\r\n"
                              "colUp=clRed\r\n"
                              "colDown=12303359\r\n"
                              "font_size=12\r\n"
                              "font_name=Meiryo UI\r\n";

TEST_F(StartupAppearance, NoFileGivesTheDefaults)
{
    applyStartupAppearance(target);
    EXPECT_EQ(target.calls, kDefaults);
    EXPECT_FALSE(target.values.autoSaveLoad);
    EXPECT_EQ(target.values.heldCapColor, 0x00BBBBFF);
    EXPECT_EQ(target.values.restingCapColor, 0x00343129);
}

TEST_F(StartupAppearance, FileNotEnabledGivesTheDefaults)
{
    // None of these is exactly enabled=1 on its own line: 0, a trailing space, a word, or a UTF-8
    // byte-order mark before the key all leave the file unused.
    for (const char* enabled : {"enabled=0\r\n", "enabled=1 \r\n", "enabled=yes\r\n",
                                "\xEF\xBB\xBF"
                                "enabled=1\r\n"}) {
        target.calls.clear();
        writeBytes("qel.ini", enabled + kFullFile.substr(11));
        applyStartupAppearance(target);
        EXPECT_EQ(target.calls, kDefaults) << enabled;
        EXPECT_FALSE(target.values.autoSaveLoad);
    }
}

TEST_F(StartupAppearance, AnEnabledFileIsAppliedInItsOrder)
{
    struct Case {
        const char* name;
        std::string file;
        Calls calls;
        Color held;
        Color resting;
    };
    // A key spelled "Enabled" still enables the file. The cap colours are applied twice, first
    // with a black resting colour and then with the read one.
    const Case cases[] = {
        {"enabled alone: the read defaults",
         "Enabled=1\r\n",
         {"title clGray", "titleFont clCream", "closeButtonFont clCream", "viewButtonFont clCream",
          "tenKeyButtonFont clCream", "optionsButtonFont clCream", "window clGray", "windowFont clCream",
          "readoutFont clCream", "keys $00BBBBFF clBlack", "keys $00BBBBFF $00343129", "face Tahoma",
          "size 8", "readout $00343129"},
         0x00BBBBFF,
         0x00343129},
        {"a full file",
         kFullFile,
         {"title $00112233", "titleFont clLime", "closeButtonFont clLime", "viewButtonFont clLime",
          "tenKeyButtonFont clLime", "optionsButtonFont clLime", "window clNavy", "windowFont clYellow",
          "readoutFont clYellow", "keys clRed clBlack", "keys clRed $00BBBBFF", "face Meiryo UI", "size 12",
          "readout $00BBBBFF"},
         0x000000FF,
         0x00BBBBFF},
    };
    for (const Case& c : cases) {
        // Resetting the target gives each case an empty call list and a zeroed Appearance.
        target = {};
        writeBytes("qel.ini", c.file);
        applyStartupAppearance(target);
        EXPECT_TRUE(target.values.autoSaveLoad) << c.name;
        EXPECT_EQ(target.calls, c.calls) << c.name;
        EXPECT_EQ(target.values.heldCapColor, c.held) << c.name;
        EXPECT_EQ(target.values.restingCapColor, c.resting) << c.name;
    }
}

TEST_F(StartupAppearance, BadTitleColourStopsBeforeAnythingIsApplied)
{
    // clGreyy is no colour name or number, and the title colour is the first value applied, so the
    // error comes before any call.
    writeBytes("qel.ini", "enabled=1\r\ntitle_bg_color=clGreyy\r\ncolUp=clRed\r\n");
    try {
        applyStartupAppearance(target);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'clGreyy' は整数ではありません");
    }
    // autoSaveLoad is already set when the error is thrown, while both cap colours keep their zero
    // value, which is black.
    EXPECT_TRUE(target.values.autoSaveLoad);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(target.values.heldCapColor, 0); // every cap stays black
    EXPECT_EQ(target.values.restingCapColor, 0);
}

TEST_F(StartupAppearance, BadFontSizeKeepsEverythingBeforeIt)
{
    // Values are applied in a fixed order, not in file order: colUp and font_name after the bad
    // size are still applied, and the failure comes at the size, after the face.
    writeBytes("qel.ini", "enabled=1\r\nfont_size=abc\r\ncolUp=clRed\r\nfont_name=Meiryo\r\n");
    EXPECT_THROW(applyStartupAppearance(target), ConversionError);
    EXPECT_EQ(target.calls, (Calls{
                                "title clGray",
                                "titleFont clCream",
                                "closeButtonFont clCream",
                                "viewButtonFont clCream",
                                "tenKeyButtonFont clCream",
                                "optionsButtonFont clCream",
                                "window clGray",
                                "windowFont clCream",
                                "readoutFont clCream",
                                "keys clRed clBlack",
                                "keys clRed $00343129",
                                "face Meiryo",
                            }));
    // clRed is stored as 0x000000FF.
    EXPECT_EQ(target.values.heldCapColor, 0x000000FF);
}

TEST_F(StartupAppearance, SavedColoursInEveryForm)
{
    // Decimal 12303359, lowercase hex after $, and hex after x all read as 0x00BBBBFF.
    for (const char* text : {"12303359", "$00bbbbff", "x00BBBBFF"}) {
        writeBytes("qel.ini", std::string("enabled=1\r\ncolUp=") + text + "\r\n");
        applyStartupAppearance(target);
        EXPECT_EQ(target.values.heldCapColor, 0x00BBBBFF) << text;
    }
}

// The 40 x's are cut to 31, and the empty name records no call, so three calls give two entries.
// Forty three-byte あ characters are cut to 31 characters, which is 93 bytes, so the cut counts
// characters rather than bytes.
TEST(FontFace, CutToThirtyOneCharactersAndNeverEmpty)
{
    RecordingAppearance target;
    applyFontFace(target, std::string(40, 'x'));
    applyFontFace(target, "");
    std::string japanese;
    for (int i = 0; i < 40; ++i) {
        japanese += "\xE3\x81\x82"; // あ
    }
    applyFontFace(target, japanese);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0], "face " + std::string(31, 'x'));
    EXPECT_EQ(target.calls[1], "face " + japanese.substr(0, 31 * 3));
}

} // namespace
