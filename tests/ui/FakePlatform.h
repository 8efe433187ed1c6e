// Every platform service the windows need, answered by fakes, in a fresh working directory.
#pragma once

#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "TempWorkDir.h"

#include <memory>

namespace qel::test {

struct FakePlatform {
    MainWindowServices mainWindowServices() { return {keys, messages, screen, clock, effects}; }
    OptionsDialogServices optionsDialogServices() { return {screen, messages, colors, fonts}; }

    // Starts the main window as qel starts, with the given settings file or none.
    MainWindow& start(const char* settings = nullptr)
    {
        if (settings != nullptr) {
            writeBytes("qel.ini", settings);
        }
        mainWindow = std::make_unique<MainWindow>(mainWindowServices());
        return *mainWindow;
    }

    TempWorkDir dir; // the working directory, where qel.ini is looked for
    FakeKeySource keys;
    FakeMessageBoxes messages;
    FakeScreen screen{1280, 1024};
    FakeClock clock;
    FakeWindowEffects effects;
    FakeColorPicker colors;
    FakeFontList fonts;
    std::unique_ptr<MainWindow> mainWindow; // declared last: it goes before the services it uses
};

} // namespace qel::test
