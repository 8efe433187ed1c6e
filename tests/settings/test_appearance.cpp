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

class StartupAppearance : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyDownColor = 0;
        KeyUpColor = 0;
        AutoSaveLoad = false;
    }

    TempWorkDir dir;
    RecordingAppearance target;
};

const Calls kDefaults = {
    "window clGray", "windowFont clCream", "keys $00BBBBFF $00343129", "face Tahoma", "size 8", "pb1Font clCream",
    "pb2Font clCream", "pb3Font clCream", "pb4Font clCream", "p4 $00343129",
};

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
    ApplyStartupAppearance(target);
    EXPECT_EQ(target.calls, kDefaults);
    EXPECT_FALSE(AutoSaveLoad);
    EXPECT_EQ(KeyDownColor, 0x00BBBBFF);
    EXPECT_EQ(KeyUpColor, 0x00343129);
}

TEST_F(StartupAppearance, FileNotEnabledGivesTheDefaults)
{
    for (const char* enabled : {"enabled=0\r\n", "enabled=1 \r\n", "enabled=yes\r\n", "\xEF\xBB\xBF" "enabled=1\r\n"}) {
        target.calls.clear();
        writeBytes("qel.ini", enabled + kFullFile.substr(11));
        ApplyStartupAppearance(target);
        EXPECT_EQ(target.calls, kDefaults) << enabled;
        EXPECT_FALSE(AutoSaveLoad);
    }
}

TEST_F(StartupAppearance, EnabledAloneAppliesTheReadDefaults)
{
    writeBytes("qel.ini", "Enabled=1\r\n");
    ApplyStartupAppearance(target);
    EXPECT_TRUE(AutoSaveLoad);
    EXPECT_EQ(target.calls, (Calls{
        "title clGray", "titleFont clCream", "pb1Font clCream", "pb2Font clCream", "pb3Font clCream",
        "pb4Font clCream", "window clGray", "windowFont clCream", "p4Font clCream",
        "keys $00BBBBFF clBlack", "keys $00BBBBFF $00343129", "face Tahoma", "size 8", "p4 $00343129",
    }));
    EXPECT_EQ(KeyDownColor, 0x00BBBBFF);
    EXPECT_EQ(KeyUpColor, 0x00343129);
}

TEST_F(StartupAppearance, FullFileIsAppliedInItsOrder)
{
    writeBytes("qel.ini", kFullFile);
    ApplyStartupAppearance(target);
    EXPECT_TRUE(AutoSaveLoad);
    EXPECT_EQ(target.calls, (Calls{
        "title $00112233", "titleFont clLime", "pb1Font clLime", "pb2Font clLime", "pb3Font clLime",
        "pb4Font clLime", "window clNavy", "windowFont clYellow", "p4Font clYellow",
        "keys clRed clBlack", "keys clRed $00BBBBFF", "face Meiryo UI", "size 12", "p4 $00BBBBFF",
    }));
    EXPECT_EQ(KeyDownColor, 0x000000FF);
    EXPECT_EQ(KeyUpColor, 0x00BBBBFF);
}

TEST_F(StartupAppearance, BadTitleColourStopsBeforeAnythingIsApplied)
{
    writeBytes("qel.ini", "enabled=1\r\ntitle_bg_color=clGreyy\r\ncolUp=clRed\r\n");
    try {
        ApplyStartupAppearance(target);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'clGreyy' は整数ではありません");
    }
    EXPECT_TRUE(AutoSaveLoad);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(KeyDownColor, 0); // every cap stays black
    EXPECT_EQ(KeyUpColor, 0);
}

TEST_F(StartupAppearance, BadFontSizeKeepsEverythingBeforeIt)
{
    writeBytes("qel.ini", "enabled=1\r\nfont_size=abc\r\ncolUp=clRed\r\nfont_name=Meiryo\r\n");
    EXPECT_THROW(ApplyStartupAppearance(target), ConversionError);
    EXPECT_EQ(target.calls, (Calls{
        "title clGray", "titleFont clCream", "pb1Font clCream", "pb2Font clCream", "pb3Font clCream",
        "pb4Font clCream", "window clGray", "windowFont clCream", "p4Font clCream",
        "keys clRed clBlack", "keys clRed $00343129", "face Meiryo",
    }));
    EXPECT_EQ(KeyDownColor, 0x000000FF);
}

TEST_F(StartupAppearance, SavedColoursInEveryForm)
{
    for (const char* text : {"12303359", "$00bbbbff", "x00BBBBFF"}) {
        writeBytes("qel.ini", std::string("enabled=1\r\ncolUp=") + text + "\r\n");
        ApplyStartupAppearance(target);
        EXPECT_EQ(KeyDownColor, 0x00BBBBFF) << text;
    }
}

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
