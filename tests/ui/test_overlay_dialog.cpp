// The overlay's dialog: its switch, its address and what went wrong follow the actions it is given.
#include "OverlayDialog.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using namespace qel;

namespace {

// The dialog takes its five callbacks in this order: the switch, the renewal, the address, the
// problem text and the current state. All five keep their state in the test's locals, so the
// address carries the renewal count as its token and the problem is set only while the switch is
// on.
TEST(OverlayDialog, ShowsAndSwitchesWhatItIsGiven)
{
    bool enabled = false;
    int renewals = 0;
    QString problem;
    OverlayDialog dialog(
        {[&](bool on) {
             enabled = on;
             problem = on ? QStringLiteral("The overlay cannot listen on 127.0.0.1:7317") : QString();
         },
         [&] { ++renewals; }, [&] { return QStringLiteral("http://127.0.0.1:7317/?token=%1").arg(renewals); },
         [&] { return problem; }, [&] { return enabled; }},
        nullptr);
    EXPECT_FALSE(dialog.enabledBox()->isChecked());
    EXPECT_EQ(dialog.addressField()->text(), QStringLiteral("http://127.0.0.1:7317/?token=0"));
    EXPECT_TRUE(dialog.problemLabel()->isHidden());

    // Ticking the box must call the switch handler at once and read the problem text again; with
    // on true the handler sets the listening error, so the label shows.
    dialog.enabledBox()->setChecked(true);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(dialog.problemLabel()->isHidden()) << "a port in use is said in the dialog";
    EXPECT_TRUE(dialog.problemLabel()->text().contains(QStringLiteral("cannot listen")));

    // The renewal raises renewals from 0 to 1 and the field is read again, giving token 1; the
    // copy button then puts that same text on the clipboard.
    dialog.newAddressButton()->click();
    EXPECT_EQ(renewals, 1);
    EXPECT_EQ(dialog.addressField()->text(), QStringLiteral("http://127.0.0.1:7317/?token=1"));
    dialog.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1:7317/?token=1"));
}

} // namespace
