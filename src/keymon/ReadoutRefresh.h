// The last-key read-out refresh: key states and latches in, the text to show out.
#pragma once

#include "KeyTable.h"

#include <optional>

namespace qel {

// Whether Shift and Ctrl were held at the previous read-out refresh.
struct Latches {
    bool shift = false;
    bool ctrl = false;

    friend bool operator==(const Latches&, const Latches&) = default;
};

struct ReadoutResult {
    std::optional<std::string_view> text; // none: no entry held, keep the old text
    Latches latches;
};

// Pure: the last entry of the read-out list whose condition holds names the key.
ReadoutResult refreshReadout(const KeySnapshot& keys, Latches latches);

} // namespace qel
