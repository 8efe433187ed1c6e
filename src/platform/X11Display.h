// The X display qel's windows are on, as start-up and the window effects need it: its name, Qt's
// connection to it, and whether one can be opened at all.
#pragma once

#include <string>

struct _XDisplay;

namespace qel {

// The display Qt's X11 platform will connect to: a "-display NAME" argument, else DISPLAY.
std::string x11DisplayFromArguments(int argc, const char* const* argv, const char* environment);

// The name of the display Qt's windows are on, or empty when Qt does not run on X11.
std::string qtX11DisplayName();

// Qt's own connection to its display, or null when Qt does not run on X11.
_XDisplay* qtDisplay();

// Sends the requests Qt has queued for its windows: requests made from a timer or a slider wait in
// the queue until some other event flushes it.
void sendWindowRequests();

// Whether a connection to the named display can be opened.
bool displayCanBeOpened(const std::string& displayName);

} // namespace qel
