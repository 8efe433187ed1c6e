// Runs the main window on the real key source for a given number of seconds and prints how many
// refreshes ran for how many key events.
#include "Clock.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "ScreenInfo.h"
#include "WindowEffects.h"
#include "X11Display.h"
#include "X11KeySource.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Counts the input the window is told of, passing everything through.
class CountingSource final : public qel::KeyStateSource {
public:
    explicit CountingSource(qel::KeyStateSource& source)
        : m_source(source)
    {
    }
    void snapshot(qel::KeySnapshot& out) override { m_source.snapshot(out); }
    void peek(qel::KeySnapshot& out) const override { m_source.peek(out); }
    void setInputHandler(std::function<void()> handler) override
    {
        m_source.setInputHandler([this, handler = std::move(handler)] {
            ++inputs;
            if (handler) {
                handler();
            }
        });
    }
    long inputs = 0;

private:
    qel::KeyStateSource& m_source;
};

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    qel::X11KeySource keys(qel::qtX11DisplayName());
    CountingSource counting(keys);
    qel::QtMessageBoxes messages;
    qel::QtScreenInfo screen;
    qel::SteadyClock clock;
    qel::X11WindowEffects effects;
    qel::MainWindow window({counting, messages, screen, clock, effects});
    window.show();
    std::uint64_t startTicks = 0;
    long startInputs = 0;
    QTimer::singleShot(500, Qt::PreciseTimer, [&] { // let start-up settle
        startTicks = window.tickCount();
        startInputs = counting.inputs;
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(500 + static_cast<int>(seconds * 1000), Qt::PreciseTimer, [&] {
        const auto refreshes = static_cast<double>(window.tickCount() - startTicks);
        const auto inputs = static_cast<double>(counting.inputs - startInputs);
        std::printf("refreshes: %.0f for %.0f key events, %.2f per event\n", refreshes, inputs,
                    inputs > 0 ? refreshes / inputs : 0.0);
        QCoreApplication::exit(0); // quit() would ask "Close?"
    });
    return QApplication::exec();
}
