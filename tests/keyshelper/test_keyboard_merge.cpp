// Merging keyboards, and reading raw input events through a real pipe into the helper's reader.
#include "DeviceReader.h"
#include "KeyboardMerge.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

using namespace qel;

namespace {

std::string text(const std::vector<KeyLine>& lines)
{
    std::string all;
    for (const KeyLine& line : lines) {
        all += keyLineText(line);
    }
    return all;
}

TEST(KeyboardMerge, TwoKeyboardsHoldingOneKeyReleaseItOnce)
{
    KeyboardMerge merge;
    EXPECT_EQ(text(merge.key(1, 30, 1)), "d 30\n");
    EXPECT_EQ(text(merge.key(2, 30, 1)), "");
    EXPECT_EQ(text(merge.key(1, 30, 2)), "") << "auto-repeat";
    EXPECT_EQ(text(merge.key(1, 30, 0)), "") << "the other keyboard still holds it";
    EXPECT_EQ(text(merge.key(2, 30, 0)), "u 30\n");
    EXPECT_EQ(text(merge.key(2, 30, 0)), "") << "a release of a key not held";
}

TEST(KeyboardMerge, ARemovedKeyboardLetsGoOfItsKeys)
{
    KeyboardMerge merge;
    merge.key(1, 42, 1);
    merge.key(1, 30, 1);
    merge.key(2, 30, 1);
    EXPECT_EQ(text(merge.remove(1)), "u 42\n");
    EXPECT_EQ(text(merge.remove(2)), "u 30\n");
    EXPECT_EQ(text(merge.remove(3)), "");
}

TEST(KeyboardMerge, LightsAndResync)
{
    KeyboardMerge merge;
    EXPECT_EQ(text(merge.light(1, kLedCapsLock, true)), "l 1 0\n");
    EXPECT_EQ(text(merge.light(2, kLedCapsLock, true)), "");
    EXPECT_EQ(text(merge.light(1, kLedNumLock, true)), "l 1 1\n");
    EXPECT_EQ(text(merge.light(1, 2, true)), "") << "scroll lock is not shown";
    std::bitset<kLargestKeyCode + 1> held;
    held[29] = true;
    held[30] = true;
    EXPECT_EQ(text(merge.resync(1, held)), "d 29\nd 30\n");
    held[29] = false;
    EXPECT_EQ(text(merge.resync(1, held)), "u 29\n");
}

TEST(IsKeyboard, NeedsEveryLetterKey)
{
    std::bitset<kLargestKeyCode + 1> letters;
    for (unsigned code : {16u, 17u, 18u, 19u, 20u, 21u, 22u, 23u, 24u, 25u, 30u, 31u, 32u,
                          33u, 34u, 35u, 36u, 37u, 38u, 44u, 45u, 46u, 47u, 48u, 49u, 50u}) {
        letters[code] = true;
    }
    std::bitset<kLargestKeyCode + 1> mouse;
    mouse[0x110] = true; // BTN_LEFT
    std::bitset<kLargestKeyCode + 1> power;
    power[116] = true; // KEY_POWER, as a power button reports
    std::bitset<kLargestKeyCode + 1> noZ = letters;
    noZ[44] = false;
    std::bitset<kLargestKeyCode + 1> full = letters;
    full[1] = full[28] = full[57] = true;
    EXPECT_TRUE(isKeyboard(letters));
    EXPECT_TRUE(isKeyboard(full));
    EXPECT_FALSE(isKeyboard(mouse));
    EXPECT_FALSE(isKeyboard(power));
    EXPECT_FALSE(isKeyboard(noZ));
}

class PipeReader : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0); }
    void TearDown() override
    {
        ::close(fds[0]);
        if (fds[1] >= 0) {
            ::close(fds[1]);
        }
    }
    void send(unsigned type, unsigned code, int value, std::size_t bytes = sizeof(input_event))
    {
        input_event event{};
        event.type = static_cast<__u16>(type);
        event.code = static_cast<__u16>(code);
        event.value = value;
        ASSERT_EQ(::write(fds[1], &event, bytes), static_cast<ssize_t>(bytes));
    }
    void sendRest(std::size_t from)
    {
        input_event event{};
        event.type = EV_KEY;
        event.code = 31;
        event.value = 1;
        const auto* bytes = reinterpret_cast<const char*>(&event);
        ASSERT_EQ(::write(fds[1], bytes + from, sizeof event - from),
                  static_cast<ssize_t>(sizeof event - from));
    }

    int fds[2] = {-1, -1};
    KeyboardMerge merge;
};

