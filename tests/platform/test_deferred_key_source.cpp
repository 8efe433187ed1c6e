// The key source that start-up opens after the first paint.
#include "DeferredKeySource.h"

#include "FakeKeySource.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qel;
using qel::test::FakeKeySource;

namespace {

constexpr KeyCode kVkA = 0x41;
constexpr KeyCode kVkCapsLock = 0xF0;

// Counts how many sources the factory makes and how often the input handler runs; fake points at
// the most recently made source so that tests can send it keys.
struct Fixture {
    int made = 0;
    int inputs = 0;
    FakeKeySource* fake = nullptr;
    bool failNext = false;
    // The factory runs only when start() asks for a source; when failNext is set it throws once
    // and clears the flag, so the next start succeeds.
    DeferredKeySource source{[this]() -> std::unique_ptr<KeyStateSource> {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("no XInput");
        }
        ++made;
        // This local made shadows the counter, which was incremented on the line above.
        auto made = std::make_unique<FakeKeySource>();
        fake = made.get();
        KeySnapshot held;
        held.state[kVkA] = kHeldBit;
        held.state[kVkCapsLock] = kLockBit;
        made->set(held); // already held and locked when the source starts
        return made;
    }};

    Fixture()
    {
        // The handler is set before any source exists, and the tests expect it to reach the source
        // made later.
        source.setInputHandler([this] { ++inputs; });
    }
};

TEST(DeferredKeySource, ShowsNothingUntilStartedThenWhatIsAlreadyHeld)
{
    Fixture f;
    KeySnapshot seen;
    // seen is first given a nonzero state, so the check proves that snapshot clears it and does
    // not just leave it untouched.
    seen.state[kVkA] = 7;
    f.source.snapshot(seen);
    EXPECT_EQ(seen.state, KeySnapshot{}.state);
    f.source.peek(seen);
    EXPECT_EQ(seen.state, KeySnapshot{}.state);
    EXPECT_EQ(f.made, 0);
    EXPECT_FALSE(f.source.started());

    f.source.start();
    EXPECT_TRUE(f.source.started());
    // start() itself reports input once, so keys already held show without waiting for a new key
    // event.
    EXPECT_EQ(f.inputs, 1) << "keys held before the start must show without new input";
    f.source.snapshot(seen);
    EXPECT_TRUE(seen.held(kVkA));
    EXPECT_TRUE(seen.lockOn(kVkCapsLock));

    f.fake->tap(0x42); // input from the started source reaches the window
    EXPECT_EQ(f.inputs, 2);
    // A second start makes no new source and reports no further input.
    f.source.start();
    EXPECT_EQ(f.made, 1);
    EXPECT_EQ(f.inputs, 2);
}

TEST(DeferredKeySource, AFailedStartThrowsAndCanBeTriedAgain)
{
    Fixture f;
    f.failNext = true;
    // The throw leaves the source unstarted and reports no input, so start() can be called again.
    EXPECT_THROW(f.source.start(), std::runtime_error);
    EXPECT_FALSE(f.source.started());
    EXPECT_EQ(f.inputs, 0);
    f.source.start();
    EXPECT_TRUE(f.source.started());
    EXPECT_EQ(f.inputs, 1);
}

TEST(DeferredKeySource, AHandlerSetLaterReachesTheStartedSource)
{
    Fixture f;
    f.source.start();
    int later = 0;
    // A handler set after start replaces the first one: the tap reaches only the new handler, and
    // the old count stays at the 1 from start().
    f.source.setInputHandler([&] { ++later; });
    f.fake->tap(kVkA);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(f.inputs, 1);
}

} // namespace
