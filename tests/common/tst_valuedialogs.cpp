/*
 * Checks two small modal dialogs that take one or two numbers, each with a label, a range and a
 * number of decimals. Widgets are found by object name, so the names in the forms are part of what
 * is tested. The exec() calls block, which is why a click or key press is scheduled before the
 * dialog runs.
 */
#include "xdialog.h"
#include "xydialog.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

template<class T> T *child(QWidget *parent, const char *name)
{
    // Searches by type as well as name, so a widget of another class under the same name counts as
    // missing.
    T *w = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Presses a button of the running modal dialog once the event loop has started.
void clickLater(QDialog *dialog, const char *button)
{
    QTimer::singleShot(0, dialog, [dialog, button] {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
}

} // namespace

TEST(XDialog, FormAndDefaults)
{
    XDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(238, 75));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(child<QLabel>(&dialog, "labelX")->text(), QStringLiteral("Minimum value:"));
    auto *spin = child<QDoubleSpinBox>(&dialog, "doubleSpinBoxX");
    EXPECT_EQ(spin->decimals(), 3);
    EXPECT_DOUBLE_EQ(spin->maximum(), 99.99);
    // isHidden() tells whether the label itself was hidden. isVisible() would be false for every
    // child here, since the dialog is never shown.
    EXPECT_TRUE(child<QLabel>(&dialog, "labelAfterX")->isHidden());
}

TEST(XDialog, UnitLabelShownOnlyWithText)
{
    XDialog dialog;
    auto *after = child<QLabel>(&dialog, "labelAfterX");
    dialog.setLabelAfterX(QStringLiteral("Hz"));
    EXPECT_FALSE(after->isHidden());
    EXPECT_EQ(after->text(), QStringLiteral("Hz"));
    dialog.setLabelAfterX(QString());
    EXPECT_TRUE(after->isHidden());
}

TEST(XDialog, ValueClampedToRangeAndReadOnOk)
{
    XDialog dialog;
    dialog.setLabelX(QStringLiteral("Value:"));
    // The range has to come before the value, because a spin box clamps at the moment a value is
    // set; under the initial maximum of 99.99 the 250.1234 below would be cut.
    dialog.setRange(100, 1000);
    dialog.setDecimals(3);
    dialog.setValue(5000);
    EXPECT_DOUBLE_EQ(dialog.value(), 1000.0);
    dialog.setValue(250.1234);
    // Rounded to the three decimals set above.
    EXPECT_DOUBLE_EQ(dialog.value(), 250.123);

    clickLater(&dialog, "pushButtonOk");
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The same dialog runs again, so each result must come from its own run and not from the one
    // before.
    clickLater(&dialog, "pushButton_2");
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST(XYDialog, TwoValuesWithOwnRangesAndDecimals)
{
    XYDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(238, 101));
    EXPECT_EQ(child<QLabel>(&dialog, "labelY")->text(), QStringLiteral("Maximum value:"));
    EXPECT_TRUE(child<QLabel>(&dialog, "labelAfterX")->isHidden());
    EXPECT_TRUE(child<QLabel>(&dialog, "labelAfterY")->isHidden());

    dialog.setLabelX(QStringLiteral("Frequency:"));
    dialog.setLabelY(QStringLiteral("Amplitude:"));
    dialog.setLabelAfterX(QStringLiteral("Hz"));
    dialog.setRangeX(0, 250);
    dialog.setRangeY(0, 1);
    dialog.setDecimalsX(1);
    dialog.setDecimalsY(3);
    // Above the X range and so held at 250, while Y keeps its own limit of 1 and its own three
    // decimals.
    dialog.setValueX(300);
    dialog.setValueY(0.12345);
    EXPECT_DOUBLE_EQ(dialog.valueX(), 250.0);
    EXPECT_DOUBLE_EQ(dialog.valueY(), 0.123);
    EXPECT_FALSE(child<QLabel>(&dialog, "labelAfterX")->isHidden());
    // Only X was given a unit text, so the label after Y stays hidden.
    EXPECT_TRUE(child<QLabel>(&dialog, "labelAfterY")->isHidden());
    EXPECT_EQ(child<QLabel>(&dialog, "labelX")->text(), QStringLiteral("Frequency:"));

    clickLater(&dialog, "pushButtonOk");
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}
