// Message texts of the settings errors.
#include "SettingsError.h"

namespace qel {

namespace {

// Enough to recognise the value in the error box; a whole line of a damaged file is not.
constexpr std::size_t kLongestQuotedValue = 64;

// Cuts at a character boundary, so a multi-byte character is never split.
std::string shortened(const std::string& text)
{
    if (text.size() <= kLongestQuotedValue) {
        return text;
    }
    std::size_t end = kLongestQuotedValue;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end) + "…";
}

} // namespace

ConversionError::ConversionError(const std::string& text)
    : SettingsError("'" + shortened(text) + "' は整数ではありません")
{
}

FileOpenError::FileOpenError(const std::string& path, const std::string& cause)
    : SettingsError("ファイル \"" + path + "\" は開けません。" + cause)
{
}

FileCreateError::FileCreateError(const std::string& path, const std::string& cause)
    : SettingsError("ファイル \"" + path + "\" を作成できません。" + cause)
{
}

FileWriteError::FileWriteError()
    : SettingsError("ストリームへの書き込みエラー")
{
}

} // namespace qel
