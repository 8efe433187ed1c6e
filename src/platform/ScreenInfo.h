// The primary screen's size, read afresh each time it is needed.
#pragma once

namespace qel {

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;

    // Width of the primary display in pixels, the task bar included.
    virtual int width() const = 0;
    // Height of the primary display in pixels.
    virtual int height() const = 0;
};

// The primary screen as Qt reports it.
class QtScreenInfo final : public ScreenInfo {
public:
    int width() const override;
    int height() const override;
};

} // namespace qel
