// Start-up: Qt with a plain word when the display is missing, the three windows in their order, the
// key source once the window is painted, then the event loop until the main window closes.
#include "Startup.h"

#include "AfterFirstPaint.h"
#include "Clock.h"
#include "ColorPicker.h"
#include "CommandLine.h"
#include "DeferredKeySource.h"
#include "DeviceKeySource.h"
#include "ErrorText.h"
#include "FontFallbacks.h"
#include "FontList.h"
#include "FontWarmUp.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "OpacityPopup.h"
#include "OptionsDialog.h"
#include "QtStartMessages.h"
#include "ScreenInfo.h"
#include "WindowEffects.h"
#include "X11KeySource.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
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
    QtStartMessages startMessages(x11DisplayFromArguments(argc, argv, std::getenv("DISPLAY")));
    QelApplication app(argc, argv, messages);
    startMessages.started();
    QApplication::setApplicationName(QStringLiteral("qel"));
    keepNoQtSettings();
    installFontFallbacks();
    std::unique_ptr<KeyStateSource> keys;
    DeviceKeySource* deviceKeys = nullptr;
    DeferredKeySource* x11Keys = nullptr;
    if (chooseKeySource(options.keys, std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY")) ==
        KeySourceKind::Devices) {
        const KeysHelperCommand command =
            !options.keysHelper.empty()
                ? KeysHelperCommand{QString::fromStdString(options.keysHelper), {}, false, {}}
                : keysHelperCommand(findKeysHelper());
        if (!command.problem.isEmpty()) {
            // qel still runs, showing no keys, and says once what would help.
            messages.showError(nullptr, errorBoxText(command.problem));
        }
        auto source = std::make_unique<DeviceKeySource>(command);
        deviceKeys = source.get();
        keys = std::move(source);
    } else {
        // The key source's connection, to the display Qt's windows are on, opens after the first
        // paint: its round trips would otherwise come before the picture.
        auto source = std::make_unique<DeferredKeySource>(
            [] { return std::make_unique<X11KeySource>(qtX11DisplayName()); });
        x11Keys = source.get();
        keys = std::move(source);
    }
    try {
        QtScreenInfo screen;
        SteadyClock clock;
        X11WindowEffects effects;
        QtColorPicker colors;
        QtFontList fonts;
        MainWindow mainWindow({*keys, messages, screen, clock, effects});
        mainWindow.setTapTime(options.tapTime);
        if (deviceKeys != nullptr) {
            deviceKeys->setFailureHandler(
                [&](const QString& text) { messages.showError(&mainWindow, errorBoxText(text)); });
        }
        OptionsDialog optionsDialog({screen, messages, colors, fonts}, mainWindow);
        OpacityPopup opacityPopup(mainWindow);
        mainWindow.setDialogs(&optionsDialog, &opacityPopup);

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

        std::optional<AfterFirstPaint> startKeys;
        if (x11Keys != nullptr) {
            startKeys.emplace(mainWindow, [&] {
                try {
                    x11Keys->start();
                } catch (const std::exception& error) {
                    // Started from a menu, nobody reads stderr: say it where it is seen, then stop.
                    std::fprintf(stderr, "qel: %s\n", error.what());
                    messages.showError(&mainWindow, errorBoxText(QString::fromUtf8(error.what())));
                    QCoreApplication::exit(1);
                }
            });
        }
        mainWindow.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qel: %s\n", error.what());
        return 1;
    }
}

} // namespace qel
