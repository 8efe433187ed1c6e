// Process-wide appearance values that the refreshes read on every tick.
#pragma once

#include "KeyState.h"

namespace qel {

// Colour of a cap whose key is held or whose lock is on; saved as "colUp".
inline Color KeyDownColor = 0;
// Colour of a cap at rest and of the read-out's background; saved as "colDown".
inline Color KeyUpColor = 0;
// Whether the settings file is in use.
inline bool AutoSaveLoad = false;

} // namespace qel
