// Compared by code point, so a text ending in a Japanese character gets its full stop too.
#include "ErrorText.h"

#include <QList>

namespace qel {

QString errorBoxText(const QString& message)
{
    if (message.isEmpty()) {
        return message;
    }
    const QList<uint> points = message.toUcs4();
    return points.last() > U'.' ? message + QLatin1Char('.') : message;
}

} // namespace qel
