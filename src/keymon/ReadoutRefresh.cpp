// The last entry that holds wins, so the list is walked from the end and stops at the first hit.
#include "ReadoutRefresh.h"

namespace qel {

ReadoutResult refreshReadout(const KeySnapshot& keys, Latches latches)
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
    return result;
}

} // namespace qel
