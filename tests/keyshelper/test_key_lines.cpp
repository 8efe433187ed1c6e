// The helper's line protocol: what reads as a line, and that every line written reads back.
#include "KeyLines.h"

#include <gtest/gtest.h>

using namespace qel;

namespace {

// A row with kind nullopt must be refused. Spacing is exact: an extra, leading or trailing space,
// or a tab, refuses the line. Numbers are plain digits: a sign or a leading zero refuses them.
// Versions go from 1 to 9999, and 0 or 10000 is refused.
TEST(KeyLines, ReadsExactlyTheProtocol)
{
    using Kind = KeyLine::Kind;
    // Rows that do not set version and notch expect 0 and Notch::Up, so every accepted line that
    // is neither Start nor Wheel must parse with those values.
    const struct {
        const char* text;
        std::optional<Kind> kind;
        unsigned key;
        bool caps, num;
        unsigned version = 0;
        Notch notch = Notch::Up;
    } cases[] = {
        {"qel-keys 2", Kind::Start, 0, false, false, 2},
        {"qel-keys 1", Kind::Start, 0, false, false, 1}, // read, for qel to refuse by name
        {"qel-keys 9999", Kind::Start, 0, false, false, 9999},
        {"w u", Kind::Wheel, 0, false, false, 0, Notch::Up},
        {"w d", Kind::Wheel, 0, false, false, 0, Notch::Down},
        {"w l", Kind::Wheel, 0, false, false, 0, Notch::Left},
        {"w r", Kind::Wheel, 0, false, false, 0, Notch::Right},
        {"d 272", Kind::Down, 272, false, false}, // BTN_LEFT
        {"d 30", Kind::Down, 30, false, false},
        {"u 767", Kind::Up, 767, false, false},
        {"l 1 0", Kind::Lights, 0, true, false},
        {"l 0 1", Kind::Lights, 0, false, true},
        {"d 768", std::nullopt, 0, false, false}, // past KEY_MAX
        {"d -1", std::nullopt, 0, false, false},
        {"d +1", std::nullopt, 0, false, false},
        {"d 30 ", std::nullopt, 0, false, false},
        {"d  30", std::nullopt, 0, false, false},
        {"d\t30", std::nullopt, 0, false, false}, // a separator other than one space
        {"dx30", std::nullopt, 0, false, false},
        {"l 1\t0", std::nullopt, 0, false, false},
        {"d", std::nullopt, 0, false, false},
        {"x 30", std::nullopt, 0, false, false},
        {"l 2 0", std::nullopt, 0, false, false},
        {"l 1 0 0", std::nullopt, 0, false, false},
        {"qel-keys 0", std::nullopt, 0, false, false},
        {"qel-keys 02", std::nullopt, 0, false, false},
        {"qel-keys 10000", std::nullopt, 0, false, false},
        {"qel-keys ", std::nullopt, 0, false, false},
        {"qel-keys 2 ", std::nullopt, 0, false, false},
        {"qel-keys -2", std::nullopt, 0, false, false},
        {"w x", std::nullopt, 0, false, false},
        {"w", std::nullopt, 0, false, false},
        {"w u ", std::nullopt, 0, false, false},
        {"w uu", std::nullopt, 0, false, false},
        {"w\tu", std::nullopt, 0, false, false},
        {"w U", std::nullopt, 0, false, false},
        {"", std::nullopt, 0, false, false},
    };
    for (const auto& c : cases) {
        const std::optional<KeyLine> line = parseKeyLine(c.text);
        // ASSERT ends the test at the first row accepted or refused wrongly, so no later row is
        // checked.
        ASSERT_EQ(line.has_value(), c.kind.has_value()) << c.text;
        // Fields are checked only for accepted lines. Each Lights digit sets one flag: "l 1 0"
        // reads as capsLock true and numLock false, with key 0.
        if (line) {
            EXPECT_EQ(line->kind, *c.kind) << c.text;
            EXPECT_EQ(line->key, c.key) << c.text;
            EXPECT_EQ(line->capsLock, c.caps) << c.text;
            EXPECT_EQ(line->numLock, c.num) << c.text;
            EXPECT_EQ(line->version, c.version) << c.text;
            EXPECT_EQ(line->notch, c.notch) << c.text;
        }
    }
}

// The text keyLineText gives must read back through parseKeyLine to the same kind, key, capsLock
// and notch; the key 0 and kLargestKeyCode test both ends of the key range.
TEST(KeyLines, WrittenLinesReadBack)
{
    // The brace lists used here reach only kind, key and the lights, so the wheel line gets its
    // notch by assignment.
    KeyLine left{KeyLine::Kind::Wheel};
    left.notch = Notch::Left;
    for (const KeyLine& line :
         {KeyLine{KeyLine::Kind::Start}, KeyLine{KeyLine::Kind::Down, 0},
          KeyLine{KeyLine::Kind::Up, kLargestKeyCode}, KeyLine{KeyLine::Kind::Lights, 0, true, true}, left}) {
        // The written text ends in '\n', which parseKeyLine is not given, so the check below needs
        // it and it is removed before parsing.
        std::string text = keyLineText(line);
        ASSERT_EQ(text.back(), '\n');
        text.pop_back();
        const std::optional<KeyLine> back = parseKeyLine(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->kind, line.kind);
        EXPECT_EQ(back->key, line.key);
        EXPECT_EQ(back->capsLock, line.capsLock);
        EXPECT_EQ(back->notch, line.notch);
    }
    // The start line always names version 2.
    EXPECT_EQ(keyLineText(KeyLine{KeyLine::Kind::Start}), "qel-keys 2\n");
}

// qel names the version it reads; the helper tells a wrong one from no such argument at all.
TEST(KeyLines, TheProtocolArgument)
{
    // Any digits after "--protocol=" parse, even "1", so the helper can name a wrong version. An
    // empty value, a non-digit value or another argument gives nullopt, which is read as no
    // protocol argument.
    EXPECT_EQ(protocolArgument(), "--protocol=2");
    EXPECT_EQ(protocolOfArgument("--protocol=2"), 2u);
    EXPECT_EQ(protocolOfArgument("--protocol=1"), 1u);
    EXPECT_EQ(protocolOfArgument("--protocol="), std::nullopt);
    EXPECT_EQ(protocolOfArgument("--protocol=x"), std::nullopt);
    EXPECT_EQ(protocolOfArgument("--version"), std::nullopt);
}

} // namespace
