// Controls at the designed pixel places; handlers write straight into the main window.
#include "OptionsDialog.h"

#include "AnyButtonCheckBox.h"
#include "Appearance.h"
#include "ColorText.h"
#include "ErrorText.h"
#include "FlatButton.h"
#include "KeepOnScreen.h"
#include "MainWindow.h"
#include "Metrics.h"
#include "Panel.h"
#include "SettingsFile.h"
#include "Swatch.h"
#include "SystemColors.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <optional>

namespace qel {

namespace {

constexpr Color kClBtnFace = static_cast<Color>(0xFF00000F);

// Each row puts its label at x 8, 100 by 13, and, when slot is set, a 33 by 13 swatch at x 104 on
// the same top. Rows are 19 pixels apart, except for the gap from 101 to 147 that holds the font
// box.
struct Row {
    const char* labelName;
    const char* caption;
    int top;
    std::optional<Slot> slot; // none: a label without a swatch
};

// From the top; the swatch numbers do not follow the rows.
constexpr Row kRows[] = {
    {"backgroundLabel", "BackGround Color", 6, Slot::Background},
    {"restingCapLabel", "Button Color", 25, Slot::RestingCap},
    {"capFontLabel", "Button Font Color", 44, Slot::CapFont},
    {"heldCapLabel", "Button Down Color", 63, Slot::HeldCap},
    {"fontSizeLabel", "font size", 82, std::nullopt},
    {"fontNameLabel", "Font Name", 101, std::nullopt},
    {"titleLabel", "Title BG Color", 147, Slot::Title},
    {"titleFontLabel", "Title Font Color", 166, Slot::TitleFont},
};

// By slot.
constexpr const char* kSwatchNames[] = {"backgroundSwatch", "capFontSwatch", "heldCapSwatch",
                                        "restingCapSwatch", "titleSwatch",   "titleFontSwatch",
                                        "clearSwatch"};

// One item of the clear colour's menu; choosing it copies the source slot's swatch colour into the
// clear swatch.
struct CopyItem {
    const char* name;
    const char* caption;
    Slot source;
};

// The menu lists these four in order; createClearColorMenu adds the "..." item for the colour
// dialog after them.
constexpr CopyItem kCopyItems[] = {
    {"copyBackground", "BackGround Color", Slot::Background},
    {"copyRestingCap", "Button Color", Slot::RestingCap},
    {"copyCapFont", "Button Font Color", Slot::CapFont},
    {"copyHeldCap", "Button Down Color", Slot::HeldCap},
};

} // namespace

OptionsDialog::OptionsDialog(const OptionsDialogServices& services, MainWindow& mainWindow)
    : QDialog(&mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(QStringLiteral("option"));
    setFont(tahomaFont(11));
    QPalette colors = palette();
    colors.setColor(QPalette::Window, toQColor(kClBtnFace));
    setPalette(colors);
    // No layout moves the controls, which all sit at fixed pixel places, so the size is fixed as
    // well.
    setFixedSize(145, 265);
    createControls();
    createClearColorMenu();
}

void OptionsDialog::createControls()
{
    // Six rows make swatches. With the clear swatch made further down, all seven entries of
    // m_swatches are set before swatch() is used.
    for (const Row& row : kRows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setObjectName(QString::fromLatin1(row.labelName));
        label->setGeometry(8, row.top, 100, 13);
        if (row.slot) {
            const Slot slot = *row.slot;
            Swatch* swatch =
                new Swatch(QString::fromLatin1(kSwatchNames[static_cast<std::size_t>(slot)]), this);
            swatch->setGeometry(104, row.top, 33, 13);
            // The slot is captured by value, so each swatch opens the colour dialog for its own
            // slot.
            swatch->onMouseUp = [this, slot] { pickSwatchColor(slot); };
            m_swatches[static_cast<std::size_t>(slot)] = swatch;
        }
    }
    // No control belongs to the size; it is shown greyed.
    findChild<QLabel*>(QStringLiteral("fontSizeLabel"))->setEnabled(false);

    m_fontNameBox = new QComboBox(this);
    m_fontNameBox->setObjectName(QStringLiteral("fontNameBox"));
    m_fontNameBox->setGeometry(8, 120, 129, 21);
    m_fontNameBox->setEditable(true);
    // Typing applies nothing: no insertion, no completion, and neither Enter nor leaving the box
    // after a typed name that matches an entry chooses that entry, as Qt's own handling of the
    // edit field would. Only the list, by mouse or arrow keys, chooses.
    m_fontNameBox->setInsertPolicy(QComboBox::NoInsert);
    m_fontNameBox->setCompleter(nullptr);
    QLineEdit* edit = m_fontNameBox->lineEdit();
    QObject::disconnect(edit, &QLineEdit::returnPressed, m_fontNameBox, nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, m_fontNameBox, nullptr);
    // activated comes only from a choice in the list, not from setEditText, so showing a face in
    // refreshControls or fillFontList never applies one.
    QObject::connect(m_fontNameBox, &QComboBox::activated, this, [this] { onFontChosen(); });

    m_autoSaveBox =
        new AnyButtonCheckBox(QStringLiteral("autoSaveBox"), QStringLiteral("Auto Save && Load"), this);
    m_autoSaveBox->setGeometry(8, 192, 129, 17);
    m_autoSaveBox->onMouseUp = [this] { onAutoSaveClicked(); };

    m_loadNowButton = new FlatButton(QStringLiteral("loadNowButton"), this);
    m_loadNowButton->setGeometry(80, 211, 54, 15);
    m_loadNowButton->setColor(kClBtnFace);
    m_loadNowButton->setFontColor(static_cast<Color>(0xFF000012)); // button text
    m_loadNowButton->setCaption(QStringLiteral("Load Now"));
    m_loadNowButton->setRaised(true);
    m_loadNowButton->setCursor(Qt::PointingHandCursor);
    // Without focus, the button stays out of the tab chain set below, which runs from the
    // auto-save box to the font box to the clear colour box.
    m_loadNowButton->setFocusPolicy(Qt::NoFocus);
    m_loadNowButton->onMouseUp = [this] { loadNow(); };

    m_clearColorBox =
        new AnyButtonCheckBox(QStringLiteral("clearColorBox"), QStringLiteral("Clear Color"), this);
    m_clearColorBox->setGeometry(8, 236, 90, 17);
    m_clearColorBox->onMouseUp = [this] { applyClearColor(); };

    Swatch* clear =
        new Swatch(QString::fromLatin1(kSwatchNames[static_cast<std::size_t>(Slot::Clear)]), this);
    clear->setGeometry(104, 238, 33, 13);
    clear->setColor(kClWhite);
    // Clicking this swatch opens the menu instead of the colour dialog; the colour dialog is the
    // menu's last item.
    clear->onMouseUp = [this] { openClearColorMenu(); };
    m_swatches[static_cast<std::size_t>(Slot::Clear)] = clear;

    setTabOrder(m_autoSaveBox, m_fontNameBox);
    setTabOrder(m_fontNameBox, m_clearColorBox);
}

void OptionsDialog::createClearColorMenu()
{
    m_clearColorMenu = new QMenu(this);
    m_clearColorMenu->setObjectName(QStringLiteral("clearColorMenu"));
    for (const CopyItem& item : kCopyItems) {
        QAction* action = m_clearColorMenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // Each action captures its own source slot by value.
        QObject::connect(action, &QAction::triggered, this,
                         [this, source = item.source] { copyIntoClearColor(source); });
    }
    QAction* pick = m_clearColorMenu->addAction(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("pickClearColor"));
    // This path goes through applySlot, which sets the clear colour and guards the title colour
    // but leaves the clear colour switched on or off as it was.
    QObject::connect(pick, &QAction::triggered, this, [this] { pickSwatchColor(Slot::Clear); });
}

void OptionsDialog::fillFontList()
{
    // Once, when first needed: enumerating every installed family is not start-up's business.
    if (m_fontListFilled) {
        return;
    }
    m_fontListFilled = true;
    // Adding items to an empty combo box makes the first one current and replaces the edit text,
    // so the face shown is saved first and put back afterwards.
    const QString text = fontNameBox()->currentText();
    fontNameBox()->addItems(fontBoxEntries(m_services.fonts.families()));
    fontNameBox()->setEditText(text);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // This runs before the base class shows the window, so each showing first re-reads the main
    // window's state.
    refreshFromMainWindow();
    QDialog::showEvent(event);
}

void OptionsDialog::refreshFromMainWindow()
{
    keepOnScreen(*this, m_services.screen);
    fillFontList();
    // This only ever ticks the box; when the file is absent or the flag is off, the box keeps
    // whatever state it had.
    if (settingsFilePresent() && m_mainWindow.appearance().autoSaveLoad) {
        autoSaveBox()->setChecked(true);
    }
    refreshControls();
}

void OptionsDialog::refreshControls()
{
    // setEditText shows the face without emitting activated, so nothing is applied. The clear
    // swatch and the clear colour box are not refreshed here.
    fontNameBox()->setEditText(QString::fromStdString(m_mainWindow.windowFontFace()));
    swatch(Slot::Background)->setColor(m_mainWindow.windowColor());
    swatch(Slot::CapFont)->setColor(m_mainWindow.windowFontColor());
    swatch(Slot::HeldCap)->setColor(m_mainWindow.appearance().heldCapColor);
    swatch(Slot::RestingCap)->setColor(m_mainWindow.appearance().restingCapColor);
    swatch(Slot::Title)->setColor(m_mainWindow.titleColor());
    swatch(Slot::TitleFont)->setColor(m_mainWindow.titleFontColor());
}

void OptionsDialog::pickSwatchColor(Slot slot)
{
    Swatch* target = swatch(slot);
    const std::optional<Color> chosen = m_services.colors.pick(this, target->color());
    if (!chosen) {
        return;
    }
    // The swatch is set first because applySlot reads the colour back from it.
    target->setColor(*chosen);
    applySlot(slot);
}

void OptionsDialog::applySlot(Slot slot)
{
    const Color color = swatch(slot)->color();
    switch (slot) {
    case Slot::Background:
        m_mainWindow.setWindowColor(color);
        break;
    case Slot::CapFont:
        m_mainWindow.setWindowFontColor(color);
        // The read-out follows the caps: the cap font colour also sets its font colour, and the
        // resting cap colour below also sets its colour.
        m_mainWindow.setReadoutFontColor(color);
        break;
    case Slot::HeldCap:
        m_mainWindow.setHeldCapColor(color);
        break;
    case Slot::RestingCap:
        m_mainWindow.setRestingCapColor(color);
        m_mainWindow.setReadoutColor(color);
        break;
    case Slot::Title:
        // The title swatch is checked against the clear colour first and may be replaced by
        // nudgeColor. The title is therefore set from the swatch again, not from color, which was
        // read before the check.
        guardTitleColor(swatch(Slot::Clear)->color());
        m_mainWindow.setTitleColor(swatch(Slot::Title)->color());
        break;
    case Slot::TitleFont:
        m_mainWindow.setTitleFontColor(color);
        // Each title button takes the colour read back from the main window after the set, not the
        // swatch's value.
        for (const TitleButton button : kTitleButtons) {
            m_mainWindow.setTitleButtonFontColor(button, m_mainWindow.titleFontColor());
        }
        break;
    case Slot::Clear:
        guardTitleColor(color);
        m_mainWindow.setClearColor(color);
        break;
    }
}

void OptionsDialog::guardTitleColor(Color against)
{
    // When the two colours match, the title colour becomes nudgeColor of itself, in the swatch and
    // in the main window alike; otherwise nothing changes.
    Swatch* title = swatch(Slot::Title);
    if (title->color() == against) {
        title->setColor(nudgeColor(title->color()));
        m_mainWindow.setTitleColor(title->color());
    }
}

void OptionsDialog::onFontChosen()
{
    const std::string face = fontNameBox()->currentText().toStdString();
    // An empty edit text applies nothing.
    if (face.empty()) {
        return;
    }
    applyFontFace(m_mainWindow, face);
    // The read-out takes the face the main window holds after applyFontFace, not the box's text.
    m_mainWindow.setReadoutFontFace(m_mainWindow.windowFontFace());
}

void OptionsDialog::onAutoSaveClicked()
{
    m_mainWindow.appearance().autoSaveLoad = autoSaveBox()->isChecked();
}

void OptionsDialog::loadNow()
{
    // Without a file nothing is asked, and the question comes before anything is read.
    if (!settingsFilePresent()) {
        return;
    }
    if (!m_services.messages.confirmYesNo(this, QStringLiteral("\"qel.ini\" load now?"))) {
        return;
    }
    try {
        applySavedAppearance(m_mainWindow);
        // Reached only when applying succeeded, so the controls then show the loaded values.
        refreshControls();
    } catch (const std::exception& error) {
        // What was applied stays; the controls keep showing the values from before.
        showError(error);
    }
}

QPoint OptionsDialog::clearColorMenuPosition()
{
    const QRect clear = swatch(Slot::Clear)->geometry();
    // The corner just right of the swatch's last column; QRect::topRight() is one pixel short.
    return mapToGlobal(QPoint(clear.left() + clear.width(), clear.top()));
}

void OptionsDialog::openClearColorMenu()
{
    clearColorMenu()->popup(clearColorMenuPosition());
}

void OptionsDialog::copyIntoClearColor(Slot source)
{
    swatch(Slot::Clear)->setColor(swatch(source)->color());
    applyClearColor();
}

void OptionsDialog::applyClearColor()
{
    // The colour is always passed on. Only with the box ticked is the title colour guarded against
    // it and the clear colour switched on.
    m_mainWindow.setClearColor(swatch(Slot::Clear)->color());
    if (clearColorBox()->isChecked()) {
        guardTitleColor(m_mainWindow.clearColor());
        m_mainWindow.setClearColorOn(true);
    } else {
        m_mainWindow.setClearColorOn(false);
    }
}

void OptionsDialog::updateSettingsFile()
{
    if (autoSaveBox()->isChecked()) {
        // The values come from the swatches and the font box's text, not from the main window, so
        // the file holds what the dialog shows.
        writeSettings(SavedAppearance{
            swatch(Slot::Background)->color(),
            swatch(Slot::CapFont)->color(),
            swatch(Slot::Title)->color(),
            swatch(Slot::TitleFont)->color(),
            swatch(Slot::HeldCap)->color(),
            swatch(Slot::RestingCap)->color(),
            fontNameBox()->currentText().toStdString(),
        });
    } else if (settingsFilePresent()) {
        // When the box is unticked and no file is present, nothing is written.
        disableSettings();
    }
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    try {
        updateSettingsFile();
    } catch (const std::exception& error) {
        // The dialog stays open with all its state, so the user can try again.
        showError(error);
        // Ignoring the event is what keeps the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void OptionsDialog::keyPressEvent(QKeyEvent* event)
{
    // Without a Cancel button Escape does nothing; QDialog would hide without a close event, and
    // nothing would be written.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OptionsDialog::showError(const std::exception& error)
{
    m_services.messages.showError(this, errorBoxText(QString::fromUtf8(error.what())));
}

bool OptionsDialog::event(QEvent* event)
{
    // Every event passes through KeepOnScreenHook together with the screen; the hook is given
    // QDialog::event as the default handling to call.
    return KeepOnScreenHook(*this, m_services.screen, event, [this](QEvent* e) { return QDialog::event(e); });
}

} // namespace qel
