// Global key state from the X server, fed by raw input events on a connection of its own.
#pragma once

#include "KeyStateSource.h"

#include <memory>
#include <string>

namespace qel {

// Events are applied from the event loop as the connection becomes readable, so a snapshot is a copy.
class X11KeySource final : public KeyStateSource {
public:
    // Opens its own connection to the named display, which must be the one the windows are on;
    // throws std::runtime_error with a readable message when it cannot be opened or lacks
    // XInput 2.1 or XKB.
    explicit X11KeySource(const std::string& displayName);
    ~X11KeySource() override;

    X11KeySource(const X11KeySource&) = delete;
    X11KeySource& operator=(const X11KeySource&) = delete;

    void snapshot(KeySnapshot& out) override;
    void peek(KeySnapshot& out) const override;
    void setInputHandler(std::function<void()> handler) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The display Qt's X11 platform will connect to: a "-display NAME" argument, else DISPLAY.
std::string x11DisplayFromArguments(int argc, const char* const* argv, const char* environment);

// Whether the named X display can be opened at all; lets the program say so before any window exists.
bool x11DisplayAvailable(const std::string& displayName);

// The name of the display Qt's windows are on, or empty when Qt does not run on X11.
std::string qtX11DisplayName();

} // namespace qel
