// Qt owns the connection its windows use; these only borrow it.
#include "X11Display.h"

#include "X11KeySource.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

#include <string_view>

namespace qel {

std::string x11DisplayFromArguments(int argc, const char* const* argv, const char* environment)
{
    // The loop stops one short of argc so argv[i + 1] always exists; a trailing "-display" with no
    // name after it is ignored, and the first matching pair wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-display" || arg == "--display") {
            return argv[i + 1];
        }
    }
    // A null environment gives an empty name.
    return environment != nullptr ? environment : "";
}

Display* qtDisplay()
{
    // qGuiApp is null before the application object exists, and the X11 interface is null on other
    // platforms such as offscreen.
    const auto* x11 =
        qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

std::string qtX11DisplayName()
{
    Display* display = qtDisplay();
    return display != nullptr ? DisplayString(display) : std::string();
}

void sendWindowRequests()
{
    if (Display* display = qtDisplay()) {
        XFlush(display);
    }
}

bool displayCanBeOpened(const std::string& displayName)
{
    // The test connection lives only in a temporary and is closed again as that temporary is
    // destroyed.
    return X11Connection::open(displayName) != nullptr;
}

} // namespace qel
