// Key-to-pixel latency: presses a key through XTest, then reads a few pixels until they change.
// Usage: latency_probe X Y KEYCODE COUNT [MIN_GAP_MS MAX_GAP_MS [LINES_FIFO]]
// With LINES_FIFO the key goes down and up as qel-keys lines written there, not through XTest.
// A KEYCODE of bN presses mouse button N instead, wherever the pointer is.
// The gap between presses is drawn evenly from the range (default 20 to 20 ms): a long gap finds qel
// asleep, as a user's next key after a pause does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

unsigned long pixelAt(Display* display, int x, int y)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return value;
}

// Waits until the pixel differs from before; gives the milliseconds since start, or -1 after a second.
double waitForChange(Display* display, int x, int y, unsigned long before,
                     std::chrono::steady_clock::time_point start)
{
    for (;;) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (pixelAt(display, x, y) != before) {
            return ms;
        }
        if (ms > 1000) {
            return -1;
        }
    }
}

// Waits, without keeping the machine busy, until the pixel is back at rest (a tap stays lit a while),
// so that the gap before the next press is idle time for qel, the server and the machine alike.
void waitForRest(Display* display, int x, int y, unsigned long rest)
{
    for (int i = 0; i < 1000 && pixelAt(display, x, y) != rest; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: latency_probe X Y KEYCODE COUNT\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const bool button = argv[3][0] == 'b';
    const unsigned keycode = static_cast<unsigned>(std::atoi(argv[3] + (button ? 1 : 0)));
    const int count = std::atoi(argv[4]);
    const int minGap = argc > 6 ? std::atoi(argv[5]) : 20;
    const int maxGap = argc > 6 ? std::atoi(argv[6]) : 20;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(minGap, std::max(minGap, maxGap));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "latency_probe: no X display\n");
        return 2;
    }
    const int fifo = argc > 7 ? ::open(argv[7], O_WRONLY | O_CLOEXEC) : -1;
    const std::string down = "d " + std::to_string(keycode - 8) + "\n";
    const std::string up = "u " + std::to_string(keycode - 8) + "\n";
    const auto key = [&](bool pressed) {
        if (fifo >= 0) {
            const std::string& line = pressed ? down : up;
            if (::write(fifo, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                std::perror("latency_probe: lines");
            }
        } else if (button) {
            XTestFakeButtonEvent(display, keycode, pressed ? True : False, CurrentTime);
            XSync(display, False);
        } else {
            XTestFakeKeyEvent(display, keycode, pressed ? True : False, CurrentTime);
            XSync(display, False);
        }
    };
    std::vector<double> samples;
    int missed = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned long rest = pixelAt(display, x, y);
        const auto start = std::chrono::steady_clock::now();
        key(true);
        const double ms = waitForChange(display, x, y, rest, start);
        key(false);
        if (ms < 0) {
            ++missed;
        } else {
            samples.push_back(ms);
            waitForRest(display, x, y, rest);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
    }
    XCloseDisplay(display);
    if (samples.empty()) {
        std::printf("key to pixel: no change seen in %d presses\n", count);
        return 1;
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
    };
    std::printf("key to pixel over %zu presses: median %.2f ms, p90 %.2f ms, max %.2f ms, missed %d\n",
                samples.size(), at(0.5), at(0.9), samples.back(), missed);
    return 0;
}
