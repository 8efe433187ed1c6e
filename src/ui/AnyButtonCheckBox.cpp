// Qt's check box toggles on the left button only; here every button does, as in the dialog's design.
#include "AnyButtonCheckBox.h"

#include <QMouseEvent>

namespace qel {

AnyButtonCheckBox::AnyButtonCheckBox(const QString& name, const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setObjectName(name);
}

void AnyButtonCheckBox::mousePressEvent(QMouseEvent* event)
{
    setDown(hitButton(event->position().toPoint()));
    event->accept();
}

void AnyButtonCheckBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton) {
        setDown(hitButton(event->position().toPoint()));
    }
    event->accept();
}

void AnyButtonCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    setDown(false);
    event->accept();
    if (!hitButton(event->position().toPoint())) {
        return;
    }
    toggle();
    if (onMouseUp) {
        onMouseUp();
    }
}

} // namespace qel
