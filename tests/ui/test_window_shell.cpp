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

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace qel;
using qel::test::click;
using qel::test::writeBytes;

namespace {

class WindowShell : public ::testing::Test, protected qel::test::FakePlatform {
protected:
    // Starts the main window with the given settings file, or none.
    MainWindow& start(const char* settings = nullptr)
    {
        if (settings != nullptr) {
            writeBytes("qel.ini", settings);
        }
        form = std::make_unique<MainWindow>(mainWindowServices());
        return *form;
    }

    std::unique_ptr<MainWindow> form;
};

TEST_F(WindowShell, FirstStartWithoutSettings)
{
    MainWindow& f = start();
    EXPECT_EQ(f.geometry(), QRect(356, 275, 365, 148));
    EXPECT_EQ(f.titleBar()->caption(), QStringLiteral("  qel v2.0.0.2"));
    EXPECT_EQ(f.titleBar()->geometry(), QRect(1, 1, 363, 20));
    EXPECT_FALSE(f.keyboardPanel()->isHidden());
    EXPECT_TRUE(f.keyboardPanel()->tenKeyBlock()->isHidden());
    EXPECT_TRUE(f.compactView()->isHidden());
    EXPECT_TRUE(messages.errors.isEmpty());

    EXPECT_FALSE(f.appearance().autoSaveLoad);
    EXPECT_EQ(f.windowColor(), kClGray);
    EXPECT_EQ(f.windowFontColor(), kClCream);
    EXPECT_EQ(f.windowFontFace(), "Tahoma");
    EXPECT_EQ(f.windowFontSize(), 8);
    EXPECT_EQ(f.titleBar()->color(), 0x00454545);
    EXPECT_EQ(f.titleFontColor(), kClWhite);
    for (int button = 1; button <= 4; ++button) {
        EXPECT_EQ(f.titleButtonFontColor(button), kClCream) << button;
    }
    EXPECT_EQ(f.appearance().heldCapColor, 0x00BBBBFF);
    EXPECT_EQ(f.appearance().restingCapColor, 0x00343129);
    EXPECT_EQ(f.readout()->color(), 0x00343129);
    EXPECT_EQ(f.readoutFontColor(), kClWhite);
    EXPECT_EQ(f.readoutFontSize(), 20);
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));
}

TEST_F(WindowShell, StartWithEnabledAlone)
{
    MainWindow& f = start("enabled=1\r\n");
    EXPECT_TRUE(f.appearance().autoSaveLoad);
    EXPECT_EQ(f.titleBar()->color(), kClGray);
    EXPECT_EQ(f.titleFontColor(), kClCream);
    EXPECT_EQ(f.titleButtonFontColor(1), kClCream);
    EXPECT_EQ(f.readoutFontColor(), kClCream);
    EXPECT_EQ(f.windowColor(), kClGray);
    EXPECT_EQ(f.readoutFontSize(), 20);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(WindowShell, StartWithABadFontSizeShowsTheErrorAndKeepsWhatWasSet)
{
    MainWindow& f = start("enabled=1\r\ncolUp=clRed\r\nbackground_color=clNavy\r\nfont_size=abc\r\n");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors[0], QStringLiteral("'abc' は整数ではありません."));
    EXPECT_TRUE(f.appearance().autoSaveLoad);
    EXPECT_EQ(f.windowColor(), 0x00800000);
    EXPECT_EQ(f.appearance().heldCapColor, 0x000000FF);
    EXPECT_EQ(f.windowFontFace(), "Tahoma");
    EXPECT_EQ(f.windowFontSize(), 8);
    EXPECT_EQ(f.readout()->color(), 0x00008000); // clGreen, as designed
    EXPECT_EQ(f.readoutFontSize(), 8);
    // Start-up went on: the window is laid out all the same.
    EXPECT_EQ(f.geometry(), QRect(356, 275, 365, 148));
}

