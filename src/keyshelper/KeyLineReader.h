// qel's side of the line protocol: bytes from qel-keys in, key lines out, with bounds on what a
// helper that misbehaves can make qel keep or do.
#pragma once

#include "KeyLines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class KeyLineReader {
public:
    // The longest line kept; the protocol's lines are a dozen bytes.
    static constexpr std::size_t kLongestLine = 64;
    // How many bytes that make no line of the protocol are borne before the helper is given up.
    static constexpr std::size_t kMostNoise = 1 << 20;

    // Takes the next bytes and appends the lines they complete. Key and light lines count only
    // after the start line; over-long lines are dropped as they come, without being kept.
    void feed(std::string_view bytes, std::vector<KeyLine>& lines);

    // The start line of this version has come.
    bool started() const { return m_started; }
    // The version of a start line of another version, which no line after it counts for.
    std::optional<unsigned> otherVersion() const { return m_otherVersion; }
    // The bytes of the line not yet ended that are kept.
    std::size_t keptBytes() const { return m_line.size(); }
    // Too much that is not the protocol has come: the helper is not qel-keys, or has gone wrong.
    bool flooded() const { return m_noise > kMostNoise; }

private:
    void endLine(std::vector<KeyLine>& lines);

    std::string m_line;
    bool m_overlong = false;
    bool m_started = false;
    std::optional<unsigned> m_otherVersion;
    std::size_t m_noise = 0;
};

} // namespace qel
