// The opacity popup offscreen: the percent-to-opacity table, its place under "a", its colours, and
// when the main window's activation hides it.
#include "FakePlatform.h"
#include "MainWindow.h"
#include "MouseClicks.h"
#include "OpacityPopup.h"
#include "Panel.h"
#include "SystemColors.h"

#include <QApplication>
#include <QSlider>

#include <gtest/gtest.h>

using namespace qel;
using qel::test::click;
using qel::test::press;
using qel::test::release;

namespace {

TEST(AlphaForPercent, RoundsHalvesToEven)
{
    // The table matches 255 minus 255 × percent / 100, rounded half to even. 30 gives 76.5,
    // rounded to 76, so 179. 50 gives 127.5, rounded to 128, so 127.
    const std::pair<int, int> cases[] = {{0, 255},  {1, 252},  {5, 242},  {10, 229}, {20, 204}, {30, 179},
                                         {40, 153}, {50, 127}, {60, 102}, {70, 77},  {80, 51}};
    for (const auto& [percent, alpha] : cases) {
        EXPECT_EQ(alphaForPercent(percent), alpha) << percent;
    }
}

// Fixture in which main is declared before popup, so it is constructed first, since the popup is
// built on it.
class OpacityPopupTest : public ::testing::Test, protected qel::test::FakePlatform {
protected:
    void activateMainWindow()
    {
        // Sends WindowActivate straight to the main window, as a window manager would when it gets
        // the focus back.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&main, &activate);
    }

    // A click on "a"; the popup it shows takes the activation from the main window.
    void openPopup(Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks "a" and then deactivates the main window, the way the shown popup would take the
        // activation.
        click(main.titleBar()->opacityButton(), button);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&main, &deactivate);
    }

    MainWindow main{mainWindowServices()};
    OpacityPopup popup{main};
};

TEST_F(OpacityPopupTest, StartsAtZeroPercentWithTheSliderAsDesigned)
{
    // setDialogs(nullptr, &popup) links the popup to the main window. Every test here calls it
    // before opening.
    main.setDialogs(nullptr, &popup);
    // The popup is a plain frameless, always-on-top window and not a Qt::Popup, so its hiding is
    // left to the main window's activation.
    EXPECT_EQ(popup.size(), QSize(108, 18));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(popup.windowFlags().testFlag(Qt::Popup));
    QSlider* slider = popup.slider();
    // The slider is wider than its 78-wide parent and sits at x -5, so the parent crops its ends.
    // The percent label fills from x 79.
    EXPECT_EQ(slider->geometry(), QRect(-5, -1, 89, 20));
    EXPECT_EQ(slider->parentWidget()->geometry(), QRect(0, 0, 78, 18));
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 80);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 10);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(popup.percentLabel()->geometry(), QRect(79, 0, 30, 18));
    EXPECT_EQ(popup.percentLabel()->caption(), QStringLiteral("0%"));
    EXPECT_EQ(main.alpha(), 255);
}

TEST_F(OpacityPopupTest, OpensUnderTheTitleBarAtTheRightEdgeInEitherView)
{
    main.setDialogs(nullptr, &popup);
    main.show();
    main.move(300, 200);
    openPopup();
    EXPECT_TRUE(popup.isVisible());
    // Right edges line up: 300 + 365 - 108 = 557. Top: 200 + 18, just below the title bar. In the
    // compact view the window is 200 wide, which gives x 392.
    EXPECT_EQ(popup.frameGeometry(), QRect(300 + 365 - 108, 200 + 18, 108, 18));

    popup.hide();
    main.toggleCompactView();
    openPopup(Qt::RightButton);
    EXPECT_EQ(popup.frameGeometry(), QRect(300 + 200 - 108, 200 + 18, 108, 18));
    EXPECT_TRUE(main.frameGeometry().contains(popup.frameGeometry()));
}

TEST_F(OpacityPopupTest, TheSliderSetsTheOpacityAndKeepsItBetweenShowings)
{
    main.setDialogs(nullptr, &popup);
    main.show();
    openPopup();
    // One slider value sets the label, main's alpha and the effects at once: 30 gives "30%" and
    // alpha 179.
    popup.slider()->setValue(30);
    EXPECT_EQ(popup.percentLabel()->caption(), QStringLiteral("30%"));
    EXPECT_EQ(main.alpha(), 179);
    EXPECT_EQ(effects.alpha, 179);
    popup.slider()->setValue(70);
    EXPECT_EQ(effects.alpha, 77);

    // Hiding through activation keeps alpha 77, and the slider and label still show 70 at the next
    // opening.
    activateMainWindow();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(effects.alpha, 77) << "hiding keeps the opacity";
    openPopup();
    EXPECT_EQ(popup.slider()->value(), 70);
    EXPECT_EQ(popup.percentLabel()->caption(), QStringLiteral("70%"));
    popup.slider()->setValue(0);
    EXPECT_EQ(effects.alpha, 255);
}

TEST_F(OpacityPopupTest, TakesTheTitleBarsColoursAtEachShowing)
{
    main.setDialogs(nullptr, &popup);
    main.show();
    openPopup();
    // Each showing copies the title colour into the popup background and the label, and the title
    // font colour into the label text.
    EXPECT_EQ(popup.palette().color(QPalette::Window), toQColor(0x00454545));
    EXPECT_EQ(popup.percentLabel()->color(), 0x00454545);
    activateMainWindow();
    main.setTitleColor(0x000000FF);
    main.setTitleFontColor(0x0000FF00);
    openPopup();
    EXPECT_EQ(popup.palette().color(QPalette::Window), toQColor(0x000000FF));
    EXPECT_EQ(popup.percentLabel()->color(), 0x000000FF);
    EXPECT_EQ(popup.percentLabel()->palette().color(QPalette::WindowText), toQColor(0x0000FF00));
}

TEST_F(OpacityPopupTest, AClickOnAWhileShowingLeavesItShowingWhicheverWayActivationArrives)
{
    main.setDialogs(nullptr, &popup);
    main.show();
    openPopup();
    ASSERT_TRUE(popup.isVisible());

    // The press activates the main window before the release.
    press(main.titleBar()->opacityButton());
    activateMainWindow();
    release(main.titleBar()->opacityButton());
    EXPECT_TRUE(popup.isVisible());

    // X11 may deliver the activation after the release has shown the popup again.
    press(main.titleBar()->opacityButton());
    release(main.titleBar()->opacityButton());
    activateMainWindow();
    EXPECT_TRUE(popup.isVisible());

    // Any other activation of the main window hides it, also a second after a press on "a".
    activateMainWindow();
    EXPECT_FALSE(popup.isVisible());
    press(main.titleBar()->opacityButton());
    release(main.titleBar()->opacityButton());
    // A press spares the popup for less than two seconds: an activation two seconds later hides
    // it.
    clock.advance(std::chrono::seconds(2));
    activateMainWindow();
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(OpacityPopupTest, APopupThatTookTheActivationSpendsThePress)
{
    main.setDialogs(nullptr, &popup);
    main.show();
    // With the main window already active, no activation follows the click. The popup taking the
    // activation spends the press, so the next activation hides it.
    click(main.titleBar()->opacityButton()); // the main window was active: no activation follows
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&main, &deactivate); // the popup took the activation
    activateMainWindow();                        // a later click on the keyboard
    EXPECT_FALSE(popup.isVisible());
}

} // namespace
