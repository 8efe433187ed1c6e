// The main window's start-up, title bar, view modes and close question, offscreen.
#include "Appearance.h"
#include "ColorText.h"
#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakePlatform.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "MouseClicks.h"
#include "OptionsDialog.h"
#include "Snapshots.h"
#include "SystemColors.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace qel;
using qel::test::click;
using qel::test::writeBytes;

namespace {

// Each test gets the fakes from FakePlatform; start() builds the main window from them, given
// settings text where a test passes it.
class WindowShell : public ::testing::Test, protected qel::test::FakePlatform {};

TEST_F(WindowShell, FirstStartWithoutSettings)
{
    MainWindow& window = start();
    EXPECT_EQ(window.geometry(), QRect(356, 275, 365, 148));
    EXPECT_EQ(window.titleBar()->caption(), QStringLiteral("  qel v2.0.0.2"));
    EXPECT_EQ(window.titleBar()->geometry(), QRect(1, 1, 363, 20));
    EXPECT_FALSE(window.keyboardPanel()->isHidden());
    EXPECT_TRUE(window.keyboardPanel()->tenKeyBlock()->isHidden());
    EXPECT_TRUE(window.compactView()->isHidden());
    EXPECT_TRUE(messages.errors.isEmpty());

    // Without settings the title bar, title font and readout font take designed values that differ
    // from the window's gray and cream.
    EXPECT_FALSE(window.appearance().autoSaveLoad);
    EXPECT_EQ(window.windowColor(), kClGray);
    EXPECT_EQ(window.windowFontColor(), kClCream);
    EXPECT_EQ(window.windowFontFace(), "Tahoma");
    EXPECT_EQ(window.windowFontSize(), 8);
    EXPECT_EQ(window.titleBar()->color(), 0x00454545);
    EXPECT_EQ(window.titleFontColor(), kClWhite);
    for (const TitleButton button : kTitleButtons) {
        EXPECT_EQ(window.titleButtonFontColor(button), kClCream) << static_cast<int>(button);
    }
    EXPECT_EQ(window.appearance().heldCapColor, 0x00BBBBFF);
    EXPECT_EQ(window.appearance().restingCapColor, 0x00343129);
    EXPECT_EQ(window.readout()->color(), 0x00343129);
    EXPECT_EQ(window.readoutFontColor(), kClWhite);
    EXPECT_EQ(window.readoutFontSize(), 20);
    // Starting without settings writes no qel.ini.
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));
}

// Compared with the start without settings, enabled=1 alone turns autoSaveLoad on. It also brings
// the title bar, title and button fonts and readout font to the window's gray and cream, while the
// readout keeps size 20.
TEST_F(WindowShell, StartWithEnabledAlone)
{
    MainWindow& window = start("enabled=1\r\n");
    EXPECT_TRUE(window.appearance().autoSaveLoad);
    EXPECT_EQ(window.titleBar()->color(), kClGray);
    EXPECT_EQ(window.titleFontColor(), kClCream);
    EXPECT_EQ(window.titleButtonFontColor(TitleButton::Close), kClCream);
    EXPECT_EQ(window.readoutFontColor(), kClCream);
    EXPECT_EQ(window.windowColor(), kClGray);
    EXPECT_EQ(window.readoutFontSize(), 20);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(WindowShell, StartWithABadFontSizeShowsTheErrorAndKeepsWhatWasSet)
{
    // colUp sets the held cap colour and background_color the window colour. Both come before the
    // bad font_size and are kept.
    MainWindow& window = start("enabled=1\r\ncolUp=clRed\r\nbackground_color=clNavy\r\nfont_size=abc\r\n");
    ASSERT_EQ(messages.errors.size(), 1);
    // The message is compared exactly, including its wording and full stop.
    EXPECT_EQ(messages.errors[0], QStringLiteral("'abc' は整数ではありません."));
    EXPECT_TRUE(window.appearance().autoSaveLoad);
    EXPECT_EQ(window.windowColor(), 0x00800000);
    EXPECT_EQ(window.appearance().heldCapColor, 0x000000FF);
    EXPECT_EQ(window.windowFontFace(), "Tahoma");
    EXPECT_EQ(window.windowFontSize(), 8);
    // The readout ends green at size 8, unlike the start without settings, which gives 0x00343129
    // at size 20.
    EXPECT_EQ(window.readout()->color(), 0x00008000); // clGreen, as designed
    EXPECT_EQ(window.readoutFontSize(), 8);
    // Start-up went on: the window is laid out all the same.
    EXPECT_EQ(window.geometry(), QRect(356, 275, 365, 148));
}

// Buttons are counted from the right: button k sits at x = 363 - 18k, so close is at 345 and the
// mouse button at 255, each 18 by 20.
TEST_F(WindowShell, TitleButtonsSitAtTheRightEnd)
{
    MainWindow& window = start();
    const Panel* buttons[] = {window.titleBar()->closeButton(),   window.titleBar()->viewButton(),
                              window.titleBar()->tenKeyButton(),  window.titleBar()->optionsButton(),
                              window.titleBar()->opacityButton(), window.titleBar()->mouseButton()};
    const char* captions[] = {"x", "c", "t", "o", "a", "m"};
    // The ten-key hint ends in a space and is compared with it.
    const char* hints[] = {"Exit", "Change View", "Ten Key ", "Option", "alpha 0-80%", "Mouse"};
    for (int k = 1; k <= 6; ++k) {
        const Panel* button = buttons[k - 1];
        EXPECT_EQ(button->geometry(), QRect(363 - 18 * k, 0, 18, 20)) << captions[k - 1];
        EXPECT_EQ(button->caption(), QString::fromLatin1(captions[k - 1]));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hints[k - 1]));
    }
    // The title bar shows the move cursor, and its buttons keep the arrow.
    EXPECT_EQ(window.titleBar()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(window.titleBar()->closeButton()->cursor().shape(), Qt::ArrowCursor);
}

