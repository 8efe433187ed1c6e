// Timer1 ticks while input moves and sleeps when quiet; input, colours and view switches wake it.
#include "Appearance.h"
#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakeServices.h"
#include "Snapshots.h"
#include "TempWorkDir.h"
#include "Unit1.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace std::chrono_literals;
using qel::test::held;

namespace {

class TickSleep : public ::testing::Test {
protected:
    CapLabel* cap(std::string_view name) { return form.cap(capIndex(name)); }

    // Runs ticks 1 ms apart for the given time, as Timer1 would while it is running.
    void runFor(std::chrono::milliseconds duration)
    {
        for (auto t = 0ms; t < duration && form.Timer1->isActive(); t += 1ms) {
            clock.advance(1ms);
            form.timerTick();
        }
    }

    void fallAsleep()
    {
        runFor(100ms);
        ASSERT_FALSE(form.Timer1->isActive());
    }

    qel::test::TempWorkDir dir;
    qel::test::FakeKeySource keys;
    qel::test::FakeMessageBoxes messages;
    qel::test::FakeScreen screen;
    qel::test::FakeClock clock;
    TForm1 form{{keys, messages, screen, clock}};
};

TEST_F(TickSleep, SleepsAfterFiftyQuietMilliseconds)
{
    EXPECT_TRUE(form.Timer1->isActive());
    runFor(49ms);
    EXPECT_TRUE(form.Timer1->isActive());
    runFor(1ms);
    EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(TickSleep, AKeyEventWakesItAndRefreshesAtOnce)
{
    fallAsleep();
    const std::uint64_t ticks = form.tickCount();
    keys.set(held({0x41}));
    EXPECT_EQ(form.tickCount(), ticks + 1);
    EXPECT_EQ(cap("Label41")->color(), KeyDownColor);
    EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(TickSleep, AHeldKeyKeepsTheTicksRunning)
{
    keys.set(held({0x10}));
    runFor(500ms);
    EXPECT_TRUE(form.Timer1->isActive());
    keys.set(held({}));
    runFor(100ms);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(cap("Label10")->color(), KeyUpColor);
}

TEST_F(TickSleep, ATapBetweenTicksLightsItsCapAndNamesIt)
{
    fallAsleep();
    keys.tap(0x41);
    EXPECT_EQ(cap("Label41")->color(), KeyDownColor);
    runFor(1ms);
    EXPECT_EQ(cap("Label41")->color(), KeyUpColor);

    form.Button1MouseUp(); // compact view
    fallAsleep();
    keys.tap(0x5A);
    EXPECT_EQ(form.p4->caption(), QStringLiteral("z (5A)"));
}

TEST_F(TickSleep, AColourChangeWhileAsleepShowsAtOnce)
{
    fallAsleep();
    qel::test::writeBytes("qel.ini", "colDown=clRed\r\n");
    ApplySavedAppearance(form); // what "Load Now" runs
    EXPECT_EQ(cap("Label41")->color(), 0x000000FF);
    EXPECT_EQ(form.p4->color(), 0x000000FF);
}

TEST_F(TickSleep, ViewSwitchesWakeIt)
{
    fallAsleep();
    form.pb3MouseUp();
    EXPECT_TRUE(form.Timer1->isActive());
    fallAsleep();
    form.Button1MouseUp();
    EXPECT_TRUE(form.Timer1->isActive());
    fallAsleep();
    form.Button1MouseUp();
    EXPECT_TRUE(form.Timer1->isActive());
}

} // namespace
