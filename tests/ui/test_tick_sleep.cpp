// The tick runs while input moves and sleeps when quiet; input, colours and view switches wake it.
#include "Appearance.h"
#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakeServices.h"
#include "Snapshots.h"
#include "TempWorkDir.h"
#include "MainWindow.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace std::chrono_literals;
using qel::test::held;

namespace {

class TickSleep : public ::testing::Test {
protected:
    CapLabel* cap(std::string_view name) { return form.cap(capIndex(name)); }

    // Runs ticks 1 ms apart for the given time, as the tick timer would while it runs.
    void runFor(std::chrono::milliseconds duration)
    {
        for (auto t = 0ms; t < duration && form.tickTimer()->isActive(); t += 1ms) {
            clock.advance(1ms);
            form.onTick();
        }
    }

    void fallAsleep()
    {
        runFor(100ms);
        ASSERT_FALSE(form.tickTimer()->isActive());
    }

    qel::test::TempWorkDir dir;
    qel::test::FakeKeySource keys;
    qel::test::FakeMessageBoxes messages;
    qel::test::FakeScreen screen;
    qel::test::FakeClock clock;
    qel::test::FakeWindowEffects effects;
    MainWindow form{{keys, messages, screen, clock, effects}};
};

TEST_F(TickSleep, SleepsAfterFiftyQuietMilliseconds)
{
    EXPECT_TRUE(form.tickTimer()->isActive());
    runFor(49ms);
    EXPECT_TRUE(form.tickTimer()->isActive());
    runFor(1ms);
    EXPECT_FALSE(form.tickTimer()->isActive());
}

TEST_F(TickSleep, AKeyEventWakesItAndRefreshesAtOnce)
{
    fallAsleep();
    const std::uint64_t ticks = form.tickCount();
    keys.set(held({0x41}));
    EXPECT_EQ(form.tickCount(), ticks + 1);
    EXPECT_EQ(cap("cap41")->color(), form.appearance().heldCapColor);
    EXPECT_TRUE(form.tickTimer()->isActive());
}

TEST_F(TickSleep, AHeldKeyKeepsTheTicksRunning)
{
    keys.set(held({0x10}));
    runFor(500ms);
    EXPECT_TRUE(form.tickTimer()->isActive());
    keys.set(held({}));
    runFor(100ms);
    EXPECT_FALSE(form.tickTimer()->isActive());
    EXPECT_EQ(cap("cap10")->color(), form.appearance().restingCapColor);
}

TEST_F(TickSleep, ATapBetweenTicksLightsItsCapAndNamesIt)
{
    fallAsleep();
    keys.tap(0x41);
    EXPECT_EQ(cap("cap41")->color(), form.appearance().heldCapColor);
    runFor(1ms);
    EXPECT_EQ(cap("cap41")->color(), form.appearance().restingCapColor);

    form.toggleCompactView(); // compact view
    fallAsleep();
    keys.tap(0x5A);
    EXPECT_EQ(form.readout()->caption(), QStringLiteral("z (5A)"));
}

TEST_F(TickSleep, AColourChangeWhileAsleepShowsAtOnce)
{
    fallAsleep();
    qel::test::writeBytes("qel.ini", "colDown=clRed\r\n");
    applySavedAppearance(form); // what "Load Now" runs
    EXPECT_EQ(cap("cap41")->color(), 0x000000FF);
    EXPECT_EQ(form.readout()->color(), 0x000000FF);
}

TEST_F(TickSleep, ViewSwitchesWakeIt)
{
    fallAsleep();
    form.toggleTenKeyBlock();
    EXPECT_TRUE(form.tickTimer()->isActive());
    fallAsleep();
    form.toggleCompactView();
    EXPECT_TRUE(form.tickTimer()->isActive());
    fallAsleep();
    form.toggleCompactView();
    EXPECT_TRUE(form.tickTimer()->isActive());
}

} // namespace
