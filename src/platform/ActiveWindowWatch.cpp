// A connection of its own that selects only property changes on the root window, so nothing but a
// change of the active window wakes it. The active window's own WM_CLASS is read when it changes.
#include "ActiveWindowWatch.h"

#include "PasswordWindows.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <utility>

namespace qel {

struct ActiveWindowWatch::Connection {
    Display* display = nullptr;
    Atom activeWindow = None;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Connection()
    {
        notifier.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

ActiveWindowWatch::ActiveWindowWatch(Report report, const std::string& displayName)
    : m_report(std::move(report))
{
    if (displayName.empty()) {
        m_problem = QStringLiteral("no X display");
        return;
    }
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        m_problem = QStringLiteral("the X display cannot be opened");
        return;
    }
    m_connection = std::make_unique<Connection>();
    m_connection->display = display;
    m_connection->activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    m_connection->notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_connection->notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    checkActiveWindow();
}

ActiveWindowWatch::~ActiveWindowWatch() = default;

void ActiveWindowWatch::readEvents()
{
    Display* display = m_connection->display;
    bool changed = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        changed =
            changed || (event.type == PropertyNotify && event.xproperty.atom == m_connection->activeWindow);
    }
    if (changed) {
        checkActiveWindow();
    }
}

void ActiveWindowWatch::checkActiveWindow()
{
    Display* display = m_connection->display;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), m_connection->activeWindow, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        active = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    bool password = false;
    XClassHint hint{};
    // A window that went away meanwhile is no prompt: its error is not fatal to this connection.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (active != None && XGetClassHint(display, active, &hint) != 0) {
        password = isPasswordWindow(hint.res_name != nullptr ? hint.res_name : "",
                                    hint.res_class != nullptr ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    m_report(PauseCause::PasswordWindow, password);
}

} // namespace qel
