// The floor for key-to-pixel and click-to-pixel latency on this machine: the least an X client can
// do, an Xlib window that fills itself on each raw key or button event. Measured beside qel in the
// same run.
// Usage: minimal_x_client X Y WIDTH HEIGHT
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: minimal_x_client X Y WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "minimal_x_client: no X display\n");
        return 2;
    }
    const unsigned width = static_cast<unsigned>(std::atoi(argv[3]));
    const unsigned height = static_cast<unsigned>(std::atoi(argv[4]));
    constexpr unsigned long kRest = 0x293134; // a cap at rest, as in qel
    constexpr unsigned long kHeld = 0xFF8000;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kRest;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), std::atoi(argv[1]),
                                        std::atoi(argv[2]), width, height, 0, CopyFromParent, InputOutput,
                                        nullptr, CWOverrideRedirect | CWBackPixel, &attributes);
    int opcode = 0;
    int event = 0;
    int error = 0;
    XQueryExtension(display, "XInputExtension", &opcode, &event, &error);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XMapWindow(display, window);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    for (;;) {
        XEvent next;
        XNextEvent(display, &next);
        if (next.type == GenericEvent && next.xcookie.extension == opcode &&
            XGetEventData(display, &next.xcookie)) {
            const bool down =
                next.xcookie.evtype == XI_RawKeyPress || next.xcookie.evtype == XI_RawButtonPress;
            XFreeEventData(display, &next.xcookie);
            XSetForeground(display, gc, down ? kHeld : kRest);
            XFillRectangle(display, window, gc, 0, 0, width, height);
            XFlush(display);
        }
    }
}
