// Key states kept up to date from press and release events, so a snapshot is a copy, not a query.
#pragma once

#include "KeyState.h"

#include <bitset>
#include <cstdint>

namespace qel {

class KeyTracker {
public:
    // A key, or a mouse button (BTN_LEFT .. BTN_EXTRA), by its Linux code.
    void press(unsigned linuxKey);
    void release(unsigned linuxKey);
    // One notch of the wheel: its direction's code is reported held once, as a tap is.
    void wheel(Wheel direction);

    // Replaces the held keys with the full key map, so a lost release cannot leave a key stuck.
    // Gives whether anything changed.
    bool resync(const std::bitset<256>& linuxKeysDown);
    // Nothing is known to be held any more: every key and button goes up. Gives whether any was held.
    bool releaseAll();

    // The keyboard's own Caps Lock and Num Lock indicators drive the lock bits of 0xF0 and 0x90.
    // Gives whether either changed.
    bool setIndicators(bool capsLock, bool numLock);

    // Copies every state out; keys that went down since the last snapshot are reported held once.
    void snapshot(KeySnapshot& out);
    // The states as they are, without the keys that went down and up since the last snapshot.
    void peek(KeySnapshot& out) const { out = m_states; }

    // Keys only: the server's key map, which checks them, knows nothing of the buttons.
    bool anyHeld() const { return m_heldKeys > 0; }

private:
    void setHeld(KeyCode vk, bool held);
    void tap(KeyCode vk);
    bool setButton(unsigned linuxButton, bool down);

    std::bitset<256> m_down;                 // by Linux key code
    std::array<std::uint8_t, 256> m_count{}; // physical keys held, by virtual-key code
    KeySnapshot m_states;                    // held and lock bits, by virtual-key code
    std::bitset<256> m_tapped;               // went down since the last snapshot
    bool m_anyTapped = false;
    std::bitset<8> m_buttons; // held, by Linux code from BTN_LEFT
    int m_heldKeys = 0;
};

} // namespace qel
