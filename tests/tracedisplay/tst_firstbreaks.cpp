/*
 * Checks how one first-break velocity moves between the marker layer, the pointer drag and the
 * tool bar. The fixture hands the same parameters object to the layer and to the widget
 * controller, so a drag or an edit in the value widget can be read back from it. A marker sits at
 * the time |offset| / velocity of its trace, and a drag solves the same relation for the velocity.
 * Traces lie 100 scene units apart from x = 100, with time in microseconds downwards.
 */
#include "tdfixture.h"

#include "doublevaluewidget.h"
#include "tdeditmode.h"
#include "tdfirstbreakseventhandler.h"
#include "tdfirstbreakslayer.h"
#include "tdfirstbreaksmode.h"
#include "tdfirstbreaksobject.h"
#include "tdfirstbreaksparameters.h"
#include "tdfirstbreakssettings.h"
#include "tdfirstbreakswidgetcontroller.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"

#include <QAction>
#include <QSignalSpy>
#include <QToolBar>

using namespace TDNameSpace;

namespace {
const int Rate = 1000; // microseconds
const int Samples = 501; // half a second

// Four traces at offsets -1000, 1200, 0 and 400 m, bound to the test's first-break records.
class FirstBreaks : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The second trace is at x = 200 with 1200 m, the third at x = 300 with offset 0; the drag
        // positions in the tests rely on this order.
        const int offsets[] = { -1000, 1200, 0, 400 };
        show(TDFixtures::makeSet(4, Samples, [](int, int) { return 0.0f; },
                                 [&](int i) { return offsets[i]; }),
             Rate);
        TDFirstBreaksLayer *markers = object()->firstBreaksLayer();
        markers->setParameters(&velocity);
        markers->setSettings(&colors);
        controller()->setParameters(&velocity);
    }

    TDFirstBreaksObject *object() const
    {
        // The cast is unchecked, so the manager must hold an object of exactly this kind.
        return static_cast<TDFirstBreaksObject *>(
            TDObjectManager::instance()->firstBreaksObject());
    }
    TDFirstBreaksWidgetController *controller() const
    {
        return qobject_cast<TDFirstBreaksWidgetController *>(
            TDObjectWidgetController::controller(FirstBreaksObject));
    }
    TDFirstBreaksEventHandler *handler() const
    {
        // Needs the first-break mode to be registered, since its result is dereferenced without a
        // check.
        return static_cast<TDFirstBreaksMode *>(TDEditMode::mode(FirstBreaksMode))
            ->firstBreaksEventHandler();
    }
    double shownVelocity() const { return controller()->valueWidget()->value(); }

    // Pixels of the marker colour within 15 pixels of the scene point, the scene rectangle
    // rendered at the size.
    int markerPixels(const QPointF &point, const QRectF &source, const QSize &size) const
    {
        const QImage image = render(source, size);
        // Scales the scene point to a pixel: x = 100 in a source from 50 to 150 drawn 400 pixels
        // wide gives 50 * 400 / 100 = 200.
        const QPoint centre((point.x() - source.x()) * size.width() / source.width(),
                            (point.y() - source.y()) * size.height() / source.height());
        int count = 0;
        // The window of 31 by 31 pixels leaves slack around the 10 pixel swatch for rounding. It
        // must lie inside the image and hold no second marker.
        for (int y = centre.y() - 15; y <= centre.y() + 15; ++y)
            for (int x = centre.x() - 15; x <= centre.x() + 15; ++x)
                count += image.pixelColor(x, y) == QColor(Qt::green);
        return count;
    }

    // Metres per microsecond, so 0.0025 here is 2500 in the value widget, a factor of 1e6.
    TDFirstBreaksParameters velocity;
    TDFirstBreaksSettings colors;
};
} // namespace

TEST_F(FirstBreaks, DefaultVelocityPlacesTheMarkerAndFillsTheToolBar)
{
    // The sign of the offset is dropped: 1000 m / 0.0025 = 400000 microseconds.
    EXPECT_DOUBLE_EQ(TDFirstBreaksLayer::markerTime(-1000, velocity.velocity()), 400000);
    EXPECT_DOUBLE_EQ(TDFirstBreaksLayer::markerTime(0, velocity.velocity()), 0);
    TDEditMode::setMode(FirstBreaksMode);
    EXPECT_TRUE(controller()->toolBar()->isVisibleTo(window));
    EXPECT_EQ(controller()->toolBar()->objectName(), QStringLiteral("FirstBreaksToolBar"));
    EXPECT_EQ(shownVelocity(), 2500.0);
    EXPECT_TRUE(object()->layer()->isVisible());
    EXPECT_EQ(statusBar->message(),
              QStringLiteral("Press and drag slider/MB1 to move first breaks"));

    // The swatch of the first trace is centred on (100, 0.4 s).
    const QImage image = render(QRectF(0, 0, 500, 500000), QSize(500, 500));
    EXPECT_EQ(image.pixelColor(97, 397), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(103, 403), QColor(Qt::green));
    // Twenty rows above the marker centre and three columns beside the trace, so the background
    // shows.
    EXPECT_EQ(image.pixelColor(103, 380), QColor(Qt::white));

    TDEditMode::clearMode();
    EXPECT_FALSE(controller()->toolBar()->isVisibleTo(window));
    EXPECT_FALSE(object()->layer()->isVisible());
}

