// Size and placement of the opacity popup; its slider comes with the opacity setting.
#include "OpacityPopup.h"

namespace qel {

OpacityPopup::OpacityPopup(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("opacityPopup"));
    resize(78 + 30, 18);
}

void OpacityPopup::popUp(const QRect& mainWindow)
{
    move(mainWindow.left() + mainWindow.width() - width(), mainWindow.top() + height());
    show();
    raise();
    activateWindow();
}

} // namespace qel
