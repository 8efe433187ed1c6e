// "qel.ini" in the current directory: name=value lines, read key by key and written whole.
#pragma once

#include "Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

inline constexpr const char* kSettingsFileName = "qel.ini";

// --- The file format, on bytes in memory -------------------------------------------------------

// Splits at CR LF, a lone CR or a lone LF; the text ends at the first NUL byte.
std::vector<std::string> splitLines(std::string_view bytes);

// The value of the first entry whose name equals key without regard to ASCII case, if any.
std::optional<std::string> findValue(const std::vector<std::string>& lines, std::string_view key);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// The first "enabled" entry becomes "enabled=0", or that line is added at the end.
std::vector<std::string> disabledLines(std::vector<std::string> lines);

// What is written when the appearance is saved.
struct SavedAppearance {
    Color backgroundColor;
    Color buttonFontColor;
    Color titleBgColor;
    Color titleFontColor;
    Color heldCapColor;    // "colUp"
    Color restingCapColor; // "colDown"
    std::string fontName;
};

std::vector<std::string> settingsLines(const SavedAppearance& appearance);

// A value as text: UTF-8 stays as it is; other bytes are taken as code page 932, the Japanese
// Windows code page, so a font name saved there still names the same font.
std::string valueToUtf8(std::string_view bytes);

// --- The file itself ----------------------------------------------------------------------------

// Something of that name exists in the current directory and is not a directory.
bool settingsFilePresent();

// The key's value, or defaultText when the file is absent or the value empty. Throws FileOpenError.
std::string readSetting(std::string_view key, std::string_view defaultText);

// True exactly when the key's value is "1". Throws FileOpenError.
bool readSettingFlag(std::string_view key);

// Replaces the file with the nine entries. The new text goes to a temporary file that is renamed
// over the old one only when all of it is on disk, so a failure never costs the previous file.
// Throws FileCreateError or FileWriteError.
void writeSettings(const SavedAppearance& appearance);

// Marks a present file as not in use, keeping every other line. Throws any of the file errors.
void disableSettings();

} // namespace qel
