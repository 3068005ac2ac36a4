/*
 * Checks the linear moveout mode, from the editors in its tool bar through the shared parameters
 * to the drawn traces. The editors work in metres per second and milliseconds, the parameters in
 * metres per microsecond and microseconds. Each drawing test renders one trace with a single spike
 * and finds the pixel row where it appears, so the moveout can be checked as a number of
 * milliseconds. Entering the mode applies the moveout and leaving it restores the raw times.
 */
#include "tdfixture.h"

#include "doublevaluewidget.h"
#include "tdeditmode.h"
#include "tdlmowidgetcontroller.h"
#include "tdnamespace.h"
#include "tdobjectwidgetcontroller.h"
#include "tdtraceslayer.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QToolBar>

namespace {
// A mode that owns nothing, to switch the moveout off by switching modes.
class OtherMode : public TDEditMode
{
public:
    using TDEditMode::TDEditMode;
};

// The row where the wiggle reaches farthest right.
int rowOfSpike(const QImage &image)
{
    int row = -1;
    // Starting at 140 skips the trace's own line near x = 100 and small excursions. If no row
    // reaches beyond it, the result is -1.
    for (int y = 0, widest = 140; y < image.height(); ++y) {
        // Scans from the right edge and stops at the widest point so far, so a row replaces the
        // last one only if it reaches strictly farther; of equal rows the first wins.
        for (int x = image.width() - 1; x > widest; --x) {
            if (qGray(image.pixel(x, y)) < 128) {
                widest = x;
                row = y;
                break;
            }
        }
    }
    return row;
}
} // namespace

class Lmo : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // Gives the mode switch a target that does nothing to the moveout itself.
        TDEditMode::registerMode(TDNameSpace::FirstBreaksMode, new OtherMode(scene));
        // The tests ask isVisible(), which is false for the tool bar while its window is hidden.
        window->show();
    }
    TDLmoWidgetController *controller() const
    {
        return qobject_cast<TDLmoWidgetController *>(
            TDObjectWidgetController::controller(TDNameSpace::LmoObject));
    }
    // One trace at offset 100 m with a spike at sample 150 (1 ms samples), one row a pixel,
    // rows on pixel centres. A 300 ms shift shows it at row 150 - 100 m / velocity + 300.
    QImage renderSpike()
    {
        show(TDFixtures::makeSet(1, 501, [](int, int j) { return j == 150 ? 1.0f : 0.0f; },
                                 [](int) { return 100; }),
             1000);
        // The 500000 microseconds over 500 rows make 1 ms a row. Starting half a row early puts
        // sample 150 in the middle of row 150, away from a rounding edge.
        return render(QRectF(-0.5, -500, 200, 500000), QSize(200, 500));
    }
    void processEvents() { QCoreApplication::processEvents(); }
};

TEST_F(Lmo, EditorRanges)
{
    TDLmoWidgetController *c = controller();
    EXPECT_EQ(c->toolBar()->objectName(), QStringLiteral("lmoToolBar"));
    // The limits 100 and 50000 stand for 0.0001 and 0.05 in the units of the parameters.
    EXPECT_EQ(c->velocityEditor()->minimum(), 100);
    EXPECT_EQ(c->velocityEditor()->maximum(), 50000);
    EXPECT_EQ(c->velocityEditor()->emitMode(), 1);
    EXPECT_EQ(c->velocityEditor()->decimals(), 1);
    for (QDoubleSpinBox *editor : { c->timeShiftEditor(), c->overLineEditor() }) {
        EXPECT_EQ(editor->minimum(), 0);
        EXPECT_EQ(editor->maximum(), 1000);
    }
    EXPECT_EQ(c->underLineEditor()->maximum(), 100000);
}

TEST_F(Lmo, CollapsedShowsOnlyTheVelocityAndTheToggle)
{
    controller()->setAdvancedParametersVisible(false);
    processEvents();
    EXPECT_FALSE(controller()->isAdvancedParametersVisible());
    // The same list is used again after expanding, to show that the hidden actions are still in
    // the tool bar.
    const QList<QAction *> actions = controller()->toolBar()->actions();
    QList<QAction *> visible;
    for (QAction *action : actions) {
        if (action->isVisible())
            visible.append(action);
    }
    ASSERT_EQ(visible.size(), 2);
    EXPECT_EQ(visible.last(), controller()->advancedParametersAction());
    // The tip names what the next click does, so it changes with each toggle.
    EXPECT_EQ(visible.last()->toolTip(), QStringLiteral("Show Advanced Parameters"));

    controller()->advancedParametersAction()->trigger();
    processEvents();
    EXPECT_TRUE(controller()->isAdvancedParametersVisible());
    for (QAction *action : actions)
        EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(controller()->advancedParametersAction()->toolTip(),
              QStringLiteral("Hide Advanced Parameters"));
}

