// The overlay's token and switch, kept apart from qel.ini: the token in a file only its owner may
// read, so that an address given to OBS stays valid across restarts, and the rest in qel.conf.
#pragma once

#include <QString>

namespace qel {

// $XDG_CONFIG_HOME/qel (or ~/.config/qel), where the overlay's files live.
QString overlayConfigFolder();

// The token kept at path, or a new one made and kept there when there is none or what is there is
// no token. Empty, with error set, when none can be kept.
QString loadOrMakeToken(const QString& path, QString& error);

// A new token, replacing the one kept at path: the old address stops working.
QString makeNewToken(const QString& path, QString& error);

// Whether the text is a token as made here: 32 lower-case hexadecimal digits, 128 bits.
bool isToken(const QString& text);

struct OverlaySettings {
    bool enabled = false;
    int port = 7317;
};

OverlaySettings loadOverlaySettings(const QString& path);
void saveOverlaySettings(const QString& path, const OverlaySettings& settings);

// The page's address for a port and token.
QString overlayUrl(int port, const QString& token);

} // namespace qel
