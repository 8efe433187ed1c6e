// How the main window follows the scheduler's answers: input, colours and view switches refresh at
// once; "tick again" runs the tick timer, "wake at" the tap timer, and "sleep" stops both. When each
// answer comes is the scheduler's own test.
#include "Appearance.h"
#include "FakePlatform.h"
#include "MainWindow.h"
#include "Snapshots.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace std::chrono_literals;
using qel::test::held;

namespace {

class TickSleep : public ::testing::Test, protected qel::test::FakePlatform {
protected:
    Color capColor(std::string_view name) { return window.cap(capIndex(name))->color(); }
    Color heldColor() const { return window.appearance().heldCapColor; }
    Color restingColor() const { return window.appearance().restingCapColor; }
    bool asleep() const { return !window.tickTimer()->isActive() && !window.tapTimer()->isActive(); }

    // Runs the tick timer as the event loop would, until it stops (a second at the most).
    void settle()
    {
        for (int ticks = 0; ticks < 1000 && window.tickTimer()->isActive(); ++ticks) {
            clock.advance(1ms);
            window.refresh();
        }
    }

    MainWindow window{mainWindowServices()};
};

TEST_F(TickSleep, InputRefreshesOnceAtOnceAndTheTimersStop)
{
    settle();
    ASSERT_TRUE(asleep());
    const std::uint64_t before = window.tickCount();
    keys.set(held({0x41}));
    EXPECT_EQ(window.tickCount(), before + 1);
    EXPECT_EQ(capColor("cap41"), heldColor());
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, ATapArmsTheTapTimerForTheRestOfItsLitTime)
{
    settle();
    keys.tap(0x41);
    EXPECT_EQ(capColor("cap41"), heldColor());
    EXPECT_FALSE(window.tickTimer()->isActive()) << "the lit time ends with one refresh, not ticks";
    ASSERT_TRUE(window.tapTimer()->isActive());
    EXPECT_EQ(window.tapTimer()->interval(), 40);
    clock.advance(40ms);
    window.refresh(); // the tap timer's time has come
    EXPECT_EQ(capColor("cap41"), restingColor());
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, TickAgainRunsTheTickTimer)
{
    window.setTapTime(0ms);
    settle();
    keys.tap(0x41);
    EXPECT_EQ(capColor("cap41"), heldColor());
    EXPECT_TRUE(window.tickTimer()->isActive());
    clock.advance(1ms);
    window.refresh();
    EXPECT_EQ(capColor("cap41"), restingColor());
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, AColourChangeWhileAsleepShowsAtOnce)
{
    settle();
    ASSERT_TRUE(asleep());
    qel::test::writeBytes("qel.ini", "colDown=clRed\r\n");
    applySavedAppearance(window); // what "Load Now" runs
    EXPECT_EQ(capColor("cap41"), 0x000000FF);
    EXPECT_EQ(window.readout()->color(), 0x000000FF);
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, ViewSwitchesRefreshAtOnce)
{
    settle();
    keys.set(held({0x65}));
    window.toggleTenKeyBlock();
    EXPECT_EQ(capColor("cap65"), heldColor());
    window.toggleCompactView();
    keys.set(held({0x5A}));
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("z (5A)"));
    window.toggleCompactView();
    EXPECT_EQ(capColor("cap5A"), heldColor());
    settle();
    if (window.tapTimer()->isActive()) { // the ten-key 5 was held only briefly: its lit time runs out
        clock.advance(std::chrono::milliseconds(window.tapTimer()->interval()));
        window.refresh();
    }
    settle();
    EXPECT_TRUE(asleep());
}

} // namespace
