// Swatches take no focus and act on any mouse button, so a right click picks a colour too.
#include "Swatch.h"

#include "SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace qel {

Swatch::Swatch(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Swatch::setColor(Color color)
{
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_color));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Swatch::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp && rect().contains(event->position().toPoint())) {
        onMouseUp();
    }
}

} // namespace qel
