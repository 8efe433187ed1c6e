#include "AfterFirstPaint.h"

#include "X11Display.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace qel {

AfterFirstPaint::AfterFirstPaint(QWidget& window, std::function<void()> then)
    : m_then(std::move(then))
{
    window.installEventFilter(this);
    m_latest.setSingleShot(true);
    QObject::connect(&m_latest, &QTimer::timeout, this, [this] { run(); });
    m_latest.start(kLatestMs);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The paint under way ends before the loop takes the next event.
        QTimer::singleShot(0, this, [this] { run(); });
    }
    return false;
}

void AfterFirstPaint::run()
{
    if (m_done) {
        return;
    }
    m_done = true;
    m_latest.stop();
    sendWindowRequests(); // the picture leaves before the work starts
    m_then();
}

} // namespace qel
