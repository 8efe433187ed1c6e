// The last-key read-out refresh: key states and latches in, the text to show out.
#pragma once

#include "KeyTable.h"

#include <bitset>
#include <optional>

namespace qel {

// Whether Shift and Ctrl were held at the previous read-out refresh.
struct Latches {
    bool shift = false;
    bool ctrl = false;
    // Kept only while the mouse is shown: every code held at the previous refresh, and whether the
    // text names a mouse event, which stays until a key goes down.
    std::bitset<256> held;
    bool mouseLast = false;

    friend bool operator==(const Latches&, const Latches&) = default;
};

struct ReadoutResult {
    std::optional<std::string_view> text; // none: no entry held, keep the old text
    Latches latches;
};

// Pure: the last entry of the read-out list whose condition holds names the key. With the mouse
// shown, a button or wheel notch that came since the previous refresh names itself instead, and
// keeps its text until a key goes down: whichever came last is shown.
ReadoutResult refreshReadout(const KeySnapshot& keys, Latches latches, bool withMouse = false);

} // namespace qel
