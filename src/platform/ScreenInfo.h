// The primary screen's rectangle on the desktop, read afresh each time it is needed.
#pragma once

namespace qel {

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;

    // Desktop position of the primary display's top-left pixel; other monitors may lie left of or
    // above it, so these can be anything.
    virtual int left() const = 0;
    virtual int top() const = 0;
    // Width of the primary display in pixels, the task bar included.
    virtual int width() const = 0;
    // Height of the primary display in pixels.
    virtual int height() const = 0;
};

// The primary screen as Qt reports it.
class QtScreenInfo final : public ScreenInfo {
public:
    int left() const override;
    int top() const override;
    int width() const override;
    int height() const override;
};

} // namespace qel
