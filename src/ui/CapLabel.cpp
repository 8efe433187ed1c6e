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

bool CapLabel::setLook(Color color, std::string_view caption)
{
    if (color == m_color && caption == m_caption) {
        return false;
    }
    if (color != m_color) {
        m_color = color;
        m_fill = toQColor(color);
    }
    m_caption = caption;
    return true;
}

void CapLabel::draw(QPainter& painter) const
{
    painter.fillRect(rect(), m_fill);
    if (!m_caption.empty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        // The mnemonic flag shows a stored "&&" as one "&".
        painter.drawText(rect(), static_cast<int>(m_align) | Qt::TextShowMnemonic | Qt::TextSingleLine,
                         QString::fromUtf8(m_caption.data(), static_cast<qsizetype>(m_caption.size())));
    }
}

void CapLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window's first paint draws every cap once; only caps that change again keep their looks,
    // so start-up does not pay for pixmaps most caps never need.
    if (!m_repainting) {
        m_repainting = true;
        draw(painter);
        return;
    }
    Look* look = nullptr;
    for (Look& candidate : m_looks) {
        if (!candidate.pixmap.isNull() && candidate.color == m_color &&
            candidate.caption == m_caption.data() &&
            candidate.pixmap.devicePixelRatio() == devicePixelRatioF()) {
            look = &candidate;
            break;
        }
    }
    if (look == nullptr) {
        look = &m_looks[m_nextLook];
        m_nextLook = (m_nextLook + 1) % m_looks.size();
        const qreal ratio = devicePixelRatioF();
        QPixmap pixmap(size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        QPainter offscreen(&pixmap);
        draw(offscreen);
        offscreen.end();
        *look = Look{m_color, m_caption.data(), std::move(pixmap)};
    }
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
