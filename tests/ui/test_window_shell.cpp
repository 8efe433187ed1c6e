// The main window's start-up, title bar, view modes and close question, offscreen.
#include "Appearance.h"
#include "ColorText.h"
#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakeServices.h"
#include "Snapshots.h"
#include "SystemColors.h"
#include "TempWorkDir.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace qel;
using qel::test::FakeKeySource;
using qel::test::FakeMessageBoxes;
using qel::test::FakeScreen;
using qel::test::TempWorkDir;
using qel::test::writeBytes;

namespace {

class WindowShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyDownColor = 0;
        KeyUpColor = 0;
        AutoSaveLoad = false;
    }

    // Starts the main window with the given settings file, or none.
    TForm1& start(const char* settings = nullptr)
    {
        if (settings != nullptr) {
            writeBytes("qel.ini", settings);
        }
        form = std::make_unique<TForm1>(Form1Services{keys, messages, screen, clock});
        return *form;
    }

    // A press and release of the given mouse button in the middle of a widget.
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        const QPointF global = widget->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    TempWorkDir dir;
    FakeKeySource keys;
    FakeMessageBoxes messages;
    FakeScreen screen{1280, 1024};
    qel::test::FakeClock clock;
    std::unique_ptr<TForm1> form;
};

TEST_F(WindowShell, FirstStartWithoutSettings)
{
    TForm1& f = start();
    EXPECT_EQ(f.geometry(), QRect(356, 275, 365, 148));
    EXPECT_EQ(f.Panel5->caption(), QStringLiteral("  qel v2.0.0.2"));
    EXPECT_EQ(f.Panel5->geometry(), QRect(1, 1, 363, 20));
    EXPECT_FALSE(f.Panel1->isHidden());
    EXPECT_TRUE(f.Panel2->isHidden());
    EXPECT_TRUE(f.p2->isHidden());
    EXPECT_TRUE(messages.errors.isEmpty());

    EXPECT_FALSE(AutoSaveLoad);
    EXPECT_EQ(f.windowColor(), kClGray);
    EXPECT_EQ(f.windowFontColor(), kClCream);
    EXPECT_EQ(f.windowFontFace(), "Tahoma");
    EXPECT_EQ(f.windowFontSize(), 8);
    EXPECT_EQ(f.Panel5->color(), 0x00454545);
    EXPECT_EQ(f.titleFontColor(), kClWhite);
    for (int button = 1; button <= 4; ++button) {
        EXPECT_EQ(f.titleButtonFontColor(button), kClCream) << button;
    }
    EXPECT_EQ(KeyDownColor, 0x00BBBBFF);
    EXPECT_EQ(KeyUpColor, 0x00343129);
    EXPECT_EQ(f.p4->color(), 0x00343129);
    EXPECT_EQ(f.readoutFontColor(), kClWhite);
    EXPECT_EQ(f.readoutFontSize(), 20);
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));
}

TEST_F(WindowShell, StartWithEnabledAlone)
{
    TForm1& f = start("enabled=1\r\n");
    EXPECT_TRUE(AutoSaveLoad);
    EXPECT_EQ(f.Panel5->color(), kClGray);
    EXPECT_EQ(f.titleFontColor(), kClCream);
    EXPECT_EQ(f.titleButtonFontColor(1), kClCream);
    EXPECT_EQ(f.readoutFontColor(), kClCream);
    EXPECT_EQ(f.windowColor(), kClGray);
    EXPECT_EQ(f.readoutFontSize(), 20);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(WindowShell, StartWithABadFontSizeShowsTheErrorAndKeepsWhatWasSet)
{
    TForm1& f = start("enabled=1\r\ncolUp=clRed\r\nbackground_color=clNavy\r\nfont_size=abc\r\n");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors[0], QStringLiteral("'abc' は整数ではありません."));
    EXPECT_TRUE(AutoSaveLoad);
    EXPECT_EQ(f.windowColor(), 0x00800000);
    EXPECT_EQ(KeyDownColor, 0x000000FF);
    EXPECT_EQ(f.windowFontFace(), "Tahoma");
    EXPECT_EQ(f.windowFontSize(), 8);
    EXPECT_EQ(f.p4->color(), 0x00008000); // clGreen, as designed
    EXPECT_EQ(f.readoutFontSize(), 8);
    // Start-up went on: the window is laid out all the same.
    EXPECT_EQ(f.geometry(), QRect(356, 275, 365, 148));
}

TEST_F(WindowShell, TitleButtonsSitAtTheRightEnd)
{
    TForm1& f = start();
    const Panel* buttons[] = {f.pb1, f.pb2, f.pb3, f.pb4, f.Panel3};
    const char* captions[] = {"x", "c", "t", "o", "a"};
    const char* hints[] = {"Exit", "Change View", "Ten Key ", "Option", "alpha 0-80%"};
    for (int k = 1; k <= 5; ++k) {
        const Panel* button = buttons[k - 1];
        EXPECT_EQ(button->geometry(), QRect(363 - 18 * k, 0, 18, 20)) << captions[k - 1];
        EXPECT_EQ(button->caption(), QString::fromLatin1(captions[k - 1]));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hints[k - 1]));
    }
    EXPECT_EQ(f.Panel5->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(f.pb1->cursor().shape(), Qt::ArrowCursor);
}

struct ViewCase {
    const char* clicks; // c and t, in order
    QSize client;
    bool keyboard, tenKey, compact, pb3Enabled;
};

