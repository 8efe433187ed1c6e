// The options dialog offscreen, with the colour dialog and message boxes answered by fakes: the
// layout, where each swatch's colour comes from and goes, "Load Now", closing and the clear colour.
#include "AnyButtonCheckBox.h"
#include "CaseNames.h"
#include "ColorText.h"
#include "FakePlatform.h"
#include "MainWindow.h"
#include "MouseClicks.h"
#include "OptionsDialog.h"
#include "Panel.h"
#include "Swatch.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace qel;
using qel::test::click;
using qel::test::readBytes;
using qel::test::testData;
using qel::test::writeBytes;

namespace {

// Fixture: start(settings) is expected to leave mainWindow ready, since the dialog is built on
// *mainWindow right after. The dialog is held in a unique_ptr so each test can pick its settings
// first.
class OptionsDialogTest : public ::testing::Test, protected qel::test::FakePlatform {
protected:
    // The main window started with the given settings file, or none, and the dialog beside it.
    OptionsDialog& startDialog(const char* settings = nullptr)
    {
        start(settings);
        dialog = std::make_unique<OptionsDialog>(optionsDialogServices(), *mainWindow);
        return *dialog;
    }

    // The same as startDialog, with the dialog shown before it is returned.
    OptionsDialog& shown(const char* settings = nullptr)
    {
        OptionsDialog& shownDialog = startDialog(settings);
        shownDialog.show();
        return shownDialog;
    }

    Color swatchColor(Slot slot) const { return dialog->swatch(slot)->color(); }

    // Sends a press and then a release straight to the widget, without going through focus. text
    // carries the character for keys that type one.
    static void key(QWidget* widget, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }

