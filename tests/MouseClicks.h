// Mouse presses and releases sent straight to a widget, as a user's click would arrive.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qel::test {

inline void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local), button, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press and release of the given button in the middle of a widget.
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    press(widget, button);
    release(widget, button);
}

} // namespace qel::test
