/*
 * Checks which rubber bands count as a zoom, which mouse releases step the zoom back, and what
 * drag mode does to the views of a scene. The validator and the release filter are called
 * directly. The other tests create the edit modes for a scene with two views and reach the modes
 * by their ids. Mouse events are sent synchronously, so their effects can be checked on the next
 * line; only repaints come later and have to be waited for.
 */
#include "mapviewfakes.h"
#include "paintcounter.h"

#include <mb3releaseeventfilter.h>
#include <mvdrageventhandler.h>
#include <mvzoommode.h>
#include <mvzoomvalidator.h>
#include <zoomeventhandler.h>
#include <zoomlayer.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MVFakes;

namespace {

// Goes straight to the scene, so no view takes part and the result depends on the scene's own
// handling alone.
void sendSceneRelease(GraphicsScene *scene, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
    event.setButton(button);
    QApplication::sendEvent(scene, &event);
}

// The button is the one that changed and the buttons are those held after the event. A move
// therefore has no button but may have held ones, and the release of a single button leaves none
// held.
void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               const QPoint &pos = QPoint(50, 50))
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class MVDragZoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A second view on the same scene lets the tests tell a mode that acts on all views from
        // one that acts on the first only.
        second.setScene(window.scene());
        MVEditMode::createModes(window.scene());
    }

    // The cast is unchecked and relies on the real zoom mode being registered under this id.
    MVZoomMode *zoomMode() const
    {
        return static_cast<MVZoomMode *>(MVEditMode::mode(MVEditMode::ZoomMode));
    }

    // Members are destroyed in reverse order: the second view goes while the window with its scene
    // still exists, and the families outlast both.
    ProgramFamilies families;
    FakeMapWindow window;
    GraphicsView second;
};

} // namespace

TEST(MVZoomValidatorTest, Bands)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both sides must be longer than 10, whatever their sign: 10 is refused and 10.5 accepted, and
    // a band drawn to the left with width -11 counts as 11. A side that is not a number is refused
    // too, which takes care in the code, since every ordered comparison with it is false.
    const struct
    {
        QRectF band;
        bool accepted;
    } cases[] = {
        { QRectF(0, 0, 10, 10.5), false },  { QRectF(0, 0, 10.5, 10), false },
        { QRectF(0, 0, 10.5, 10.5), true }, { QRectF(5, 5, -11, 11), true },
        { QRectF(5, 5, -11, -10), false },  { QRectF(0, 0, nan, 20), false },
        { QRectF(0, 0, 20, nan), false },
    };
    MVZoomValidator validator;
    for (const auto &c : cases)
        EXPECT_EQ(validator.validate(c.band), c.accepted)
            << c.band.width() << " x " << c.band.height();
}

TEST(MB3ReleaseEventFilterTest, OnlyRightAndMiddleReleasesPass)
{
    const struct
    {
        Qt::MouseButton button;
        bool accepted;
    } cases[] = { { Qt::LeftButton, false },
                  { Qt::RightButton, true },
                  { Qt::MiddleButton, true },
                  { Qt::NoButton, false } };
    MB3ReleaseEventFilter filter;
    for (const auto &c : cases) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setButton(c.button);
        EXPECT_EQ(filter.acceptMouseRelease(&event), c.accepted) << c.button;
        // Presses pass whatever the button; the filter tells buttons apart at the release only.
        EXPECT_TRUE(filter.acceptMousePress(&event));
    }
}

TEST_F(MVDragZoomTest, ZoomLayerLiesAboveEveryLayer)
{
    ZoomLayer *layer = zoomMode()->zoomLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(window.scene()->layers().contains(layer));
    // The largest finite double, so no layer with a smaller z value can cover the rubber band.
    EXPECT_EQ(layer->zValue(), std::numeric_limits<double>::max());
    EXPECT_TRUE(zoomMode()->zoomHandler()->isEnabledProportionalScale());
    EXPECT_EQ(zoomMode()->handler(), zoomMode()->zoomHandler());
}

