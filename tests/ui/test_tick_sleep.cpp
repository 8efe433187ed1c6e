// The tick runs only until nothing would change: input, colours and view switches refresh at once,
// and a tapped key's caps stay lit for their minimum time, ended by one refresh.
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
    CapLabel* cap(std::string_view name) { return form.cap(capIndex(name)); }
    Color capColor(std::string_view name) { return cap(name)->color(); }
    Color heldColor() const { return form.appearance().heldCapColor; }
    Color restingColor() const { return form.appearance().restingCapColor; }

    // Lets the time pass, running the tick every millisecond while it runs and the tap timer when
    // its time comes, as the event loop would.
    void runFor(std::chrono::milliseconds duration)
    {
        for (auto t = 0ms; t < duration; t += 1ms) {
            clock.advance(1ms);
            if (form.tickTimer()->isActive()) {
                form.onTick();
            } else if (form.tapTimer()->isActive() && clock.now() >= m_tapDue) {
                form.onTick();
            }
            if (form.tapTimer()->isActive() && !m_tapArmed) {
                m_tapDue = clock.now() + std::chrono::milliseconds(form.tapTimer()->interval());
            }
            m_tapArmed = form.tapTimer()->isActive();
        }
    }

    bool asleep() const { return !form.tickTimer()->isActive() && !form.tapTimer()->isActive(); }

    // Input as the key source reports it, with the tap timer's due time noted.
    void input(const KeySnapshot& states)
    {
        keys.set(states);
        noteTapTimer();
    }
    void tap(KeyCode key)
    {
        keys.tap(key);
        noteTapTimer();
    }
    void noteTapTimer()
    {
        m_tapArmed = form.tapTimer()->isActive();
        if (m_tapArmed) {
            m_tapDue = clock.now() + std::chrono::milliseconds(form.tapTimer()->interval());
        }
    }

    MainWindow form{mainWindowServices()};
    std::chrono::milliseconds m_tapDue{};
    bool m_tapArmed = false;
};

TEST_F(TickSleep, APressRefreshesOnceAtOnceAndTheTimerStops)
{
    runFor(5ms);
    ASSERT_TRUE(asleep());
    const std::uint64_t before = form.tickCount();
    input(held({0x41}));
    EXPECT_EQ(form.tickCount(), before + 1);
    EXPECT_EQ(capColor("cap41"), heldColor());
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, AHeldKeyDoesNotKeepTheTimerRunning)
{
    input(held({0x10, 0x41}));
    const std::uint64_t before = form.tickCount();
    runFor(500ms);
    EXPECT_EQ(form.tickCount(), before);
    EXPECT_EQ(capColor("cap10"), heldColor());
    input(held({}));
    EXPECT_EQ(capColor("cap10"), restingColor()) << "held for 500 ms: dark as soon as released";
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, ShiftWithCapsLockOnShowsShiftForOneTickThenCapsLock)
{
    form.toggleCompactView();
    input(held({}, {0xF0}));
    runFor(5ms);
    ASSERT_EQ(form.readout()->caption(), QStringLiteral("capslock (F0)"));
    ASSERT_TRUE(asleep());
    input(held({0x10}, {0xF0}));
    EXPECT_EQ(form.readout()->caption(), QStringLiteral("shift (10)"));
    EXPECT_TRUE(form.tickTimer()->isActive()) << "the latch just changed: one more tick";
    runFor(1ms);
    EXPECT_EQ(form.readout()->caption(), QStringLiteral("capslock (F0)"));
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, ATapBetweenRefreshesIsShownHeldAndClearedFortyMillisecondsAfterItsPress)
{
    runFor(5ms);
    tap(0x41);
    EXPECT_EQ(capColor("cap41"), heldColor());
    EXPECT_FALSE(form.tickTimer()->isActive()) << "the lit time ends with one refresh, not ticks";
    ASSERT_TRUE(form.tapTimer()->isActive());
    const std::uint64_t before = form.tickCount();
    runFor(39ms);
    EXPECT_EQ(capColor("cap41"), heldColor());
    runFor(1ms);
    EXPECT_EQ(capColor("cap41"), restingColor());
    EXPECT_EQ(form.tickCount(), before + 1);
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, AShortTapStaysLitFromItsPressALongPressOnlyWhileHeld)
{
    runFor(5ms);
    input(held({0x41}));
    runFor(5ms);
    input(held({}));
    EXPECT_EQ(capColor("cap41"), heldColor()) << "a 5 ms tap";
    runFor(34ms);
    EXPECT_EQ(capColor("cap41"), heldColor()) << "39 ms after the press";
    runFor(1ms);
    EXPECT_EQ(capColor("cap41"), restingColor()) << "40 ms after the press";

    input(held({0x42}));
    runFor(60ms);
    EXPECT_EQ(capColor("cap42"), heldColor());
    input(held({}));
    EXPECT_EQ(capColor("cap42"), restingColor()) << "a 60 ms press is lit exactly while held";
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, WithoutATapTimeATapLastsOneTick)
{
    form.setTapTime(0ms);
    runFor(5ms);
    tap(0x41);
    EXPECT_EQ(capColor("cap41"), heldColor());
    EXPECT_TRUE(form.tickTimer()->isActive());
    runFor(1ms);
    EXPECT_EQ(capColor("cap41"), restingColor());
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, TheReadOutIgnoresTheTapTime)
{
    form.toggleCompactView();
    runFor(5ms);
    tap(0x5A);
    EXPECT_EQ(form.readout()->caption(), QStringLiteral("z (5A)"));
    runFor(2ms);
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, AColourChangeWhileAsleepShowsAtOnce)
{
    runFor(5ms);
    ASSERT_TRUE(asleep());
    qel::test::writeBytes("qel.ini", "colDown=clRed\r\n");
    applySavedAppearance(form); // what "Load Now" runs
    EXPECT_EQ(capColor("cap41"), 0x000000FF);
    EXPECT_EQ(form.readout()->color(), 0x000000FF);
    EXPECT_TRUE(asleep());
}

TEST_F(TickSleep, ViewSwitchesRefreshAtOnce)
{
    runFor(5ms);
    input(held({0x65}));
    form.toggleTenKeyBlock();
    EXPECT_EQ(capColor("cap65"), heldColor());
    form.toggleCompactView();
    input(held({0x5A}));
    EXPECT_EQ(form.readout()->caption(), QStringLiteral("z (5A)"));
    form.toggleCompactView();
    EXPECT_EQ(capColor("cap5A"), heldColor());
    runFor(40ms); // the ten-key 5 was held only briefly: its lit time runs out
    EXPECT_TRUE(asleep());
}

} // namespace
