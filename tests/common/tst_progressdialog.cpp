/*
 * Checks two kinds of progress dialog by sending them events directly instead of running an event
 * loop. A ProgressDialog is shown with various window flags and asked to go away by Escape and by
 * close(). An AutoProgressDialog is stepped by hand-made timer events, so its value after a step
 * is exact and no test waits for time to pass.
 */
#include "autoprogressdialog.h"
#include "progressdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace {

// Sends Escape and returns whether the dialog is still visible, so true means the key did not
// dismiss it.
bool escapeAccepted(QWidget *dialog)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    return dialog->isVisible();
}

void tick(QObject *dialog)
{
    QTimerEvent event(1);
    QCoreApplication::sendEvent(dialog, &event);
}

} // namespace

TEST(ProgressDialog, FlagsDecideWhetherCloseAndEscapeAreSwallowed)
{
    const struct
    {
        Qt::WindowFlags flags;
        bool swallowed;
    } cases[] = {
        { Qt::WindowFlags(), false },
        { Qt::WindowCloseButtonHint, false },
        { Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint, true },
        { Qt::Dialog, true },
    };
    for (const auto &c : cases) {
        ProgressDialog dialog(nullptr, c.flags);
        dialog.show();
        EXPECT_EQ(escapeAccepted(&dialog), c.swallowed) << c.flags;
        // Where Escape works the dialog is hidden by now, and close() has to start from a visible
        // one.
        dialog.show();
        EXPECT_EQ(!dialog.close(), c.swallowed) << c.flags;
        EXPECT_EQ(dialog.isVisible(), c.swallowed) << c.flags;
    }
}

TEST(AutoProgressDialog, AdvancesByATenthOfTheRange)
{
    const struct
    {
        // A tenth of 0 to 5 is less than 1, yet the expected step is 1, so short ranges still
        // move; 10 to 40 goes 10, 13, 16.
        int minimum, maximum, step;
    } cases[] = { { 0, 100, 10 }, { 0, 5, 1 }, { 10, 40, 3 } };
    for (const auto &c : cases) {
        AutoProgressDialog dialog;
        dialog.setRange(c.minimum, c.maximum);
        dialog.setValue(c.minimum);
        tick(&dialog);
        EXPECT_EQ(dialog.value(), c.minimum + c.step);
        tick(&dialog);
        EXPECT_EQ(dialog.value(), c.minimum + 2 * c.step);
    }
}

TEST(AutoProgressDialog, RunsThroughTheRangeAgainAndAgain)
{
    AutoProgressDialog dialog;
    dialog.setRange(0, 5);
    dialog.setValue(4);
    tick(&dialog); // reaches the maximum: the bar is reset, the dialog stays
    EXPECT_LT(dialog.value(), 0);
    EXPECT_FALSE(dialog.wasCanceled());
    // Counting restarts at the minimum, not at the negative value left by the reset: 0 + 1 = 1.
    tick(&dialog);
    EXPECT_EQ(dialog.value(), 1);

    AutoProgressDialog empty;
    empty.setRange(3, 3);
    for (int i = 0; i < 3; ++i) {
        tick(&empty);
        EXPECT_LE(empty.value(), 3); // at the end every second; Qt 5 keeps an empty range busy
        EXPECT_FALSE(empty.wasCanceled());
    }
}

TEST(AutoProgressDialog, StopsAfterCanceled)
{
    AutoProgressDialog dialog;
    dialog.setRange(0, 100);
    dialog.setValue(20);
    tick(&dialog);
    EXPECT_EQ(dialog.value(), 30);
    emit static_cast<QProgressDialog &>(dialog).canceled(); // also resets the bar
    // Read after the signal, since the reset has already replaced the 30.
    const int stopped = dialog.value();
    tick(&dialog);
    tick(&dialog);
    EXPECT_EQ(dialog.value(), stopped);
}

TEST(AutoProgressDialog, BarShowsNoText)
{
    AutoProgressDialog dialog;
    auto *bar = dialog.findChild<QProgressBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isTextVisible());
}
