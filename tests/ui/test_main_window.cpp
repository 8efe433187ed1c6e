// The main window offscreen: layout after creation and what a tick writes into the caps and the read-out.
#include "Appearance.h"
#include "FakePlatform.h"
#include "MainWindow.h"
#include "PausedKeySource.h"
#include "Snapshots.h"
#include "SystemColors.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <map>

using namespace qel;
using qel::test::held;

namespace {

// Fixture for the window tests. FakePlatform is a base, so its fake keys, clock, messages and
// effects exist before the window member that mainWindowServices() builds. Bases are always
// initialised before members.
class MainWindowTest : public ::testing::Test, protected qel::test::FakePlatform {
protected:
    // Finds a cap by its object name through capIndex, so tests can say "cap41" instead of a
    // position in the window's cap table.
    CapLabel* cap(std::string_view name) { return window.cap(capIndex(name)); }

    MainWindow window{mainWindowServices()}; // no settings file in the fresh directory
};

TEST_F(MainWindowTest, LayoutAfterCreation)
{
    // The 365 by 148 window at (356, 275) is the size it has after creation. The keyboard panel,
    // 488 by 313 at y 21, is larger than that, so the window shows only part of it.
    EXPECT_EQ(window.geometry(), QRect(356, 275, 365, 148));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.keyboardPanel()->geometry(), QRect(0, 21, 488, 313));
    EXPECT_FALSE(window.keyboardPanel()->isHidden());
    // The ten-key block has its place inside the panel even while it is hidden.
    EXPECT_EQ(window.keyboardPanel()->tenKeyBlock()->geometry(), QRect(365, 1, 96, 185));
    EXPECT_TRUE(window.keyboardPanel()->tenKeyBlock()->isHidden());
    EXPECT_TRUE(window.compactView()->isHidden());
    // The read-out fills the whole compact view, whose rect starts at (0, 0).
    EXPECT_EQ(window.readout()->geometry(), window.compactView()->rect());
    EXPECT_EQ(window.tickTimer()->interval(), 1);
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_TRUE(window.tickTimer()->isActive());
    // cap90 belongs to the ten-key block and cap41 to the panel itself, so hiding the block hides
    // only the caps placed in it.
    EXPECT_EQ(cap("cap90")->parentWidget(), window.keyboardPanel()->tenKeyBlock());
    EXPECT_EQ(cap("cap41")->parentWidget(), window.keyboardPanel());
    // findChild searches every descendant and returns the first match. Equality with
    // cap("capKeypadEnter") shows that name leads to that cap.
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("capKeypadEnter")), cap("capKeypadEnter"));
}

TEST_F(MainWindowTest, BeforeTheFirstTickCapsShowTheSystemColourAndUpperCaseLetters)
{
    // Before any refresh the caps keep the system colour they were made with and show upper-case
    // captions. After a tick the unshifted caption is lower-case, as shown by the tick test that
    // follows.
    EXPECT_EQ(cap("cap41")->color(), kClInactiveCaptionText);
    EXPECT_EQ(cap("cap41")->caption(), "A");
    EXPECT_EQ(cap("cap31")->caption(), "1");
}

TEST_F(MainWindowTest, TickPaintsHeldKeysAndShiftGlyphs)
{
    // Holding 0x10 with 0x41 lights cap10 and also capRightShift. The Shift state also turns
    // cap31's caption from "1" to "!".
    keys.set(held({0x10, 0x41}));
    window.refresh();
    EXPECT_EQ(cap("cap41")->color(), window.appearance().heldCapColor);
    EXPECT_EQ(cap("cap10")->color(), window.appearance().heldCapColor);
    EXPECT_EQ(cap("capRightShift")->color(), window.appearance().heldCapColor);
    EXPECT_EQ(cap("cap42")->color(), window.appearance().restingCapColor);
    EXPECT_EQ(cap("cap31")->caption(), "!");

    // The 40 ms advance lets the lit time of a tap run out, so on release cap41 goes straight back
    // to resting, with caption "a". capF0 is expected to stay lit after this tick.
    clock.advance(std::chrono::milliseconds(40)); // held past a tap's lit time
    keys.set(held({}));
    window.refresh();
    EXPECT_EQ(cap("cap41")->color(), window.appearance().restingCapColor);
    EXPECT_EQ(cap("cap41")->caption(), "a");
    EXPECT_EQ(cap("capF0")->color(), window.appearance().heldCapColor);
}