class ViewModes : public WindowShell, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewModes, EndIn)
{
    TForm1& f = start();
    for (const char* c = GetParam().clicks; *c != '\0'; ++c) {
        click(*c == 'c' ? f.pb2 : f.pb3);
    }
    const ViewCase& v = GetParam();
    EXPECT_EQ(f.size(), v.client);
    EXPECT_EQ(f.Panel5->width(), v.client.width() - 2);
    EXPECT_EQ(f.pb1->x(), v.client.width() - 2 - 18);
    EXPECT_EQ(!f.Panel1->isHidden(), v.keyboard);
    EXPECT_EQ(!f.Panel2->isHidden(), v.tenKey);
    EXPECT_EQ(!f.p2->isHidden(), v.compact);
    EXPECT_EQ(f.pb3->isEnabled(), v.pb3Enabled);
    if (v.compact) {
        EXPECT_EQ(f.p2->geometry(), QRect(1, 20, 198, 51));
        EXPECT_EQ(f.p4->geometry(), QRect(0, 0, 198, 51));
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
    TForm1& f = start();
    click(f.pb2);
    keys.set(qel::test::held({0x41}));
    f.Timer1Timer();
    EXPECT_EQ(f.p4->caption(), QStringLiteral("a (41)"));
    keys.set(qel::test::held({}));
    click(f.pb2);
    EXPECT_EQ(f.p4->caption(), QStringLiteral("a (41)")); // kept across the keyboard view
    click(f.pb2);
    EXPECT_EQ(f.p4->caption(), QString());
}

TEST_F(WindowShell, AnyMouseButtonActsAndOnlyOnRelease)
{
    TForm1& f = start();
    click(f.pb2, Qt::RightButton);
    EXPECT_EQ(f.size(), QSize(200, 72));
    click(f.pb2, Qt::MiddleButton);
    EXPECT_EQ(f.size(), QSize(365, 148));

    const QPointF local(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, local, f.pb2->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.pb2, &press);
    EXPECT_EQ(f.size(), QSize(365, 148));
    // Released away from the button: no click.
    const QPointF away(-50, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, away, f.pb2->mapToGlobal(away), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.pb2, &release);
    EXPECT_EQ(f.size(), QSize(365, 148));
}

TEST_F(WindowShell, HoverLowersTheButton)
{
    TForm1& f = start();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f.pb4, &enter);
    EXPECT_TRUE(f.pb4->lowered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.pb4, &leave);
    EXPECT_FALSE(f.pb4->lowered());
}

TEST_F(WindowShell, LoweredBevelLiesOnTheButtonsOwnEdges)
{
    TForm1& f = start();
    f.pb4->setLowered(true);
    const QImage image = f.pb4->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(QSize(w, h), QSize(18, 20));
    const QRgb shadow = toQColor(static_cast<Color>(0xFF000010)).rgb();
    const QRgb highlight = toQColor(static_cast<Color>(0xFF000014)).rgb();
    const QRgb fill = toQColor(f.pb4->color()).rgb();
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(image.pixel(x, 0), x == w - 1 ? highlight : shadow) << "top, x " << x;
        EXPECT_EQ(image.pixel(x, h - 1), highlight) << "bottom, x " << x;
        EXPECT_EQ(image.pixel(x, 1), x == 0 ? shadow : x == w - 1 ? highlight : fill) << "row 1, x " << x;
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(image.pixel(0, y), y == h - 1 ? highlight : shadow) << "left, y " << y;
        EXPECT_EQ(image.pixel(w - 1, y), highlight) << "right, y " << y;
    }
    f.pb4->setLowered(false);
    const QImage flat = f.pb4->grab().toImage();
    EXPECT_EQ(flat.pixel(0, 0), fill);
    EXPECT_EQ(flat.pixel(w - 1, h - 1), fill);
}

TEST_F(WindowShell, CloseAsksAndFollowsTheAnswer)
{
    TForm1& f = start();
    f.show();
    messages.setNextAnswer(false);
    click(f.pb1);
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
    TForm1& f = start();
    f.show();
    f.move(-50, -30);
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    f.move(2000, 2000);
    EXPECT_EQ(f.pos(), QPoint(1280 - 365, 1024 - 148));
    // Widening at the right edge does not move the window.
    click(f.pb3);
    EXPECT_EQ(f.pos(), QPoint(1280 - 365, 1024 - 148));
}

TEST_F(WindowShell, OptionsDialogOpensAtTheTopRightOfTheMainWindow)
{
    TForm1& f = start();
    TForm2 form2(screen);
    f.setForms(&form2, nullptr);
    f.show();
    f.move(600, 300);
    QPoint shownAt;
    QTimer::singleShot(0, &form2, [&] {
        shownAt = form2.frameGeometry().topLeft();
        form2.reject();
    });
    click(f.pb4);
    EXPECT_EQ(shownAt, QPoint(600 + 365 - form2.frameGeometry().width(), 300));
}

TEST_F(WindowShell, OptionsDialogIsKeptOnScreen)
{
    TForm1& f = start();
    TForm2 form2(screen);
    f.setForms(&form2, nullptr);
    f.show();
    f.move(1280 - 365, 1024 - 148);
    QPoint shownAt;
    QTimer::singleShot(0, &form2, [&] {
        shownAt = form2.frameGeometry().topLeft();
        form2.reject();
    });
    click(f.pb4);
    EXPECT_EQ(shownAt.y(), 1024 - form2.frameGeometry().height());
}

} // namespace
