// A colour swatch of the options dialog: a filled rectangle with a one-pixel black border.
#pragma once

#include "Color.h"

#include <QWidget>

#include <functional>

namespace qel {

class Swatch final : public QWidget {
public:
    Swatch(const QString& name, QWidget* parent);

    void setColor(Color color);
    Color color() const { return m_color; }

    // A mouse button, any of them, was released over the swatch.
    std::function<void()> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Color m_color = 0;
};

} // namespace qel
