/*
 * Tests the zoom of the trace display from three sides: which rectangles the validator accepts,
 * which mouse releases reach the zoom handler, and what switching the mode or its filter does to
 * the scene. Tests on the Zoom fixture fetch the mode from TDEditMode and send releases to the
 * fixture's scene. A release reaches the handler through the scene's event filter even when zoom
 * is not the active mode. The validator test needs no scene, only a replaced widget size function.
 */
#include "tdfixture.h"

#include "mb3releaseeventfilter.h"
#include "sceneeventfilter.h"
#include "tdeditmode.h"
#include "tdnamespace.h"
#include "tdobjectwidgetcontroller.h"
#include "tdwidgetsize.h"
#include "tdzoommode.h"
#include "tdzoomvalidator.h"
#include "zoomeventhandler.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>

class Zoom : public DisplayTest
{
protected:
    void TearDown() override
    {
        // The size function is set through a free function, not held by the fixture, so it is
        // cleared here before the base class tears down.
        tdSetWidgetSizeFunction(nullptr);
        DisplayTest::TearDown();
    }
    TDZoomMode *zoomMode() const
    {
        return qobject_cast<TDZoomMode *>(TDEditMode::mode(TDNameSpace::ZoomMode));
    }
    void release(Qt::MouseButton button)
    {
        // sendEvent delivers synchronously and does not take the event over, so it can live on the
        // stack and its effects can be checked as soon as release() returns.
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setButton(button);
        event.setScenePos(QPointF(10, 10));
        QCoreApplication::sendEvent(scene, &event);
    }
};

TEST(ZoomValidator, JudgesTheScaleOnTheMeasuredWidget)
{
    // A viewport of 200 mm by 100 mm.
    tdSetWidgetSizeFunction([](const QWidget *) { return QSizeF(200, 100); });
    TDZoomValidator validator;
    // The cases bracket each limit, and the limits themselves pass: x from 0.1 to 1000, y from 10
    // to 30000. For example, 1000 by 1e6 gives x = 20000 / 1000 = 20 and y = 1e8 / 1e6 = 100.
    struct Case
    {
        QRectF rect;
        bool accepted;
    };
    // x scale = 200 * 100 / width, y scale = 100 * 1e6 / height.
    const Case cases[] = {
        { QRectF(0, 0, 0, 1e6), false },
        { QRectF(0, 0, 1000, 0), false },
        { QRectF(0, 0, 1000, 1e6), true },
        { QRectF(1000, 1e6, -1000, -1e6), true }, // dragged up and to the left
        { QRectF(0, 0, 200000, 1e6), true }, // 0.1 mm per trace
        { QRectF(0, 0, 200001, 1e6), false },
        { QRectF(0, 0, 20, 1e6), true }, // 1000 mm per trace
        { QRectF(0, 0, 19.99, 1e6), false },
        { QRectF(0, 0, 1000, 1e7), true }, // 10 mm per second
        { QRectF(0, 0, 1000, 1.0001e7), false },
        { QRectF(0, 0, 1000, 1e8 / 30000), true }, // 30000 mm per second
        { QRectF(0, 0, 1000, 1e8 / 30001), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(validator.validate(c.rect), c.accepted) << c.rect.width() << " x " << c.rect.height();

    // The measured widget's negative size counts by its absolute value as well.
    tdSetWidgetSizeFunction([](const QWidget *) { return QSizeF(-200, -100); });
    EXPECT_TRUE(validator.validate(QRectF(0, 0, 1000, 1e6)));
    // This test does not use the Zoom fixture, so no TearDown clears the function for it.
    tdSetWidgetSizeFunction(nullptr);
}

TEST_F(Zoom, OnlyRightAndMiddleReleasesPassTheFilter)
{
    SceneEventFilter *filter = scene->eventFilter();
    ASSERT_TRUE(filter);
    ZoomEventHandler *handler = zoomMode()->zoomHandler();
    EXPECT_TRUE(filter->containsHandler(handler));
    EXPECT_TRUE(filter->isApplyEventHandling(handler, SceneEventFilter::MouseRelease));
    SceneEventFilter::EventFilter *test =
        filter->eventHandlingFilter(handler, SceneEventFilter::MouseRelease);
    ASSERT_TRUE(dynamic_cast<MB3ReleaseEventFilter *>(test));
    for (auto button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setButton(button);
        EXPECT_EQ(test->acceptMouseRelease(&event), button != Qt::LeftButton) << button;
    }
}

TEST_F(Zoom, APushedRectangleIsWhereARightReleaseReturns)
{
    window->resize(400, 300);
    view->setSceneRect(0, 0, 10000, 10000);
    const QRectF start(0, 0, 1000, 1000);
    view->setViewRect(start, Qt::IgnoreAspectRatio);
    // Push the rectangle the view really shows, which may differ slightly from the requested one;
    // hence the tolerance of 1 below.
    zoomMode()->addZoomRect(view->viewRect());
    // Moving the view directly adds nothing to the stack, so it still holds one rectangle.
    view->setViewRect(QRectF(100, 100, 200, 200), Qt::IgnoreAspectRatio);
    EXPECT_EQ(zoomMode()->zoomHandler()->zoomRects().size(), 1);

    QSignalSpy changed(zoomMode(), &TDZoomMode::zoomChanged);
    // The zoom is not the current mode: the release reaches it through the filter.
    release(Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
    release(Qt::RightButton);
    EXPECT_EQ(changed.count(), 1);
    const QRectF back = view->viewRect();
    EXPECT_NEAR(back.left(), start.left(), 1);
    EXPECT_NEAR(back.width(), start.width(), 1);
}

TEST_F(Zoom, DisablingTheFilterTakesItFromTheScene)
{
    SceneEventFilter *filter = scene->eventFilter();
    zoomMode()->setEventFilterEnabled(false);
    EXPECT_EQ(scene->eventFilter(), nullptr);
    zoomMode()->setEventFilterEnabled(true);
    // The same filter object must come back, not merely an equal one.
    EXPECT_EQ(scene->eventFilter(), filter);
}

TEST_F(Zoom, TheHintIsSetAndCleared)
{
    zoomMode()->activate(true);
    EXPECT_EQ(statusBar->message(),
              "Press and drag MB1 to zoom in, press MB3 to zoom out, press MB2 to reset zoom");
    // Activation also registers the handler with the scene itself, unlike the route through the
    // filter.
    EXPECT_TRUE(scene->containsEventHandler(zoomMode()->zoomHandler()));
    zoomMode()->activate(false);
    EXPECT_TRUE(statusBar->message().isEmpty());
    EXPECT_FALSE(scene->containsEventHandler(zoomMode()->zoomHandler()));
}
