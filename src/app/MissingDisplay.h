// The one line qel says when it has no X display, in place of Qt's abort and core dump.
#pragma once

#include <string>

namespace qel {

// Says that the named display could not be opened and exits with 1; returns when it can be opened,
// so that whatever else stopped Qt is reported as Qt reports it.
void exitIfDisplayMissing(const std::string& displayName);

} // namespace qel
