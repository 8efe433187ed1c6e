// XInput2 raw key and button events keep a table of held keys and buttons; while any key is held,
// the server's key map corrects it once a second. Nothing here runs while keyboard and mouse buttons
// are idle: no motion is selected, so moving the pointer never wakes qel.
#include "X11KeySource.h"

#include "KeyCodeMap.h"
#include "KeyTracker.h"

#include <QSocketNotifier>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qel {

namespace {

constexpr unsigned kXKeycodeOffset = 8; // X keycode = Linux key code + 8
constexpr int kResyncIntervalMs = 1000;

} // namespace

struct X11KeySource::Impl {
    Display* display = nullptr;
    int xiOpcode = 0;
    int xkbEventBase = 0;
    unsigned capsMask = 0;
    unsigned numMask = 0;
    KeyTracker tracker;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer resyncTimer;
    std::function<void()> inputHandler;

    ~Impl()
    {
        notifier.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    unsigned indicatorMask(const char* name) const
    {
        int index = -1;
        const Atom atom = XInternAtom(display, name, False);
        if (XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) && index >= 0) {
            return 1u << index;
        }
        return 0;
    }

    bool applyIndicators(unsigned state)
    {
        return tracker.setIndicators((state & capsMask) != 0, (state & numMask) != 0);
    }

    // Gives whether the server's view differed from ours.
    bool resync()
    {
        char keys[32] = {};
        XQueryKeymap(display, keys);
        std::bitset<256> down;
        for (unsigned keycode = kXKeycodeOffset; keycode < 256; ++keycode) {
            if ((static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1u) {
                down[keycode - kXKeycodeOffset] = true;
            }
        }
        bool changed = tracker.resync(down);
        unsigned indicators = 0;
        if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) == Success) {
            changed = applyIndicators(indicators) || changed;
        }
        return changed;
    }

    // Gives whether the button was one shown: a wheel notch comes as a press and a release, and
    // only the press counts.
    bool handleButton(unsigned xButton, bool pressed)
    {
        if (const std::optional<Wheel> wheel = wheelFromXButton(xButton)) {
            if (pressed) {
                tracker.wheel(*wheel);
            }
            return pressed;
        }
        const unsigned button = linuxButtonFromXButton(xButton);
        if (button == 0) {
            return false;
        }
        if (pressed) {
            tracker.press(button);
        } else {
            tracker.release(button);
        }
        return true;
    }

    // Gives whether the event was input: a key, a mouse button or a lock indicator.
    bool handle(XEvent& event)
    {
        bool input = false;
        if (event.type == GenericEvent && event.xcookie.extension == xiOpcode) {
            if (XGetEventData(display, &event.xcookie)) {
                const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
                const int type = event.xcookie.evtype;
                if (type == XI_RawButtonPress || type == XI_RawButtonRelease) {
                    input = handleButton(static_cast<unsigned>(raw->detail), type == XI_RawButtonPress);
                } else if (raw->detail >= static_cast<int>(kXKeycodeOffset)) {
                    const unsigned key = static_cast<unsigned>(raw->detail) - kXKeycodeOffset;
                    if (event.xcookie.evtype == XI_RawKeyPress) {
                        tracker.press(key);
                        input = true;
                    } else if (event.xcookie.evtype == XI_RawKeyRelease) {
                        tracker.release(key);
                        input = true;
                    }
                }
                XFreeEventData(display, &event.xcookie);
            }
        } else if (event.type == xkbEventBase) {
            const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
            if (xkb.any.xkb_type == XkbIndicatorStateNotify) {
                input = applyIndicators(xkb.indicators.state);
            }
        }
        return input;
    }

    // One read of the socket, without a round trip, then what Xlib holds, events that a reply
    // queued included; data arriving later wakes the notifier again. (A loop on XPending reads
    // the socket again before each event.) Gives whether any of them was input.
    bool drain()
    {
        bool input = false;
        for (int queued = XEventsQueued(display, QueuedAfterFlush); queued > 0;
             queued = XEventsQueued(display, QueuedAlready)) {
            XEvent event;
            XNextEvent(display, &event);
            input = handle(event) || input;
        }
        return input;
    }

    void tellInput()
    {
        // Held keys are checked against the server once a second until none is held.
        if (tracker.anyHeld() && !resyncTimer.isActive()) {
            resyncTimer.start();
        }
        if (inputHandler) {
            inputHandler();
        }
    }

    void onReadable()
    {
        if (drain()) {
            tellInput();
        }
    }

    void onResyncTimer()
    {
        bool changed = drain();
        changed = resync() || changed;
        changed = drain() || changed;
        if (!tracker.anyHeld()) {
            resyncTimer.stop();
        }
        if (changed) {
            tellInput();
        }
    }
};

struct X11Connection::Handle {
    Display* display = nullptr;
    ~Handle()
    {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

X11Connection::X11Connection(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle))
{
}

X11Connection::~X11Connection() = default;

std::unique_ptr<X11Connection> X11Connection::open(const std::string& displayName)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->display = display;
    return std::unique_ptr<X11Connection>(new X11Connection(std::move(handle)));
}

std::string X11Connection::name() const
{
    return DisplayString(m_handle->display);
}

X11KeySource::X11KeySource(const std::string& displayName)
    : X11KeySource(X11Connection::open(displayName))
{
}

X11KeySource::X11KeySource(std::unique_ptr<X11Connection> connection)
    : m_impl(std::make_unique<Impl>())
{
    if (!connection) {
        throw std::runtime_error("cannot open the X display");
    }
    Display* display = std::exchange(connection->m_handle->display, nullptr);
    m_impl->display = display;

    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &m_impl->xiOpcode, &event, &error)) {
        throw std::runtime_error("the X server has no XInput extension, which qel needs to see keys");
    }
    int major = 2;
    int minor = 2; // raw events reach the root window even during grabs from 2.1 on
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) {
        throw std::runtime_error("the X server does not offer XInput 2.1, which qel needs to see keys");
    }
    int xkbOpcode = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &xkbOpcode, &m_impl->xkbEventBase, &error, &xkbMajor, &xkbMinor)) {
        throw std::runtime_error("the X server has no XKB extension, which qel needs for the lock keys");
    }

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Only indicator changes: a plain state selection would wake us for every modifier and button.
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                          XkbAllIndicatorsMask);
    m_impl->capsMask = m_impl->indicatorMask("Caps Lock");
    m_impl->numMask = m_impl->indicatorMask("Num Lock");
    m_impl->resync(); // round trip: the selections above are in effect from here on
    m_impl->drain();
    m_impl->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_impl->notifier.get(), &QSocketNotifier::activated, [this] { m_impl->onReadable(); });
    m_impl->resyncTimer.setInterval(kResyncIntervalMs);
    QObject::connect(&m_impl->resyncTimer, &QTimer::timeout, [this] { m_impl->onResyncTimer(); });
    if (m_impl->tracker.anyHeld()) {
        m_impl->resyncTimer.start();
    }
}

X11KeySource::~X11KeySource() = default;

void X11KeySource::snapshot(KeySnapshot& out)
{
    m_impl->tracker.snapshot(out);
}

void X11KeySource::peek(KeySnapshot& out) const
{
    m_impl->tracker.peek(out);
}

void X11KeySource::setInputHandler(std::function<void()> handler)
{
    m_impl->inputHandler = std::move(handler);
}

} // namespace qel
