// Captions are drawn with mnemonic handling, so a stored "&&" appears as "&".
#include "Panel.h"

#include "SystemColors.h"

#include <QPainter>

namespace qel {

Panel::Panel(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_fill(toQColor(0))
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColor(Color color)
{
    if (color != m_color) {
        m_color = color;
        m_fill = toQColor(color);
        update();
    }
}

void Panel::setCaption(const QString& caption)
{
    m_captionSource = {};
    if (caption != m_caption) {
        m_caption = caption;
        update();
    }
}

void Panel::setCaption(std::string_view caption)
{
    if (m_captionSource.data() != nullptr && caption == m_captionSource) {
        return;
    }
    setCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    m_captionSource = caption;
}

void Panel::setCaptionAlignment(Qt::Alignment align)
{
    m_align = align;
    update();
}

void Panel::setLowered(bool lowered)
{
    if (lowered != m_lowered) {
        m_lowered = lowered;
        update();
    }
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    if (m_lowered) {
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(m_fill.darker(160));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(m_fill.lighter(160));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), static_cast<int>(m_align) | Qt::TextShowMnemonic | Qt::TextSingleLine,
                         m_caption);
    }
}

} // namespace qel
