// Physical keys to virtual-key codes, so the caps follow the key's place whatever the layout.
#pragma once

#include "KeyState.h"

namespace qel {

// The virtual-key code of a Linux input key code (an X keycode minus 8), or 0 for a key without one.
KeyCode virtualKeyFromLinuxKey(unsigned linuxKey);

// The side-specific code of a key that also has a shared one (left and right Shift), or 0. The caps
// show the shared code; the side-specific ones tell the two apart, as both held together do.
KeyCode sideKeyFromLinuxKey(unsigned linuxKey);

} // namespace qel
