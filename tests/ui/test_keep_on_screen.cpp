// The screen check against a fake screen and a window whose moves re-run the check, as real moves do.
#include "CaseNames.h"
#include "ErrorText.h"
#include "FakeServices.h"
#include "KeepOnScreen.h"

#include <gtest/gtest.h>

using namespace qel;
using qel::test::FakeScreen;

namespace {

// moveTo runs the check again, nested, as a real move hook would. keepOnScreen therefore has to
// reach a position where a second pass moves nothing.
class FakeWindow final : public MovableWindow {
public:
    FakeWindow(int left, int top, int width, int height, const ScreenInfo& screen)
        : m_left(left)
        , m_top(top)
        , m_width(width)
        , m_height(height)
        , m_screen(screen)
    {
    }
    int left() const override { return m_left; }
    int top() const override { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void moveTo(int left, int top) override
    {
        m_left = left;
        m_top = top;
        ++moves;
        // ASSERT_LT returns from moveTo when the limit is hit, ending a chain of moves that never
        // settles after 20 nested levels.
        ASSERT_LT(++m_depth, 20) << "the check keeps re-triggering itself";
        keepOnScreen(*this, m_screen); // the move hook runs the check again, nested
        --m_depth;
    }
    // Counts every move, nested ones included.
    int moves = 0;

private:
    int m_left, m_top, m_width, m_height;
    // Held by reference, so the screen must outlive the window. In each test the screen is
    // declared first.
    const ScreenInfo& m_screen;
    int m_depth = 0;
};

struct Case {
    const char* what;
    int left, top, width, height;
    int expectedLeft, expectedTop;
};

class KeepOnScreenCases : public ::testing::TestWithParam<Case> {};

TEST_P(KeepOnScreenCases, EndsAt)
{
    // On 1280 by 1024, a 365 by 148 window at left 1000 is moved to 1280 - 365 = 915, and one at
    // top 900 is moved to 1024 - 148 = 876. A window larger than the screen is pinned to the left
    // or top edge.
    const Case& c = GetParam();
    const FakeScreen screen(1280, 1024);
    FakeWindow window(c.left, c.top, c.width, c.height, screen);
    keepOnScreen(window, screen);
    EXPECT_EQ(window.left(), c.expectedLeft);
    EXPECT_EQ(window.top(), c.expectedTop);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KeepOnScreenCases, ::testing::Values(
    Case{"inside", 356, 275, 365, 148, 356, 275},
    Case{"past the left edge", -40, 300, 365, 148, 0, 300},
    Case{"past the top edge", 300, -7, 365, 148, 300, 0},
    Case{"past the top left corner", -400, -400, 365, 148, 0, 0},
    Case{"past the right edge", 1000, 300, 365, 148, 915, 300},
    Case{"past the bottom edge", 300, 900, 365, 148, 300, 876},
    Case{"right edge exactly on the screen's", 915, 300, 365, 148, 915, 300},
    Case{"bottom edge exactly on the screen's", 300, 876, 365, 148, 300, 876},
    Case{"wholly on a monitor to the right", 1500, 200, 365, 148, 915, 200},
    Case{"wholly on a monitor below", 100, 1100, 200, 72, 100, 952},
    Case{"wholly on a monitor to the left", -2000, 200, 365, 148, 0, 200},
    Case{"wider than the screen", -100, 10, 2000, 148, 0, 10},
    Case{"taller than the screen", 500, 300, 200, 3000, 500, 0},
    Case{"larger than the screen, far off", 3000, 3000, 2000, 3000, 0, 0}
), qel::test::NameFromWhat());
// clang-format on

// A laptop at the origin and the primary monitor at +1920+0, or one above and left of the origin.
struct OffsetCase {
    const char* what;
    int screenLeft, screenTop;
    int left, top;
    int expectedLeft, expectedTop;
};

class PrimaryScreenAwayFromTheOrigin : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(PrimaryScreenAwayFromTheOrigin, EndsAt)
{
    const OffsetCase& c = GetParam();
    // The last two arguments place the screen's top-left corner away from 0, 0.
    const FakeScreen screen(1920, 1080, c.screenLeft, c.screenTop);
    FakeWindow window(c.left, c.top, 365, 148, screen);
    keepOnScreen(window, screen);
    // For a screen at -1920, -1080, the right and bottom edges are 0. A window at 0, 0 is
    // therefore moved to -365, -148, and one left of -1920 is brought to -1920.
    EXPECT_EQ(window.left(), c.expectedLeft);
    EXPECT_EQ(window.top(), c.expectedTop);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PrimaryScreenAwayFromTheOrigin, ::testing::Values(
    OffsetCase{"inside the primary", 1920, 0, 2300, 500, 2300, 500},
    OffsetCase{"on the monitor to its left", 1920, 0, 356, 275, 1920, 275},
    OffsetCase{"past its right edge", 1920, 0, 3700, 275, 3840 - 365, 275},
    OffsetCase{"right edge exactly on its edge", 1920, 0, 3840 - 365, 275, 3840 - 365, 275},
    OffsetCase{"above and left of it", -1920, -1080, -3000, -2000, -1920, -1080},
    OffsetCase{"past its bottom", -1920, -1080, -500, -100, -500, -148},
    OffsetCase{"at the origin, below it", -1920, -1080, 0, 0, -365, -148}
), qel::test::NameFromWhat());
// clang-format on

TEST(KeepOnScreen, AWindowInsideIsNotMoved)
{
    const FakeScreen screen(1280, 1024);
    // 915 + 365 = 1280 and 876 + 148 = 1024, so the window touches both edges exactly.
    FakeWindow window(915, 876, 365, 148, screen);
    keepOnScreen(window, screen);
    // No moveTo call at all: a window already in place is not moved even to the same spot.
    EXPECT_EQ(window.moves, 0);
}

TEST(ErrorBoxText, FullStopUnlessTheTextEndsInOneOrLower)
{
    // A full stop is added after text such as a Japanese message or '?'. Text ending in '.', '!'
    // or a blank comes back unchanged, as does the empty string.
    EXPECT_EQ(errorBoxText(QStringLiteral("'abc' は整数ではありません")),
              QStringLiteral("'abc' は整数ではありません."));
    EXPECT_EQ(errorBoxText(QStringLiteral("Permission denied")), QStringLiteral("Permission denied."));
    EXPECT_EQ(errorBoxText(QStringLiteral("done.")), QStringLiteral("done."));
    EXPECT_EQ(errorBoxText(QStringLiteral("what?")), QStringLiteral("what?."));
    EXPECT_EQ(errorBoxText(QStringLiteral("stop!")), QStringLiteral("stop!"));
    EXPECT_EQ(errorBoxText(QStringLiteral("line ")), QStringLiteral("line "));
    EXPECT_EQ(errorBoxText(QString()), QString());
}

} // namespace
