// Time as the tick scheduling sees it; tests step it by hand.
#pragma once

#include <chrono>

namespace qel {

class Clock {
public:
    virtual ~Clock() = default;
    // A monotonic time; only differences mean anything.
    virtual std::chrono::milliseconds now() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::chrono::milliseconds now() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace qel
