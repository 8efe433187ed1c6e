// Any bytes from the helper: a line either is no line of the protocol or reads back from its own
// text, and qel's reader, fed the same bytes in two pieces, keeps within its bounds.
#include "KeyLineReader.h"
#include "KeyLines.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    qel::KeyLineReader reader;
    std::vector<qel::KeyLine> read;
    reader.feed(std::string_view(text).substr(0, size / 2), read);
    reader.feed(std::string_view(text).substr(size / 2), read);
    // Lines count only after a start line; a later one of another version stops the rest.
    if ((!read.empty() && !reader.started() && !reader.otherVersion()) || read.size() > size / 4) {
        std::abort();
    }
    const std::optional<qel::KeyLine> line = qel::parseKeyLine(text);
    if (!line) {
        return 0;
    }
    std::string written = qel::keyLineText(*line);
    written.pop_back();
    const std::optional<qel::KeyLine> again = qel::parseKeyLine(written);
    if (!again || again->kind != line->kind || again->key != line->key || again->capsLock != line->capsLock ||
        again->numLock != line->numLock || again->notch != line->notch || again->version != line->version ||
        line->key > qel::kLargestKeyCode) {
        std::abort();
    }
    return 0;
}
