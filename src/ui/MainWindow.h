// The main window: title bar, the keyboard view of held keys and the compact read-out of the last key.
#pragma once

#include "Appearance.h"
#include "Clock.h"
#include "KeyStateSource.h"
#include "KeyboardPanel.h"
#include "MessageBoxes.h"
#include "Panel.h"
#include "RefreshScheduler.h"
#include "ScreenInfo.h"
#include "TickTimer.h"
#include "TitleBar.h"
#include "WindowEffects.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class OptionsDialog;
class OpacityPopup;

// What the main window needs from the platform; all must outlive the window.
struct MainWindowServices {
    KeyStateSource& keys;
    MessageBoxes& messages;
    const ScreenInfo& screen;
    const Clock& clock;
    WindowEffects& effects;
};

// The program's version text, as the title bar shows it after "  qel v".
QString versionText();

class MainWindow : public QWidget, public AppearanceTarget {
public:
    explicit MainWindow(const MainWindowServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Makes the options dialog when it is first asked for.
    using OptionsDialogMaker = std::function<std::unique_ptr<OptionsDialog>()>;
    // The other two windows: the options dialog, made on the first "o", and the opacity popup.
    void setDialogs(OptionsDialogMaker makeOptions, OpacityPopup* opacity);
    // The options dialog, once the first "o" has made it.
    OptionsDialog* optionsDialog() const { return m_options.get(); }

    // The one way to refresh, for input, a timer, a colour or a view that changed: the keyboard
    // view's refresh while the keyboard panel is shown, else the read-out's, then the timers armed
    // for the next one as the scheduler answers.
    void refresh();

    // How long a tapped key's caps stay lit at the least, counted from its press; 0 for as long as
    // the key is held only.
    void setTapTime(std::chrono::milliseconds minimum) { m_scheduler.setTapMinimum(minimum); }

    // While paused the title bar says so in place of the version, for the person on stream to see,
    // and no tap typed before the pause stays lit into it. Called before the pause's refresh.
    void showPaused(bool paused);
    bool paused() const { return m_paused; }

    // Others that show the keys, the browser overlay: each snapshot a refresh takes, after the
    // pause, whichever view the window shows.
    std::function<void(const KeySnapshot&, std::chrono::milliseconds)> onRefreshed;
    // The look of the caps or the read-out changed.
    std::function<void()> onLookChanged;
    // The title bar's menu: the pause by hand, and the browser overlay's dialog.
    std::function<void(bool)> onPauseRequested;
    std::function<void()> onOverlayRequested;
    // Opens the title bar's menu at a point of the screen.
    void openMenu(QPoint at);

    // The title bar's buttons.
    void toggleCompactView(); // "c"
    void toggleTenKeyBlock(); // "t"
    void openOptions();       // "o"
    void requestClose();      // "x"
    void openOpacityPopup();  // "a"
    void toggleMouse();       // "m"

    // Whether the mouse is shown: its block right of the keyboard, its events in the read-out.
    void setMouseShown(bool shown);
    bool mouseShown() const { return m_scheduler.mouseShown(); }

    // Asks "Close?"; true when the window may close.
    bool confirmClose();

    // AppearanceTarget: the shared values, and those that live in this window's controls.
    Appearance& appearance() override { return m_appearance; }
    void setWindowColor(Color color) override;
    void setWindowFontColor(Color color) override;
    void setWindowFontFace(const std::string& face) override;
    void setWindowFontSize(int points) override;
    void setTitleColor(Color color) override;
    void setTitleFontColor(Color color) override;
    void setTitleButtonFontColor(TitleButton button, Color color) override;
    void setReadoutColor(Color color) override;
    void setReadoutFontColor(Color color) override;
    void capColorsChanged() override;

    // Single values the options dialog changes; each shows at once.
    void setHeldCapColor(Color color);
    void setRestingCapColor(Color color);
    void setReadoutFontFace(const std::string& face);

    // Opacity of the whole window, 0 (invisible) to 255 (opaque).
    void setAlpha(int alpha);
    int alpha() const { return m_alpha; }

    // While on, the window's pixels of exactly the clear colour are see-through and click-through.
    void setClearColor(Color color);
    void setClearColorOn(bool on);
    Color clearColor() const { return m_clearColor; }
    bool clearColorOn() const { return m_clearColorOn; }

    const Appearance& appearance() const { return m_appearance; }
    Color titleColor() const { return m_look.title; }
    Color windowColor() const { return m_look.window; }
    Color windowFontColor() const { return m_look.windowFont; }
    const std::string& windowFontFace() const { return m_look.windowFontFace; }
    int windowFontSize() const { return m_look.windowFontSize; }
    Color titleFontColor() const { return m_look.titleFont; }
    Color titleButtonFontColor(TitleButton button) const
    {
        return m_look.titleButtonFonts[static_cast<std::size_t>(button)];
    }
    Color readoutFontColor() const { return m_look.readoutFont; }
    // The read-out's font size in points.
    int readoutFontSize() const { return m_look.readoutFontSize; }

    TitleBar* titleBar() const { return m_titleBar; }
    KeyboardPanel* keyboardPanel() const { return m_keyboardPanel; }
    Panel* compactView() const { return m_compactView; }
    Panel* readout() const { return m_readout; }
    TickTimer* tickTimer() const { return m_tickTimer; }
    QTimer* tapTimer() const { return m_tapTimer; }
    CapLabel* cap(std::size_t index) const { return m_keyboardPanel->cap(index); }
    std::uint64_t tickCount() const { return m_ticks; }
    Latches latches() const { return m_scheduler.latches(); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finishLayout();
    void onActivated();
    void onTitleButton(TitleBar::Button button);
    void setClientSize(int width, int height);
    int keyboardWidth() const;     // the keys' blocks
    int keyboardViewWidth() const; // and the mouse's
    void fitTitleBar();
    void showError(const std::exception& error);
    void armTimers(RefreshScheduler::Next next);
    void applyColorKey();
    void lookChanged();

    MainWindowServices m_services;
    OptionsDialogMaker m_makeOptions;
    std::unique_ptr<OptionsDialog> m_options;
    OpacityPopup* m_opacity = nullptr;
    KeyboardPanel* m_keyboardPanel = nullptr;
    Panel* m_compactView = nullptr;
    Panel* m_readout = nullptr;
    TitleBar* m_titleBar = nullptr;
    TickTimer* m_tickTimer = nullptr;
    QTimer* m_tapTimer = nullptr;

    Appearance m_appearance;
    KeySnapshot m_snapshot;
    RefreshScheduler m_scheduler{std::chrono::milliseconds(40)};
    std::uint64_t m_ticks = 0;
    bool m_created = false; // the first refresh waits until the window is laid out
    bool m_paused = false;
    // A press on "a" activates this window, which would hide the popup its release shows; X11 may
    // deliver that activation after the release. Set by the press, spent by the next activation or
    // deactivation, and stale after a second in case neither comes.
    std::optional<std::chrono::milliseconds> m_opacityButtonPressedAt;
    int m_alpha = 255;
    Color m_clearColor = kClWhite;
    bool m_clearColorOn = false;

    // What the window's own controls show, as the appearance gives it: colours may be system colour
    // codes, which a palette could not give back. Kept here alone and pushed to the widgets.
    struct Look {
        Color window = kClGray;
        Color windowFont = kClWhite;
        std::string windowFontFace = "ＭＳ Ｐゴシック";
        int windowFontSize = 8;
        Color title = TitleBar::kDesignedColor;
        Color titleFont = TitleBar::kDesignedFontColor;
        std::array<Color, kTitleButtons.size()> titleButtonFonts{kClWhite, kClWhite, kClWhite, kClWhite};
        Color readoutFont = kClWhite;
        int readoutFontSize = 8;
    };
    Look m_look;
};

} // namespace qel
