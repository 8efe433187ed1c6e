// The browser overlay as the running qel has it: the server on when switched on, fed by the main
// window's refreshes after the pause, with the window's look; its switch and port kept in qel.conf
// and its token beside it.
#pragma once

#include "Clock.h"
#include "KeyStateSource.h"
#include "MainWindow.h"
#include "OverlayFeed.h"
#include "OverlayServer.h"
#include "OverlayToken.h"

#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace qel {

class OverlayController {
public:
    // enabledForThisRun: --overlay=on|off, which outweighs the kept switch and is not kept.
    OverlayController(MainWindow& window, KeyStateSource& keys, const Clock& clock,
                      std::optional<bool> enabledForThisRun, std::chrono::milliseconds tapTime);
    ~OverlayController();

    void setEnabled(bool on); // kept in qel.conf
    bool enabled() const { return m_server != nullptr; }
    void newAddress();
    QString address() const;
    QString problem() const { return m_problem; }
    void openDialog();

private:
    bool start();
    void refreshed(const KeySnapshot& keys, std::chrono::milliseconds now);
    void showPaused(bool paused);
    void pushLook();
    void sendState();

    MainWindow& m_window;
    KeyStateSource& m_keys;
    const Clock& m_clock;
    QString m_settingsPath;
    QString m_tokenPath;
    OverlaySettings m_settings;
    QString m_token;
    QString m_problem;
    OverlayFeed m_feed;
    std::unique_ptr<OverlayServer> m_server;
    QTimer m_tapTimer;
};

// What --overlay-url prints: the page's address, the token made when there is none. Gives the
// exit code.
int printOverlayUrl();

} // namespace qel
