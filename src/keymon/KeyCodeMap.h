// Physical keys to virtual-key codes, so the caps follow the key's place whatever the layout.
#pragma once

#include "KeyState.h"

namespace qel {

// The virtual-key code of a Linux input key code (an X keycode minus 8), or 0 for a key without one.
KeyCode virtualKeyFromLinuxKey(unsigned linuxKey);

} // namespace qel
