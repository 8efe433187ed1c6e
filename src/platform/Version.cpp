// The build passes the project's version in, so the text cannot go missing at run time.
#include "Version.h"

namespace qel {

const char* programVersion()
{
    return QEL_VERSION;
}

} // namespace qel
