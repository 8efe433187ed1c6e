// The keyboard view refresh: which caps light for a snapshot, and which captions Shift selects.
#include "CaseNames.h"
#include "KeyboardRefresh.h"
#include "Snapshots.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace qel;
using qel::test::held;

namespace {

// The two colours differ, so a cap painted with the wrong one fails.
constexpr Color kDown = 0x00BBBBFF;
constexpr Color kUp = 0x00343129;

// One refresh case: a label for the test name, the snapshot to show, and the caps expected in
// kDown.
struct Case {
    const char* what;
    KeySnapshot keys;
    std::set<std::string_view> lit; // caps in kDown; every other cap in kUp
};

// With nothing held and no lock on, the two inverted caps are the ones lit.
const std::set<std::string_view> kRest = {"capF0", "capFullHalf"};

// Takes the set by value and adds the two inverted caps, for cases where neither Caps Lock nor
// full/half changes them.
std::set<std::string_view> restPlus(std::set<std::string_view> more)
{
    more.insert(kRest.begin(), kRest.end());
    return more;
}

class KeyboardRefreshCases : public ::testing::TestWithParam<Case> {};

// Each keyboard cap and each mouse cap is compared, so a cap lit by mistake fails as surely as one
// left dark.
TEST_P(KeyboardRefreshCases, LightsExactlyTheseCaps)
{
    const Case& c = GetParam();
    KeyboardView view;
    refreshKeyboard(c.keys, kDown, kUp, view);
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const bool lit = c.lit.count(kKeyCaps[i].name) > 0;
        EXPECT_EQ(view.colors[i], lit ? kDown : kUp) << kKeyCaps[i].name;
    }
    for (std::size_t i = 0; i < kMouseCapCount; ++i) {
        const bool lit = c.lit.count(kMouseCaps[i].name) > 0;
        EXPECT_EQ(view.mouseColors[i], lit ? kDown : kUp) << kMouseCaps[i].name;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KeyboardRefreshCases, ::testing::Values(
    Case{"all up", held({}), kRest},
    Case{"A held", held({0x41}), restPlus({"cap41"})},
    Case{"Shift lights both Shift caps", held({0x10}), restPlus({"cap10", "capRightShift"})},
    Case{"Ctrl lights both Ctrl caps", held({0x11}), restPlus({"cap11", "capRightCtrl"})},
    Case{"Enter lights all three Enter caps", held({0x0D}), restPlus({"cap0D", "capEnterTop", "capKeypadEnter"})},
    Case{"Caps Lock on turns its cap to rest", held({}, {0xF0}), {"capFullHalf"}},
    Case{"Caps Lock key held, lock off", held({0xF0}), kRest},
    Case{"full/half held turns its cap to rest", held({0xF3}), {"capF0"}},
    Case{"Num Lock on", held({}, {0x90}), restPlus({"cap90"})},
    Case{"Num Lock on and held", held({0x90}, {0x90}), restPlus({"cap90"})},
    Case{"Num Lock held, lock off", held({0x90}), kRest},
    Case{"kana lock on", held({}, {0xF2}), restPlus({"capF2"})},
    Case{"kana held, lock off", held({0xF2}), kRest},
    Case{"lock bit of an ordinary key", held({}, {0x41}), kRest},
    Case{"keypad key on the hidden block", held({0x65}), restPlus({"cap65"})},
    Case{"keys without a cap", held({0x14, 0x5C}), kRest},
    Case{"left button and a wheel notch", held({0x01, 0x0B}), restPlus({"capLeftButton", "capWheelDown"})},
    Case{"every other mouse code", held({0x02, 0x04, 0x05, 0x06, 0x0A, 0x0E, 0x0F}),
         restPlus({"capRightButton", "capMiddleButton", "capBackButton", "capForwardButton", "capWheelUp",
                   "capWheelLeft", "capWheelRight"})}
), qel::test::NameFromWhat());
// clang-format on

std::string_view captionOf(const KeyboardView& view, std::string_view name)
{
    // capIndex gives kCapCount for an unknown name, so only names that are in the table may be
    // passed.
    return view.captions[capIndex(name)];
}

// With Shift held, caps that follow Shift show their shifted caption and all others their plain
// one; the same view is then refreshed with nothing held, so a shifted caption left behind would
// fail.
TEST(KeyboardRefresh, ShiftSelectsTheShiftedCaptions)
{
    KeyboardView view;
    refreshKeyboard(held({0x10}), kDown, kUp, view);
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const KeyCap& cap = kKeyCaps[i];
        EXPECT_EQ(view.captions[i], cap.followsShift() ? cap.shiftCaption : cap.caption) << cap.name;
    }
    EXPECT_EQ(captionOf(view, "cap41"), "A");
    EXPECT_EQ(captionOf(view, "cap32"), "\"");
    EXPECT_EQ(captionOf(view, "cap36"), "&&");
    EXPECT_EQ(captionOf(view, "cap30"), "0");
    EXPECT_EQ(captionOf(view, "capDC"), "|");
    EXPECT_EQ(captionOf(view, "capE2"), "_");

    refreshKeyboard(held({}), kDown, kUp, view);
    for (std::size_t i = 0; i < kCapCount; ++i) {
        EXPECT_EQ(view.captions[i], kKeyCaps[i].caption) << kKeyCaps[i].name;
    }
    EXPECT_EQ(captionOf(view, "cap41"), "a");
    EXPECT_EQ(captionOf(view, "capDC"), "\\");
}

// Caps Lock both held and on still leaves "a" lower-case, because only Shift selects the shifted
// captions.
TEST(KeyboardRefresh, CapsLockNeverChangesACaption)
{
    KeyboardView view;
    refreshKeyboard(held({0xF0}, {0xF0}), kDown, kUp, view);
    EXPECT_EQ(captionOf(view, "cap41"), "a");
}

// While the mouse block is hidden a click must not keep the refresh ticking; while it is shown, a
// click the view has not shown yet must.
TEST(KeyboardRefresh, TheMouseMakesAnotherViewOnlyWhileItIsShown)
{
    // Each mouse code is tried alone, from a button, a wheel notch and the forward button, against
    // an empty shown snapshot.
    for (const KeyCode code : {kVkLeftButton, kVkWheelDown, kVkForwardButton}) {
        EXPECT_TRUE(showSameView(held({code}), held({}), false)) << int(code);
        EXPECT_FALSE(showSameView(held({code}), held({}), true)) << int(code);
    }
    // A key the view has not shown makes another view even while the mouse block is hidden.
    EXPECT_FALSE(showSameView(held({0x41}), held({}), false));
    // Identical snapshots give the same view, with a button held and the block shown.
    EXPECT_TRUE(showSameView(held({0x41, 0x01}), held({0x41, 0x01}), true));
}

// With both colours equal, no cap can stand out, yet Shift still turns "a" into "A".
TEST(KeyboardRefresh, EqualColoursPaintEveryCapAlikeAndCaptionsStillFollowShift)
{
    KeyboardView view;
    refreshKeyboard(held({0x10, 0x41}, {0xF0}), kUp, kUp, view);
    for (Color color : view.colors) {
        EXPECT_EQ(color, kUp);
    }
    EXPECT_EQ(captionOf(view, "cap41"), "A");
}

} // namespace