TEST_F(PipeReader, TurnsEventsIntoLines)
{
    DeviceReader reader(fds[0], 7, true);
    send(EV_KEY, 30, 1);
    send(EV_SYN, SYN_REPORT, 0);
    send(EV_KEY, 30, 2);
    send(EV_LED, LED_CAPSL, 1);
    send(EV_KEY, 30, 0);
    std::vector<KeyLine> lines;
    bool dropped = false;
    EXPECT_EQ(reader.read(merge, lines, dropped), DeviceReader::Result::Open);
    EXPECT_EQ(text(lines), "d 30\nl 1 0\nu 30\n");
    EXPECT_FALSE(dropped);

    // A record split across two reads, then dropped events, then the end of the device.
    lines.clear();
    send(EV_KEY, 31, 1, 5);
    EXPECT_EQ(reader.read(merge, lines, dropped), DeviceReader::Result::Open);
    EXPECT_TRUE(lines.empty());
    sendRest(5);
    send(EV_SYN, SYN_DROPPED, 0);
    EXPECT_EQ(reader.read(merge, lines, dropped), DeviceReader::Result::Open);
    EXPECT_EQ(text(lines), "d 31\n");
    EXPECT_TRUE(dropped);
    ::close(fds[1]);
    fds[1] = -1;
    EXPECT_EQ(reader.read(merge, lines, dropped), DeviceReader::Result::Gone);
}

// A pointing device tells its buttons and a line per wheel report, one direction each, however
// many notches; its motion, a touchpad's touches and the high-resolution wheel tell nothing.
TEST_F(PipeReader, APointingDeviceTellsButtonsAndNotchesAlone)
{
    DeviceReader reader(fds[0], 8, false);
    const struct {
        unsigned type, code;
        int value;
    } events[] = {
        {EV_REL, REL_X, 5},
        {EV_REL, REL_Y, -3},
        {EV_SYN, SYN_REPORT, 0},
        {EV_KEY, BTN_TOUCH, 1},
        {EV_KEY, BTN_TOOL_FINGER, 1},
        {EV_ABS, ABS_X, 300},
        {EV_MSC, MSC_SCAN, 90001},
        {EV_KEY, BTN_LEFT, 1},
        {EV_KEY, BTN_LEFT, 0},
        {EV_KEY, BTN_RIGHT, 1},
        {EV_KEY, BTN_SIDE, 1},
        {EV_KEY, BTN_EXTRA, 1},
        {EV_KEY, BTN_MIDDLE, 1},
        {EV_KEY, BTN_TASK, 1},
        {EV_KEY, KEY_A, 1},
        {EV_REL, REL_WHEEL, 1},
        {EV_REL, REL_WHEEL_HI_RES, 120},
        {EV_REL, REL_WHEEL, -3},
        {EV_REL, REL_HWHEEL, 1},
        {EV_REL, REL_HWHEEL, -1},
        {EV_REL, REL_HWHEEL_HI_RES, -120},
        {EV_REL, REL_WHEEL, 0},
        {EV_LED, LED_CAPSL, 1},
    };
    for (const auto& e : events) {
        send(e.type, e.code, e.value);
    }
    std::vector<KeyLine> lines;
    bool dropped = false;
    EXPECT_EQ(reader.read(merge, lines, dropped), DeviceReader::Result::Open);
    EXPECT_EQ(text(lines), "d 272\nu 272\nd 273\nd 275\nd 276\nd 274\nw u\nw d\nw r\nw l\n");
}

TEST(ToldKeys, AKeyboardTellsEveryKeyAPointingDeviceItsButtons)
{
    std::bitset<kLargestKeyCode + 1> held;
    for (const unsigned code : {KEY_A, BTN_LEFT, BTN_EXTRA, BTN_TOUCH, BTN_TOOL_FINGER}) {
        held[code] = true;
    }
    EXPECT_EQ(toldKeys(held, true), held);
    std::bitset<kLargestKeyCode + 1> buttons;
    buttons[BTN_LEFT] = buttons[BTN_EXTRA] = true;
    EXPECT_EQ(toldKeys(held, false), buttons);
    EXPECT_TRUE(isPointingDevice(held));
    EXPECT_FALSE(isPointingDevice(std::bitset<kLargestKeyCode + 1>().set(KEY_A)));
}

} // namespace