TEST_F(Lmo, ResetRestoresTheDefaultsInEditorsAndDrawing)
{
    TDEditMode::setMode(TDNameSpace::LmoMode);
    controller()->velocityEditor()->setValue(1000); // as a user's edit leaves it
    // Called by hand to carry the editor values into the parameters.
    controller()->parametersChanged();
    EXPECT_DOUBLE_EQ(lmo.velocity(), 0.001);
    // 100 m / 0.001 is 100000 microseconds or 100 rows: 150 - 100 + 300 = 350.
    EXPECT_EQ(rowOfSpike(renderSpike()), 350);

    controller()->resetAction()->trigger();
    EXPECT_DOUBLE_EQ(controller()->velocityEditor()->value(), 2500);
    EXPECT_DOUBLE_EQ(controller()->timeShiftEditor()->value(), 300);
    EXPECT_DOUBLE_EQ(controller()->overLineEditor()->value(), 200);
    EXPECT_DOUBLE_EQ(controller()->underLineEditor()->value(), 400);
    EXPECT_DOUBLE_EQ(lmo.velocity(), 0.0025);
    EXPECT_DOUBLE_EQ(lmo.underLineInterval(), 400000);
    // At the default velocity 100 m take 40 ms: 150 - 40 + 300 = 410.
    EXPECT_EQ(rowOfSpike(renderSpike()), 410);
}

TEST_F(Lmo, RefreshingTheEditorsEmitsNothing)
{
    // Changes the parameters behind the editors' back, so the editors are out of date until
    // updateWidgets().
    lmo.setVelocity(0.003);
    lmo.setOverLineInterval(50000);
    QSignalSpy velocity(controller()->velocityEditor(), &DoubleValueWidget::valueChanged);
    QSignalSpy over(controller()->overLineEditor(),
                    QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    controller()->updateWidgets();
    // A signal here would look like a user's edit and send the values back into the parameters
    // they came from.
    EXPECT_EQ(velocity.count(), 0);
    EXPECT_EQ(over.count(), 0);
    EXPECT_DOUBLE_EQ(controller()->velocityEditor()->value(), 3000);
    EXPECT_DOUBLE_EQ(controller()->overLineEditor()->value(), 50);
}

TEST_F(Lmo, TheModeShowsToolBarHintAndFlattenedTraces)
{
    EXPECT_FALSE(controller()->toolBar()->isVisible());
    // Outside the mode the spike stays at its recorded 150 ms, without velocity or shift.
    EXPECT_EQ(rowOfSpike(renderSpike()), 150);

    TDEditMode::setMode(TDNameSpace::LmoMode);
    EXPECT_TRUE(controller()->toolBar()->isVisible());
    EXPECT_EQ(statusBar->message(), QStringLiteral("Press and drag slider to change velocity"));
    EXPECT_TRUE(parameters.applyLmo());
    EXPECT_EQ(rowOfSpike(renderSpike()), 410);

    // Leaving by a switch to another mode has to undo everything the mode did: tool bar, hint and
    // moveout.
    TDEditMode::setMode(TDNameSpace::FirstBreaksMode);
    EXPECT_FALSE(controller()->toolBar()->isVisible());
    EXPECT_TRUE(statusBar->message().isEmpty());
    EXPECT_FALSE(parameters.applyLmo());
    EXPECT_EQ(rowOfSpike(renderSpike()), 150);
}

TEST_F(Lmo, TemporaryZoomKeepsTheMoveoutAndItsToolBar)
{
    TDEditMode::setMode(TDNameSpace::LmoMode);
    TDEditMode::suspendForZoom();
    EXPECT_TRUE(controller()->toolBar()->isVisible());
    EXPECT_TRUE(parameters.applyLmo());
    TDEditMode::resumeFromZoom();
    // The hint must be back after the zoom, although the mode was not set again.
    EXPECT_EQ(statusBar->message(), QStringLiteral("Press and drag slider to change velocity"));
}
