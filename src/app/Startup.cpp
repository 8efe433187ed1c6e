// Start-up, read top to bottom. Each step, and why the deferred ones wait:
//  1. The command line: --help, --version and errors answer without Qt or a display.
//  2. Settings for Qt before it starts: the xcb platform, no shared-memory images, no native
//     siblings for the dialog, and the font configuration loading on a thread meanwhile.
//  3. Qt starts with its messages held, so a missing display is said in one line of qel's own
//     (HeldQtMessages, MissingDisplay).
//  4. The key source is made (KeySourceStart): the input devices' helper starts now, since it may
//     ask for a password; X11's connection waits for step 7, as its round trips would delay the
//     picture.
//  5. The windows: the main window, which applies the saved appearance, and the opacity popup; the
//     options dialog is made whole on the first "o", since Qt's first label and edit field cost
//     more than the rest of start-up.
//  6. Logging off asks "Close?" as closing does.
//  7. The main window is shown; after its first paint has left (AfterFirstPaint) the key source
//     does what waited and the privacy watches start, since each asks a bus once, and the event
//     loop runs until the main window closes. Every display takes its keys through the pause.
#include "Startup.h"

#include "AfterFirstPaint.h"
#include "Clock.h"
#include "ColorPicker.h"
#include "CommandLine.h"
#include "ErrorText.h"
#include "FontFallbacks.h"
#include "FontList.h"
#include "FontWarmUp.h"
#include "HeldQtMessages.h"
#include "KeySourceStart.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "MissingDisplay.h"
#include "OpacityPopup.h"
#include "OptionsDialog.h"
#include "Overlay.h"
#include "PausedKeySource.h"
#include "PrivacyWatch.h"
#include "ScreenInfo.h"
#include "WindowEffects.h"
#include "X11Display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace qel {

namespace {

// Shows an error that escapes any event handler in the error box, and goes on.
class QelApplication final : public QApplication {
public:
    QelApplication(int& argc, char** argv, MessageBoxes& messages)
        : QApplication(argc, argv)
        , m_messages(messages)
    {
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            m_messages.showError(activeWindow(), errorBoxText(QString::fromUtf8(error.what())));
        }
        return false;
    }

private:
    MessageBoxes& m_messages;
};

// --privacy=check: which causes of the pause can be noticed here, and why not.
int checkPrivacy(int argc, char** argv)
{
    const std::string display = x11DisplayFromArguments(argc, argv, std::getenv("DISPLAY"));
    QCoreApplication app(argc, argv);
    const auto watches = startPrivacyWatches([](PauseCause, bool) {}, display);
    std::fputs(privacyReport(watches).toLocal8Bit().constData(), stdout);
    std::fputs("watched:     both Shift keys together, by hand\n", stdout);
    return 0;
}

} // namespace

int runQel(int argc, char** argv)
{
    const CommandLine options =
        parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (options.help) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "qel: %s\n%s", options.error.c_str(), commandLineUsage());
        return 2;
    }
    if (options.version) {
        std::fputs(versionLine().c_str(), stdout);
        return 0;
    }
    if (options.privacy == PrivacyMode::Check) {
        return checkPrivacy(argc, argv);
    }
    if (options.overlayUrl) {
        return printOverlayUrl();
    }
    // The windows and the key source must be on one display: the key source opens the display
    // Qt's X11 platform connected to, so that platform is what Qt must use.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // A shared-memory image put waits for the server before the next request; qel's repaints are a
    // few small caps, which go sooner over the socket (measured: key to pixel 0.32 against 0.40 ms,
    // and with the clear colour reshaping the window at each press 0.42 against 0.72 ms).
    qputenv("QT_XCB_NO_MITSHM", "1");
    FontWarmUp fontWarmUp; // while Qt starts, on a thread of its own
    // A dialog's own native window must not turn its parent's other children into native windows:
    // the main window stays one X window, which its shape and repaints rely on.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QtMessageBoxes messages;
    const std::string display = x11DisplayFromArguments(argc, argv, std::getenv("DISPLAY"));
    HeldQtMessages startMessages([&display] { exitIfDisplayMissing(display); });
    QelApplication app(argc, argv, messages);
    startMessages.started();
    QApplication::setApplicationName(QStringLiteral("qel"));
    keepNoQtSettings();
    installFontFallbacks();
    const KeySourceStart keys = makeKeySource(options, messages);
    try {
        QtScreenInfo screen;
        SteadyClock clock;
        X11WindowEffects effects;
        QtColorPicker colors;
        QtFontList fonts;
        PausedKeySource pausedKeys(*keys.keys);
        MainWindow mainWindow({pausedKeys, messages, screen, clock, effects});
        pausedKeys.setPauseHandler([&mainWindow](bool paused) { mainWindow.showPaused(paused); });
        mainWindow.onPauseRequested = [&pausedKeys](bool on) { pausedKeys.setCause(PauseCause::Chord, on); };
        mainWindow.setTapTime(options.tapTime);
        mainWindow.setMouseShown(options.mouse);
        OverlayController overlay(mainWindow, pausedKeys, clock, options.overlay, options.tapTime);
        std::vector<std::unique_ptr<PrivacyWatch>> privacyWatches;
        keys.onFailure([&](const QString& text) { messages.showError(&mainWindow, errorBoxText(text)); });
        OpacityPopup opacityPopup(mainWindow);
        mainWindow.setDialogs(
            [&] {
                return std::make_unique<OptionsDialog>(OptionsDialogServices{screen, messages, colors, fonts},
                                                       mainWindow);
            },
            &opacityPopup);

        // Logging off asks the same question; "キャンセル" refuses it.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager& manager) {
            if (manager.allowsInteraction()) {
                const bool mayClose = mainWindow.confirmClose();
                manager.release();
                if (!mayClose) {
                    manager.cancel();
                }
            }
        });

        const AfterFirstPaint startKeys(mainWindow, [&] {
            if (options.privacy == PrivacyMode::On) {
                privacyWatches = startPrivacyWatches(
                    [&pausedKeys](PauseCause cause, bool active) { pausedKeys.setCause(cause, active); },
                    qtX11DisplayName());
            }
            try {
                keys.afterFirstPaint();
            } catch (const std::exception& error) {
                // Started from a menu, nobody reads stderr: say it where it is seen, then stop.
                std::fprintf(stderr, "qel: %s\n", error.what());
                messages.showError(&mainWindow, errorBoxText(QString::fromUtf8(error.what())));
                QCoreApplication::exit(1);
            }
        });
        mainWindow.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qel: %s\n", error.what());
        return 1;
    }
}

} // namespace qel
