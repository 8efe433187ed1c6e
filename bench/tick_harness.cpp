// Runs the main window on the real key source for a given number of seconds and prints the ticks reached.
#include "Clock.h"
#include "MessageBoxes.h"
#include "ScreenInfo.h"
#include "MainWindow.h"
#include "WindowEffects.h"
#include "X11KeySource.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QApplication app(argc, argv);
    qel::X11KeySource keys(qel::qtX11DisplayName());
    qel::QtMessageBoxes messages;
    qel::QtScreenInfo screen;
    qel::SteadyClock clock;
    qel::X11WindowEffects effects;
    qel::MainWindow form({keys, messages, screen, clock, effects});
    form.show();
    std::uint64_t startTicks = 0;
    std::chrono::steady_clock::time_point startTime;
    QTimer::singleShot(500, Qt::PreciseTimer, [&] { // let start-up settle
        startTicks = form.tickCount();
        startTime = std::chrono::steady_clock::now();
    });
    QTimer::singleShot(500 + static_cast<int>(seconds * 1000), Qt::PreciseTimer, [&] {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - startTime;
        std::printf("ticks per second: %.0f\n", static_cast<double>(form.tickCount() - startTicks) / elapsed.count());
        QCoreApplication::exit(0); // quit() would ask "Close?"
    });
    return QApplication::exec();
}
