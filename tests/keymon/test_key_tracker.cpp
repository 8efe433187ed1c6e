// The event-fed key table: held bits, taps between snapshots, lock bits and resynchronisation.
#include "KeyTracker.h"

#include "KeyCodeMap.h"

#include <gtest/gtest.h>

using namespace qel;

namespace {

constexpr unsigned kA = 30;
constexpr unsigned kLeftShift = 42;
constexpr unsigned kRightShift = 54;
constexpr unsigned kKana = 93;
constexpr unsigned kCapsKey = 58;

KeySnapshot take(KeyTracker& tracker)
{
    KeySnapshot snapshot;
    tracker.snapshot(snapshot);
    return snapshot;
}

TEST(KeyTracker, HeldWhileDown)
{
    KeyTracker tracker;
    tracker.press(kA);
    EXPECT_TRUE(take(tracker).held(0x41));
    EXPECT_TRUE(take(tracker).held(0x41));
    tracker.release(kA);
    EXPECT_FALSE(take(tracker).held(0x41));
}

TEST(KeyTracker, ATapBetweenSnapshotsIsReportedOnce)
{
    KeyTracker tracker;
    tracker.press(kA);
    tracker.release(kA);
    EXPECT_FALSE(tracker.anyHeld());
    EXPECT_TRUE(take(tracker).held(0x41));
    EXPECT_FALSE(take(tracker).held(0x41));
}

// The caps show one Shift; the side-specific codes tell the two apart, as the pause's chord needs.
TEST(KeyTracker, BothShiftKeysShareOneCodeAndKeepTheirOwn)
{
    KeyTracker tracker;
    tracker.press(kLeftShift);
    tracker.press(kRightShift);
    EXPECT_TRUE(take(tracker).held(kVkRightShift));
    tracker.release(kLeftShift);
    take(tracker);
    KeySnapshot snapshot = take(tracker);
    EXPECT_TRUE(snapshot.held(0x10));
    EXPECT_FALSE(snapshot.held(kVkLeftShift));
    EXPECT_TRUE(snapshot.held(kVkRightShift));
    tracker.release(kRightShift);
    snapshot = take(tracker);
    EXPECT_FALSE(snapshot.held(0x10));
    EXPECT_FALSE(snapshot.held(kVkRightShift));
}

TEST(KeyTracker, LockBitFlipsOnEachNewPressOnly)
{
    KeyTracker tracker;
    tracker.press(kKana);
    tracker.press(kKana); // auto-repeat is no new press
    EXPECT_TRUE(take(tracker).lockOn(0xF2));
    tracker.release(kKana);
    EXPECT_TRUE(take(tracker).lockOn(0xF2));
    tracker.press(kKana);
    tracker.release(kKana);
    EXPECT_FALSE(take(tracker).lockOn(0xF2));
}

TEST(KeyTracker, CapsAndNumLockFollowTheIndicatorsNotThePresses)
{
    KeyTracker tracker;
    tracker.press(kCapsKey);
    tracker.release(kCapsKey);
    EXPECT_FALSE(take(tracker).lockOn(0xF0));
    tracker.setIndicators(true, false);
    KeySnapshot snapshot = take(tracker);
    EXPECT_EQ(snapshot[0xF0], 1); // lock on, not held: a positive state
    EXPECT_FALSE(snapshot.lockOn(0x90));
    tracker.setIndicators(false, true);
    snapshot = take(tracker);
    EXPECT_FALSE(snapshot.lockOn(0xF0));
    EXPECT_TRUE(snapshot.lockOn(0x90));
}

TEST(KeyTracker, ResyncClearsAKeyWhoseReleaseWasLost)
{
    KeyTracker tracker;
    tracker.press(kA);
    tracker.press(kLeftShift);
    std::bitset<256> down;
    down[kLeftShift] = true;
    tracker.resync(down);
    take(tracker);
    const KeySnapshot snapshot = take(tracker);
    EXPECT_FALSE(snapshot.held(0x41));
    EXPECT_TRUE(snapshot.held(0x10));
    EXPECT_TRUE(snapshot.held(kVkLeftShift));
    EXPECT_TRUE(tracker.anyHeld());
    tracker.release(kLeftShift);
    EXPECT_FALSE(tracker.anyHeld());
    // A release after the resync must not drive a count below zero.
    tracker.release(kA);
    tracker.press(kA);
    EXPECT_TRUE(take(tracker).held(0x41));
}

// Buttons are held while down and a quick click is not lost; the server's key map, which knows no
// buttons, neither counts them nor clears them. A wheel notch is a tap of its direction's code.
TEST(KeyTracker, MouseButtonsAndWheelNotches)
{
    KeyTracker tracker;
    tracker.press(kBtnRight);
    EXPECT_FALSE(tracker.anyHeld());
    EXPECT_TRUE(take(tracker).held(kVkRightButton));
    EXPECT_FALSE(tracker.resync({}));
    tracker.press(kA); // a drag with a key held: the key map's correction leaves the button alone
    std::bitset<256> keyMap;
    keyMap[kLeftShift] = true;
    EXPECT_TRUE(tracker.resync(keyMap));
    const KeySnapshot resynced = take(tracker);
    EXPECT_TRUE(resynced.held(kVkRightButton));
    EXPECT_TRUE(resynced.held(0x10));
    EXPECT_TRUE(tracker.resync({}));
    EXPECT_TRUE(take(tracker).held(kVkRightButton));
    tracker.press(kBtnRight); // a second press from another mouse changes nothing
    tracker.release(kBtnRight);
    EXPECT_FALSE(take(tracker).held(kVkRightButton));

    tracker.press(kBtnLeft);
    tracker.release(kBtnLeft);
    EXPECT_TRUE(take(tracker).held(kVkLeftButton));
    EXPECT_FALSE(take(tracker).held(kVkLeftButton));

    tracker.wheel(Wheel::Down);
    tracker.wheel(Wheel::Right);
    KeySnapshot peeked;
    tracker.peek(peeked);
    EXPECT_FALSE(peeked.held(kVkWheelDown));
    const KeySnapshot notched = take(tracker);
    EXPECT_TRUE(notched.held(kVkWheelDown));
    EXPECT_TRUE(notched.held(kVkWheelRight));
    EXPECT_FALSE(notched.held(kVkWheelUp));
    EXPECT_FALSE(take(tracker).held(kVkWheelDown));

    tracker.press(kBtnExtra);
    EXPECT_TRUE(tracker.releaseAll()) << "a button alone";
    EXPECT_TRUE(take(tracker).held(kVkForwardButton)) << "the click is still told once";
    EXPECT_FALSE(take(tracker).held(kVkForwardButton));
    tracker.press(kBtnExtra);
    tracker.press(kA);
    EXPECT_TRUE(tracker.releaseAll());
    const KeySnapshot released = take(tracker);
    EXPECT_TRUE(released.held(kVkForwardButton)); // the click is still told once
    EXPECT_FALSE(take(tracker).held(kVkForwardButton));
    EXPECT_FALSE(take(tracker).held(0x41));
    EXPECT_FALSE(tracker.releaseAll());
}

TEST(KeyTracker, IgnoresKeysOutOfRangeAndReleasesWithoutPress)
{
    KeyTracker tracker;
    tracker.release(kA);
    tracker.press(300);
    tracker.release(300);
    EXPECT_FALSE(tracker.anyHeld());
    EXPECT_FALSE(take(tracker).held(0x41));
}

} // namespace
