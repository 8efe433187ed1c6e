// qel's reading of its helper's bytes: only protocol lines after the start line count, and a helper
// that misbehaves costs qel a bounded amount of memory and is given up.
#include "KeyLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qel;

namespace {

std::vector<KeyLine> feedAll(KeyLineReader& reader, const std::vector<std::string>& pieces)
{
    std::vector<KeyLine> lines;
    for (const std::string& piece : pieces) {
        reader.feed(piece, lines);
    }
    return lines;
}

TEST(KeyLineReader, TakesLinesAfterTheStartLineInAnyPieces)
{
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<unsigned> downKeys; // the keys of the lines read, in order
        bool started;
    } cases[] = {
        {"whole lines", {"qel-keys 2\nd 30\nd 31\n"}, {30, 31}, true},
        {"split anywhere", {"qel-", "keys 2\nd", " 3", "0\n"}, {30}, true},
        {"another version: nothing counts", {"qel-keys 1\nd 30\nd 31\n"}, {}, false},
        {"wheel lines", {"qel-keys 2\nw d\nw u\n"}, {0, 0}, true},
        {"key lines before the start line", {"d 30\nqel-keys 2\nd 31\n"}, {31}, true},
        {"no start line", {"d 30\nd 31\n"}, {}, false},
        {"a line not yet ended", {"qel-keys 2\nd 30"}, {}, true},
        {"a 65-byte line is dropped whole",
         {"qel-keys 2\n" + std::string(61, 'x') + "d 30\nd 31\n"},
         {31},
         true},
        {"an over-long line split in pieces",
         {"qel-keys 2\n", std::string(40, 'x'), std::string(40, 'x'), "d 30\nd 31\n"},
         {31},
         true},
    };
    for (const auto& c : cases) {
        KeyLineReader reader;
        std::vector<unsigned> keys;
        for (const KeyLine& line : feedAll(reader, c.pieces)) {
            keys.push_back(line.key);
        }
        EXPECT_EQ(keys, c.downKeys) << c.what;
        EXPECT_EQ(reader.started(), c.started) << c.what;
        EXPECT_EQ(reader.otherVersion().has_value(), c.pieces.front() == "qel-keys 1\nd 30\nd 31\n")
            << c.what;
        EXPECT_FALSE(reader.flooded()) << c.what;
    }
}

// No line of the protocol is that long, so the bound is about memory: a line is kept up to 64 bytes
// and dropped as soon as it is longer, without waiting for its end.
TEST(KeyLineReader, KeepsALineUpToSixtyFourBytes)
{
    KeyLineReader reader;
    std::vector<KeyLine> lines;
    reader.feed("qel-keys 2\n" + std::string(64, 'x'), lines);
    EXPECT_EQ(reader.keptBytes(), 64u);
    reader.feed("x", lines);
    EXPECT_EQ(reader.keptBytes(), 0u) << "65 bytes and no end yet";
    reader.feed(std::string(4096, 'x') + "\nd 31\n", lines);
    EXPECT_EQ(reader.keptBytes(), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().key, 31u);
}

TEST(KeyLineReader, AFloodIsNoticedWithoutBeingKept)
{
    const std::string zeros(64 * 1024, '\0');
    const std::string badLines = [] {
        std::string text;
        while (text.size() < 64 * 1024) {
            text += "garbage line\n";
        }
        return text;
    }();
    for (const std::string* flood : {&zeros, &badLines}) {
        KeyLineReader reader;
        std::vector<KeyLine> lines;
        reader.feed("qel-keys 2\n", lines);
        std::size_t sent = 0;
        while (!reader.flooded() && sent <= 2 * KeyLineReader::kMostNoise) {
            reader.feed(*flood, lines);
            sent += flood->size();
        }
        EXPECT_TRUE(reader.flooded());
        EXPECT_GT(sent, KeyLineReader::kMostNoise);
        EXPECT_LE(sent, KeyLineReader::kMostNoise + flood->size());
        EXPECT_TRUE(lines.empty());
    }
}

} // namespace