    std::unique_ptr<OptionsDialog> dialog;
};

TEST_F(OptionsDialogTest, ControlsStandWhereTheLayoutPutsThem)
{
    // A fixed 145 by 265 dialog, since the minimum and maximum sizes are equal.
    OptionsDialog& options = shown();
    EXPECT_EQ(options.windowTitle(), QStringLiteral("option"));
    EXPECT_EQ(options.size(), QSize(145, 265));
    EXPECT_EQ(options.minimumSize(), options.maximumSize());
    struct Place {
        const char* name;
        QRect geometry;
        const char* text; // null for controls without one
    };
    const Place places[] = {
        {"backgroundLabel", {8, 6, 100, 13}, "BackGround Color"},
        {"backgroundSwatch", {104, 6, 33, 13}, nullptr},
        {"restingCapLabel", {8, 25, 100, 13}, "Button Color"},
        {"restingCapSwatch", {104, 25, 33, 13}, nullptr},
        {"capFontLabel", {8, 44, 100, 13}, "Button Font Color"},
        {"capFontSwatch", {104, 44, 33, 13}, nullptr},
        {"heldCapLabel", {8, 63, 100, 13}, "Button Down Color"},
        {"heldCapSwatch", {104, 63, 33, 13}, nullptr},
        {"fontSizeLabel", {8, 82, 100, 13}, "font size"},
        {"fontNameLabel", {8, 101, 100, 13}, "Font Name"},
        {"fontNameBox", {8, 120, 129, 21}, nullptr},
        {"titleLabel", {8, 147, 100, 13}, "Title BG Color"},
        {"titleSwatch", {104, 147, 33, 13}, nullptr},
        {"titleFontLabel", {8, 166, 100, 13}, "Title Font Color"},
        {"titleFontSwatch", {104, 166, 33, 13}, nullptr},
        {"autoSaveBox", {8, 192, 129, 17}, "Auto Save && Load"},
        {"loadNowButton", {80, 211, 54, 15}, nullptr},
        {"clearColorBox", {8, 236, 90, 17}, "Clear Color"},
        {"clearSwatch", {104, 238, 33, 13}, nullptr},
    };
    // Each control is found by object name and checked for geometry and visibility, and labels and
    // check boxes for text. "&&" is Qt's escape for a literal ampersand.
    for (const Place& place : places) {
        auto* widget = options.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.geometry) << place.name;
        EXPECT_TRUE(widget->isVisible()) << place.name;
        if (place.text == nullptr) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), QString::fromLatin1(place.text)) << place.name;
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_EQ(box->text(), QString::fromLatin1(place.text)) << place.name;
        }
    }
    // The font size label is shown but disabled.
    EXPECT_FALSE(options.findChild<QLabel*>(QStringLiteral("fontSizeLabel"))->isEnabled());
    EXPECT_EQ(options.loadNowButton()->caption(), QStringLiteral("Load Now"));
    // No swatch, nor the Load Now button, takes the focus, and each shows a hand cursor. The focus
    // chain runs from the auto-save box to the font box.
    for (const Slot slot : kSlots) {
        EXPECT_EQ(options.swatch(slot)->cursor().shape(), Qt::PointingHandCursor) << static_cast<int>(slot);
        EXPECT_EQ(options.swatch(slot)->focusPolicy(), Qt::NoFocus) << static_cast<int>(slot);
    }
    EXPECT_EQ(options.loadNowButton()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(options.loadNowButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(options.autoSaveBox()->nextInFocusChain(), options.fontNameBox());
    EXPECT_TRUE(options.fontNameBox()->isEditable());
    // Before any pick, the clear colour swatch is white and both boxes are unchecked.
    EXPECT_EQ(options.swatch(Slot::Clear)->color(), kClWhite);
    EXPECT_FALSE(options.clearColorBox()->isChecked());
    EXPECT_FALSE(options.autoSaveBox()->isChecked());
}

TEST_F(OptionsDialogTest, TabGoesThroughAutoSaveFontBoxAndClearColour)
{
    OptionsDialog& options = shown();
    // The dialog's own controls that take the focus, in the order Tab visits them.
    QStringList order;
    QWidget* from = options.autoSaveBox();
    // Follows nextInFocusChain from the auto-save box and keeps each direct child that takes focus
    // the first time it is seen, until three names are collected. The 50-step cap ends the walk if
    // the chain cycles first.
    for (int step = 0; step < 50 && order.size() < 3; ++step, from = from->nextInFocusChain()) {
        if (from->parentWidget() == &options && from->focusPolicy() != Qt::NoFocus &&
            !order.contains(from->objectName())) {
            order.append(from->objectName());
        }
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("autoSaveBox"), QStringLiteral("fontNameBox"),
                                  QStringLiteral("clearColorBox")}));
}

TEST_F(OptionsDialogTest, ShowingTakesTheMainWindowsValues)
{
    // Lines end in CRLF. A named colour and a $-prefixed hex value both load: clNavy shows as
    // 0x00800000 and $00112233 as 0x00112233.
    OptionsDialog& options =
        startDialog("enabled=1\r\nbackground_color=clNavy\r\nbutton_font_color=clYellow\r\n"
                    "title_bg_color=$00112233\r\ntitle_font_color=clLime\r\ncolUp=clRed\r\n"
                    "colDown=clBlue\r\nfont_name=Meiryo UI\r\n");
    options.show();
    EXPECT_EQ(swatchColor(Slot::Background), 0x00800000);
    EXPECT_EQ(swatchColor(Slot::CapFont), 0x0000FFFF);
    EXPECT_EQ(swatchColor(Slot::HeldCap), 0x000000FF);
    EXPECT_EQ(swatchColor(Slot::RestingCap), 0x00FF0000);
    EXPECT_EQ(swatchColor(Slot::Title), 0x00112233);
    EXPECT_EQ(swatchColor(Slot::TitleFont), 0x0000FF00);
    EXPECT_EQ(options.fontNameBox()->currentText(), QStringLiteral("Meiryo UI"));
    // The box is checked because the file is present with enabled=1.
    EXPECT_TRUE(options.autoSaveBox()->isChecked()) << "file present and in use";
}

