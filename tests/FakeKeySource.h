// A key source whose states the test sets by hand.
#pragma once

#include "KeyStateSource.h"

#include <initializer_list>

namespace qel::test {

class FakeKeySource final : public KeyStateSource {
public:
    void snapshot(KeySnapshot& out) override
    {
        out = m_keys;
        ++m_snapshots;
    }

    void set(const KeySnapshot& keys) { m_keys = keys; }
    int snapshots() const { return m_snapshots; }

private:
    KeySnapshot m_keys;
    int m_snapshots = 0;
};

} // namespace qel::test
