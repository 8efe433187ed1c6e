// Message texts of the settings errors.
#include "SettingsError.h"

namespace qel {

ConversionError::ConversionError(const std::string& text)
    : SettingsError("'" + text + "' は整数ではありません")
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
