// A colour as the appearance and the settings file hold it.
#pragma once

#include <cstdint>

namespace qel {

// 0x00BBGGRR is an RGB colour; 0xFF0000nn the system colour of display element nn;
// 0x1FFFFFFF and 0x20000000 the special values "clNone" and "clDefault".
using Color = std::int32_t;

} // namespace qel
