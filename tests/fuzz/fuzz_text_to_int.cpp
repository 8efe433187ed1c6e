// Any bytes: intFromText gives a value that reads back the same in decimal, or the conversion error.
#include "ColorText.h"
#include "SettingsError.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = qel::intFromText(text);
        if (qel::intFromText(std::to_string(value)) != value) {
            std::abort();
        }
    } catch (const qel::ConversionError&) {
    }
    return 0;
}