// Each row gives the client size the clicks end in. 365 is the base width; the ten-key block adds
// 97 (462), the mouse block adds 66 (431), and both together give 528. The compact view is 200 by
// 72, and leaving it brings back the mouse block but not the ten-key block.
struct ViewCase {
    const char* clicks; // c, t and m, in order
    QSize client;
    bool keyboard, tenKey, compact, tenKeyButtonEnabled;
    std::optional<int> mouseBlockAt = {}; // its left edge while it shows
};

class ViewModes : public WindowShell, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewModes, EndIn)
{
    MainWindow& window = start();
    // Each character clicks one title button: c the view button, t the ten-key button, and any
    // other the mouse button.
    for (const char* c = GetParam().clicks; *c != '\0'; ++c) {
        click(*c == 'c'   ? window.titleBar()->viewButton()
              : *c == 't' ? window.titleBar()->tenKeyButton()
                          : window.titleBar()->mouseButton());
    }
    const ViewCase& v = GetParam();
    EXPECT_EQ(window.size(), v.client);
    // The title bar is inset by one pixel on each side, so at 365 it is 363 wide and the close
    // button starts at 345.
    EXPECT_EQ(window.titleBar()->width(), v.client.width() - 2);
    EXPECT_EQ(window.titleBar()->closeButton()->x(), v.client.width() - 2 - 18);
    EXPECT_EQ(!window.keyboardPanel()->isHidden(), v.keyboard);
    EXPECT_EQ(!window.keyboardPanel()->tenKeyBlock()->isHidden(), v.tenKey);
    EXPECT_EQ(!window.compactView()->isHidden(), v.compact);
    // Inside the compact view the ten-key button is disabled, so "ct" ends just like "c".
    EXPECT_EQ(window.titleBar()->tenKeyButton()->isEnabled(), v.tenKeyButtonEnabled);
    QWidget* mouseBlock = window.keyboardPanel()->mouseBlock();
    // isVisibleTo is used because the window is never shown here, and isVisible would be false for
    // every child.
    EXPECT_EQ(mouseBlock->isVisibleTo(&window), v.mouseBlockAt.has_value());
    if (v.mouseBlockAt) {
        EXPECT_EQ(mouseBlock->geometry(), QRect(*v.mouseBlockAt, 0, kMouseBlockWidth, kMouseBlockHeight));
        // Wholly inside the window, below the title bar.
        EXPECT_TRUE(QRect(QPoint(0, 0), window.size())
                        .contains(QRect(mouseBlock->mapTo(&window, QPoint(0, 0)), mouseBlock->size())));
    }
    if (v.compact) {
        // The compact view sits under the title bar at (1, 20) inside the 200 by 72 window, and
        // the readout fills it.
        EXPECT_EQ(window.compactView()->geometry(), QRect(1, 20, 198, 51));
        EXPECT_EQ(window.readout()->geometry(), QRect(0, 0, 198, 51));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Clicks, ViewModes, ::testing::Values(
    ViewCase{"", {365, 148}, true, false, false, true},
    ViewCase{"c", {200, 72}, false, false, true, false},
    ViewCase{"cc", {365, 148}, true, false, false, true},
    ViewCase{"t", {462, 148}, true, true, false, true},
    ViewCase{"tt", {365, 148}, true, false, false, true},
    ViewCase{"tc", {200, 72}, false, false, true, false},
    ViewCase{"tcc", {365, 148}, true, false, false, true},
    ViewCase{"ct", {200, 72}, false, false, true, false},
    ViewCase{"ctc", {365, 148}, true, false, false, true},
    ViewCase{"m", {431, 148}, true, false, false, true, 365},
    ViewCase{"mm", {365, 148}, true, false, false, true},
    ViewCase{"mt", {528, 148}, true, true, false, true, 462},
    ViewCase{"tm", {528, 148}, true, true, false, true, 462},
    ViewCase{"mtt", {431, 148}, true, false, false, true, 365},
    ViewCase{"mc", {200, 72}, false, false, true, false},
    ViewCase{"mcc", {431, 148}, true, false, false, true, 365},
    ViewCase{"mtc", {200, 72}, false, false, true, false},
    ViewCase{"cm", {200, 72}, false, false, true, false},
    ViewCase{"cmc", {431, 148}, true, false, false, true, 365}
));
// clang-format on

// A right press on the title bar opens qel's own menu; its items reach the pause, the overlay's
// dialog and the mouse.
TEST_F(WindowShell, TheTitleBarsMenu)
{
    MainWindow& window = start();
    window.show();
    std::vector<bool> pauses;
    int overlays = 0;
    window.onPauseRequested = [&](bool on) { pauses.push_back(on); };
    window.onOverlayRequested = [&] { ++overlays; };
    // Sending the press only returns once the menu has closed. So the choice is queued first, on a
    // 100 ms timer, to find the open popup, pick the action by object name and press Return on it.
    for (const char* item : {"pauseAction", "overlayAction", "mouseAction"}) {
        QTimer::singleShot(100, &window, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << item;
            auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
            ASSERT_NE(action, nullptr) << item;
            menu->setActiveAction(action);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 10),
                          window.titleBar()->mapToGlobal(QPointF(30, 10)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window.titleBar(), &press);
    }
    // The pause item reports true once; the overlay item calls its handler once; the mouse item
    // shows the mouse block.
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(overlays, 1);
    EXPECT_TRUE(window.mouseShown());
    EXPECT_EQ(window.pos(), QPoint(356, 275)) << "a right press does not drag";
}

TEST_F(WindowShell, EnteringTheCompactViewBlanksTheReadout)
{
    MainWindow& window = start();
    // The view is clicked three times: compact, back to the keyboard view, and compact again.
    click(window.titleBar()->viewButton());
    keys.set(qel::test::held({0x41}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("a (41)"));
    keys.set(qel::test::held({}));
    click(window.titleBar()->viewButton());
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("a (41)")); // kept across the keyboard view
    click(window.titleBar()->viewButton());
    // The caption survives the keyboard view but is blanked on each entry into the compact view.
    EXPECT_EQ(window.readout()->caption(), QString());
}

TEST_F(WindowShell, AnyMouseButtonActsAndOnlyOnRelease)
{
    MainWindow& window = start();
    // Right and middle buttons switch the view as the left one does.
    click(window.titleBar()->viewButton(), Qt::RightButton);
    EXPECT_EQ(window.size(), QSize(200, 72));
    click(window.titleBar()->viewButton(), Qt::MiddleButton);
    EXPECT_EQ(window.size(), QSize(365, 148));

    const QPointF local(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, local, window.titleBar()->viewButton()->mapToGlobal(local),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.titleBar()->viewButton(), &press);
    EXPECT_EQ(window.size(), QSize(365, 148));
    // Released away from the button: no click.
    const QPointF away(-50, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, away, window.titleBar()->viewButton()->mapToGlobal(away),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.titleBar()->viewButton(), &release);
    EXPECT_EQ(window.size(), QSize(365, 148));
}

TEST_F(WindowShell, HoverLowersTheButton)
{
    MainWindow& window = start();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Entering lowers the options button and leaving raises it again.
    QApplication::sendEvent(window.titleBar()->optionsButton(), &enter);
    EXPECT_TRUE(window.titleBar()->optionsButton()->lowered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.titleBar()->optionsButton(), &leave);
    EXPECT_FALSE(window.titleBar()->optionsButton()->lowered());
}

TEST_F(WindowShell, LoweredBevelLiesOnTheButtonsOwnEdges)
{
    MainWindow& window = start();
    window.titleBar()->optionsButton()->setLowered(true);
    const QImage image = window.titleBar()->optionsButton()->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(QSize(w, h), QSize(18, 20));
    // The bevel colours come through toQColor, the same conversion the button's fill goes through.
    const QRgb shadow = toQColor(static_cast<Color>(0xFF000010)).rgb();
    const QRgb highlight = toQColor(static_cast<Color>(0xFF000014)).rgb();
    const QRgb fill = toQColor(window.titleBar()->optionsButton()->color()).rgb();
    // Along the top, the last pixel is highlight and the rest shadow. The bottom row is all
    // highlight. In row 1 only the edge pixels differ from the fill.
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(image.pixel(x, 0), x == w - 1 ? highlight : shadow) << "top, x " << x;
        EXPECT_EQ(image.pixel(x, h - 1), highlight) << "bottom, x " << x;
        EXPECT_EQ(image.pixel(x, 1), x == 0 ? shadow : x == w - 1 ? highlight : fill) << "row 1, x " << x;
    }
    // The left column is shadow except its bottom pixel, and the right column is all highlight.
    // Each corner belongs to the lower or right edge.
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(image.pixel(0, y), y == h - 1 ? highlight : shadow) << "left, y " << y;
        EXPECT_EQ(image.pixel(w - 1, y), highlight) << "right, y " << y;
    }
    window.titleBar()->optionsButton()->setLowered(false);
    const QImage flat = window.titleBar()->optionsButton()->grab().toImage();
    // Without the bevel, even the corners show the fill colour.
    EXPECT_EQ(flat.pixel(0, 0), fill);
    EXPECT_EQ(flat.pixel(w - 1, h - 1), fill);
}

