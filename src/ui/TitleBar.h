// The main window's own title bar: the version caption, dragging the window, and six buttons.
#pragma once

#include "Panel.h"

#include <QPoint>

#include <array>
#include <functional>
#include <optional>

namespace qel {

class TitleBar final : public Panel {
public:
    // The buttons, from the right edge leftwards.
    enum class Button { Close, View, TenKey, Options, Opacity, Mouse };
    static constexpr int kButtonCount = 6;
    static constexpr int kHeight = 20;
    // The strip's colours as designed, before any appearance is applied.
    static constexpr Color kDesignedColor = 0x00454545;
    static constexpr Color kDesignedFontColor = 0x00FFFFFF;

    explicit TitleBar(QWidget* window);

    // A mouse button, any of them, was released over a title-bar button.
    std::function<void(Button)> onButtonReleased;
    // The right button was pressed on the strip itself, at this point of the screen: qel's own menu.
    std::function<void(QPoint)> onMenuRequested;

    // Width of the strip; the buttons stay at its right end.
    void setWidth(int width);

    // The strip's colour, which its buttons take too.
    void setBarColor(Color color);
    // Text colour of one button; "a" has none of its own and draws in the strip's.
    void setButtonFontColor(Button which, Color color);

    Panel* button(Button which) const { return m_buttons[static_cast<std::size_t>(which)]; }
    Panel* closeButton() const { return button(Button::Close); }
    Panel* viewButton() const { return button(Button::View); }
    Panel* tenKeyButton() const { return button(Button::TenKey); }
    Panel* optionsButton() const { return button(Button::Options); }
    Panel* opacityButton() const { return button(Button::Opacity); }
    Panel* mouseButton() const { return button(Button::Mouse); }

private:
    void createButtons();
    void layoutButtons();
    void startDrag(QMouseEvent* event);

    std::array<Panel*, kButtonCount> m_buttons{};
    std::optional<QPoint> m_dragOffset; // set while our own move loop drags the window
};

} // namespace qel