TEST_F(MainWindowTest, HiddenTenKeyBlockIsRefreshedAllTheSame)
{
    // cap65 is lit by the tick even though the ten-key block starts hidden. The tick does not skip
    // hidden caps.
    keys.set(held({0x65}));
    window.refresh();
    EXPECT_EQ(cap("cap65")->color(), window.appearance().heldCapColor);
}

// Scans kMouseCaps for the name and maps its index to the panel's mouse cap. Returns nullptr when
// no entry has that name.
CapLabel* mouseCap(const MainWindow& window, std::string_view name)
{
    for (std::size_t i = 0; i < kMouseCapCount; ++i) {
        if (kMouseCaps[i].name == name) {
            return window.keyboardPanel()->mouseCap(i);
        }
    }
    return nullptr;
}

// Off, nothing of the mouse shows anywhere; on, buttons light while held, a wheel notch like a tap,
// and the read-out names them.
TEST_F(MainWindowTest, TheMouseShowsOnlyWhileItIsOn)
{
    const Color heldColor = window.appearance().heldCapColor;
    const Color restingColor = window.appearance().restingCapColor;
    // With the mouse off, holding 0x01 leaves capLeftButton in its system colour and the mouse
    // block hidden, so the tick never paints it.
    keys.set(held({0x01}));
    window.refresh();
    EXPECT_EQ(mouseCap(window, "capLeftButton")->color(), kClInactiveCaptionText);
    EXPECT_TRUE(window.keyboardPanel()->mouseBlock()->isHidden());

    // Turning the mouse on paints at once, with no refresh: the 0x01 still held shows on the left
    // button straight away.
    window.setMouseShown(true);
    EXPECT_EQ(mouseCap(window, "capLeftButton")->color(), heldColor);
    EXPECT_EQ(mouseCap(window, "capRightButton")->color(), restingColor);
    clock.advance(std::chrono::milliseconds(40));
    keys.set(held({}));
    window.refresh();
    EXPECT_EQ(mouseCap(window, "capLeftButton")->color(), restingColor);

    // The notch is held for one tick and gone by the next, yet it shows lit and starts the tap
    // timer. It rests only after 40 ms more and another refresh.
    keys.set(held({kVkWheelDown})); // one notch, told once
    window.refresh();
    keys.set(held({}));
    window.refresh();
    EXPECT_EQ(mouseCap(window, "capWheelDown")->color(), heldColor);
    EXPECT_TRUE(window.tapTimer()->isActive());
    clock.advance(std::chrono::milliseconds(40));
    window.refresh();
    EXPECT_EQ(mouseCap(window, "capWheelDown")->color(), restingColor);

    window.toggleCompactView();
    // The read-out reads "rbutton (02)" here even though 0x41 is held together with the right
    // button.
    keys.set(held({0x41, kVkRightButton}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("rbutton (02)"));
    keys.set(held({}));
    // Turning the mouse off empties the read-out at once. Later mouse buttons leave it empty,
    // while a key still shows, as "b (42)".
    window.setMouseShown(false); // the mouse's text goes with it
    EXPECT_EQ(window.readout()->caption(), QString());
    keys.set(held({kVkMiddleButton}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QString());
    keys.set(held({0x42}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("b (42)"));
}

TEST_F(MainWindowTest, ANewColourShowsAtTheNextTick)
{
    window.refresh();
    // The colour is written straight into appearance(), with no setter. The next refresh still
    // shows it, so each tick reads the current appearance.
    window.appearance().restingCapColor = 0x000000FF;
    window.refresh();
    EXPECT_EQ(cap("cap41")->color(), 0x000000FF);
}

TEST_F(MainWindowTest, WithTheKeyboardHiddenTheTickWritesTheReadoutAndLeavesTheCaps)
{
    window.refresh();
    // Hidden panel: the tick writes only the read-out and cap41 stays resting. After release the
    // read-out keeps "a (41)". For 0x26 it shows an arrow glyph, and neither latch gets set.
    window.keyboardPanel()->hide();
    keys.set(held({0x41}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("a (41)"));
    EXPECT_EQ(cap("cap41")->color(), window.appearance().restingCapColor);
    keys.set(held({}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("a (41)"));
    keys.set(held({0x26}));
    window.refresh();
    EXPECT_EQ(window.readout()->caption(), QString::fromUtf8("\u2191 (26)"));
    EXPECT_FALSE(window.latches().shift);
    EXPECT_FALSE(window.latches().ctrl);
}

// Counts paint events per widget, to see which caps a tick repaints, and the window's update
// requests, each of which is one paint pass and one flush to the server.
class PaintCounter : public QObject {
public:
    // Returns false, so every event still reaches the watched widget. Counts are keyed by object
    // name, so caps are told apart only by distinct names.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++counts[watched->objectName().toStdString()];
        } else if (event->type() == QEvent::UpdateRequest) {
            ++passes;
        }
        return false;
    }
    // An ordered map, so a whole expected map can be compared in one EXPECT_EQ.
    std::map<std::string, int> counts;
    int passes = 0;
};

TEST_F(MainWindowTest, OnlyChangedCapsAreRepainted)
{
    // The first refresh and processEvents settle the paints of the first showing before the filter
    // goes in. Only later ticks are counted.
    window.show();
    window.refresh();
    QApplication::processEvents();
    PaintCounter counter;
    for (std::size_t i = 0; i < kCapCount; ++i) {
        window.cap(i)->installEventFilter(&counter);
    }
    // With nothing changed, a tick paints no cap. Holding 0x41 then paints cap41 exactly once and
    // no other cap.
    window.refresh(); // nothing changed
    QApplication::processEvents();
    EXPECT_TRUE(counter.counts.empty());

    keys.set(held({0x41}));
    window.refresh();
    QApplication::processEvents();
    EXPECT_EQ(counter.counts, (std::map<std::string, int>{{"cap41", 1}}));
}

TEST_F(MainWindowTest, ARefreshPaintsItsChangedCapsBeforeItReturnsInOnePass)
{
    window.show();
    window.refresh();
    QApplication::processEvents();
    PaintCounter counter;
    // The filter is also on the window, to count its UpdateRequest events as passes.
    window.installEventFilter(&counter);
    for (std::size_t i = 0; i < kCapCount; ++i) {
        window.cap(i)->installEventFilter(&counter);
    }
    keys.set(held({0x41}));
    window.refresh(); // no event loop pass: the key's pixels must not wait for one
    // These counts are read before any processEvents, so the cap must be painted inside refresh()
    // itself, in exactly one pass.
    EXPECT_EQ(counter.counts, (std::map<std::string, int>{{"cap41", 1}}));
    EXPECT_EQ(counter.passes, 1);

    counter.counts.clear();
    counter.passes = 0;
    keys.set(held({0x41, 0x10})); // Shift: the captions of every cap with a shifted text change
    window.refresh();
    // More than 40 caps change caption at once, and still only one pass runs.
    EXPECT_GT(counter.counts.size(), 40u);
    EXPECT_EQ(counter.passes, 1);
    // Pending events are processed here, and every count must still be 1. A repaint left queued by
    // refresh() would show up as a 2.
    QApplication::processEvents();
    for (const auto& [name, paints] : counter.counts) {
        EXPECT_EQ(paints, 1) << name; // nothing painted twice by a pass left pending
    }
}

TEST_F(MainWindowTest, AKeptLookDrawsTheSamePixelsAsTheFirstPaint)
{
    window.show();
    window.refresh();
    // grab() renders the cap to an image. Coming back to the unshifted look must give identical
    // pixels, while "!" and a new text colour from setWindowFontColor give different ones.
    const QImage first = cap("cap31")->grab().toImage();
    keys.set(held({0x10})); // Shift: "!" on the 1 cap
    window.refresh();
    const QImage shifted = cap("cap31")->grab().toImage();
    clock.advance(std::chrono::milliseconds(40));
    keys.set(held({}));
    window.refresh();
    EXPECT_EQ(cap("cap31")->grab().toImage(), first);
    EXPECT_NE(shifted, first);
    window.setWindowFontColor(0x000000FF); // a new text colour draws anew
    EXPECT_NE(cap("cap31")->grab().toImage(), first);
}

// The pause as the window shows it, with the pause between the key source and the window as qel
// runs it: the title bar says so, the caps rest, the read-out shows nothing new, and resuming shows
// only what is held then.
TEST(MainWindowPause, ShowsNothingTypedWhilePaused)
{
    qel::test::FakePlatform platform;
    PausedKeySource keys(platform.keys);
    // The window reads its keys through PausedKeySource wrapped around the fake keys, so
    // everything it sees passes the pause. The pause handler is what relabels the title bar.
    MainWindow window({keys, platform.messages, platform.screen, platform.clock, platform.effects});
    keys.setPauseHandler([&window](bool paused) { window.showPaused(paused); });
    const QString running = window.titleBar()->caption();
    // Maps a key code to its cap by upper-case hex name, e.g. 0x47 gives "cap47".
    const auto capColor = [&window](KeyCode key) {
        return window.cap(capIndex("cap" + QString::number(key, 16).toUpper().toStdString()))->color();
    };
    const Color resting = window.appearance().restingCapColor;

    // The expectations follow tap and set directly, with no refresh() call anywhere in this test.
    platform.keys.tap(0x47); // lit for its tap time, which the pause cuts short
    EXPECT_EQ(capColor(0x47), window.appearance().heldCapColor);
    // Pausing must end the lit time of 0x47's tap at once, not when it would run out.
    keys.setCause(PauseCause::PasswordField, true);
    EXPECT_EQ(window.titleBar()->caption(), QStringLiteral("  qel paused"));
    EXPECT_EQ(capColor(0x47), resting) << "a tap from before the pause lit into it";
    platform.keys.set(held({0x41}));
    EXPECT_EQ(capColor(0x41), resting) << "a key held while paused";
    platform.keys.tap(0x42);
    platform.keys.set(held({0x43}));
    // At resume, only 0x43, held then, lights up. 0x42 was tapped during the pause and never
    // shows.
    keys.setCause(PauseCause::PasswordField, false);
    EXPECT_EQ(window.titleBar()->caption(), running);
    EXPECT_EQ(capColor(0x42), resting) << "a tap of the pause, shown after it";
    EXPECT_EQ(capColor(0x43), window.appearance().heldCapColor) << "held at the resume";

    window.toggleCompactView();
    platform.keys.set(held({0x44}));
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("d (44)"));
    // After the compact view shows "d (44)", a pause for another cause leaves it there through a
    // held key and a tap.
    keys.setCause(PauseCause::ScreenSaver, true);
    platform.keys.set(held({0x45}));
    platform.keys.tap(0x46);
    EXPECT_EQ(window.readout()->caption(), QStringLiteral("d (44)")) << "the read-out named a paused key";
}

// The pause covers the mouse through the same source: no button, no notch, in either view.
TEST(MainWindowPause, ShowsNothingOfTheMouseWhilePaused)
{
    qel::test::FakePlatform platform;
    PausedKeySource keys(platform.keys);
    MainWindow window({keys, platform.messages, platform.screen, platform.clock, platform.effects});
    window.setMouseShown(true);
    const Color resting = window.appearance().restingCapColor;

    // During the chord pause, neither the held left button nor the wheel notch lights a mouse cap.
    // The notch stays unshown after the resume too.
    keys.setCause(PauseCause::Chord, true);
    platform.keys.set(held({kVkLeftButton}));
    platform.keys.tap(kVkWheelDown);
    EXPECT_EQ(mouseCap(window, "capLeftButton")->color(), resting);
    EXPECT_EQ(mouseCap(window, "capWheelDown")->color(), resting);
    platform.keys.set(held({}));
    keys.setCause(PauseCause::Chord, false);
    EXPECT_EQ(mouseCap(window, "capWheelDown")->color(), resting) << "a notch of the pause, shown after it";

    window.toggleCompactView();
    // In the compact view, a button and a notch during a session lock leave the read-out empty.
    keys.setCause(PauseCause::SessionLocked, true);
    platform.keys.set(held({kVkRightButton}));
    platform.keys.tap(kVkWheelUp);
    EXPECT_EQ(window.readout()->caption(), QString()) << "the read-out named a paused click";
}

} // namespace
