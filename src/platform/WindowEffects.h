// Whole-window opacity and a colour key: pixels of one colour neither drawn nor hit by the mouse.
#pragma once

#include <QRgb>

#include <memory>
#include <optional>

class QWidget;

namespace qel {

class WindowEffects {
public:
    virtual ~WindowEffects() = default;

    // Opacity of the whole window, 0 (invisible) to 255 (opaque); shows at once.
    virtual void setOpacity(QWidget& window, int alpha) = 0;
    // While a key is set, every pixel of the window whose colour is exactly key is neither drawn
    // nor hit by the mouse, and stays so as the window repaints; nothing switches the key off.
    virtual void setColorKey(QWidget& window, std::optional<QRgb> key) = 0;
};

// On X11: the opacity property a compositing manager reads, and the window's shape (bounding and
// so input) kept to the pixels that do not hold the key, which needs no compositing manager.
// Elsewhere, as on the offscreen platform, only the opacity.
class X11WindowEffects final : public WindowEffects {
public:
    X11WindowEffects();
    ~X11WindowEffects() override;

    void setOpacity(QWidget& window, int alpha) override;
    void setColorKey(QWidget& window, std::optional<QRgb> key) override;

private:
    class Shaper;
    std::unique_ptr<Shaper> m_shaper;
};

} // namespace qel
