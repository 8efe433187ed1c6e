// Held bits count physical keys, so both Shift keys share one code without losing each other.
#include "KeyTracker.h"

#include "KeyCodeMap.h"

namespace qel {

namespace {

constexpr KeyCode kVkCapsLock = 0xF0; // the Caps/Eisu key
constexpr KeyCode kVkNumLock = 0x90;

// Caps Lock and Num Lock take their lock bit only from setIndicators. For every other key, press
// flips the lock bit when the code first goes down.
bool lockFollowsIndicator(KeyCode vk)
{
    return vk == kVkCapsLock || vk == kVkNumLock;
}

} // namespace

void KeyTracker::setHeld(KeyCode vk, bool held)
{
    KeyState& state = m_states.state[vk];
    // Only bit 15 changes, so a key's lock bit survives its press and release.
    state = static_cast<KeyState>(held ? (state | kHeldBit) : (state & ~kHeldBit));
}

void KeyTracker::tap(KeyCode vk)
{
    // A tapped code shows as held in the next snapshot even if it was released before that
    // snapshot. A wheel notch, which has no release, shows only this way.
    m_tapped[vk] = true;
    m_anyTapped = true;
}

bool KeyTracker::setButton(unsigned linuxButton, bool down)
{
    const KeyCode vk = virtualKeyFromLinuxButton(linuxButton);
    if (vk == 0) {
        return false;
    }
    // Button bits count from BTN_LEFT, so back (0x113) is bit 3.
    const unsigned bit = linuxButton - kBtnLeft;
    // A repeated report of the same button state changes nothing and adds no tap.
    if (m_buttons[bit] != down) {
        m_buttons[bit] = down;
        setHeld(vk, down);
        if (down) {
            tap(vk);
        }
    }
    return true;
}

void KeyTracker::wheel(Wheel direction)
{
    tap(wheelKey(direction));
}

void KeyTracker::press(unsigned linuxKey)
{
    if (setButton(linuxKey, true)) {
        return;
    }
    if (linuxKey >= m_down.size() || m_down[linuxKey]) {
        return; // auto-repeat, or a press already counted
    }
    m_down[linuxKey] = true;
    ++m_heldKeys;
    if (const KeyCode side = sideKeyFromLinuxKey(linuxKey)) {
        setHeld(side, true);
    }
    const KeyCode vk = virtualKeyFromLinuxKey(linuxKey);
    if (vk == 0) {
        return;
    }
    // m_count holds the number of physical keys down on this code. With both Shift keys down it is
    // 2, and releasing one leaves the code held.
    if (m_count[vk]++ == 0) {
        if (!lockFollowsIndicator(vk)) {
            m_states.state[vk] ^= kLockBit;
        }
        setHeld(vk, true);
    }
    // Every new physical press taps, even when another key already holds the code.
    tap(vk);
}

void KeyTracker::release(unsigned linuxKey)
{
    if (setButton(linuxKey, false)) {
        return;
    }
    if (linuxKey >= m_down.size() || !m_down[linuxKey]) {
        return;
    }
    m_down[linuxKey] = false;
    --m_heldKeys;
    if (const KeyCode side = sideKeyFromLinuxKey(linuxKey)) {
        setHeld(side, false);
    }
    const KeyCode vk = virtualKeyFromLinuxKey(linuxKey);
    if (vk != 0 && --m_count[vk] == 0) {
        setHeld(vk, false);
    }
}

bool KeyTracker::resync(const std::bitset<256>& linuxKeysDown)
{
    if (linuxKeysDown == m_down) {
        return false;
    }
    m_down = linuxKeysDown;
    m_heldKeys = static_cast<int>(m_down.count());
    m_count.fill(0);
    for (unsigned key = 0; key < m_down.size(); ++key) {
        if (m_down[key]) {
            // Both the shared and the side code of each down key are counted, so left and right
            // Shift show as held again.
            for (const KeyCode vk : {virtualKeyFromLinuxKey(key), sideKeyFromLinuxKey(key)}) {
                if (vk != 0) {
                    ++m_count[vk];
                }
            }
        }
    }
    for (unsigned vk = 0; vk < m_count.size(); ++vk) {
        setHeld(static_cast<KeyCode>(vk), m_count[vk] > 0);
    }
    // The key map knows nothing of the buttons: those held stay held.
    for (unsigned bit = 0; bit < m_buttons.size(); ++bit) {
        // The loop above cleared every code, the button codes among them, so held buttons are set
        // again here.
        if (m_buttons[bit]) {
            setHeld(virtualKeyFromLinuxButton(kBtnLeft + bit), true);
        }
    }
    return true;
}

bool KeyTracker::releaseAll()
{
    bool changed = resync({});
    for (unsigned bit = 0; bit < m_buttons.size(); ++bit) {
        // setButton sits to the left of ||, so it still runs for each held button once changed is
        // already true.
        changed = (m_buttons[bit] && setButton(kBtnLeft + bit, false)) || changed;
    }
    return changed;
}

bool KeyTracker::setIndicators(bool capsLock, bool numLock)
{
    auto setLock = [this](KeyCode vk, bool on) {
        KeyState& state = m_states.state[vk];
        const KeyState before = state;
        state = static_cast<KeyState>(on ? (state | kLockBit) : (state & ~kLockBit));
        return state != before;
    };
    const bool capsChanged = setLock(kVkCapsLock, capsLock);
    const bool numChanged = setLock(kVkNumLock, numLock);
    return capsChanged || numChanged;
}

void KeyTracker::snapshot(KeySnapshot& out)
{
    // Taps are cleared below, so each tap shows in exactly one snapshot.
    out = m_states;
    if (m_anyTapped) {
        for (unsigned vk = 0; vk < m_tapped.size(); ++vk) {
            if (m_tapped[vk]) {
                out.state[vk] = static_cast<KeyState>(out.state[vk] | kHeldBit);
            }
        }
        m_tapped.reset();
        m_anyTapped = false;
    }
}

} // namespace qel
