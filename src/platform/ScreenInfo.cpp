// Full geometry of the primary screen, wherever the desktop places it; other monitors lie outside it.
#include "ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace qel {

namespace {

QRect primaryGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

} // namespace

int QtScreenInfo::left() const
{
    return primaryGeometry().left();
}

int QtScreenInfo::top() const
{
    return primaryGeometry().top();
}

int QtScreenInfo::width() const
{
    return primaryGeometry().width();
}

int QtScreenInfo::height() const
{
    return primaryGeometry().height();
}

} // namespace qel
