// Global key state from the X server, fed by raw input events on a connection of its own.
#pragma once

#include "KeyStateSource.h"

#include <memory>
#include <string>

namespace qel {

// A connection to an X display of the key source's own, which the key source takes over. Opening
// one is also how qel tells whether a display is there at all.
class X11Connection {
public:
    // Nothing when the display cannot be opened.
    static std::unique_ptr<X11Connection> open(const std::string& displayName);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // The display's name as the connection resolved it (":1", not "").
    std::string name() const;

private:
    friend class X11KeySource;
    struct Handle;
    explicit X11Connection(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> m_handle;
};

// Events are applied from the event loop as the connection becomes readable, so a snapshot is a copy.
class X11KeySource final : public KeyStateSource {
public:
    // Takes over a connection to the display the windows are on; throws std::runtime_error with a
    // readable message when it lacks XInput 2.1 or XKB.
    explicit X11KeySource(std::unique_ptr<X11Connection> connection);
    // Opens a connection of its own to the named display; throws as above, or when it cannot.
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

} // namespace qel