TEST_F(WindowShell, TitleButtonsSitAtTheRightEnd)
{
    MainWindow& f = start();
    const Panel* buttons[] = {f.titleBar()->closeButton(), f.titleBar()->viewButton(),
                              f.titleBar()->tenKeyButton(), f.titleBar()->optionsButton(),
                              f.titleBar()->opacityButton()};
    const char* captions[] = {"x", "c", "t", "o", "a"};
    const char* hints[] = {"Exit", "Change View", "Ten Key ", "Option", "alpha 0-80%"};
    for (int k = 1; k <= 5; ++k) {
        const Panel* button = buttons[k - 1];
        EXPECT_EQ(button->geometry(), QRect(363 - 18 * k, 0, 18, 20)) << captions[k - 1];
        EXPECT_EQ(button->caption(), QString::fromLatin1(captions[k - 1]));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hints[k - 1]));
    }
    EXPECT_EQ(f.titleBar()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(f.titleBar()->closeButton()->cursor().shape(), Qt::ArrowCursor);
}

struct ViewCase {
    const char* clicks; // c and t, in order
    QSize client;
    bool keyboard, tenKey, compact, tenKeyButtonEnabled;
};

class ViewModes : public WindowShell, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewModes, EndIn)
{
    MainWindow& f = start();
    for (const char* c = GetParam().clicks; *c != '\0'; ++c) {
        click(*c == 'c' ? f.titleBar()->viewButton() : f.titleBar()->tenKeyButton());
    }
    const ViewCase& v = GetParam();
    EXPECT_EQ(f.size(), v.client);
    EXPECT_EQ(f.titleBar()->width(), v.client.width() - 2);
    EXPECT_EQ(f.titleBar()->closeButton()->x(), v.client.width() - 2 - 18);
    EXPECT_EQ(!f.keyboardPanel()->isHidden(), v.keyboard);
    EXPECT_EQ(!f.keyboardPanel()->tenKeyBlock()->isHidden(), v.tenKey);
    EXPECT_EQ(!f.compactView()->isHidden(), v.compact);
    EXPECT_EQ(f.titleBar()->tenKeyButton()->isEnabled(), v.tenKeyButtonEnabled);
    if (v.compact) {
        EXPECT_EQ(f.compactView()->geometry(), QRect(1, 20, 198, 51));
        EXPECT_EQ(f.readout()->geometry(), QRect(0, 0, 198, 51));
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
    ViewCase{"ctc", {365, 148}, true, false, false, true}
));
// clang-format on

TEST_F(WindowShell, EnteringTheCompactViewBlanksTheReadout)
{
    MainWindow& f = start();
    click(f.titleBar()->viewButton());
    keys.set(qel::test::held({0x41}));
    f.refresh();
    EXPECT_EQ(f.readout()->caption(), QStringLiteral("a (41)"));
    keys.set(qel::test::held({}));
    click(f.titleBar()->viewButton());
    EXPECT_EQ(f.readout()->caption(), QStringLiteral("a (41)")); // kept across the keyboard view
    click(f.titleBar()->viewButton());
    EXPECT_EQ(f.readout()->caption(), QString());
}

TEST_F(WindowShell, AnyMouseButtonActsAndOnlyOnRelease)
{
    MainWindow& f = start();
    click(f.titleBar()->viewButton(), Qt::RightButton);
    EXPECT_EQ(f.size(), QSize(200, 72));
    click(f.titleBar()->viewButton(), Qt::MiddleButton);
    EXPECT_EQ(f.size(), QSize(365, 148));

    const QPointF local(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, local, f.titleBar()->viewButton()->mapToGlobal(local),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.titleBar()->viewButton(), &press);
    EXPECT_EQ(f.size(), QSize(365, 148));
    // Released away from the button: no click.
    const QPointF away(-50, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, away, f.titleBar()->viewButton()->mapToGlobal(away),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.titleBar()->viewButton(), &release);
    EXPECT_EQ(f.size(), QSize(365, 148));
}

