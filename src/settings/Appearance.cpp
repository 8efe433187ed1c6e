// The apply order matters: it decides what stays applied when a saved value turns out bad.
#include "Appearance.h"

#include "ColorText.h"
#include "SettingsFile.h"

namespace qel {

namespace {

constexpr int kTitleButtons = 4;

void setTitleButtonsFontColor(AppearanceTarget& target, Color color)
{
    for (int button = 1; button <= kTitleButtons; ++button) {
        target.setTitleButtonFontColor(button, color);
    }
}

// Byte offset just past the first count UTF-8 characters.
std::size_t prefixOfCharacters(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size() && seen < count; ++seen) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return i;
}

Color readColor(std::string_view key, std::string_view defaultText)
{
    return TextToColor(ReadSetting(key, defaultText));
}

} // namespace

void applyFontFace(AppearanceTarget& target, std::string_view face)
{
    if (face.empty()) {
        return;
    }
    target.setWindowFontFace(std::string(face.substr(0, prefixOfCharacters(face, kMaxFontFaceLength))));
}

void ApplySavedAppearance(AppearanceTarget& target)
{
    const Color titleColor = readColor("title_bg_color", "clGray");
    target.setTitleColor(titleColor);

    const Color titleFontColor = readColor("title_font_color", "clCream");
    target.setTitleFontColor(titleFontColor);
    setTitleButtonsFontColor(target, titleFontColor);

    const Color windowColor = readColor("background_color", "clGray");
    target.setWindowColor(windowColor);

    const Color windowFontColor = readColor("button_font_color", "clCream");
    target.setWindowFontColor(windowFontColor);
    target.setReadoutFontColor(windowFontColor);

    KeyDownColor = readColor("colUp", "$00BBBBFF");
    target.keyColorsChanged();
    KeyUpColor = readColor("colDown", "$00343129");
    target.keyColorsChanged();

    applyFontFace(target, ReadSetting("font_name", "Tahoma"));
    target.setWindowFontSize(TextToInt(ReadSetting("font_size", "8")));

    target.setReadoutColor(KeyUpColor);
}

void ApplyDefaultAppearance(AppearanceTarget& target)
{
    target.setWindowColor(kClGray);
    target.setWindowFontColor(kClCream);
    KeyDownColor = kDefaultKeyDownColor;
    KeyUpColor = kDefaultKeyUpColor;
    target.keyColorsChanged();
    applyFontFace(target, "Tahoma");
    target.setWindowFontSize(8);
    setTitleButtonsFontColor(target, kClCream);
    target.setReadoutColor(KeyUpColor);
}

void ApplyStartupAppearance(AppearanceTarget& target)
{
    if (ReadSettingFlag("enabled")) {
        AutoSaveLoad = true;
        ApplySavedAppearance(target);
    } else {
        AutoSaveLoad = false;
        ApplyDefaultAppearance(target);
    }
}

} // namespace qel
