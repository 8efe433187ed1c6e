// Runs the refreshes and decides when the next is due: at once on input, then tick by tick only
// while the next refresh could show something new without new input, once more when a tapped key's
// lit time ends, and otherwise not until input comes. No timer of its own: the window arms its
// timers from the answer.
#pragma once

#include "KeyboardRefresh.h"
#include "ReadoutRefresh.h"
#include "TapLight.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace qel {

class RefreshScheduler {
public:
    using Time = std::chrono::milliseconds;
    static constexpr Time kTickPeriod{1};

    // What to do after a refresh.
    struct Next {
        enum class Kind {
            TickAgain,       // refresh again a tick later
            WakeAt,          // refresh once at the given time
            SleepUntilInput, // nothing changes until input comes
        };
        Kind kind;
        Time at{};

        friend bool operator==(const Next&, const Next&) = default;
    };

    explicit RefreshScheduler(Time tapMinimum)
        : m_tapLight(tapMinimum)
    {
    }

    // How long a tapped key's caps stay lit at the least, from its press; 0 for as long as held.
    void setTapMinimum(Time minimum) { m_tapLight = TapLight(minimum); }

    // One refresh of the keyboard view from the snapshot taken at now: what every cap shows.
    const KeyboardView& refreshKeyboard(const KeySnapshot& keys, Color held, Color resting, Time now);

    // One refresh of the read-out from the snapshot taken at now: its new text, or none to keep
    // the text it has.
    std::optional<std::string_view> refreshReadout(const KeySnapshot& keys, Time now);

    // Whether the mouse is shown: its caps in the keyboard view, its events in the read-out.
    void setMouseShown(bool shown) { m_mouseShown = shown; }
    bool mouseShown() const { return m_mouseShown; }

    // Taps still lit go dark now, as a pause beginning wants: it shows every key at rest.
    void forgetTaps() { m_tapLight = TapLight(m_tapLight.minimum()); }

    // The read-out was emptied, as entering the compact view does.
    void clearReadout() { m_readoutText = {}; }

    // After a refresh at now, given peek, what the next snapshot would be if no input came.
    Next next(const KeySnapshot& peek, Time now) const;

    const KeyboardView& view() const { return m_view; }
    Latches latches() const { return m_latches; }

private:
    enum class Refreshed { Nothing, Keyboard, Readout };

    TapLight m_tapLight;
    bool m_mouseShown = false;
    Refreshed m_last = Refreshed::Nothing;
    KeySnapshot m_shown; // the keyboard view's last snapshot, tapped keys lit
    KeyboardView m_view;
    Latches m_latches;
    std::string_view m_readoutText; // what the last read-out refresh wrote
};

} // namespace qel
