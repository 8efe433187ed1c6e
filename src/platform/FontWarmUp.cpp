// Reading the configuration is most of the first text's cost (about 7 ms here) and needs nothing
// from Qt; fontconfig is safe to initialise from another thread, and Qt finds it done.
#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace qel {

FontWarmUp::FontWarmUp()
    : m_thread([] { FcInit(); })
{
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

} // namespace qel
