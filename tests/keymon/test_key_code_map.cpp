// Physical keys reach the right virtual-key code, and every cap can be lit from some physical key.
#include "KeyCodeMap.h"
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <set>

using namespace qel;

namespace {

struct Mapping {
    const char* key;
    unsigned linuxKey;
    KeyCode vk;
};

class KeyCodeMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(KeyCodeMapping, GivesThisCode)
{
    EXPECT_EQ(virtualKeyFromLinuxKey(GetParam().linuxKey), GetParam().vk) << GetParam().key;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeMapping, ::testing::Values(
    Mapping{"left Shift", 42, 0x10},         Mapping{"right Shift", 54, 0x10},
    Mapping{"left Ctrl", 29, 0x11},          Mapping{"right Ctrl", 97, 0x11},
    Mapping{"left Alt", 56, 0x12},           Mapping{"right Alt", 100, 0x12},
    Mapping{"Enter", 28, 0x0D},              Mapping{"keypad Enter", 96, 0x0D},
    Mapping{"left Win", 125, 0x5B},          Mapping{"right Win", 126, 0x5C},
    Mapping{"Zenkaku/Hankaku", 41, 0xF3},    Mapping{"Zenkaku/Hankaku code", 85, 0xF3},
    Mapping{"Katakana/Hiragana", 93, 0xF2},  Mapping{"Caps/Eisu", 58, 0xF0},
    Mapping{"Henkan", 92, 0x1C},             Mapping{"Muhenkan", 94, 0x1D},
    Mapping{"Yen", 124, 0xDC},               Mapping{"Ro", 89, 0xE2},
    Mapping{"A", 30, 0x41},                  Mapping{"0", 11, 0x30},
    Mapping{"@", 26, 0xC0},                  Mapping{"[", 27, 0xDB},
    Mapping{"]", 43, 0xDD},                  Mapping{":", 40, 0xBA},
    Mapping{"F12", 88, 0x7B},                Mapping{"keypad 0", 82, 0x60},
    Mapping{"Num Lock", 69, 0x90},           Mapping{"Menu", 127, 0x5D},
    Mapping{"unassigned", 84, 0},            Mapping{"out of range", 4000, 0}
));
// clang-format on

TEST(KeyCodeMap, EveryCapHasAPhysicalKey)
{
    std::set<KeyCode> reachable;
    for (unsigned key = 0; key < 256; ++key) {
        reachable.insert(virtualKeyFromLinuxKey(key));
    }
    for (const KeyCap& cap : kKeyCaps) {
        EXPECT_TRUE(reachable.count(cap.key)) << cap.name;
    }
}

// X numbers the middle button 2 and the right 3; the kernel the other way round.
TEST(KeyCodeMap, PointerButtonsAndWheel)
{
    const struct {
        unsigned xButton;
        KeyCode vk;
        std::optional<Wheel> wheel;
    } cases[] = {
        {1, kVkLeftButton, {}},
        {2, kVkMiddleButton, {}},
        {3, kVkRightButton, {}},
        {4, 0, Wheel::Up},
        {5, 0, Wheel::Down},
        {6, 0, Wheel::Left},
        {7, 0, Wheel::Right},
        {8, kVkBackButton, {}},
        {9, kVkForwardButton, {}},
        {10, 0, {}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyFromLinuxButton(linuxButtonFromXButton(c.xButton)), c.vk) << c.xButton;
        EXPECT_EQ(wheelFromXButton(c.xButton), c.wheel) << c.xButton;
    }
    EXPECT_EQ(virtualKeyFromLinuxButton(0x115), 0);
    EXPECT_EQ(virtualKeyFromLinuxButton(30), 0);
}

} // namespace
