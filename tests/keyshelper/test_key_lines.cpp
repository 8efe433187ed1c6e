// The helper's line protocol: what reads as a line, and that every line written reads back.
#include "KeyLines.h"

#include <gtest/gtest.h>

using namespace qel;

namespace {

TEST(KeyLines, ReadsExactlyTheProtocol)
{
    using Kind = KeyLine::Kind;
    const struct {
        const char* text;
        std::optional<Kind> kind;
        unsigned key;
        bool caps, num;
    } cases[] = {
        {"qel-keys 1", Kind::Start, 0, false, false},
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
        {"qel-keys 2", std::nullopt, 0, false, false},
        {"", std::nullopt, 0, false, false},
    };
    for (const auto& c : cases) {
        const std::optional<KeyLine> line = parseKeyLine(c.text);
        ASSERT_EQ(line.has_value(), c.kind.has_value()) << c.text;
        if (line) {
            EXPECT_EQ(line->kind, *c.kind) << c.text;
            EXPECT_EQ(line->key, c.key) << c.text;
            EXPECT_EQ(line->capsLock, c.caps) << c.text;
            EXPECT_EQ(line->numLock, c.num) << c.text;
        }
    }
}

TEST(KeyLines, WrittenLinesReadBack)
{
    for (const KeyLine& line :
         {KeyLine{KeyLine::Kind::Start}, KeyLine{KeyLine::Kind::Down, 0},
          KeyLine{KeyLine::Kind::Up, kLargestKeyCode}, KeyLine{KeyLine::Kind::Lights, 0, true, true}}) {
        std::string text = keyLineText(line);
        ASSERT_EQ(text.back(), '\n');
        text.pop_back();
        const std::optional<KeyLine> back = parseKeyLine(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->kind, line.kind);
        EXPECT_EQ(back->key, line.key);
        EXPECT_EQ(back->capsLock, line.capsLock);
    }
}

} // namespace
