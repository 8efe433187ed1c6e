// Work that waits for the window's first paint: it runs once, after the paint, never before.
#include "AfterFirstPaint.h"

#include "EventLoopWait.h"

#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qel;
using qel::test::waitFor;

namespace {

class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstPaint, RunsOnceWhenTheFirstPaintIsDone)
{
    PaintCounter window;
    window.resize(100, 50);
    int runs = 0;
    int paintsAtRun = -1;
    AfterFirstPaint after(window, [&] {
        ++runs;
        paintsAtRun = window.paints;
    });
    window.show();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(waitFor([&] { return runs > 0; }));
    EXPECT_GE(paintsAtRun, 1) << "the work ran before the window was painted";

    window.update();
    ASSERT_TRUE(waitFor([&] { return window.paints > paintsAtRun; }));
    QElapsedTimer timer;
    timer.start();
    waitFor([&] { return timer.elapsed() > AfterFirstPaint::kLatestMs + 50; });
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, RunsAnywayWhenNoPaintComes)
{
    PaintCounter window; // never shown, so never painted
    int runs = 0;
    AfterFirstPaint after(window, [&] { ++runs; });
    ASSERT_TRUE(waitFor([&] { return runs > 0; }));
    EXPECT_EQ(window.paints, 0);
    QElapsedTimer timer;
    timer.start();
    waitFor([&] { return timer.elapsed() > AfterFirstPaint::kLatestMs; });
    EXPECT_EQ(runs, 1);
}

} // namespace
