// The pause as the displays meet it: taps during a pause are never shown, resuming shows what is
// held then, and the chord works from the keys alone.
#include "PausedKeySource.h"

#include "FakeKeySource.h"
#include "Snapshots.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qel;
using qel::test::FakeKeySource;
using qel::test::held;

namespace {

constexpr KeyCode kVkA = 0x41;
constexpr KeyCode kVkB = 0x42;

// Wraps a fake source in PausedKeySource, counting input notifications and recording each change
// of the pause state in order.
struct Watched {
    FakeKeySource source;
    PausedKeySource paused{source};
    int inputs = 0;
    std::vector<bool> pauses;

    Watched()
    {
        paused.setInputHandler([this] { ++inputs; });
        paused.setPauseHandler([this](bool on) { pauses.push_back(on); });
    }

    KeySnapshot take()
    {
        KeySnapshot out;
        paused.snapshot(out);
        return out;
    }
};

TEST(PausedKeySource, ATapDuringAPauseIsNeverShown)
{
    Watched keys;
    // The password-field cause alone pauses the source, so the tap of A made after it is hidden.
    keys.paused.setCause(PauseCause::PasswordField, true);
    keys.source.tap(kVkA);
    EXPECT_FALSE(keys.take().held(kVkA)) << "paused";
    keys.source.tap(kVkB); // typed and let go while paused, never snapshotted
    // At the resume A is held and B is not, so the snapshot taken after resuming must reflect this
    // state and not the taps.
    keys.source.set(held({kVkA}));
    keys.paused.setCause(PauseCause::PasswordField, false);
    const KeySnapshot resumed = keys.take();
    EXPECT_FALSE(resumed.held(kVkB)) << "a tap of the pause shown after it";
    EXPECT_TRUE(resumed.held(kVkA)) << "what is held at the resume shows";
    EXPECT_EQ(keys.pauses, (std::vector<bool>{true, false}));
}

TEST(PausedKeySource, TheChordTogglesThePauseFromTheKeysAlone)
{
    Watched keys;
    // Both shifts held together with 0x10 form the chord, which pauses the source from key states
    // alone, with no setCause call.
    keys.source.set(held({kVkLeftShift, kVkRightShift, 0x10}));
    EXPECT_TRUE(keys.paused.paused());
    // Releasing the chord before pressing A keeps A from being part of a second chord, so it is
    // just a key pressed while paused.
    keys.source.set(held({}));
    keys.source.set(held({kVkA}));
    EXPECT_FALSE(keys.take().held(kVkA));
    keys.source.set(held({kVkLeftShift, kVkRightShift, 0x10}));
    EXPECT_FALSE(keys.paused.paused());
    // The keys of the resuming chord are still held when the pause ends, so they show.
    EXPECT_TRUE(keys.take().held(0x10)) << "the chord that resumes shows, as held keys do";
    EXPECT_EQ(keys.pauses, (std::vector<bool>{true, false}));
}

TEST(PausedKeySource, TheDisplaysRefreshWhenThePauseChanges)
{
    Watched keys;
    keys.paused.setCause(PauseCause::ScreenSaver, true);
    // The pause lasts until every cause is cleared, so only the first set and the last clear
    // change it.
    keys.paused.setCause(PauseCause::SessionLocked, true); // paused already: nothing to show anew
    keys.paused.setCause(PauseCause::ScreenSaver, false);
    keys.paused.setCause(PauseCause::SessionLocked, false);
    // There are two inputs, one for each real change of the pause, rather than one per setCause
    // call.
    EXPECT_EQ(keys.inputs, 2);
    EXPECT_EQ(keys.pauses, (std::vector<bool>{true, false}));
}

} // namespace
