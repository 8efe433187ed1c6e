// The main window offscreen: layout after creation and what a tick writes into the caps and p4.
#include "Appearance.h"
#include "FakeClock.h"
#include "FakeKeySource.h"
#include "FakeServices.h"
#include "Snapshots.h"
#include "SystemColors.h"
#include "TempWorkDir.h"
#include "Unit1.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <map>

using namespace qel;
using qel::test::FakeKeySource;
using qel::test::held;

namespace {

// Each test gets a fresh form with no settings file in its working directory. Members initialise
// in declaration order, so the form, declared last, is built after the key source, message boxes,
// screen and clock it is given.
class Form1Test : public ::testing::Test {
protected:
    // Turns a cap's object name into its index with capIndex, then asks the form for the cap at
    // that index.
    CapLabel* cap(std::string_view name) { return form.cap(capIndex(name)); }

    qel::test::TempWorkDir dir; // no settings file
    FakeKeySource keys;
    qel::test::FakeMessageBoxes messages;
    qel::test::FakeScreen screen;
    qel::test::FakeClock clock;
    TForm1 form{{keys, messages, screen, clock}};
};

TEST_F(Form1Test, LayoutAfterCreation)
{
    // Without settings the form takes its designed place and size, frameless and kept on top.
    EXPECT_EQ(form.geometry(), QRect(356, 275, 365, 148));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 21, 488, 313));
    EXPECT_FALSE(form.Panel1->isHidden());
    EXPECT_EQ(form.Panel2->geometry(), QRect(365, 1, 96, 185));
    EXPECT_TRUE(form.Panel2->isHidden());
    EXPECT_TRUE(form.p2->isHidden());
    // p4 fills all of p2's client rectangle, while p2 itself starts hidden.
    EXPECT_EQ(form.p4->geometry(), form.p2->rect());
    EXPECT_EQ(form.Timer1->interval(), 1);
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_TRUE(form.Timer1->isActive());
    // Caps are parented to the panel they show on: Label90 to the hidden Panel2, Label41 to
    // Panel1. Each can also be found by object name.
    EXPECT_EQ(cap("Label90")->parentWidget(), form.Panel2);
    EXPECT_EQ(cap("Label41")->parentWidget(), form.Panel1);
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("Label0dd")), cap("Label0dd"));
}

TEST_F(Form1Test, BeforeTheFirstTickCapsShowTheSystemColourAndUpperCaseLetters)
{
    EXPECT_EQ(cap("Label41")->color(), kClInactiveCaptionText);
    EXPECT_EQ(cap("Label41")->caption(), "A");
    EXPECT_EQ(cap("Label31")->caption(), "1");
}

TEST_F(Form1Test, TickPaintsHeldKeysAndShiftGlyphs)
{
    // With 0x10 and 0x41 held, the tick lights A, the left shift cap and LabelRightShift as well,
    // and the number row shows its shifted glyphs, so "1" becomes "!".
    keys.set(held({0x10, 0x41}));
    form.Timer1Timer();
    EXPECT_EQ(cap("Label41")->color(), KeyDownColor);
    EXPECT_EQ(cap("Label10")->color(), KeyDownColor);
    EXPECT_EQ(cap("LabelRightShift")->color(), KeyDownColor);
    EXPECT_EQ(cap("Label42")->color(), KeyUpColor);
    EXPECT_EQ(cap("Label31")->caption(), "!");

    // Once nothing is held, letters turn lower case and A goes back to KeyUpColor, while LabelF0
    // shows KeyDownColor.
    keys.set(held({}));
    form.Timer1Timer();
    EXPECT_EQ(cap("Label41")->color(), KeyUpColor);
    EXPECT_EQ(cap("Label41")->caption(), "a");
    EXPECT_EQ(cap("LabelF0")->color(), KeyDownColor);
}

// Panel2 is hidden after creation, yet the tick still paints its caps.
TEST_F(Form1Test, HiddenTenKeyBlockIsRefreshedAllTheSame)
{
    keys.set(held({0x65}));
    form.Timer1Timer();
    EXPECT_EQ(cap("Label65")->color(), KeyDownColor);
}

// KeyUpColor is read at every tick, so a change shows on the next one. It is put back at the end
// so that later tests see the designed value.
TEST_F(Form1Test, ANewColourShowsAtTheNextTick)
{
    form.Timer1Timer();
    const Color old = KeyUpColor;
    KeyUpColor = 0x000000FF;
    form.Timer1Timer();
    EXPECT_EQ(cap("Label41")->color(), 0x000000FF);
    KeyUpColor = old;
}

// While Panel1 is hidden the tick writes only p4, as the glyph followed by its hex code. The last
// caption stays when nothing is held, and 0x26 shows as an up arrow.
TEST_F(Form1Test, WithPanel1HiddenTheTickWritesTheReadoutAndLeavesTheCaps)
{
    form.Timer1Timer();
    form.Panel1->hide();
    keys.set(held({0x41}));
    form.Timer1Timer();
    EXPECT_EQ(form.p4->caption(), QStringLiteral("a (41)"));
    EXPECT_EQ(cap("Label41")->color(), KeyUpColor);
    keys.set(held({}));
    form.Timer1Timer();
    EXPECT_EQ(form.p4->caption(), QStringLiteral("a (41)"));
    keys.set(held({0x26}));
    form.Timer1Timer();
    EXPECT_EQ(form.p4->caption(), QString::fromUtf8("\u2191 (26)"));
    EXPECT_EQ(form.latches(), (Latches{false, false}));
}

// Counts paint events per widget, to see which caps a tick repaints.
class PaintCounter : public QObject {
public:
    // Counts by object name and returns false, so the paint still reaches the cap.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++counts[watched->objectName().toStdString()];
        }
        return false;
    }
    std::map<std::string, int> counts;
};

// The first tick and processEvents flush the paints from showing before the filter is installed.
// After that, an unchanged tick must paint nothing, and holding A repaints only Label41, once.
TEST_F(Form1Test, OnlyChangedCapsAreRepainted)
{
    form.show();
    form.Timer1Timer();
    QApplication::processEvents();
    PaintCounter counter;
    for (std::size_t i = 0; i < kCapCount; ++i) {
        form.cap(i)->installEventFilter(&counter);
    }
    form.Timer1Timer(); // nothing changed
    QApplication::processEvents();
    EXPECT_TRUE(counter.counts.empty());

    keys.set(held({0x41}));
    form.Timer1Timer();
    QApplication::processEvents();
    EXPECT_EQ(counter.counts, (std::map<std::string, int>{{"Label41", 1}}));
}

} // namespace
