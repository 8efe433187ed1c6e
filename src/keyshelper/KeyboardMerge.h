// Merges the keyboards qel-keys reads into one: a key is down while any keyboard holds it, and a
// keyboard that goes away lets go of its keys. Gives the protocol lines each change makes.
#pragma once

#include "KeyLines.h"

#include <bitset>
#include <map>
#include <vector>

namespace qel {

// Event types and codes of the kernel's input events, as linux/input-event-codes.h numbers them.
inline constexpr unsigned kEvKey = 0x01;
inline constexpr unsigned kEvLed = 0x11;
inline constexpr unsigned kLedNumLock = 0x00;
inline constexpr unsigned kLedCapsLock = 0x01;
inline constexpr unsigned kEvRel = 0x02;
inline constexpr unsigned kRelHorizontalWheel = 0x06;
inline constexpr unsigned kRelWheel = 0x08;
// The mouse buttons told (BTN_LEFT .. BTN_EXTRA): left, right, middle, back, forward.
inline constexpr unsigned kFirstToldButton = 0x110;
inline constexpr unsigned kLastToldButton = 0x114;

class KeyboardMerge {
public:
    using Device = int;

    // A key event of one keyboard: value 1 down, 0 up, 2 auto-repeat (ignored).
    std::vector<KeyLine> key(Device device, unsigned code, int value);
    // A light of one keyboard turned on or off; the lights follow the last keyboard that changed.
    std::vector<KeyLine> light(Device device, unsigned led, bool on);
    // Both lights of one keyboard at once, as read from the device: at most one line.
    std::vector<KeyLine> lights(Device device, bool capsLock, bool numLock);
    // The keyboard is gone: the keys only it held go up.
    std::vector<KeyLine> remove(Device device);
    // The keys a keyboard holds now, as read from the device after it was opened or after events
    // were dropped: the differences become lines.
    std::vector<KeyLine> resync(Device device, const std::bitset<kLargestKeyCode + 1>& held);

private:
    std::vector<KeyLine> set(Device device, unsigned code, bool down);

    std::map<Device, std::bitset<kLargestKeyCode + 1>> m_held;
    std::vector<int> m_holders = std::vector<int>(kLargestKeyCode + 1, 0);
    bool m_capsLock = false;
    bool m_numLock = false;
    bool m_lightsKnown = false;
};

// Whether a device with these keys is a keyboard: it has the letter keys.
bool isKeyboard(const std::bitset<kLargestKeyCode + 1>& keys);

// Whether a device with these keys is a pointing device: it has a left button.
bool isPointingDevice(const std::bitset<kLargestKeyCode + 1>& keys);

// Whether a key of a device is told: any of a keyboard's, only the shown buttons of a pointing
// device (not a touchpad's touches and tools).
bool isToldKey(unsigned code, bool keyboard);

// The keys of a device that are told.
std::bitset<kLargestKeyCode + 1> toldKeys(const std::bitset<kLargestKeyCode + 1>& keys, bool keyboard);

} // namespace qel
