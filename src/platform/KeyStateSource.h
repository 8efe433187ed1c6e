// Where the key monitor gets its key states from: one snapshot per tick.
#pragma once

#include "KeyState.h"

namespace qel {

class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;

    // Fills out with every key's state now: bit 15 while held, bit 0 while its lock is on.
    // A key pressed and released since the last snapshot is reported held once, so no tap is lost.
    virtual void snapshot(KeySnapshot& out) = 0;
};

} // namespace qel
