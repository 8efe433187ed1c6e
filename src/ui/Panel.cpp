// Captions are drawn with mnemonic handling, so a stored "&&" appears as "&".
#include "Panel.h"

#include "SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace qel {

namespace {

// paintEvent swaps the roles of these two between the raised and lowered frames, and uses both for
// the disabled caption.
constexpr Color kClBtnShadow = static_cast<Color>(0xFF000010);
constexpr Color kClBtnHighlight = static_cast<Color>(0xFF000014);

// A one-pixel frame on the rectangle's own edges (right() and bottom() are its last pixels). The
// bottom-right colour goes on last, so it owns the top-right and bottom-left corners.
void drawFrame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void setTextColor(QWidget* widget, Color color)
{
    // Only the WindowText role of a copy of the palette changes, so the widget's other roles stay
    // as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    widget->setPalette(palette);
}

Panel::Panel(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_fill(toQColor(0))
{
    setObjectName(name);
    // paintEvent fills the whole rectangle first, so Qt need not clear the background beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColor(Color color)
{
    // Repaints only on a real change; m_fill keeps the converted QColor so paintEvent does not
    // convert it on each paint.
    if (color != m_color) {
        m_color = color;
        m_fill = toQColor(color);
        update();
    }
}

void Panel::setFontColor(Color color)
{
    setTextColor(this, color);
}

void Panel::setCaption(const QString& caption)
{
    // Forgetting the source makes the next string_view call convert again, since this text may
    // have replaced the one it pointed to.
    m_captionSource = {};
    if (caption != m_caption) {
        m_caption = caption;
        update();
    }
}

void Panel::setCaption(std::string_view caption)
{
    // A view that was never set has no data, so the first call always converts; after that, equal
    // text skips both the conversion and the repaint.
    if (m_captionSource.data() != nullptr && caption == m_captionSource) {
        return;
    }
    setCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // Saved after the call, because the QString overload clears it; only the view is kept, so the
    // text it points at must outlive it.
    m_captionSource = caption;
}

void Panel::setCaptionAlignment(Qt::Alignment align)
{
    m_align = align;
    update();
}

void Panel::setRaised(bool raised)
{
    if (raised != m_raised) {
        m_raised = raised;
        update();
    }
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
    QRect frame = rect();
    if (m_raised) {
        drawFrame(painter, frame, toQColor(kClBtnHighlight), toQColor(kClBtnShadow));
        // The lowered frame then sits inside the raised one: on an 18 by 20 button the raised
        // frame uses columns 0 to 17 and the lowered one 1 to 16.
        frame.adjust(1, 1, -1, -1);
    }
    if (m_lowered) {
        drawFrame(painter, frame, toQColor(kClBtnShadow), toQColor(kClBtnHighlight));
    }
    if (m_caption.isEmpty()) {
        return;
    }
    const int flags = static_cast<int>(m_align) | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), flags, m_caption);
    } else {
        // Greyed, engraved text, as a disabled control shows it.
        painter.setPen(toQColor(kClBtnHighlight));
        // Highlight one pixel down and right first, then the shadow on top at the true place,
        // giving the engraved look.
        painter.drawText(rect().translated(1, 1), flags, m_caption);
        painter.setPen(toQColor(kClBtnShadow));
        painter.drawText(rect(), flags, m_caption);
    }
}

void Panel::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown) {
        onMouseDown(event);
    }
}

void Panel::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove) {
        onMouseMove(event);
    }
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseRelease) {
        onMouseRelease(event);
    }
    // onMouseRelease runs on every release, then onMouseUp only when the release point is still
    // inside the panel, so moving off before releasing cancels the click.
    if (onMouseUp && rect().contains(event->position().toPoint())) {
        onMouseUp();
    }
}

void Panel::enterEvent(QEnterEvent*)
{
    if (onMouseEnter) {
        onMouseEnter();
    }
}

void Panel::leaveEvent(QEvent*)
{
    if (onMouseLeave) {
        onMouseLeave();
    }
}

} // namespace qel
