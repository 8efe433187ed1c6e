// The apply order matters: it decides what stays applied when a saved value turns out bad.
#include "Appearance.h"

#include "ColorText.h"
#include "SettingsFile.h"

namespace qel {

namespace {

void setTitleButtonsFontColor(AppearanceTarget& target, Color color)
{
    for (const TitleButton button : kTitleButtons) {
        target.setTitleButtonFontColor(button, color);
    }
}

// Byte offset just past the first count UTF-8 characters.
std::size_t prefixOfCharacters(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    // Each pass takes one lead byte, then skips continuation bytes (10xxxxxx). For "é" (C3 A9)
    // with count 1: i becomes 1, A9 is skipped, and 2 is returned; a shorter text gives
    // text.size().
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
    return colorFromText(readSetting(key, defaultText));
}

} // namespace

void applyFontFace(AppearanceTarget& target, std::string_view face)
{
    if (face.empty()) {
        return;
    }
    // A face of 31 characters or fewer passes through whole, since the offset then equals
    // face.size().
    target.setWindowFontFace(std::string(face.substr(0, prefixOfCharacters(face, kMaxFontFaceLength))));
}

void applySavedAppearance(AppearanceTarget& target)
{
    // Each value is read and applied before the next read, so a read that throws leaves everything
    // above it on screen.
    const Color titleColor = readColor("title_bg_color", "clGray");
    target.setTitleColor(titleColor);

    const Color titleFontColor = readColor("title_font_color", "clCream");
    target.setTitleFontColor(titleFontColor);
    // The title bar's buttons take the title's text colour; they have no saved colour of their
    // own.
    setTitleButtonsFontColor(target, titleFontColor);

    const Color windowColor = readColor("background_color", "clGray");
    target.setWindowColor(windowColor);

    const Color windowFontColor = readColor("button_font_color", "clCream");
    target.setWindowFontColor(windowFontColor);
    // The read-out's text follows the caps' text colour.
    target.setReadoutFontColor(windowFontColor);

    Appearance& values = target.appearance();
    values.heldCapColor = readColor("colUp", "$00BBBBFF");
    // capColorsChanged runs after each cap colour, so the held colour shows even if reading the
    // resting one then throws.
    target.capColorsChanged();
    values.restingCapColor = readColor("colDown", "$00343129");
    target.capColorsChanged();

    applyFontFace(target, readSetting("font_name", "Tahoma"));
    target.setWindowFontSize(intFromText(readSetting("font_size", "8")));

    // The read-out's background is the resting cap colour, applied after everything it depends on.
    target.setReadoutColor(values.restingCapColor);
}

void applyDefaultAppearance(AppearanceTarget& target)
{
    // This path leaves the title bar's colour and caption colour as they stand; only the title
    // buttons' text is reset.
    target.setWindowColor(kClGray);
    target.setWindowFontColor(kClCream);
    Appearance& values = target.appearance();
    values.heldCapColor = kDefaultHeldCapColor;
    values.restingCapColor = kDefaultRestingCapColor;
    target.capColorsChanged();
    applyFontFace(target, "Tahoma");
    target.setWindowFontSize(8);
    setTitleButtonsFontColor(target, kClCream);
    target.setReadoutColor(values.restingCapColor);
}

void applyStartupAppearance(AppearanceTarget& target)
{
    // autoSaveLoad is set before applying, so it stays true even when a saved value throws.
    if (readSettingFlag("enabled")) {
        target.appearance().autoSaveLoad = true;
        applySavedAppearance(target);
    } else {
        target.appearance().autoSaveLoad = false;
        applyDefaultAppearance(target);
    }
}

} // namespace qel
