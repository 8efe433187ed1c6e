// A flat panel with a centred caption, used for the read-out and the title bar's parts.
#pragma once

#include "KeyState.h"

#include <QWidget>

#include <string_view>

namespace qel {

class Panel : public QWidget {
public:
    explicit Panel(const QString& name, QWidget* parent);

    void setColor(Color color);
    Color color() const { return m_color; }

    void setCaption(const QString& caption);
    // For texts from the constant tables: skips the conversion when the text is the one shown.
    void setCaption(std::string_view caption);
    QString caption() const { return m_caption; }

    void setCaptionAlignment(Qt::Alignment align);

    // A lowered one-pixel inner frame, as on a hovered button.
    void setLowered(bool lowered);
    bool lowered() const { return m_lowered; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_color = 0;
    QColor m_fill;
    QString m_caption;
    std::string_view m_captionSource;
    Qt::Alignment m_align = Qt::AlignCenter;
    bool m_lowered = false;
};

} // namespace qel
