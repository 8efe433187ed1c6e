// The last-key read-out: which entry wins, what Shift selects, and how the latches behave over ticks.
#include "CaseNames.h"
#include "ReadoutRefresh.h"
#include "Snapshots.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace qel;
using qel::test::held;

namespace {

// Runs refreshes over a sequence of snapshots like the tick does, and keeps the shown text.
class Readout {
public:
    // Keyboard-only cases construct it with no argument; mouse cases pass true.
    explicit Readout(bool withMouse = false)
        : m_withMouse(withMouse)
    {
    }

    // Each tick passes the previous tick's latches back in; when refreshReadout writes no text,
    // the last text stays shown, as on the real display, and wrote() reports whether this tick
    // produced one.
    std::string tick(const KeySnapshot& keys)
    {
        const ReadoutResult result = refreshReadout(keys, m_latches, m_withMouse);
        m_latches = result.latches;
        m_wrote = result.text.has_value();
        if (result.text) {
            // Copied into a std::string, so the shown text outlives the result it came from.
            m_text = std::string(*result.text);
        }
        return m_text;
    }
    bool wrote() const { return m_wrote; }

private:
    // Passed on each tick to refreshReadout as its third argument.
    bool m_withMouse;
    // Carries the Shift and Ctrl state from one tick to the next; it starts default-built.
    Latches m_latches;
    std::string m_text;
    bool m_wrote = false;
};

// One snapshot refreshed from empty latches; a text of nullopt means the refresh must write
// nothing.
struct SingleTick {
    const char* what;
    KeySnapshot keys;
    std::optional<std::string_view> text;
};

class ReadoutSingleTick : public ::testing::TestWithParam<SingleTick> {};

// Empty latches mean Shift and Ctrl, if held, count as just gone down.
TEST_P(ReadoutSingleTick, WritesThisText)
{
    const SingleTick& c = GetParam();
    EXPECT_EQ(refreshReadout(c.keys, Latches{}).text, c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReadoutSingleTick, ::testing::Values(
    SingleTick{"nothing", held({}), std::nullopt},
    SingleTick{"A", held({0x41}), "a (41)"},
    SingleTick{"Shift and A together", held({0x10, 0x41}), "A (41)"},
    SingleTick{"Esc and F5", held({0x1B, 0x74}), "esc (1B)"},
    SingleTick{"Alt and Tab", held({0x12, 0x09}), "alt (12)"},
    SingleTick{"Alt and X", held({0x12, 0x58}), "x (58)"},
    SingleTick{"Shift and yen key", held({0x10, 0xDC}), "| (DC)"},
    SingleTick{"Shift and 6", held({0x10, 0x36}), "&& (36)"},
    SingleTick{"Shift and 2", held({0x10, 0x32}), "\" (32)"},
    SingleTick{"Shift and 0", held({0x10, 0x30}), "0 (30)"},
    SingleTick{"0", held({0x30}), "0 (30)"},
    SingleTick{"Ro", held({0xE2}), "\\ (E2)"},
    SingleTick{"Up arrow", held({0x26}), "\u2191 (26)"},
    SingleTick{"Enter", held({0x0D}), "Enter (0D)"},
    SingleTick{"Num Lock held, lock off", held({0x90}), "NumLK(90)"},
    SingleTick{"Num Lock on, not held", held({}, {0x90}), std::nullopt},
    SingleTick{"Caps Lock on, key up", held({}, {0xF0}), "capslock (F0)"},
    SingleTick{"Caps Lock on and held", held({0xF0}, {0xF0}), std::nullopt},
    SingleTick{"Caps Lock on hides F1", held({0x70}, {0xF0}), "capslock (F0)"},
    SingleTick{"Caps Lock on, B held", held({0x42}, {0xF0}), "b (42)"},
    SingleTick{"kana and full/half", held({0xF2, 0xF3}, {0xF2}), std::nullopt},
    SingleTick{"Ctrl goes down", held({0x11}), "ctrl (11)"},
    SingleTick{"left button with the mouse not shown", held({0x01}), std::nullopt},
    SingleTick{"wheel with the mouse not shown, A held", held({0x41, 0x0B}), "a (41)"}
), qel::test::NameFromWhat());

// The same single-tick check with the mouse shown, where button and wheel codes name themselves
// and a click beats a key held on the same tick.
class MouseSingleTick : public ::testing::TestWithParam<SingleTick> {};

TEST_P(MouseSingleTick, WritesThisText)
{
    const SingleTick& c = GetParam();
    EXPECT_EQ(refreshReadout(c.keys, Latches{}, true).text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseSingleTick, ::testing::Values(
    SingleTick{"left button", held({0x01}), "lbutton (01)"},
    SingleTick{"right button", held({0x02}), "rbutton (02)"},
    SingleTick{"middle button", held({0x04}), "mbutton (04)"},
    SingleTick{"back", held({0x05}), "xbutton1 (05)"},
    SingleTick{"forward", held({0x06}), "xbutton2 (06)"},
    SingleTick{"wheel up", held({0x0A}), "wheel up"},
    SingleTick{"wheel down", held({0x0B}), "wheel down"},
    SingleTick{"wheel left", held({0x0E}), "wheel left"},
    SingleTick{"wheel right", held({0x0F}), "wheel right"},
    SingleTick{"a click with a key at once", held({0x41, 0x01}), "lbutton (01)"},
    SingleTick{"keys alone as without the mouse", held({0x10, 0x41}), "A (41)"}
), qel::test::NameFromWhat());
// clang-format on

// Refreshes over ticks: each tick's snapshot, the text shown after it, and whether it wrote one.
struct Tick {
    // The snapshot fed on this tick.
    KeySnapshot keys;
    // The text that must be shown after the tick, whether written now or kept from before.
    std::string shown;
    std::optional<bool> wrote; // none: either way
};

struct MultiTick {
    const char* what;
    std::vector<Tick> ticks;
};

class ReadoutTicks : public ::testing::TestWithParam<MultiTick> {};

// One Readout is kept across all ticks so latches and text carry over, as they would between real
// refreshes; the tick index labels each failure.
void expectTicks(const MultiTick& ticks, bool withMouse)
{
    Readout readout(withMouse);
    int tick = 0;
    for (const Tick& t : ticks.ticks) {
        EXPECT_EQ(readout.tick(t.keys), t.shown) << "tick " << tick;
        if (t.wrote) {
            EXPECT_EQ(readout.wrote(), *t.wrote) << "tick " << tick;
        }
        ++tick;
    }
}

// The keyboard-only sequences, with the mouse not shown.
TEST_P(ReadoutTicks, ShowTheseTexts)
{
    expectTicks(GetParam(), false);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReadoutTicks, ::testing::Values(
    MultiTick{"the text stays after the release", {
        {held({0x41}), "a (41)", true},
        {held({}), "a (41)", false}}},
    MultiTick{"Shift counts only on the tick it goes down", {
        {held({0x10}), "shift (10)", true},
        {held({0x10}), "shift (10)", false}, // no rewrite while it stays held
        {held({0x10, 0x41}), "A (41)", {}},
        {held({0x10}), "A (41)", {}},
        {held({}), "A (41)", {}},
        {held({0x10}), "shift (10)", {}}}},
    MultiTick{"Ctrl then C", {
        {held({0x11}), "ctrl (11)", {}},
        {held({0x11, 0x43}), "c (43)", {}},
        {held({0x11}), "c (43)", {}}}},
    MultiTick{"Caps Lock returns after a later key and hides Shift after one tick", {
        {held({}, {0xF0}), "capslock (F0)", {}},
        {held({0x41}, {0xF0}), "a (41)", {}},
        {held({}, {0xF0}), "capslock (F0)", {}},
        {held({0x10}, {0xF0}), "shift (10)", {}},
        {held({0x10}, {0xF0}), "capslock (F0)", {}}}}
), qel::test::NameFromWhat());

class MouseTicks : public ::testing::TestWithParam<MultiTick> {};

// The same sequences run with the mouse shown, so button and wheel codes take part.
TEST_P(MouseTicks, ShowTheseTexts)
{
    expectTicks(GetParam(), true);
}

// Whichever came last, a key or a mouse event, is shown.
INSTANTIATE_TEST_SUITE_P(Cases, MouseTicks, ::testing::Values(
    MultiTick{"a click while a key is held stays until a key goes down", {
        {held({0x41}), "a (41)", {}},
        {held({0x41, 0x01}), "lbutton (01)", {}},
        {held({0x41}), "lbutton (01)", false},
        {held({0x41, 0x42}), "b (42)", {}}}},
    MultiTick{"a key while a button is held", {
        {held({0x01}), "lbutton (01)", {}},
        {held({0x01, 0x41}), "a (41)", {}},
        {held({0x01}), "a (41)", {}},
        {held({}), "a (41)", {}}}},
    MultiTick{"Ctrl and the wheel: the notch names itself, Ctrl does not return", {
        {held({0x11}), "ctrl (11)", {}},
        {held({0x11, 0x0B}), "wheel down", {}},
        {held({0x11}), "wheel down", {}},
        {held({0x11, 0x0B}), "wheel down", true}}},
    MultiTick{"notches one after another each name their direction", {
        {held({0x0B}), "wheel down", {}},
        {held({}), "wheel down", false},
        {held({0x0A}), "wheel up", true},
        {held({0x0A}), "wheel up", false}}},
    MultiTick{"a lock that is on does not take the text back from the mouse", {
        {held({}, {0xF0}), "capslock (F0)", {}},
        {held({0x02}, {0xF0}), "rbutton (02)", {}},
        {held({}, {0xF0}), "rbutton (02)", false}}}
), qel::test::NameFromWhat());
// clang-format on

Latches shiftAndCtrl(bool shift, bool ctrl)
{
    // Builds latches with only the Shift and Ctrl flags set as given, for comparing against a
    // result's latches.
    Latches latches;
    latches.shift = shift;
    latches.ctrl = ctrl;
    return latches;
}

TEST(ReadoutRefresh, LatchesMoveEvenWhenALaterEntryDecides)
{
    // Shift goes down together with A: A decides, but the latch must still record Shift,
    // or Shift would be named on the next tick although it did not go down then.
    const ReadoutResult first = refreshReadout(held({0x10, 0x41}), Latches{});
    // Shift is latched and Ctrl is not, even though A chose the text.
    EXPECT_EQ(first.latches, (shiftAndCtrl(true, false)));
    const ReadoutResult second = refreshReadout(held({0x10}), first.latches);
    // Shift is still held and already latched, so it is no new press and nothing is written.
    EXPECT_FALSE(second.text.has_value());

    // With nothing held, both latches clear, so the next press of either key counts again.
    const ReadoutResult released = refreshReadout(held({}), shiftAndCtrl(true, true));
    EXPECT_EQ(released.latches, (shiftAndCtrl(false, false)));
}

// Caps Lock on alone shows "capslock (F0)"; A takes over; when A is up the lock's text returns;
// Shift going down wins for one tick, and on the next tick, Shift being latched, the lock shows
// again.
TEST(ReadoutRefresh, CapsLockReturnsAfterALaterKeyAndHidesShiftAfterOneTick)
{
    Readout readout;
    EXPECT_EQ(readout.tick(held({}, {0xF0})), "capslock (F0)");
    EXPECT_EQ(readout.tick(held({0x41}, {0xF0})), "a (41)");
    EXPECT_EQ(readout.tick(held({}, {0xF0})), "capslock (F0)");
    EXPECT_EQ(readout.tick(held({0x10}, {0xF0})), "shift (10)");
    EXPECT_EQ(readout.tick(held({0x10}, {0xF0})), "capslock (F0)");
}

} // namespace
