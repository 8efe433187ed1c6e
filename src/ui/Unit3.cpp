// Size and placement of the opacity popup; its track bar comes with the opacity setting.
#include "Unit3.h"

namespace qel {

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form3"));
    FormCreate();
}

void TForm3::FormCreate()
{
    resize(78 + 30, 18);
}

void TForm3::popUp(const QRect& mainWindow)
{
    move(mainWindow.left() + mainWindow.width() - width(), mainWindow.top() + height());
    show();
    raise();
    activateWindow();
}

} // namespace qel
