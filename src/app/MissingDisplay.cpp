// _Exit: Qt is half started and its own exit handlers would only add noise.
#include "MissingDisplay.h"

#include "X11Display.h"

#include <cstdio>
#include <cstdlib>

namespace qel {

void exitIfDisplayMissing(const std::string& displayName)
{
    if (displayCanBeOpened(displayName)) {
        return;
    }
    std::fprintf(stderr, "qel: needs an X display; \"%s\" could not be opened (is DISPLAY set?)\n",
                 displayName.c_str());
    std::_Exit(1);
}

} // namespace qel
