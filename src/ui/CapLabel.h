// One key cap: an opaque rectangle with one line of text in its parent's font and text colour.
#pragma once

#include "KeyTable.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace qel {

class CapLabel final : public QWidget {
public:
    CapLabel(const KeyCap& cap, QWidget* parent);

    // Takes a refresh's colour and caption; gives whether the cap looks different now. The caller
    // schedules the paint, so that the caps one refresh changed are painted and flushed together.
    bool setLook(Color color, std::string_view caption);

    Color color() const { return m_color; }
    std::string_view caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw(QPainter& painter) const;

    // A cap shows at most two captions in two colours: each look is drawn once and then copied,
    // so a key press does no text layout.
    struct Look {
        Color color = 0;
        const char* caption = nullptr; // identity of the table's text
        QPixmap pixmap;
    };
    std::array<Look, 4> m_looks;
    std::size_t m_nextLook = 0;
    bool m_repainting = false; // the first paint is over

    Qt::Alignment m_align;
    Color m_color;
    QColor m_fill;
    std::string_view m_caption; // points into the constant key table
};

} // namespace qel
