// The last entry that holds wins, so the list is walked from the end and stops at the first hit.
#include "ReadoutRefresh.h"

namespace qel {

namespace {

// The mouse codes among all 256, looked up once.
const std::bitset<256>& mouseCodes()
{
    static const std::bitset<256> codes = [] {
        std::bitset<256> bits;
        for (const KeyCap& cap : kMouseCaps) {
            bits[cap.key] = true;
        }
        return bits;
    }();
    return codes;
}

// The mouse's part: which event, if any, came since the previous refresh and wins the text.
void takeMouse(const KeySnapshot& keys, const Latches& before, ReadoutResult& result)
{
    std::bitset<256> held;
    for (std::size_t vk = 0; vk < held.size(); ++vk) {
        held[vk] = keys.state[vk] < 0;
    }
    const std::bitset<256> wentDown = held & ~before.held;
    result.latches.held = held;
    std::optional<std::string_view> mouseText;
    for (const KeyCap& cap : kMouseCaps) {
        if (wentDown[cap.key]) {
            mouseText = cap.readout;
        }
    }
    if (mouseText) {
        result.text = mouseText;
        result.latches.mouseLast = true;
    } else if ((wentDown & ~mouseCodes()).none() && before.mouseLast) {
        result.text.reset(); // no key since the mouse's event: its text stays
        result.latches.mouseLast = true;
    }
}

} // namespace

ReadoutResult refreshReadout(const KeySnapshot& keys, Latches latches, bool withMouse)
{
    ReadoutResult result;
    // Both latches move on every refresh, whatever entry decides the text.
    result.latches.shift = keys.held(kVkShift);
    result.latches.ctrl = keys.held(kVkControl);

    const bool shifted = keys.held(kVkShift);
    for (auto it = kReadoutList.rbegin(); it != kReadoutList.rend(); ++it) {
        const KeyState state = keys[it->key];
        bool holds = false;
        switch (it->when) {
        case Counts::Held:
            holds = state < 0;
            break;
        case Counts::ValuePositive:
            holds = state > 0;
            break;
        case Counts::GoesDown:
            holds = state < 0 && !(it->key == kVkShift ? latches.shift : latches.ctrl);
            break;
        }
        if (holds) {
            result.text = shifted ? it->shiftText : it->text;
            break;
        }
    }
    if (withMouse) {
        takeMouse(keys, latches, result);
    }
    return result;
}

} // namespace qel
