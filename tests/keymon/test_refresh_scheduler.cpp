// When the next refresh is due, on the scheduler alone: each case is a run of refreshes, each with
// the snapshot it takes, what the next snapshot would be without input, the time, and the answer.
#include "RefreshScheduler.h"

#include "CaseNames.h"
#include "Snapshots.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qel;
using namespace std::chrono_literals;
using qel::test::held;
using Kind = RefreshScheduler::Next::Kind;
using Next = RefreshScheduler::Next;

namespace {

// Every keyboard refresh is given these two colours; no case checks a colour, only the scheduler's
// answer.
constexpr Color kHeld = 0x00BBBBFF;
constexpr Color kResting = 0x00343129;
constexpr KeyCode kA = 0x41;
constexpr KeyCode kZ = 0x5A;
constexpr KeyCode kCapsLock = 0xF0;

// Picks the refresh a step makes: refreshKeyboard, which also takes the colours, or
// refreshReadout, which takes only the keys and the time.
enum class View { Keyboard, Readout };

// One refresh followed by one call to next(); the scheduler keeps its state from step to step, so
// the order of the steps in a case is part of what is tested.
struct Step {
    View view;
    KeySnapshot keys; // the snapshot the refresh takes
    // When peek differs from keys, input has come after the refresh: keys held({kA}) with peek
    // held({}) is a key released before the next refresh could show it.
    KeySnapshot peek; // the next one, if no input came
    // Both the refresh and next() get this time, and it only grows within a case.
    std::chrono::milliseconds now;
    // Both kind and at are compared, so kTick and kSleep must match the time a real TickAgain or
    // SleepUntilInput answer carries.
    Next expected;
};

struct SchedulerCase {
    const char* what;
    // Passed to the constructor; with 0ms a tap gets TickAgain rather than WakeAt, as in the
    // "without a tap time" case.
    std::chrono::milliseconds tapMinimum;
    std::vector<Step> steps;
};

// Only WakeAt is built with a time; these two leave at at its default.
const Next kTick{Kind::TickAgain};
const Next kSleep{Kind::SleepUntilInput};
Next wakeAt(std::chrono::milliseconds at)
{
    return {Kind::WakeAt, at};
}

class Scheduler : public ::testing::TestWithParam<SchedulerCase> {};

// Short press example: kA is seen held at 5ms and is gone at the 10ms refresh, so the answer is
// wakeAt(45ms), 5 + 40, and not 50ms, 10 + 40; at the 45ms step the answer is sleep.
TEST_P(Scheduler, AnswersWhenTheNextRefreshIsDue)
{
    RefreshScheduler scheduler(GetParam().tapMinimum);
    int step = 0;
    for (const Step& s : GetParam().steps) {
        if (s.view == View::Keyboard) {
            scheduler.refreshKeyboard(s.keys, kHeld, kResting, s.now);
        } else {
            scheduler.refreshReadout(s.keys, s.now);
        }
        // The peek and the refresh share one time, so an answer of WakeAt can only point later
        // than now.
        const Next next = scheduler.next(s.peek, s.now);
        // The step index shows which step of a case failed.
        EXPECT_EQ(next.kind, s.expected.kind) << "step " << step;
        EXPECT_EQ(next.at, s.expected.at) << "step " << step;
        ++step;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Scheduler, ::testing::Values(
    SchedulerCase{"a press: one refresh, then sleep", 40ms, {
        {View::Keyboard, held({kA}), held({kA}), 5ms, kSleep}}},
    SchedulerCase{"a held key keeps nothing running", 40ms, {
        {View::Keyboard, held({kA}), held({kA}), 5ms, kSleep},
        {View::Keyboard, held({}), held({}), 505ms, kSleep}}},
    SchedulerCase{"a tap between refreshes stays lit until forty ms after it", 40ms, {
        {View::Keyboard, held({kA}), held({}), 5ms, wakeAt(45ms)},
        {View::Keyboard, held({}), held({}), 45ms, kSleep}}},
    SchedulerCase{"a short press is lit from its press, not its release", 40ms, {
        {View::Keyboard, held({kA}), held({kA}), 5ms, kSleep},
        {View::Keyboard, held({}), held({}), 10ms, wakeAt(45ms)},
        {View::Keyboard, held({}), held({}), 45ms, kSleep}}},
    SchedulerCase{"a key held at two refreshes is lit from its first press", 40ms, {
        {View::Keyboard, held({kA}), held({kA}), 5ms, kSleep},
        {View::Keyboard, held({kA, kZ}), held({kA, kZ}), 30ms, kSleep},
        {View::Keyboard, held({kZ}), held({kZ}), 35ms, wakeAt(45ms)}}},
    SchedulerCase{"a long press is lit only while held", 40ms, {
        {View::Keyboard, held({kA}), held({kA}), 5ms, kSleep},
        {View::Keyboard, held({}), held({}), 65ms, kSleep}}},
    SchedulerCase{"without a tap time a tap lasts one tick", 0ms, {
        {View::Keyboard, held({kA}), held({}), 5ms, kTick},
        {View::Keyboard, held({}), held({}), 6ms, kSleep}}},
    SchedulerCase{"a bit no cap tests changes nothing", 40ms, {
        {View::Keyboard, held({kA}), held({kA}, {kA}), 5ms, kSleep}}},
    SchedulerCase{"a lock a cap shows ticks again", 40ms, {
        {View::Keyboard, held({}), held({}, {kCapsLock}), 5ms, kTick},
        {View::Keyboard, held({}, {kCapsLock}), held({}, {kCapsLock}), 6ms, kSleep}}},
    SchedulerCase{"Shift over Caps Lock in the read-out: one more tick for the latch", 40ms, {
        {View::Readout, held({}, {kCapsLock}), held({}, {kCapsLock}), 5ms, kSleep},
        {View::Readout, held({0x10}, {kCapsLock}), held({0x10}, {kCapsLock}), 10ms, kTick},
        {View::Readout, held({0x10}, {kCapsLock}), held({0x10}, {kCapsLock}), 11ms, kSleep}}},
    SchedulerCase{"a Ctrl tap in the read-out: one more tick to let go of the latch", 40ms, {
        {View::Readout, held({0x11}), held({}), 5ms, kTick},
        {View::Readout, held({}), held({}), 6ms, kSleep}}},
    SchedulerCase{"the read-out ignores the tap time", 40ms, {
        {View::Readout, held({kZ}), held({}), 5ms, kSleep}}}
), qel::test::NameFromWhat());
// clang-format on

// A click the keyboard view has not shown yet wants another refresh only while the mouse is shown;
// so does a wheel notch's lit time.
TEST(Scheduler, TheMouseCountsOnlyWhileItIsShown)
{
    using namespace std::chrono_literals;
    // Each value gets a fresh scheduler, so nothing from the hidden-mouse pass carries into the
    // shown one.
    for (const bool shown : {false, true}) {
        RefreshScheduler scheduler(40ms);
        scheduler.setMouseShown(shown);
        // Nothing is shown held; the peek below then has the left button down, a click this view
        // has not shown yet.
        scheduler.refreshKeyboard(held({}), kHeld, kResting, 0ms);
        // Only a shown mouse turns that unshown click into another tick.
        EXPECT_EQ(scheduler.next(held({kVkLeftButton}), 0ms).kind,
                  shown ? Next::Kind::TickAgain : Next::Kind::SleepUntilInput)
            << shown;
        // The read-out is refreshed with the button held and then peeks it released, so its latch
        // still has to move on.
        scheduler.refreshReadout(held({kVkLeftButton}), 1ms);
        EXPECT_EQ(scheduler.next(held({}), 1ms).kind,
                  shown ? Next::Kind::TickAgain : Next::Kind::SleepUntilInput)
            << "the read-out's latch of the button moves on: " << shown;
    }
}

// No refresh has happened yet, so there is no snapshot to compare with the peek.
TEST(Scheduler, TicksUntilTheFirstRefresh)
{
    const RefreshScheduler scheduler(40ms);
    // next() is called on a const scheduler, so asking never changes the scheduler's state.
    EXPECT_EQ(scheduler.next(held({}), 0ms).kind, Kind::TickAgain);
}

} // namespace
