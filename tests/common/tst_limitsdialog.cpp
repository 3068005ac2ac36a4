/*
 * Checks the dialog that edits a left and a right limit. The tests reach its spin boxes and
 * buttons by object name and act on them as a user would, then read the limits back. In plain mode
 * each limit bounds the other's spin box; in symmetric mode, switched on by setResetFlag, a change
 * to one side is mirrored to the other.
 */
#include "limitsdialog.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

QDoubleSpinBox *box(LimitsDialog &dialog, const char *name)
{
    return dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
}

QDoubleSpinBox *left(LimitsDialog &dialog)
{
    return box(dialog, "doubleSpinBoxLeftLimitValue");
}

QDoubleSpinBox *right(LimitsDialog &dialog)
{
    return box(dialog, "doubleSpinBoxRightLimitValue");
}

void expectRange(QDoubleSpinBox *spin, double minimum, double maximum)
{
    // The bounds come from sums such as 50 - 0.001, which need not equal the written decimal
    // exactly.
    EXPECT_NEAR(spin->minimum(), minimum, 1e-9);
    EXPECT_NEAR(spin->maximum(), maximum, 1e-9);
}

} // namespace

TEST(LimitsDialog, FreshDialog)
{
    LimitsDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(291, 96));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    ASSERT_NE(left(dialog), nullptr);
    expectRange(left(dialog), 0, 0.999);
    expectRange(right(dialog), 0.001, 1);
    EXPECT_NE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonReset")), nullptr);
}

TEST(LimitsDialog, PlainModeKeepsTheLimitsApart)
{
    LimitsDialog dialog;
    dialog.setRange(0, 100);
    dialog.setLimits(20, 50);
    dialog.setResetLimits(0, 100);
    // Each spin box stops 0.001 short of the other's value: the left one at 50 - 0.001, the right
    // one at 20 + 0.001.
    expectRange(left(dialog), 0, 49.999);
    expectRange(right(dialog), 20.001, 100);
    left(dialog)->setValue(30);
    expectRange(right(dialog), 30.001, 100);
    EXPECT_DOUBLE_EQ(dialog.rightLimit(), 50);
    left(dialog)->setValue(70); // clamped by the range
    EXPECT_DOUBLE_EQ(dialog.leftLimit(), 49.999);
}

TEST(LimitsDialog, SymmetricModeMirrors)
{
    LimitsDialog dialog;
    dialog.setRange(-10, 10);
    dialog.setLimits(-5, 5);
    dialog.setResetLimits(-10, 10);
    dialog.setResetFlag(true);
    left(dialog)->setValue(-3);
    EXPECT_DOUBLE_EQ(dialog.rightLimit(), 3);
    // Here the bounds are kept off zero instead of off the other limit, so they stay the same
    // whichever side moves.
    expectRange(left(dialog), -10, -0.001);
    expectRange(right(dialog), 0.001, 10);
    right(dialog)->setValue(8);
    EXPECT_DOUBLE_EQ(dialog.leftLimit(), -8);
    expectRange(left(dialog), -10, -0.001);
}

TEST(LimitsDialog, ResetRestoresTheFullRangeInBothModes)
{
    for (bool symmetric : { false, true }) {
        LimitsDialog dialog;
        dialog.setDecimals(2);
        dialog.setRange(-10, 10);
        dialog.setLimits(-4, 4);
        dialog.setResetLimits(-10, 10);
        dialog.setResetFlag(symmetric);
        // In plain mode the limits -4 and 4 also bound each other's boxes, and the reset still has
        // to reach -10 and 10.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonReset")),
                          Qt::LeftButton);
        EXPECT_DOUBLE_EQ(dialog.leftLimit(), -10) << symmetric;
        EXPECT_DOUBLE_EQ(dialog.rightLimit(), 10) << symmetric;
    }
}

TEST(LimitsDialog, OkAndCancel)
{
    LimitsDialog dialog;
    for (const auto &c : { std::make_pair("pushButtonOk", int(QDialog::Accepted)),
                           std::make_pair("pushButton_2", int(QDialog::Rejected)) }) {
        const char *name = c.first;
        // exec() blocks until the dialog closes, so the click is queued beforehand and runs once
        // the dialog's own event loop turns. The same dialog is run twice, so the second result
        // must not be left over from the first.
        QTimer::singleShot(0, &dialog, [&dialog, name] {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), c.second);
    }
}
