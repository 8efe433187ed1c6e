// Any file bytes: the reader finds every key without fault, and disabling keeps every other line.
#include "ColorText.h"
#include "SettingsError.h"
#include "SettingsFile.h"

#include <cstdlib>
#include <string>

namespace {

const char* const kKeys[] = {"enabled",        "background_color", "button_font_color",
                             "title_bg_color", "title_font_color", "colUp",
                             "colDown",        "font_size",        "font_name"};

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = qel::splitLines(bytes);
    for (const char* key : kKeys) {
        const std::optional<std::string> value = qel::findValue(lines, key);
        if (value) {
            (void)qel::valueToUtf8(*value);
            try {
                (void)qel::colorFromText(*value);
            } catch (const qel::ConversionError&) {
            }
        }
    }

    const std::vector<std::string> disabled = qel::disabledLines(lines);
    check(disabled.size() == lines.size() || disabled.size() == lines.size() + 1);
    // Written and read back, the disabled file has the same lines and is no longer in use.
    const std::string written = qel::joinLines(disabled);
    check(qel::splitLines(written) == disabled);
    check(qel::findValue(disabled, "enabled") == "0");
    return 0;
}