TEST_F(OptionsDialogTest, ShowingNeverUnchecksAutoSave)
{
    OptionsDialog& options = startDialog();
    // Showing never unchecks a box that was checked by hand, even with no file.
    options.autoSaveBox()->setChecked(true);
    options.show();
    EXPECT_TRUE(options.autoSaveBox()->isChecked());
    options.hide();
    options.autoSaveBox()->setChecked(false);
    // Writing an enabled file after start does not check the box at the next showing, so showing
    // does not read the file.
    writeBytes("qel.ini", "enabled=1\r\n"); // present, but the flag is still clear
    options.show();
    EXPECT_FALSE(options.autoSaveBox()->isChecked());
}

// Where a colour picked for each swatch shows on the main window.
struct SlotCase {
    const char* what;
    Slot slot;
    // Every main window colour that a pick on this slot must set.
    std::function<std::vector<Color>(const MainWindow&)> targets;
};

// Runs the same fixture once for each SlotCase below.
class SlotTable : public OptionsDialogTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotTable, APickedColourGoesToItsPlaces)
{
    OptionsDialog& options = shown();
    const SlotCase& c = GetParam();
    const Color seed = swatchColor(c.slot);
    constexpr Color picked = 0x00123456;
    colors.setNextAnswer(picked);
    // Any mouse button opens the colour dialog. It is seeded with the swatch's colour, asked once,
    // and its answer must reach the swatch and each target.
    click(options.swatch(c.slot), Qt::RightButton); // any button
    EXPECT_EQ(colors.seeds, std::vector<Color>{seed});
    EXPECT_EQ(swatchColor(c.slot), picked);
    for (const Color target : c.targets(*mainWindow)) {
        EXPECT_EQ(target, picked);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Slots, SlotTable, ::testing::Values(
    SlotCase{"background", Slot::Background, [](const MainWindow& m) { return std::vector{m.windowColor()}; }},
    SlotCase{"cap font", Slot::CapFont, [](const MainWindow& m) { return std::vector{m.windowFontColor(), m.readoutFontColor()}; }},
    SlotCase{"held cap", Slot::HeldCap, [](const MainWindow& m) { return std::vector{m.appearance().heldCapColor}; }},
    SlotCase{"resting cap", Slot::RestingCap, [](const MainWindow& m) {
        // The resting cap colour also colours the read-out.
        return std::vector{m.appearance().restingCapColor, m.readout()->color()}; }},
    SlotCase{"title", Slot::Title, [](const MainWindow& m) {
        // The title colour also fills the opacity and close buttons.
        return std::vector{m.titleColor(), m.titleBar()->opacityButton()->color(), m.titleBar()->closeButton()->color()}; }},
    SlotCase{"title font", Slot::TitleFont, [](const MainWindow& m) {
        // The title font colour goes to four title buttons as well as the title itself.
        return std::vector{m.titleFontColor(), m.titleButtonFontColor(TitleButton::Close), m.titleButtonFontColor(TitleButton::View),
                           m.titleButtonFontColor(TitleButton::TenKey), m.titleButtonFontColor(TitleButton::Options)}; }}
), qel::test::NameFromWhat());
// clang-format on

TEST_F(OptionsDialogTest, CancelInTheColourDialogChangesNothing)
{
    OptionsDialog& options = shown();
    const Color before = mainWindow->appearance().heldCapColor;
    // nullopt is the fake's Cancel. The dialog is still asked once, but neither the swatch nor the
    // window changes.
    colors.setNextAnswer(std::nullopt);
    click(options.swatch(Slot::HeldCap));
    EXPECT_EQ(colors.seeds.size(), 1u);
    EXPECT_EQ(swatchColor(Slot::HeldCap), before);
    EXPECT_EQ(mainWindow->appearance().heldCapColor, before);
}

TEST_F(OptionsDialogTest, ASystemColourSeedsAsItIs)
{
    OptionsDialog& options = shown("enabled=1\r\nbackground_color=clBtnFace\r\n");
    click(options.swatch(Slot::Background));
    ASSERT_EQ(colors.seeds.size(), 1u);
    // The system colour goes in as a seed with its high byte set, and is not turned into an RGB
    // value first.
    EXPECT_EQ(colors.seeds[0], static_cast<Color>(0xFF00000F)); // the picker turns it into its RGB
}

TEST_F(OptionsDialogTest, TheTitleBarGuardInItsThreePlaces)
{
    OptionsDialog& options = shown();
    // 1. Slot 5: a title colour equal to the clear colour (white) is stepped, switch off or not.
    colors.setNextAnswer(kClWhite);
    click(options.swatch(Slot::Title));
    EXPECT_EQ(swatchColor(Slot::Title), 0x00FEFEFE);
    EXPECT_EQ(mainWindow->titleColor(), 0x00FEFEFE);

    // 2. Slot 7 ("..."): a clear colour equal to the title colour steps the title, switch off.
    colors.setNextAnswer(0x00FEFEFE);
    // The clear colour is set to the title's 0x00FEFEFE, so the title steps back up to 0x00FFFFFF.
    // The clear colour keeps the picked value.
    options.pickSwatchColor(Slot::Clear);
    EXPECT_EQ(swatchColor(Slot::Clear), 0x00FEFEFE);
    EXPECT_EQ(mainWindow->titleColor(), 0x00FFFFFF);
    EXPECT_EQ(mainWindow->clearColor(), 0x00FEFEFE);
    EXPECT_FALSE(effects.key.has_value()) << "the switch is not touched";

    // 3. applyClearColor: only with "Clear Color" checked.
    colors.setNextAnswer(kClGray);
    click(options.swatch(Slot::Title));
    // With the box off, copying gray into the clear colour leaves the title gray. Checking the box
    // steps the title and its swatch to 0x00818181 and keys 0x808080.
    options.copyIntoClearColor(Slot::Background); // clGray, as the title now is
    EXPECT_EQ(mainWindow->titleColor(), kClGray) << "a copy with the switch off does not step the title";
    click(options.clearColorBox());
    ASSERT_TRUE(options.clearColorBox()->isChecked());
    EXPECT_EQ(mainWindow->titleColor(), 0x00818181);
    EXPECT_EQ(swatchColor(Slot::Title), 0x00818181);
    ASSERT_TRUE(effects.key.has_value());
    // Only the low 24 bits are compared, so the key's top byte is left out of the check.
    EXPECT_EQ(*effects.key & 0xFFFFFF, 0x808080u);
}

TEST_F(OptionsDialogTest, OkOnTheSameColourAppliesAgain)
{
    OptionsDialog& options = shown();
    // A pick equal to the current value still applies. Re-picking the title's own 0x00454545 and
    // then the same value as the clear colour steps the title to 0x00464646.
    colors.setNextAnswer(kClWhite); // the clear colour's own, already in the swatch
    options.pickSwatchColor(Slot::Clear);
    colors.setNextAnswer(0x00454545);
    click(options.swatch(Slot::Title)); // the title's own colour: applied again
    EXPECT_EQ(mainWindow->titleColor(), 0x00454545);
    colors.setNextAnswer(0x00454545);
    options.pickSwatchColor(Slot::Clear); // now the guard steps the title
    EXPECT_EQ(mainWindow->titleColor(), 0x00464646);
}

TEST_F(OptionsDialogTest, TheClearColourMenuCopiesSwatchesAndSwitchesTheKey)
{
    OptionsDialog& options = shown();
    const QList<QAction*> items = options.clearColorMenu()->actions();
    QStringList captions;
    for (const QAction* item : items) {
        captions.append(item->text());
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("BackGround Color"), QStringLiteral("Button Color"),
                                     QStringLiteral("Button Font Color"), QStringLiteral("Button Down Color"),
                                     QStringLiteral("...")}));
    // The menu opens at the clear swatch's right edge, 104 + 33 = 137, at its top of 238, mapped
    // to screen coordinates.
    EXPECT_EQ(options.clearColorMenuPosition(), options.mapToGlobal(QPoint(137, 238)));

    // Checking before any colour was chosen keys pure white.
    click(options.clearColorBox());
    ASSERT_TRUE(effects.key.has_value());
    EXPECT_EQ(*effects.key & 0xFFFFFF, 0xFFFFFFu);

    const struct {
        int item;
        Slot source;
    } copies[] = {{0, Slot::Background}, {1, Slot::RestingCap}, {2, Slot::CapFont}, {3, Slot::HeldCap}};
    // Items 0 to 3 copy their source swatch into the clear swatch and into the window, and the
    // window keeps the clear colour on.
    for (const auto& copy : copies) {
        items[copy.item]->trigger();
        EXPECT_EQ(swatchColor(Slot::Clear), swatchColor(copy.source)) << copy.item;
        EXPECT_EQ(mainWindow->clearColor(), swatchColor(copy.source)) << copy.item;
        EXPECT_TRUE(mainWindow->clearColorOn());
    }

    // Unchecking keeps the colour; the keyboard toggles the box only.
    click(options.clearColorBox(), Qt::RightButton);
    EXPECT_FALSE(effects.key.has_value());
    EXPECT_EQ(mainWindow->clearColor(), swatchColor(Slot::HeldCap));
    key(options.clearColorBox(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(options.clearColorBox()->isChecked());
    EXPECT_FALSE(effects.key.has_value());

    // "..." picks through the colour dialog, seeded with the clear colour.
    colors.setNextAnswer(0x00010203);
    items[4]->trigger();
    // After the last copy the clear colour equals the held cap colour, and that is the seed "..."
    // passes to the dialog.
    EXPECT_EQ(colors.seeds.back(), swatchColor(Slot::HeldCap));
    EXPECT_EQ(mainWindow->clearColor(), 0x00010203);
}

TEST_F(OptionsDialogTest, FontListIsDefaultAndEachFamilyOnceSortedWithoutCase)
{
    // Foundry suffixes in brackets are dropped and both "Alpha" entries merge into one. "Default"
    // is added, and the list is sorted without regard to case.
    fonts.list = {QStringLiteral("zeta"), QStringLiteral("Alpha [Foundry1]"),
                  QStringLiteral("Alpha [Foundry2]"), QStringLiteral("beta"), QStringLiteral("Eta")};
    OptionsDialog& options = shown();
    QStringList entries;
    for (int i = 0; i < options.fontNameBox()->count(); ++i) {
        entries.append(options.fontNameBox()->itemText(i));
    }
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Default"),
                           QStringLiteral("Eta"), QStringLiteral("zeta")}));
    options.hide();
    options.show();
    // The font query runs once, even across a second showing.
    EXPECT_EQ(fonts.calls, 1) << "filled once";
}

