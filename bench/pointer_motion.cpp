// Moves the pointer through XTest at a steady rate, as a mouse in use does: a small step back and
// forth, RATE reports a second for SECONDS seconds.
// Usage: pointer_motion RATE SECONDS
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: pointer_motion RATE SECONDS\n");
        return 2;
    }
    const int rate = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || rate <= 0) {
        std::fprintf(stderr, "pointer_motion: no X display, or no rate\n");
        return 2;
    }
    const auto period = std::chrono::duration<double>(1.0 / rate);
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    for (long i = 0; std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds); ++i) {
        XTestFakeRelativeMotionEvent(display, i % 2 == 0 ? 3 : -3, 0, CurrentTime);
        XFlush(display);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