TEST_F(MVDragZoomTest, RightReleaseStepsTheZoomBackInEveryMode)
{
    ZoomEventHandler *handler = zoomMode()->zoomHandler();
    // The zoom mode is not active here, so the steps back below cannot depend on its handler being
    // in the scene.
    ASSERT_FALSE(window.scene()->containsEventHandler(handler));
    const QRectF first(0, 0, 1000, 1000);
    // Hides the fixture's second view inside this test.
    const QRectF second(100, 100, 500, 500);
    QSignalSpy changed(zoomMode(), SIGNAL(zoomChanged()));

    // The newest rectangle is on top. A right release takes it off and leaves the first, and a
    // middle release empties the stack. Each step emits one signal, while the left release changes
    // nothing.
    QStack<QRectF> history;
    history.push(first);
    history.push(second);
    handler->setZoomRects(history);
    sendSceneRelease(window.scene(), Qt::LeftButton);
    EXPECT_EQ(handler->zoomRects().size(), 2);
    EXPECT_EQ(changed.count(), 0);
    sendSceneRelease(window.scene(), Qt::RightButton);
    ASSERT_EQ(handler->zoomRects().size(), 1);
    EXPECT_EQ(handler->zoomRects().top(), first);
    EXPECT_EQ(changed.count(), 1);
    sendSceneRelease(window.scene(), Qt::MiddleButton);
    EXPECT_TRUE(handler->zoomRects().isEmpty());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MVDragZoomTest, DragModeSetsTheDragOfEveryView)
{
    MVEditMode *drag = MVEditMode::mode(MVEditMode::DragMode);
    drag->activate(true);
    // Activating twice must not need two deactivations: the single one below has to remove the
    // handler.
    drag->activate(true);
    EXPECT_TRUE(window.scene()->containsEventHandler(drag->handler()));
    for (QGraphicsView *view : window.scene()->views())
        EXPECT_EQ(view->dragMode(), QGraphicsView::ScrollHandDrag);
    // Another drag mode set from outside in the meantime is not kept; deactivating sets every view
    // to no drag.
    second.setDragMode(QGraphicsView::RubberBandDrag);
    drag->activate(false);
    EXPECT_FALSE(window.scene()->containsEventHandler(drag->handler()));
    for (QGraphicsView *view : window.scene()->views())
        EXPECT_EQ(view->dragMode(), QGraphicsView::NoDrag);
}

TEST_F(MVDragZoomTest, LeftButtonMovesRepaintTheViewportsOnce)
{
    window.show();
    // A window that is not exposed gets no paint events, and the counts below would stay at zero.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget *port = window.graphicsView()->viewport();
    auto *handler =
        static_cast<MVDragEventHandler *>(MVEditMode::mode(MVEditMode::DragMode)->handler());
    // The handler alone, so the view's own dragging repaints nothing.
    window.scene()->addEventHandler(handler);
    TestSupport::PaintCounter counter;
    port->installEventFilter(&counter);
    // Lets the repaints caused by showing the window pass before counting starts.
    QTest::qWait(20);

    // With the left button held each move must cause exactly one repaint, with the right button
    // none.
    const struct
    {
        Qt::MouseButton button;
        int paintsPerMove;
    } cases[] = { { Qt::LeftButton, 1 }, { Qt::RightButton, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        sendMouse(port, QEvent::MouseButtonPress, c.button, c.button);
        EXPECT_EQ(handler->pressedButton(), c.button);
        for (int move = 0; move < 3; ++move) {
            counter.paints = 0;
            // Each move goes to a new position, x 60, 61 and 62, so none repeats the one before.
            sendMouse(port, QEvent::MouseMove, Qt::NoButton, c.button, QPoint(60 + move, 50));
            // A loaded machine may take a while to fire the timer; wait for it, then for more.
            EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= c.paintsPerMove; }, 2000));
            // Gives a surplus repaint time to arrive. For the right button the wait above ends at
            // once, since zero paints are already enough, so this pause is the real check.
            QTest::qWait(30);
            EXPECT_EQ(counter.paints, c.paintsPerMove);
        }
        sendMouse(port, QEvent::MouseButtonRelease, c.button, Qt::NoButton);
        EXPECT_EQ(handler->pressedButton(), Qt::NoButton);
        // After the release a move without any button must cause no repaint, which shows that the
        // handler has forgotten the button.
        counter.paints = 0;
        sendMouse(port, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(70, 50));
        QTest::qWait(30);
        EXPECT_EQ(counter.paints, 0);
    }
}
