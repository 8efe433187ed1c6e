// Invariants of the key table and the read-out list that a mistyped row would break.
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

using namespace qel;

namespace {

// Formats a key code as two upper-case hex digits with a leading zero, so 0x0D gives "0D" and 0x90
// gives "90"; the three-byte buffer holds the two digits and the terminating null.
std::string hex2(KeyCode key)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", key);
    return text;
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of throwing, and an empty prefix matches any text.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

// The set counts distinct codes, not rows: 0x0D has three caps and 0x10 and 0x11 two each (see
// KeysWithSeveralCaps), so 102 codes come from 102 + 2 + 1 + 1 = 106 rows.
TEST(KeyTable, CountsOfCapsCodesAndBlocks)
{
    std::set<KeyCode> codes;
    int mainCaps = 0;
    int shiftCaps = 0;
    for (const KeyCap& cap : kKeyCaps) {
        codes.insert(cap.key);
        // A true comparison adds 1, so this counts Main rows, and a second cap with the same code
        // counts again.
        mainCaps += cap.block == Block::Main;
        shiftCaps += cap.followsShift();
    }
    EXPECT_EQ(codes.size(), 102u);
    EXPECT_EQ(mainCaps, 85);
    // The table's own shift-cap constant must equal the number of rows whose followsShift() is
    // true.
    EXPECT_EQ(shiftCaps, static_cast<int>(kShiftCapCount));
}

// Every name is "cap" plus the code's two hex digits, so key 0x41 must be "cap41"; only the five
// names listed may differ, and each must still carry the code given beside it.
TEST(KeyTable, NamesAreUniqueAndFollowTheKeyCode)
{
    const std::map<std::string_view, KeyCode> exceptions = {
        {"capRightShift", 0x10},  {"capRightCtrl", 0x11}, {"capEnterTop", 0x0D},
        {"capKeypadEnter", 0x0D}, {"capFullHalf", 0xF3},
    };
    std::set<std::string_view> names;
    for (const KeyCap& cap : kKeyCaps) {
        // insert() reports false for a name already seen, and the streamed name shows which row
        // repeats it.
        EXPECT_TRUE(names.insert(cap.name).second) << cap.name;
        const auto exception = exceptions.find(cap.name);
        if (exception != exceptions.end()) {
            EXPECT_EQ(exception->second, cap.key) << cap.name;
        } else {
            EXPECT_EQ(cap.name, "cap" + hex2(cap.key));
        }
    }
}

// operator[] creates an entry for a code on first use, so each code collects every name that uses
// it.
TEST(KeyTable, KeysWithSeveralCaps)
{
    std::map<KeyCode, std::set<std::string_view>> capsOf;
    for (const KeyCap& cap : kKeyCaps) {
        capsOf[cap.key].insert(cap.name);
    }
    EXPECT_EQ(capsOf[0x0D], (std::set<std::string_view>{"cap0D", "capEnterTop", "capKeypadEnter"}));
    EXPECT_EQ(capsOf[0x10], (std::set<std::string_view>{"cap10", "capRightShift"}));
    EXPECT_EQ(capsOf[0x11], (std::set<std::string_view>{"cap11", "capRightCtrl"}));
    // Besides the three codes checked above, any code with a second cap fails here, named by its
    // hex digits.
    for (const auto& [key, names] : capsOf) {
        if (key != 0x0D && key != 0x10 && key != 0x11) {
            EXPECT_EQ(names.size(), 1u) << hex2(key);
        }
    }
    // count() is used rather than operator[], which would insert an empty set and hide a code that
    // should be absent.
    EXPECT_EQ(capsOf.count(0x14), 0u); // VK_CAPITAL has no cap
    EXPECT_EQ(capsOf.count(0x5C), 0u); // right Win has no cap
}

// Every cap tests as Held except the four listed, and a cap is left-aligned exactly when its
// caption starts with a space, checked both ways.
TEST(KeyTable, OddTestKindsAndLayoutDetails)
{
    const std::map<std::string_view, TestKind> odd = {
        {"capF2", TestKind::LockOn},
        {"cap90", TestKind::LockOn},
        {"capFullHalf", TestKind::HeldInverted},
        {"capF0", TestKind::LockOnInverted},
    };
    for (const KeyCap& cap : kKeyCaps) {
        const auto it = odd.find(cap.name);
        EXPECT_EQ(cap.test, it == odd.end() ? TestKind::Held : it->second) << cap.name;
        const bool left = cap.align == Align::Left;
        EXPECT_EQ(left, startsWith(cap.caption, " ")) << cap.name;
    }
    // cap0D is stacked above capEnterTop and overlaps it.
    EXPECT_LT(capIndex("capEnterTop"), capIndex("cap0D"));
    // cap90 sits five units left of its ten-key panel's edge, the one cap the next test lets start
    // below zero.
    const KeyCap& numLock = kKeyCaps[capIndex("cap90")];
    EXPECT_EQ(numLock.left, -5);
    EXPECT_EQ(numLock.block, Block::TenKey);
    // Shift+6 shows "&&" and Shift+0 shows "0", the same texts the read-out gives for those keys.
    EXPECT_EQ(kKeyCaps[capIndex("cap36")].shiftCaption, "&&");
    EXPECT_EQ(kKeyCaps[capIndex("cap30")].shiftCaption, "0");
    EXPECT_EQ(kKeyCaps[capIndex("cap5D")].caption, "\u041F");
    // An unknown name yields kCapCount, one past the last row, so the result must be checked
    // before it indexes kKeyCaps.
    EXPECT_EQ(capIndex("NoSuchCap"), kCapCount);
}

// Main caps must fit a 365 by 127 panel and every other block's caps a 96 by 185 panel; right and
// bottom edges are checked for all caps, the left edge for all but cap90, and the top edge for
// none.
TEST(KeyTable, CapsLieInsideTheirPanelExceptNumLock)
{
    for (const KeyCap& cap : kKeyCaps) {
        const int panelWidth = cap.block == Block::Main ? 365 : 96;
        const int panelHeight = cap.block == Block::Main ? 127 : 185;
        if (cap.name != "cap90") {
            EXPECT_GE(cap.left, 0) << cap.name;
        }
        EXPECT_LE(cap.left + cap.width, panelWidth) << cap.name;
        EXPECT_LE(cap.top + cap.height, panelHeight) << cap.name;
    }
}

// The block's caps are laid out like a mouse, inside the block and apart from one another; each
// event has its own code, one no key uses, and its read-out text.
TEST(MouseTable, CapsFitTheBlockAndEachNamesItsOwnCode)
{
    // The keyboard's codes are gathered first so a mouse code that collides with any key code is
    // caught.
    std::set<KeyCode> keyCodes;
    for (const KeyCap& cap : kKeyCaps) {
        keyCodes.insert(cap.key);
    }
    std::set<KeyCode> codes;
    std::set<std::string_view> texts;
    for (const KeyCap& cap : kMouseCaps) {
        EXPECT_EQ(cap.block, Block::Mouse) << cap.name;
        // Left, top and right keep one unit clear of the block's border, while the bottom may
        // reach kMouseBlockHeight.
        EXPECT_GE(cap.left, 1) << cap.name;
        EXPECT_GE(cap.top, 1) << cap.name;
        EXPECT_LE(cap.left + cap.width, kMouseBlockWidth - 1) << cap.name;
        EXPECT_LE(cap.top + cap.height, kMouseBlockHeight) << cap.name;
        EXPECT_TRUE(codes.insert(cap.key).second) << cap.name;
        EXPECT_EQ(keyCodes.count(cap.key), 0u) << cap.name;
        EXPECT_FALSE(cap.readout.empty()) << cap.name;
        EXPECT_TRUE(texts.insert(cap.readout).second) << cap.name;
        for (const KeyCap& other : kMouseCaps) {
            // Two rectangles are apart when one lies wholly to the left, right, above or below the
            // other; shared edges count as apart because the tests use <=, and a cap meets itself
            // only through the address check.
            const bool apart = &other == &cap || cap.left + cap.width <= other.left ||
                               other.left + other.width <= cap.left || cap.top + cap.height <= other.top ||
                               other.top + other.height <= cap.top;
            EXPECT_TRUE(apart) << cap.name << " overlaps " << other.name;
        }
    }
}

// 100 distinct codes, none repeated, and none for 0xF2 or 0xF3; the count equals the key table's
// 102 codes less these two.
TEST(ReadoutList, OrderAndCoverage)
{
    std::set<KeyCode> keys;
    for (const ReadoutEntry& entry : kReadoutList) {
        EXPECT_TRUE(keys.insert(entry.key).second) << hex2(entry.key);
    }
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_EQ(keys.count(0xF2), 0u);
    EXPECT_EQ(keys.count(0xF3), 0u);

    // The positions are pinned so that reordering the list is caught; entry 12 counts Caps Lock
    // while its value is positive, and Ctrl and Shift count only on the tick they go down.
    EXPECT_EQ(kReadoutList.front().key, 0x7B);
    EXPECT_EQ(kReadoutList[12].key, 0xF0);
    EXPECT_EQ(kReadoutList[12].when, Counts::ValuePositive);
    EXPECT_EQ(kReadoutList[32].key, 0x11);
    EXPECT_EQ(kReadoutList[32].when, Counts::GoesDown);
    EXPECT_EQ(kReadoutList[34].key, 0x10);
    EXPECT_EQ(kReadoutList[34].when, Counts::GoesDown);
    EXPECT_EQ(kReadoutList[73].key, 0x30); // digit 0 just before digit 9
    EXPECT_EQ(kReadoutList[74].key, 0x39);
    EXPECT_EQ(kReadoutList[98].key, 0x0D);
    EXPECT_EQ(kReadoutList.back().key, 0x90);
}

// Each text ends with the code in brackets, such as "a (41)" or "NumLK(90)", and must have
// something before it.
TEST(ReadoutList, EveryTextEndsWithItsKeyCode)
{
    for (const ReadoutEntry& entry : kReadoutList) {
        const std::string suffix = "(" + hex2(entry.key) + ")";
        for (std::string_view text : {entry.text, entry.shiftText}) {
            // ASSERT leaves the test on a short text, so the subtraction on the next line never
            // wraps below zero.
            ASSERT_GT(text.size(), suffix.size()) << hex2(entry.key);
            EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
        }
        // Shifted and plain texts differ exactly for 0x31–0x39, 0x41–0x5A and 0xBA–0xE2; 0x30 lies
        // outside, so its two texts match, "0 (30)".
        const bool digitOrLetter =
            (entry.key >= 0x31 && entry.key <= 0x39) || (entry.key >= 0x41 && entry.key <= 0x5A);
        const bool symbol = entry.key >= 0xBA && entry.key <= 0xE2;
        EXPECT_EQ(entry.text != entry.shiftText, digitOrLetter || symbol) << entry.text;
    }
}
