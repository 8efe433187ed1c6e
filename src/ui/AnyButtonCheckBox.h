// A check box that any mouse button toggles on release, and that then tells; the keyboard toggles it
// without telling.
#pragma once

#include <QCheckBox>

#include <functional>

namespace qel {

class AnyButtonCheckBox final : public QCheckBox {
public:
    AnyButtonCheckBox(const QString& name, const QString& text, QWidget* parent);

    // A mouse button was released over the box, after it toggled; reads the new state.
    std::function<void()> onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace qel
