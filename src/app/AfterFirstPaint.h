// Runs some work once the window's first picture is on its way to the screen, so that work does not
// delay it.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace qel {

class AfterFirstPaint final : public QObject {
public:
    // Calls `then` once: after the window's first paint has been sent to the server, or after
    // kLatestMs if no paint comes (a window covered when it starts is not painted).
    AfterFirstPaint(QWidget& window, std::function<void()> then);

    static constexpr int kLatestMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    std::function<void()> m_then;
    QTimer m_latest;
    bool m_done = false;
};

} // namespace qel
