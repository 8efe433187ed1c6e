// Every platform service the windows need, answered by fakes, in a fresh working directory.
#pragma once

#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "TempWorkDir.h"

namespace qel::test {

struct FakePlatform {
    MainWindowServices mainWindowServices() { return {keys, messages, screen, clock, effects}; }
    OptionsDialogServices optionsDialogServices() { return {screen, messages, colors, fonts}; }

    TempWorkDir dir; // the working directory, where qel.ini is looked for
    FakeKeySource keys;
    FakeMessageBoxes messages;
    FakeScreen screen{1280, 1024};
    FakeClock clock;
    FakeWindowEffects effects;
    FakeColorPicker colors;
    FakeFontList fonts;
};

} // namespace qel::test
