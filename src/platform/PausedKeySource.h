// The one way keys reach the displays: the real key source behind the pause. Every view, and
// whatever shows keys later, takes its snapshots here, so nothing typed while paused gets through.
#pragma once

#include "KeyStateSource.h"
#include "PauseGate.h"

#include <functional>

namespace qel {

class PausedKeySource final : public KeyStateSource {
public:
    // The source must outlive this one; this one takes over its input handler.
    explicit PausedKeySource(KeyStateSource& source);
    ~PausedKeySource() override;
    PausedKeySource(const PausedKeySource&) = delete;
    PausedKeySource& operator=(const PausedKeySource&) = delete;

    // Taps latched by the source are taken away here either way, so a key pressed and released
    // during a pause is never shown after it.
    void snapshot(KeySnapshot& out) override;
    void peek(KeySnapshot& out) const override;
    void setInputHandler(std::function<void()> handler) override { m_inputHandler = std::move(handler); }

    // A cause noticed or gone; the displays refresh when the pause begins or ends.
    void setCause(PauseCause cause, bool active);
    bool paused() const { return m_gate.paused(); }

    // Told whenever the pause begins or ends, before the displays refresh.
    void setPauseHandler(std::function<void(bool paused)> handler) { m_pauseHandler = std::move(handler); }

private:
    void onInput();
    void pauseChanged();

    KeyStateSource& m_source;
    PauseGate m_gate;
    std::function<void()> m_inputHandler;
    std::function<void(bool)> m_pauseHandler;
};

} // namespace qel
