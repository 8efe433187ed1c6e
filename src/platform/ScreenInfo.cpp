// Full geometry of the primary screen; other monitors lie outside it.
#include "ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace qel {

int QtScreenInfo::width() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

int QtScreenInfo::height() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

} // namespace qel