TEST_F(OptionsDialogTest, OnlyAChoiceFromTheListAppliesAFace)
{
    OptionsDialog& options = shown();
    QComboBox* box = options.fontNameBox();
    QLineEdit* edit = box->lineEdit();
    edit->selectAll();
    // Each typed character replaces the selection in the line edit, yet the window's face stays
    // "Tahoma".
    for (const QChar ch : QStringLiteral("IPAPGothic")) {
        key(edit, 0, ch);
    }
    EXPECT_EQ(box->currentText(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(mainWindow->windowFontFace(), "Tahoma") << "typing applies nothing";
    key(edit, Qt::Key_Return);
    EXPECT_EQ(mainWindow->windowFontFace(), "Tahoma") << "Enter on a typed name that matches an entry";
    // Enter neither applies the name nor adds an entry, so the list keeps its 4 items.
    EXPECT_EQ(box->count(), 4) << "nothing inserted";

    // An arrow key chooses the next entry, which applies to the caps and the read-out.
    box->setCurrentIndex(box->findText(QStringLiteral("DejaVu Sans")));
    // Up from "DejaVu Sans" selects "Default", which maps to the application's own font family for
    // the caps and the read-out. Two steps down reach "IPAPGothic". The size stays 8.
    key(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(mainWindow->windowFontFace(), "Default");
    EXPECT_EQ(mainWindow->font().family(), QGuiApplication::font().family());
    EXPECT_EQ(mainWindow->readout()->font().family(), QGuiApplication::font().family());
    key(box, Qt::Key_Down);
    key(box, Qt::Key_Down);
    EXPECT_EQ(mainWindow->windowFontFace(), "IPAPGothic");
    EXPECT_EQ(mainWindow->readout()->font().family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(mainWindow->windowFontSize(), 8) << "the size is not touched";
}

TEST_F(OptionsDialogTest, AutoSaveFollowsMouseReleasesNotTheKeyboard)
{
    OptionsDialog& options = shown();
    // A middle click checks the box and sets the window's flag. Space toggles only the box, and
    // the window's flag stays true.
    click(options.autoSaveBox(), Qt::MiddleButton);
    EXPECT_TRUE(options.autoSaveBox()->isChecked());
    EXPECT_TRUE(mainWindow->appearance().autoSaveLoad);
    key(options.autoSaveBox(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(options.autoSaveBox()->isChecked());
    EXPECT_TRUE(mainWindow->appearance().autoSaveLoad);
}

TEST_F(OptionsDialogTest, LoadNowAsksThenAppliesAndRefreshes)
{
    OptionsDialog& options = shown();
    click(options.loadNowButton());
    // With no file, no question is asked and nothing loads.
    EXPECT_TRUE(messages.questions.isEmpty()) << "no file, no question";

    writeBytes("qel.ini", "enabled=0\r\ncolUp=clRed\r\ntitle_bg_color=clWhite\r\nfont_name=Meiryo\r\n");
    messages.setNextAnswer(false);
    click(options.loadNowButton(), Qt::RightButton);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("\"qel.ini\" load now?")});
    EXPECT_EQ(mainWindow->appearance().heldCapColor, 0x00BBBBFF) << "answered No";

    // The clear colour is white and on, yet the white title read from the file is applied as it
    // is, without a step.
    click(options.clearColorBox()); // white, on: the title read from the file is not guarded
    messages.setNextAnswer(true);
    click(options.loadNowButton());
    // On Yes, the file loads even though it says enabled=0. The swatches, font box and auto-save
    // box are refreshed, and enabled=0 clears the auto-save flag.
    EXPECT_EQ(mainWindow->appearance().heldCapColor, 0x000000FF)
        << "a file marked disabled loads all the same";
    EXPECT_EQ(swatchColor(Slot::HeldCap), 0x000000FF);
    EXPECT_EQ(mainWindow->titleColor(), kClWhite);
    EXPECT_EQ(swatchColor(Slot::Title), kClWhite);
    EXPECT_EQ(options.fontNameBox()->currentText(), QStringLiteral("Meiryo"));
    EXPECT_FALSE(mainWindow->appearance().autoSaveLoad);
    EXPECT_FALSE(options.autoSaveBox()->isChecked());
}

TEST_F(OptionsDialogTest, ABadFileInLoadNowKeepsTheControls)
{
    OptionsDialog& options = shown();
    writeBytes("qel.ini", "colUp=clRed\r\nfont_size=abc\r\n");
    messages.setNextAnswer(true);
    click(options.loadNowButton());
    ASSERT_EQ(messages.errors.size(), 1);
    // The bad font_size raises one error. colUp, read before it, is already applied, but the
    // swatches are not refreshed.
    EXPECT_EQ(messages.errors[0], QStringLiteral("'abc' は整数ではありません."));
    EXPECT_EQ(mainWindow->appearance().heldCapColor, 0x000000FF) << "applied before the failure";
    EXPECT_EQ(swatchColor(Slot::HeldCap), 0x00BBBBFF) << "not refreshed";
}

TEST_F(OptionsDialogTest, HoverLowersLoadNowInsideItsRaisedFrame)
{
    OptionsDialog& options = shown();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Entering lowers the button. Its 54 by 15 image shows the outer frame highlight at (0, 0) and
    // the inner frame's shadow at (1, 1), and the bottom-right corner mirrors them at (53, 14) and
    // (52, 13).
    QApplication::sendEvent(options.loadNowButton(), &enter);
    EXPECT_TRUE(options.loadNowButton()->lowered());
    const QImage image = options.loadNowButton()->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), QColor(0xFF, 0xFF, 0xFF).rgb()) << "outer frame: highlight";
    EXPECT_EQ(image.pixel(1, 1), QColor(0xA0, 0xA0, 0xA0).rgb()) << "inner frame: shadow";
    EXPECT_EQ(image.pixel(53, 14), QColor(0xA0, 0xA0, 0xA0).rgb()) << "outer frame: shadow";
    EXPECT_EQ(image.pixel(52, 13), QColor(0xFF, 0xFF, 0xFF).rgb()) << "inner frame: highlight";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(options.loadNowButton(), &leave);
    EXPECT_FALSE(options.loadNowButton()->lowered());
}

// Closing, each way, with the file's bytes before and after.
TEST_F(OptionsDialogTest, ClosingWithAutoSaveWritesTheSwatches)
{
    OptionsDialog& options = shown();
    click(options.autoSaveBox());
    // close() returns true, and with auto-save on the file's bytes must match the stored
    // first_save.ini exactly.
    EXPECT_TRUE(options.close());
    EXPECT_EQ(readBytes("qel.ini"), testData("first_save.ini"));
}

TEST_F(OptionsDialogTest, ClosingWithATypedFontNameWritesIt)
{
    OptionsDialog& options = shown();
    click(options.autoSaveBox());
    // A typed face is written to the file but not applied, and the next showing shows the window's
    // face again.
    options.fontNameBox()->setEditText(QStringLiteral("Typed Face"));
    EXPECT_TRUE(options.close());
    EXPECT_NE(readBytes("qel.ini").find("font_name=Typed Face\r\n"), std::string::npos);
    EXPECT_EQ(mainWindow->windowFontFace(), "Tahoma");
    options.show();
    EXPECT_EQ(options.fontNameBox()->currentText(), QStringLiteral("Tahoma"));
}

TEST_F(OptionsDialogTest, ClosingWithoutAutoSaveDisablesAPresentFileOrWritesNothing)
{
    OptionsDialog& options = shown();
    // Without auto-save, no file is created. A file that exists gets its "Enabled" line rewritten
    // as "enabled=0", and its other lines are kept with CRLF endings.
    EXPECT_TRUE(options.close());
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));

    writeBytes("qel.ini", "Enabled=1\nkeep me\n");
    options.show();
    EXPECT_TRUE(options.close());
    EXPECT_EQ(readBytes("qel.ini"), "enabled=0\r\nkeep me\r\n");
}

