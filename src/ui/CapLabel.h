// One key cap: an opaque rectangle with one line of text in its parent's font and text colour.
#pragma once

#include "KeyTable.h"

#include <QWidget>

namespace qel {

class CapLabel final : public QWidget {
public:
    CapLabel(const KeyCap& cap, QWidget* parent);

    // Both setters repaint only when the value really changes.
    void setColor(Color color);
    void setCaption(std::string_view caption);

    Color color() const { return m_color; }
    std::string_view caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Alignment m_align;
    Color m_color;
    QColor m_fill;
    std::string_view m_caption; // points into the constant key table
};

} // namespace qel
