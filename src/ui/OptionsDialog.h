// The options dialog: the main window's colours and font face, the settings file switch, "Load Now"
// and the clear colour; every change shows at once, and closing writes or disables "qel.ini".
#pragma once

#include "ColorPicker.h"
#include "FontList.h"
#include "KeyState.h"
#include "MessageBoxes.h"
#include "ScreenInfo.h"

#include <QDialog>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;

namespace qel {

class AnyButtonCheckBox;
class MainWindow;
class Panel;
class Swatch;

// What the dialog needs from the platform; all must outlive it.
struct OptionsDialogServices {
    const ScreenInfo& screen;
    MessageBoxes& messages;
    ColorPicker& colors;
    const FontList& fonts;
};

// Where a swatch's colour comes from and goes to.
enum class Slot { Background, CapFont, HeldCap, RestingCap, Title, TitleFont, Clear };
inline constexpr std::array<Slot, 7> kSlots = {Slot::Background, Slot::CapFont, Slot::HeldCap,
                                               Slot::RestingCap, Slot::Title,   Slot::TitleFont,
                                               Slot::Clear};

// Made whole when the user first asks for it: Qt's first label and edit field cost more than the
// rest of start-up, which should not wait for a hidden dialog.
class OptionsDialog final : public QDialog {
public:
    OptionsDialog(const OptionsDialogServices& services, MainWindow& mainWindow);

    // The colour dialog for a swatch, then the colour applied by slot; nothing on Cancel.
    void pickSwatchColor(Slot slot);
    // Applies the font box's face to the caps and the read-out.
    void onFontChosen();
    // Copies "Auto Save & Load" into the appearance's flag.
    void onAutoSaveClicked();
    // Asks, then reloads "qel.ini" and the controls; nothing without a file or a "yes".
    void loadNow();
    // Opens the clear colour's menu at the swatch's top-right corner.
    void openClearColorMenu();
    // Takes a swatch's colour as the clear colour, then applies it.
    void copyIntoClearColor(Slot source);
    // Sets the clear colour and switches it by "Clear Color", guarding the title bar's colour.
    void applyClearColor();
    // Writes the file from the swatches, marks it disabled, or leaves it, by "Auto Save & Load".
    // Throws SettingsError.
    void updateSettingsFile();

    // The controls.
    Swatch* swatch(Slot slot) const { return m_swatches[static_cast<std::size_t>(slot)]; }
    QComboBox* fontNameBox() const { return m_fontNameBox; }
    AnyButtonCheckBox* autoSaveBox() const { return m_autoSaveBox; }
    AnyButtonCheckBox* clearColorBox() const { return m_clearColorBox; }
    Panel* loadNowButton() const { return m_loadNowButton; }
    QMenu* clearColorMenu() const { return m_clearColorMenu; }
    // Where the clear colour's menu opens, in screen coordinates.
    QPoint clearColorMenuPosition();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void createClearColorMenu();
    void fillFontList();
    void refreshFromMainWindow();
    void refreshControls();
    void applySlot(Slot slot);
    void guardTitleColor(Color against);
    void showError(const std::exception& error);

    OptionsDialogServices m_services;
    MainWindow& m_mainWindow;
    std::array<Swatch*, 7> m_swatches{};
    QComboBox* m_fontNameBox = nullptr;
    AnyButtonCheckBox* m_autoSaveBox = nullptr;
    AnyButtonCheckBox* m_clearColorBox = nullptr;
    Panel* m_loadNowButton = nullptr;
    QMenu* m_clearColorMenu = nullptr;
    bool m_fontListFilled = false;
};

} // namespace qel
