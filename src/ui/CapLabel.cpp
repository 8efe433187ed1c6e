// Caps are widgets of their own so that an unchanged cap is never repainted.
#include "CapLabel.h"

#include "SystemColors.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace qel {

namespace {

bool isLetter(KeyCode key)
{
    return key >= 0x41 && key <= 0x5A;
}

} // namespace

CapLabel::CapLabel(const KeyCap& cap, QWidget* parent)
    : QWidget(parent)
    , m_align((cap.align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter)
    , m_color(kClInactiveCaptionText)
    , m_fill(toQColor(m_color))
    // Letters show upper case until the first refresh.
    , m_caption(isLetter(cap.key) ? cap.shiftCaption : cap.caption)
{
    setObjectName(QString::fromUtf8(cap.name.data(), static_cast<qsizetype>(cap.name.size())));
    setGeometry(cap.left, cap.top, cap.width, cap.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CapLabel::setColor(Color color)
{
    if (color != m_color) {
        m_color = color;
        m_fill = toQColor(color);
        update();
    }
}

void CapLabel::setCaption(std::string_view caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        update();
    }
}

QPixmap CapLabel::render() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    painter.fillRect(rect(), m_fill);
    if (!m_caption.empty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        // The mnemonic flag shows a stored "&&" as one "&".
        painter.drawText(rect(), static_cast<int>(m_align) | Qt::TextShowMnemonic | Qt::TextSingleLine,
                         QString::fromUtf8(m_caption.data(), static_cast<qsizetype>(m_caption.size())));
    }
    return pixmap;
}

void CapLabel::paintEvent(QPaintEvent*)
{
    Look* look = nullptr;
    for (Look& candidate : m_looks) {
        if (!candidate.pixmap.isNull() && candidate.color == m_color && candidate.caption == m_caption.data() &&
            candidate.pixmap.devicePixelRatio() == devicePixelRatioF()) {
            look = &candidate;
            break;
        }
    }
    if (look == nullptr) {
        look = &m_looks[m_nextLook];
        m_nextLook = (m_nextLook + 1) % m_looks.size();
        *look = Look{m_color, m_caption.data(), render()};
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, look->pixmap);
}

void CapLabel::changeEvent(QEvent* event)
{
    // A new font or text colour changes every look.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        m_looks = {};
    }
    QWidget::changeEvent(event);
}

void CapLabel::resizeEvent(QResizeEvent* event)
{
    m_looks = {};
    QWidget::resizeEvent(event);
}

} // namespace qel
