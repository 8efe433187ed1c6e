// The text of the error box: the message with a full stop, as the platform shows exceptions.
#pragma once

#include <QString>

namespace qel {

// Appends "." unless the text is empty or already ends in "." or a character with a lower code.
QString errorBoxText(const QString& message);

} // namespace qel