TEST_F(OptionsDialogTest, AFailedCloseKeepsTheDialogOpenWithItsState)
{
    OptionsDialog& options = shown();
    const std::string before = "enabled=0\r\n";
    writeBytes("qel.ini", before);
    ::chmod("qel.ini", 0444);
    click(options.autoSaveBox());
    colors.setNextAnswer(0x00010101);
    click(options.swatch(Slot::Background));
    EXPECT_FALSE(options.close());
    EXPECT_TRUE(options.isVisible());
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(QStringLiteral("を作成できません。")))
        << messages.errors[0].toStdString();
    EXPECT_EQ(readBytes("qel.ini"), before);
    EXPECT_TRUE(options.autoSaveBox()->isChecked());
    EXPECT_EQ(swatchColor(Slot::Background), 0x00010101);

    ::chmod("qel.ini", 0644);
    EXPECT_TRUE(options.close());
    EXPECT_NE(readBytes("qel.ini").find("background_color=$00010101\r\n"), std::string::npos);
}

TEST_F(OptionsDialogTest, EscapeDoesNotClose)
{
    OptionsDialog& options = shown();
    click(options.autoSaveBox());
    // Escape keeps the dialog open and writes no file, even with auto-save checked.
    key(&options, Qt::Key_Escape);
    EXPECT_TRUE(options.isVisible());
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));
}

} // namespace