TEST_F(WindowShell, CloseAsksAndFollowsTheAnswer)
{
    MainWindow& window = start();
    window.show();
    // With a "no" answer the close button asks once and the window stays shown.
    messages.setNextAnswer(false);
    click(window.titleBar()->closeButton());
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Close?")});
    EXPECT_TRUE(window.isVisible());

    messages.setNextAnswer(true);
    // close() asks again; a "yes" closes the window, and still no qel.ini is written.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));
}

TEST_F(WindowShell, MovesAreBroughtBackOnScreen)
{
    MainWindow& window = start();
    window.show();
    // The fake screen is 1280 by 1024, and moves are clamped into it. (-50, -30) becomes (0, 0),
    // and (2000, 2000) becomes (915, 876) for a 365 by 148 window.
    window.move(-50, -30);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    window.move(2000, 2000);
    EXPECT_EQ(window.pos(), QPoint(1280 - 365, 1024 - 148));
    // Widening at the right edge does not move the window.
    click(window.titleBar()->tenKeyButton());
    // The ten-key block makes the window 462 wide, past 1280, yet its position stays at 915.
    EXPECT_EQ(window.pos(), QPoint(1280 - 365, 1024 - 148));
    // The mouse block, though, is brought on screen with it, and later moves follow the new width.
    click(window.titleBar()->mouseButton());
    // The mouse block does bring the window back: 528 wide, it moves to x 752, and the next clamp
    // uses that width.
    EXPECT_EQ(window.pos(), QPoint(1280 - 528, 1024 - 148));
    window.move(2000, 0);
    EXPECT_EQ(window.pos(), QPoint(1280 - 528, 0));
}

