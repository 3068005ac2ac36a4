/*
 * Drives the dialog for the AGC and DAN operator lengths through its real child widgets, which are
 * found by object name. Records go in through the setters, pass through the two spin boxes and
 * come back through the getters, so the boxes' range also limits what the dialog returns. The
 * tests cover the form, this round trip, the reset button and the two ways of closing.
 */
#include "tdprocessingparametersdialog.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so lengths or a tab left by one test do not reach
// the next.
class ProcessingParametersDialog : public ::testing::Test
{
protected:
    // The search is recursive, so it reaches the boxes inside the tab pages. It gives null if the
    // name or the widget class does not match.
    template<typename T> T *child(const char *name) const
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }
    QSpinBox *agc() const { return child<QSpinBox>("spinBoxOperatorsLengthAgc"); }
    QSpinBox *dan() const { return child<QSpinBox>("spinBoxOperatorsLengthDan"); }

    JAgcProcedureParameters agcOf(int length) const
    {
        JAgcProcedureParameters p;
        p.setOperatorsLength(length);
        return p;
    }
    JDanProcedureParameters danOf(int length) const
    {
        JDanProcedureParameters p;
        p.setOperatorsLength(length);
        return p;
    }

    TDProcessingParametersDialog dialog;
};

} // namespace

TEST_F(ProcessingParametersDialog, Form)
{
    EXPECT_EQ(dialog.objectName(), "TDProcessingParametersDialog");
    EXPECT_EQ(dialog.size(), QSize(435, 251));
    const QTabWidget *tabs = child<QTabWidget>("tabWidget");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), "Automatic Gain Control");
    EXPECT_EQ(tabs->tabText(1), "Dynamic Ampitudes Normalization");
    for (QSpinBox *box : { agc(), dan() }) {
        ASSERT_TRUE(box);
        EXPECT_EQ(box->minimum(), 1);
        EXPECT_EQ(box->maximum(), 10000);
    }
    // Searching by class within one page ties each box to its own tab.
    EXPECT_EQ(tabs->widget(0)->findChild<QSpinBox *>(), agc());
    EXPECT_EQ(tabs->widget(1)->findChild<QSpinBox *>(), dan());
    EXPECT_EQ(child<QPushButton>("pushButtonReset")->text(), "Reset");
    EXPECT_EQ(child<QPushButton>("pushButton")->text(), "OK");
    EXPECT_EQ(child<QPushButton>("pushButton_2")->text(), "Cancel");
    // The tab order, read along the focus chain from the tab widget.
    const QList<QWidget *> order = { child<QWidget>("tabWidget"),
                                     agc(),
                                     dan(),
                                     child<QWidget>("pushButton"),
                                     child<QWidget>("pushButton_2"),
                                     child<QWidget>("pushButtonReset") };
    QList<QWidget *> chain;
    QWidget *w = order.first();
    // The focus chain is a ring, so the walk ends back at the tab widget. Widgets outside the list
    // are passed over, which leaves only the relative order of the six to compare.
    do {
        if (order.contains(w) && !chain.contains(w))
            chain << w;
        w = w->nextInFocusChain();
    } while (w != order.first());
    EXPECT_EQ(chain, order);
}

TEST_F(ProcessingParametersDialog, ShowsAndReturnsTheLengths)
{
    struct Case
    {
        int given, shown;
    };
    // Both limits pass unchanged, while values beyond them are clamped: 0 becomes 1 and 20000
    // becomes 10000.
    const Case cases[] = { { 350, 350 }, { 1, 1 }, { 10000, 10000 }, { 0, 1 }, { 20000, 10000 } };
    for (const Case &c : cases) {
        dialog.setAgcParameters(agcOf(c.given));
        dialog.setDanParameters(danOf(c.given));
        EXPECT_EQ(agc()->value(), c.shown) << c.given;
        EXPECT_EQ(dan()->value(), c.shown) << c.given;
        EXPECT_EQ(dialog.agcParameters().operatorsLength(), c.shown);
        EXPECT_EQ(dialog.danParameters().operatorsLength(), c.shown);
    }
}

TEST_F(ProcessingParametersDialog, ChangingOnlyTheDanLengthChangesOnlyTheDanRecord)
{
    const JAgcProcedureParameters currentAgc = agcOf(300);
    const JDanProcedureParameters currentDan = danOf(800);
    dialog.setAgcParameters(currentAgc);
    dialog.setDanParameters(currentDan);
    EXPECT_FALSE(dialog.agcParameters() != currentAgc);
    EXPECT_FALSE(dialog.danParameters() != currentDan);
    dan()->setValue(900);
    EXPECT_FALSE(dialog.agcParameters() != currentAgc);
    EXPECT_TRUE(dialog.danParameters() != currentDan);
}

TEST_F(ProcessingParametersDialog, ResetShowsTheDefaultsOnly)
{
    // Neither length is a default, so 200 and 600 below can only come from the reset, which must
    // also reach the box on the tab that is not open.
    dialog.setAgcParameters(agcOf(37));
    dialog.setDanParameters(danOf(4000));
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>("pushButtonReset"), Qt::LeftButton);
    EXPECT_EQ(agc()->value(), 200);
    EXPECT_EQ(dan()->value(), 600);
    EXPECT_EQ(child<QTabWidget>("tabWidget")->currentIndex(), 1);
}

TEST_F(ProcessingParametersDialog, OkAcceptsAndCancelRejects)
{
    struct Case
    {
        const char *button;
        int result;
    };
    for (const Case &c :
         { Case { "pushButton", QDialog::Accepted }, Case { "pushButton_2", QDialog::Rejected } }) {
        // exec() blocks in its own event loop, so the click is queued first and fires once that
        // loop runs. Capturing c by reference works because exec() returns before the loop moves
        // on to the next case.
        QTimer::singleShot(
            0, [&] { QTest::mouseClick(child<QPushButton>(c.button), Qt::LeftButton); });
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
    }
}
