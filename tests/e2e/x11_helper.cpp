// Small X11 jobs the end-to-end tests need and no Debian tool does without a window manager.
//   x11_helper close WINDOW_ID          asks a window to close, as a window manager's close box does
//   x11_helper backdrop X Y W H RRGGBB  shows a plain window and prints "click X Y" for each button
//                                        press it receives, until it is killed
//   x11_helper activate INSTANCE CLASS  makes a window with that WM_CLASS the active one, as a window
//                                        manager's _NET_ACTIVE_WINDOW says, and exits
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int closeWindow(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

int backdrop(Display* display, int x, int y, int width, int height, unsigned long rgb)
{
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = rgb; // a 24-bit TrueColor visual, as Xvfb gives
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask | ExposureMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    XStoreName(display, window, "qel-e2e-backdrop");
    XMapWindow(display, window);
    XLowerWindow(display, window);
    XFlush(display);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress) {
            std::printf("click %d %d\n", event.xbutton.x_root, event.xbutton.y_root);
            std::fflush(stdout);
        }
    }
}

// The window outlives this process (it is kept after the connection closes), so that the active
// window stays there to be looked at.
int activate(Display* display, const char* instance, const char* windowClass)
{
    XSetCloseDownMode(display, RetainPermanent);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(windowClass)};
    XSetClassHint(display, window, &hint);
    const unsigned long active = window;
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False),
                    XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&active), 1);
    XCloseDisplay(display);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11_helper: no display\n");
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        const int result = closeWindow(display, std::strtoul(argv[2], nullptr, 0));
        XCloseDisplay(display);
        return result;
    }
    if (argc == 7 && std::strcmp(argv[1], "backdrop") == 0) {
        return backdrop(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                        std::atoi(argv[5]), std::strtoul(argv[6], nullptr, 16));
    }
    if (argc == 4 && std::strcmp(argv[1], "activate") == 0) {
        return activate(display, argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: x11_helper close WINDOW_ID | backdrop X Y W H RRGGBB | activate INSTANCE CLASS\n");
    XCloseDisplay(display);
    return 2;
}