// The first "o" makes the options dialog and opens it with its right edge on the main window's, at
// its top, kept on the screen.
TEST_F(WindowShell, OptionsDialogOpensAtTheTopRightOfTheMainWindow)
{
    const struct {
        const char* what;
        QPoint mainWindowAt;
        bool atTheBottom; // where the dialog would stand past the screen's bottom edge
        bool mouse;
    } cases[] = {
        {"in the middle", {600, 300}, false, false},
        {"at the bottom right corner", {1280 - 365, 1024 - 148}, true, false},
        {"with the mouse block", {600, 300}, false, true},
    };
    for (const auto& c : cases) {
        MainWindow& window = start();
        window.setMouseShown(c.mouse);
        // The factory makes the options dialog on the first "o"; the second argument is left null.
        window.setDialogs([&] { return std::make_unique<OptionsDialog>(optionsDialogServices(), window); },
                          nullptr);
        window.show();
        window.move(c.mainWindowAt);
        QRect shownAt;
        // The zero-delay timer fires inside the dialog's own event loop. It records where the
        // dialog opened and rejects it, so the click returns.
        QTimer::singleShot(0, &window, [&] {
            shownAt = window.optionsDialog()->frameGeometry();
            window.optionsDialog()->reject();
        });
        click(window.titleBar()->optionsButton());
        ASSERT_NE(window.optionsDialog(), nullptr) << c.what;
        // The right edges line up: x is the main window's x plus its width, with the mouse block's
        // width added while it shows, minus the dialog's width. y is the main window's top, unless
        // that would pass 1024; then it is 1024 minus the dialog's height.
        const int top = c.atTheBottom ? 1024 - shownAt.height() : c.mainWindowAt.y();
        const int width = c.mouse ? 365 + kMouseBlockWidth : 365;
        EXPECT_EQ(shownAt.topLeft(), QPoint(c.mainWindowAt.x() + width - shownAt.width(), top)) << c.what;
    }
}

} // namespace
