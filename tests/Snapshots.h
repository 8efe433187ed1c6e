// Builds key snapshots for the refresh tests from a short list of held keys and locks.
#pragma once

#include "KeyState.h"

#include <initializer_list>

namespace qel::test {

inline KeySnapshot held(std::initializer_list<KeyCode> keys, std::initializer_list<KeyCode> locks = {})
{
    KeySnapshot snapshot;
    for (KeyCode key : keys) {
        snapshot.state[key] = static_cast<KeyState>(snapshot.state[key] | kHeldBit);
    }
    for (KeyCode key : locks) {
        snapshot.state[key] = static_cast<KeyState>(snapshot.state[key] | kLockBit);
    }
    return snapshot;
}

} // namespace qel::test
