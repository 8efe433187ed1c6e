// Any bytes: colorFromText gives a colour whose written text reads back to it, or the conversion error.
#include "ColorText.h"
#include "SettingsError.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const qel::Color color = qel::colorFromText(text);
        if (qel::colorFromText(qel::colorToText(color)) != color) {
            std::abort();
        }
    } catch (const qel::ConversionError&) {
    }
    return 0;
}
