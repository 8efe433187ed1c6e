// Any bytes from the helper: a line either is no line of the protocol or reads back from its own text.
#include "KeyLines.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<qel::KeyLine> line = qel::parseKeyLine(text);
    if (!line) {
        return 0;
    }
    std::string written = qel::keyLineText(*line);
    written.pop_back();
    const std::optional<qel::KeyLine> again = qel::parseKeyLine(written);
    if (!again || again->kind != line->kind || again->key != line->key || again->capsLock != line->capsLock ||
        again->numLock != line->numLock || line->key > qel::kLargestKeyCode) {
        std::abort();
    }
    return 0;
}
