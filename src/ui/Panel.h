// A flat panel with a caption: the read-out, the title bar, its buttons and "Load Now".
#pragma once

#include "Color.h"

#include <QWidget>

#include <functional>
#include <string_view>

class QMouseEvent;

namespace qel {

class Panel : public QWidget {
public:
    explicit Panel(const QString& name, QWidget* parent);

    void setColor(Color color);
    Color color() const { return m_color; }

    // The caption's colour, kept here as the stored value; children without one of their own
    // (as "a" on the title bar) draw in their parent's.
    void setFontColor(Color color);

    void setCaption(const QString& caption);
    // For texts from the constant tables: skips the conversion when the text is the one shown.
    void setCaption(std::string_view caption);
    QString caption() const { return m_caption; }

    void setCaptionAlignment(Qt::Alignment align);

    // A raised one-pixel outer frame on the panel's edges, as on a push button.
    void setRaised(bool raised);
    // A lowered one-pixel inner frame, as on a hovered button: on the edges, or just inside the
    // raised frame.
    void setLowered(bool lowered);
    bool lowered() const { return m_lowered; }

    // Mouse hooks; a release counts as a click only where it happens over the panel.
    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseRelease; // every release, wherever it happens
    std::function<void()> onMouseUp;                  // a release over the panel, any button
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Color m_color = 0;
    QColor m_fill;
    QString m_caption;
    std::string_view m_captionSource;
    Qt::Alignment m_align = Qt::AlignCenter;
    bool m_raised = false;
    bool m_lowered = false;
};

// Sets the text colour a widget and the children without their own draw in.
void setTextColor(QWidget* widget, Color color);

} // namespace qel
