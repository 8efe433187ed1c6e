// A clock that moves only when the test moves it.
#pragma once

#include "Clock.h"

namespace qel::test {

class FakeClock final : public Clock {
public:
    std::chrono::milliseconds now() const override { return m_now; }
    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    std::chrono::milliseconds m_now{1000};
};

} // namespace qel::test
