// Keeps a window wholly on the primary screen, checked after every move of the window.
#pragma once

#include "ScreenInfo.h"

#include <QEvent>
#include <QWidget>

namespace qel {

// What the check needs of a window: its outer rectangle and a way to move it.
class MovableWindow {
public:
    virtual ~MovableWindow() = default;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // May run the check again, nested, as a real move does.
    virtual void moveTo(int left, int top) = 0;
};

// Pushes the window back inside the primary screen's rectangle, nearest position first.
// A window larger than the screen keeps its top-left corner on it; a position that is already
// right is never set again, so the check cannot trigger itself without end.
void keepOnScreen(MovableWindow& window, const ScreenInfo& screen);

// A top-level widget as a movable window: outer frame position and size.
class WidgetWindow final : public MovableWindow {
public:
    explicit WidgetWindow(QWidget& widget)
        : m_widget(widget)
    {
    }
    int left() const override { return m_widget.frameGeometry().left(); }
    int top() const override { return m_widget.frameGeometry().top(); }
    int width() const override { return m_widget.frameGeometry().width(); }
    int height() const override { return m_widget.frameGeometry().height(); }
    void moveTo(int left, int top) override { m_widget.move(left, top); }

private:
    QWidget& m_widget;
};

inline void keepOnScreen(QWidget& widget, const ScreenInfo& screen)
{
    WidgetWindow window(widget);
    keepOnScreen(window, screen);
}

// A window's event entry: the window's own handling first, unchanged, then the check after a move.
template <typename Previous>
bool KeepOnScreenHook(QWidget& window, const ScreenInfo& screen, QEvent* event, Previous previous)
{
    const bool result = previous(event);
    if (event->type() == QEvent::Move) {
        keepOnScreen(window, screen);
    }
    return result;
}

} // namespace qel