TEST_F(WindowShell, HoverLowersTheButton)
{
    MainWindow& f = start();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f.titleBar()->optionsButton(), &enter);
    EXPECT_TRUE(f.titleBar()->optionsButton()->lowered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.titleBar()->optionsButton(), &leave);
    EXPECT_FALSE(f.titleBar()->optionsButton()->lowered());
}

TEST_F(WindowShell, LoweredBevelLiesOnTheButtonsOwnEdges)
{
    MainWindow& f = start();
    f.titleBar()->optionsButton()->setLowered(true);
    const QImage image = f.titleBar()->optionsButton()->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(QSize(w, h), QSize(18, 20));
    const QRgb shadow = toQColor(static_cast<Color>(0xFF000010)).rgb();
    const QRgb highlight = toQColor(static_cast<Color>(0xFF000014)).rgb();
    const QRgb fill = toQColor(f.titleBar()->optionsButton()->color()).rgb();
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(image.pixel(x, 0), x == w - 1 ? highlight : shadow) << "top, x " << x;
        EXPECT_EQ(image.pixel(x, h - 1), highlight) << "bottom, x " << x;
        EXPECT_EQ(image.pixel(x, 1), x == 0 ? shadow : x == w - 1 ? highlight : fill) << "row 1, x " << x;
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(image.pixel(0, y), y == h - 1 ? highlight : shadow) << "left, y " << y;
        EXPECT_EQ(image.pixel(w - 1, y), highlight) << "right, y " << y;
    }
    f.titleBar()->optionsButton()->setLowered(false);
    const QImage flat = f.titleBar()->optionsButton()->grab().toImage();
    EXPECT_EQ(flat.pixel(0, 0), fill);
    EXPECT_EQ(flat.pixel(w - 1, h - 1), fill);
}

TEST_F(WindowShell, CloseAsksAndFollowsTheAnswer)
{
    MainWindow& f = start();
    f.show();
    messages.setNextAnswer(false);
    click(f.titleBar()->closeButton());
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Close?")});
    EXPECT_TRUE(f.isVisible());

    messages.setNextAnswer(true);
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));
}

TEST_F(WindowShell, MovesAreBroughtBackOnScreen)
{
    MainWindow& f = start();
    f.show();
    f.move(-50, -30);
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    f.move(2000, 2000);
    EXPECT_EQ(f.pos(), QPoint(1280 - 365, 1024 - 148));
    // Widening at the right edge does not move the window.
    click(f.titleBar()->tenKeyButton());
    EXPECT_EQ(f.pos(), QPoint(1280 - 365, 1024 - 148));
}

TEST_F(WindowShell, OptionsDialogOpensAtTheTopRightOfTheMainWindow)
{
    MainWindow& f = start();
    OptionsDialog optionsDialog(optionsDialogServices(), f);
    f.setDialogs(&optionsDialog, nullptr);
    f.show();
    f.move(600, 300);
    QPoint shownAt;
    QTimer::singleShot(0, &optionsDialog, [&] {
        shownAt = optionsDialog.frameGeometry().topLeft();
        optionsDialog.reject();
    });
    click(f.titleBar()->optionsButton());
    EXPECT_EQ(shownAt, QPoint(600 + 365 - optionsDialog.frameGeometry().width(), 300));
}

TEST_F(WindowShell, OptionsDialogIsKeptOnScreen)
{
    MainWindow& f = start();
    OptionsDialog optionsDialog(optionsDialogServices(), f);
    f.setDialogs(&optionsDialog, nullptr);
    f.show();
    f.move(1280 - 365, 1024 - 148);
    QPoint shownAt;
    QTimer::singleShot(0, &optionsDialog, [&] {
        shownAt = optionsDialog.frameGeometry().topLeft();
        optionsDialog.reject();
    });
    click(f.titleBar()->optionsButton());
    EXPECT_EQ(shownAt.y(), 1024 - optionsDialog.frameGeometry().height());
}

} // namespace
