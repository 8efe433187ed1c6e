// What the overlay page is sent: the states the window shows, as JSON messages, only when they change.
#pragma once

#include "History.h"
#include "KeyState.h"
#include "ReadoutRefresh.h"
#include "TapLight.h"

#include <QByteArray>
#include <QString>

#include <bitset>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The appearance the page draws in, as CSS colours and a font.
struct OverlayLook {
    QString held;    // a held cap
    QString resting; // a cap at rest
    QString capText; // the caps' captions
    QString window;  // the window's own colour, behind the caps (the page leaves it transparent)
    QString face;    // the caps' font face
    int pixels = 11; // its height in pixels
    QString readout; // the compact view's colour and text colour
    QString readoutText;

    friend bool operator==(const OverlayLook&, const OverlayLook&) = default;
};

class OverlayFeed {
public:
    using Time = std::chrono::milliseconds;

    explicit OverlayFeed(Time tapMinimum)
        : m_tapLight(tapMinimum)
    {
    }

    void setTapMinimum(Time minimum) { m_tapLight = TapLight(minimum); }

    // A snapshot the window took, after the pause: gives whether what a page shows changed. The
    // keys and chords pressed since the last are kept for takeHistory().
    bool refresh(const KeySnapshot& keys, Time now);
    // When a tapped cap goes dark, for one more refresh then.
    std::optional<Time> tapEnds() const { return m_tapEnds; }

    // While paused, a page shows nothing at all.
    bool setPaused(bool paused);

    // The whole state: every lit cap, Shift, both read-outs, the pause.
    QByteArray stateMessage() const;
    // A message per name pressed since the last call.
    std::vector<QByteArray> takeHistory();

    // The look, as a message.
    static QByteArray lookMessage(const OverlayLook& look);
    // Every cap's place, captions and block, from the one key table; the blocks' sizes.
    static QByteArray layoutJson();

private:
    TapLight m_tapLight;
    std::optional<Time> m_tapEnds;
    KeySnapshot m_previous; // as the window was given it, taps once
    std::bitset<256> m_lastCapsLit;
    std::bitset<16> m_lastMouseLit;
    bool m_shift = false;
    bool m_paused = false;
    std::bitset<256> m_capsLit; // by index into the key table
    std::bitset<16> m_mouseLit; // by index into the mouse table
    Latches m_keysLatches;
    Latches m_mouseLatches;
    std::string m_readout;
    std::string m_readoutWithMouse;
    std::vector<Pressed> m_pressed;
};

} // namespace qel
