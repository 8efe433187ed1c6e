// Physical keys to virtual-key codes, so the caps follow the key's place whatever the layout.
#pragma once

#include "KeyState.h"

#include <optional>

namespace qel {

// The virtual-key code of a Linux input key code (an X keycode minus 8), or 0 for a key without one.
KeyCode virtualKeyFromLinuxKey(unsigned linuxKey);

// The side-specific code of a key that also has a shared one (left and right Shift), or 0. The caps
// show the shared code; the side-specific ones tell the two apart, as both held together do.
KeyCode sideKeyFromLinuxKey(unsigned linuxKey);

// The mouse buttons shown, as the kernel numbers them (BTN_LEFT .. BTN_EXTRA).
inline constexpr unsigned kBtnLeft = 0x110;
inline constexpr unsigned kBtnRight = 0x111;
inline constexpr unsigned kBtnMiddle = 0x112;
inline constexpr unsigned kBtnSide = 0x113;  // back
inline constexpr unsigned kBtnExtra = 0x114; // forward

// The virtual-key code of a mouse button's Linux code, or 0 for one not shown.
KeyCode virtualKeyFromLinuxButton(unsigned linuxButton);

// An X pointer button (1 left, 2 middle, 3 right, 8 back, 9 forward) as a Linux button code, or 0
// for the wheel's and unknown ones.
unsigned linuxButtonFromXButton(unsigned xButton);
// The wheel direction of an X pointer button (4 to 7), or none.
std::optional<Wheel> wheelFromXButton(unsigned xButton);

} // namespace qel
