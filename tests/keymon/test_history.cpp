// The history strip's names: keys by their caps, chords with their modifiers, the mouse when shown.
#include "History.h"
#include "Snapshots.h"

#include <gtest/gtest.h>

using namespace qel;
using qel::test::held;

namespace {

TEST(History, NamesWhatWentDownWithItsModifiers)
{
    const struct {
        const char* what;
        KeySnapshot before, now;
        std::vector<Pressed> names;
    } cases[] = {
        {"a letter", held({}), held({0x41}), {{"A"}}},
        {"Ctrl and C", held({0x11}), held({0x11, 0x43}), {{"Ctrl+C"}}},
        {"Shift and A", held({0x10, 0xA0}), held({0x10, 0xA0, 0x41}), {{"Shift+A"}}},
        {"every modifier in order",
         held({0x10, 0x11, 0x12, 0x5C}),
         held({0x10, 0x11, 0x12, 0x5C, 0x7A}),
         {{"Ctrl+Alt+Shift+Win+F11"}}},
        {"a modifier alone", held({}), held({0x11}), {}},
        {"a key still held", held({0x41}), held({0x41}), {}},
        {"the space bar, Enter and a digit",
         held({}),
         held({0x20, 0x0D, 0x36}),
         {{"Enter"}, {"Space"}, {"6"}}},
        {"a notch with Ctrl", held({0x11}), held({0x11, 0x0B}), {{"Ctrl+wheel down", true}}},
        {"a right click and a key", held({}), held({0x02, 0x41}), {{"rbutton", true}, {"A"}}},
        {"a key without a cap", held({}), held({0x14}), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pressedNames(c.before, c.now), c.names) << c.what;
    }
}

} // namespace
