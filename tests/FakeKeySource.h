// A key source whose states the test sets by hand; every change counts as input, as real input would.
#pragma once

#include "KeyStateSource.h"

#include <bitset>
#include <utility>

namespace qel::test {

class FakeKeySource final : public KeyStateSource {
public:
    void snapshot(KeySnapshot& out) override
    {
        out = m_keys;
        for (unsigned key = 0; key < m_tapped.size(); ++key) {
            if (m_tapped[key]) {
                out.state[key] = static_cast<KeyState>(out.state[key] | kHeldBit);
            }
        }
        m_tapped.reset();
        ++m_snapshots;
    }

    void peek(KeySnapshot& out) const override { out = m_keys; }

    void setInputHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    // New key states; tells the window as input does.
    void set(const KeySnapshot& keys)
    {
        m_keys = keys;
        input();
    }

    // A key pressed and released before the next snapshot.
    void tap(KeyCode key)
    {
        m_tapped[key] = true;
        input();
    }

    int snapshots() const { return m_snapshots; }

private:
    void input()
    {
        if (m_handler) {
            m_handler();
        }
    }

    KeySnapshot m_keys;
    std::bitset<256> m_tapped;
    std::function<void()> m_handler;
    int m_snapshots = 0;
};

} // namespace qel::test
