// Global key state from the X server, fed by raw input events on a connection of its own.
#pragma once

#include "KeyStateSource.h"

#include <memory>

namespace qel {

// Events are applied from the event loop as the connection becomes readable, so a snapshot is a copy.
class X11KeySource final : public KeyStateSource {
public:
    // Opens the display named by DISPLAY; throws std::runtime_error with a readable message when it
    // cannot be opened or lacks the XInput2 or XKB extensions.
    X11KeySource();
    ~X11KeySource() override;

    X11KeySource(const X11KeySource&) = delete;
    X11KeySource& operator=(const X11KeySource&) = delete;

    void snapshot(KeySnapshot& out) override;
    bool anyHeld() const override;
    void setInputHandler(std::function<void()> handler) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Whether an X display can be opened at all; lets the program say so before any window exists.
bool x11DisplayAvailable();

} // namespace qel
