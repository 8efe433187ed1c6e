// Where the key monitor gets its key states from: one snapshot per tick, and a call when input arrives.
#pragma once

#include "KeyState.h"

#include <functional>

namespace qel {

class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;

    // Fills out with every key's state now: bit 15 while held, bit 0 while its lock is on.
    // A key pressed and released since the last snapshot is reported held once, so no tap is lost.
    virtual void snapshot(KeySnapshot& out) = 0;

    // Fills out with what the next snapshot would give if no input came: the states as they are,
    // with no tap latched. Takes nothing away from the next snapshot.
    virtual void peek(KeySnapshot& out) const = 0;

    // Called after the source has seen input: a key going down or up, or a lock changing.
    virtual void setInputHandler(std::function<void()> handler) = 0;
};

} // namespace qel