TEST_F(FirstBreaks, DraggingSetsTheVelocityOfThePointer)
{
    QSignalSpy edits(controller()->valueWidget(), &DoubleValueWidget::valueChanged);
    // The velocity is |offset| / time of the trace nearest the pointer, held between 0.0001 and
    // 0.05. The fourth case would give 1000 / 1e9 = 0.000001 and ends at the lower limit.
    const struct { QPointF at; double velocity; } cases[] = {
        { { 200, 300000 }, 0.004 }, // 1200 m at 0.3 s
        { { 200, -1000 }, 0.0001 }, // above time 0
        { { 200, 0 }, 0.05 }, // on the time-0 line of a non-zero offset
        { { -500, 1e9 }, 0.0001 }, // left of the first trace: its offset, clamped
        { { 9000, 200000 }, 0.002 }, // past the last trace: 400 m
    };
    TDEditMode::setMode(FirstBreaksMode);
    for (const auto &c : cases) {
        handler()->dragTo(c.at);
        EXPECT_DOUBLE_EQ(velocity.velocity(), c.velocity) << c.at.x() << "," << c.at.y();
        EXPECT_DOUBLE_EQ(shownVelocity(), c.velocity * 1e6);
    }
    // The value widget's own signal does not come back into the parameters.
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(FirstBreaks, ZeroOverZeroKeepsThePreviousVelocity)
{
    handler()->dragTo(QPointF(200, 300000));
    // Created after the first drag, so the count covers the second drag alone.
    QSignalSpy changes(handler(), &TDFirstBreaksEventHandler::velocityChanged);
    handler()->dragTo(QPointF(300, 0)); // offset 0 at time 0
    EXPECT_EQ(changes.count(), 0);
    EXPECT_DOUBLE_EQ(velocity.velocity(), 0.004);
}

TEST_F(FirstBreaks, ValueWidgetAndResetEditTheParameters)
{
    controller()->valueWidget()->setValue(3000.0);
    // Emitted by hand, as a user's edit would do, because this signal carries the new value into
    // the parameters.
    emit controller()->valueWidget()->valueChanged(3000.0);
    EXPECT_DOUBLE_EQ(velocity.velocity(), 0.003);
    controller()->resetAction()->trigger();
    EXPECT_DOUBLE_EQ(velocity.velocity(), 0.0025);
    EXPECT_EQ(shownVelocity(), 2500.0);
}

TEST_F(FirstBreaks, MarkersKeepTheirSizeAtEveryZoom)
{
    TDEditMode::setMode(FirstBreaksMode);
    // The inside of the swatch (its frame is black), at two zooms.
    const QRectF source(0, 0, 500, 500000);
    // The 10 pixel swatch loses one pixel on each side to its frame, which leaves 8 by 8. The
    // three renderings use 1, 3 and 4 pixels per scene unit across.
    EXPECT_EQ(markerPixels(QPointF(100, 400000), source, QSize(500, 500)), 8 * 8);
    EXPECT_EQ(markerPixels(QPointF(100, 400000), source, QSize(1500, 1000)), 8 * 8);
    EXPECT_EQ(markerPixels(QPointF(100, 400000), QRectF(50, 350000, 100, 100000), QSize(400, 400)),
              8 * 8);
}

TEST_F(FirstBreaks, TheSwatchHasABlackFrame)
{
    colors.setColor(Qt::yellow);
    const QImage swatch = colors.swatch().toImage();
    ASSERT_EQ(swatch.size(), QSize(10, 10));
    for (const QPoint &p : { QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9), QPoint(4, 0) })
        EXPECT_EQ(swatch.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_EQ(swatch.pixelColor(5, 5), QColor(Qt::yellow));
    // The pixel diagonally next to the corner already has the fill colour, so the frame is one
    // pixel thick.
    EXPECT_EQ(swatch.pixelColor(1, 1), QColor(Qt::yellow));
}

TEST_F(FirstBreaks, TheTemporaryZoomKeepsToolBarAndMarkers)
{
    TDEditMode::setMode(FirstBreaksMode);
    // Unlike clearMode(), which hides both, suspending for a zoom leaves the tool bar and the
    // markers in place.
    TDEditMode::suspendForZoom();
    EXPECT_TRUE(controller()->toolBar()->isVisibleTo(window));
    EXPECT_TRUE(object()->layer()->isVisible());
    TDEditMode::resumeFromZoom();
    EXPECT_TRUE(controller()->toolBar()->isVisibleTo(window));
}
