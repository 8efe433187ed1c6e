// Runs the event loop until a condition holds, for tests whose work arrives through it.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace qel::test {

// Gives whether the condition held within two seconds.
inline bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

} // namespace qel::test
