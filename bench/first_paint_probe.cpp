// Start-up time: starts a program, notes when a window of the given size is mapped, and waits
// until a screen pixel shows the expected colour.
// Usage: first_paint_probe X Y WIDTH HEIGHT RRGGBB COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: first_paint_probe X Y WIDTH HEIGHT RRGGBB COMMAND [ARGS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const unsigned long wanted = std::strtoul(argv[5], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_paint_probe: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto start = std::chrono::steady_clock::now();
    const auto sinceStart = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }
    double mapped = -1;
    const auto noteMap = [&] {
        while (mapped < 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XWindowAttributes attributes;
            if (event.type == MapNotify && XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                attributes.width == width && attributes.height == height) {
                mapped = sinceStart();
            }
        }
    };
    const auto gone = [&] { return sinceStart() > 10000 || waitpid(child, nullptr, WNOHANG) == child; };
    // Until the map the probe sleeps on its connection: reading pixels meanwhile would take CPU from
    // the program it times, in the probe and in the server, and the more so the longer it starts.
    for (noteMap(); mapped < 0 && !gone(); noteMap()) {
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        poll(&readable, 1, 10);
    }
    // Then a pixel read every half millisecond until the first paint.
    double elapsed = -1;
    while (mapped >= 0) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        if (pixel == wanted) {
            elapsed = sinceStart();
            break;
        }
        if (gone()) {
            break;
        }
        usleep(500);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (elapsed < 0 || mapped < 0) {
        std::printf("start to window mapped / first painted: not seen\n");
        return 1;
    }
    std::printf("start to window mapped %.1f ms, to first painted %.1f ms\n", mapped, elapsed);
    return 0;
}
