// The main window: title bar, the keyboard view of held keys and the compact read-out of the last key.
#pragma once

#include "Appearance.h"
#include "CapLabel.h"
#include "Clock.h"
#include "KeyStateSource.h"
#include "KeyboardRefresh.h"
#include "MessageBoxes.h"
#include "Panel.h"
#include "ReadoutRefresh.h"
#include "ScreenInfo.h"
#include "TickTimer.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qel {

class TForm2;
class TForm3;

// What the main window needs from the platform; all must outlive the window.
struct Form1Services {
    KeyStateSource& keys;
    MessageBoxes& messages;
    const ScreenInfo& screen;
    const Clock& clock;
};

// The program's version text, as the title bar shows it after "  qel v".
QString ReadFileVersion();

class TForm1 : public QWidget, public AppearanceTarget {
public:
    explicit TForm1(const Form1Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // The other two windows, created after this one.
    void setForms(TForm2* form2, TForm3* form3);

    // One tick: the keyboard view refresh while Panel1 is shown, else the read-out refresh.
    void Timer1Timer();

    // What Timer1 runs every millisecond: a tick, then sleep once input has been quiet for a while.
    void timerTick();
    // Something that changes what a tick would show has happened: tick again, refreshing at once
    // if the timer was asleep.
    void wakeTimer();
    // Refreshes at once, ticking or not, and ticks again: key input shows sooner than the next tick.
    void refreshNow();

    // Title bar buttons, as a release of any mouse button on them.
    void Button1MouseUp(); // "c": keyboard view / compact view
    void pb3MouseUp();     // "t": ten-key block
    void Button2MouseUp(); // "o": options dialog
    void Button3MouseUp(); // "x": close
    void Panel3MouseUp();  // "a": opacity popup

    // Asks "Close?"; true when the window may close.
    bool FormCloseQuery();

    // AppearanceTarget: the values that live in this window.
    void setWindowColor(Color color) override;
    void setWindowFontColor(Color color) override;
    void setWindowFontFace(const std::string& face) override;
    void setWindowFontSize(int points) override;
    void setTitleColor(Color color) override;
    void setTitleFontColor(Color color) override;
    void setTitleButtonFontColor(int button, Color color) override;
    void setReadoutColor(Color color) override;
    void setReadoutFontColor(Color color) override;
    void keyColorsChanged() override;

    Color windowColor() const { return m_windowColor; }
    Color windowFontColor() const { return m_windowFontColor; }
    const std::string& windowFontFace() const { return m_windowFontFace; }
    int windowFontSize() const { return m_windowFontSize; }
    Color titleFontColor() const { return m_titleFontColor; }
    Color titleButtonFontColor(int button) const { return m_buttonFontColors[button - 1]; }
    Color readoutFontColor() const { return m_readoutFontColor; }
    // p4's font size in points.
    int readoutFontSize() const { return m_readoutFontSize; }

    CapLabel* cap(std::size_t index) const { return m_caps[index]; }
    std::uint64_t tickCount() const { return m_ticks; }
    Latches latches() const { return m_latches; }

    // Designed children, named as the layout names them.
    QWidget* Panel1 = nullptr; // keyboard panel
    QWidget* Panel2 = nullptr; // ten-key block inside Panel1
    Panel* p2 = nullptr;       // compact-view container
    Panel* p4 = nullptr;       // last-key read-out inside p2
    Panel* Panel5 = nullptr;   // title bar
    Panel* pb1 = nullptr;      // "x"
    Panel* pb2 = nullptr;      // "c"
    Panel* pb3 = nullptr;      // "t"
    Panel* pb4 = nullptr;      // "o"
    Panel* Panel3 = nullptr;   // "a"
    TickTimer* Timer1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createCaps();
    void createTitleBar();
    void FormCreate();
    void FormActivate();
    void Panel5MouseDown(QMouseEvent* event);
    void setClientSize(int width, int height);
    void layoutTitleButtons();
    void fitTitleBar();
    void showError(const std::exception& error);

    Form1Services m_services;
    TForm2* m_form2 = nullptr;
    TForm3* m_form3 = nullptr;
    std::array<CapLabel*, kCapCount> m_caps{};
    std::array<Panel*, 5> m_titleButtons{}; // pb1, pb2, pb3, pb4, Panel3: right to left
    KeySnapshot m_snapshot;
    KeyboardView m_view;
    Latches m_latches;
    std::uint64_t m_ticks = 0;
    std::chrono::milliseconds m_lastInput{};
    bool m_created = false; // the first refresh waits until the window is created
    std::optional<QPoint> m_dragOffset; // set while our own move loop drags the window

    Color m_windowColor;
    Color m_windowFontColor;
    std::string m_windowFontFace;
    int m_windowFontSize;
    Color m_titleFontColor;
    std::array<Color, 4> m_buttonFontColors;
    Color m_readoutFontColor;
    int m_readoutFontSize;
};

} // namespace qel
