// Counting holders per key keeps two keyboards holding one key from releasing it early.
#include "KeyboardMerge.h"

namespace qel {

namespace {

// KEY_Q .. KEY_P, KEY_A .. KEY_L, KEY_Z .. KEY_M: the three letter rows.
constexpr unsigned kLetterRows[][2] = {{16, 25}, {30, 38}, {44, 50}};

} // namespace

// Gives at most one line: Down only when the first keyboard takes the key (holders 0 to 1) and Up
// only when the last lets go (1 to 0). For example, two keyboards pressing code 30 give Down and
// then nothing; the first release gives nothing and the second gives Up.
std::vector<KeyLine> KeyboardMerge::set(Device device, unsigned code, bool down)
{
    std::vector<KeyLine> lines;
    // A code past kLargestKeyCode would index past the bitset and m_holders, so it is dropped with
    // no line.
    if (code > kLargestKeyCode) {
        return lines;
    }
    auto& held = m_held[device];
    // A keyboard repeating the state it already has changes nothing, so holders counts each
    // keyboard at most once per key.
    if (held[code] == down) {
        return lines;
    }
    held[code] = down;
    int& holders = m_holders[code];
    holders += down ? 1 : -1;
    if (down && holders == 1) {
        lines.push_back(KeyLine{KeyLine::Kind::Down, code});
    } else if (!down && holders == 0) {
        lines.push_back(KeyLine{KeyLine::Kind::Up, code});
    }
    return lines;
}

std::vector<KeyLine> KeyboardMerge::key(Device device, unsigned code, int value)
{
    // Value 2 (auto-repeat) and any other value give no line; only 0 and 1 reach set.
    if (value != 0 && value != 1) {
        return {};
    }
    return set(device, code, value == 1);
}

std::vector<KeyLine> KeyboardMerge::light(Device device, unsigned led, bool on)
{
    if (led == kLedCapsLock) {
        return lights(device, on, m_numLock);
    }
    if (led == kLedNumLock) {
        return lights(device, m_capsLock, on);
    }
    return {};
}

// The device is unused because the lights are one shared state. A line is made on the first call,
// or when either light differs from the last one sent.
std::vector<KeyLine> KeyboardMerge::lights(Device, bool capsLock, bool numLock)
{
    if (m_lightsKnown && capsLock == m_capsLock && numLock == m_numLock) {
        return {};
    }
    m_lightsKnown = true;
    m_capsLock = capsLock;
    m_numLock = numLock;
    return {KeyLine{KeyLine::Kind::Lights, 0, capsLock, numLock}};
}

std::vector<KeyLine> KeyboardMerge::remove(Device device)
{
    std::vector<KeyLine> lines;
    const auto found = m_held.find(device);
    if (found == m_held.end()) {
        return lines;
    }
    // Copied, because set writes to this same map entry while the loop reads it.
    const auto held = found->second;
    for (unsigned code = 0; code <= kLargestKeyCode; ++code) {
        if (held[code]) {
            for (const KeyLine& line : set(device, code, false)) {
                lines.push_back(line);
            }
        }
    }
    // Erased only after set has released each key, so holders has dropped for every key this
    // keyboard held.
    m_held.erase(device);
    return lines;
}

std::vector<KeyLine> KeyboardMerge::resync(Device device, const std::bitset<kLargestKeyCode + 1>& held)
{
    std::vector<KeyLine> lines;
    // Copying through operator[] creates an empty entry for an unseen device, so each held key of
    // a new device counts as a difference.
    const auto before = m_held[device];
    for (unsigned code = 0; code <= kLargestKeyCode; ++code) {
        if (before[code] != held[code]) {
            for (const KeyLine& line : set(device, code, held[code])) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

bool isKeyboard(const std::bitset<kLargestKeyCode + 1>& keys)
{
    // Every code in all three ranges must be present: one missing letter means no keyboard.
    for (const auto& row : kLetterRows) {
        for (unsigned code = row[0]; code <= row[1]; ++code) {
            if (!keys[code]) {
                return false;
            }
        }
    }
    return true;
}

bool isPointingDevice(const std::bitset<kLargestKeyCode + 1>& keys)
{
    return keys[kFirstToldButton];
}

bool isToldKey(unsigned code, bool keyboard)
{
    // A keyboard has every code told; any other device has only kFirstToldButton through
    // kLastToldButton told.
    return keyboard || (code >= kFirstToldButton && code <= kLastToldButton);
}

std::bitset<kLargestKeyCode + 1> toldKeys(const std::bitset<kLargestKeyCode + 1>& keys, bool keyboard)
{
    std::bitset<kLargestKeyCode + 1> told;
    for (unsigned code = 0; code <= kLargestKeyCode; ++code) {
        told[code] = keys[code] && isToldKey(code, keyboard);
    }
    return told;
}

} // namespace qel
