/*
 * Follows mouse, key, enter and leave events from the view through the scene to its event
 * handlers, and on to zooming with a rubber band. The dispatch tests register handlers that write
 * to a common log and compare it with the expected order. The zoom tests send drags and clicks to
 * the viewport and look at the view rectangle, the history of earlier rectangles and the signals.
 * A handler can get events by being installed in the scene or by being registered with the scene's
 * event filter, and must get each event once even if both apply.
 */
#include "graphicstestutil.h"
#include "sceneeventfilter.h"
#include "sceneeventhandler.h"
#include "zoomeventhandler.h"
#include "zoomlayer.h"
#include "zoomvalidator.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace GraphicsTest;

namespace {

// Writes "name:event" to a shared log; may remove itself or delete another handler on press.
class RecordingHandler : public SceneEventHandler
{
public:
    RecordingHandler(GraphicsScene *scene, const QString &name, QStringList *log)
        : SceneEventHandler(scene)
        , m_name(name)
        , m_log(log)
    { }
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        record("press");
        if (acceptPress)
            event->accept();
        if (removeSelfOnPress)
            scene()->removeEventHandler(this);
        // The pointer clears itself when its object dies, so a later press deletes null, which
        // does nothing.
        delete deleteOnPress.data();
    }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override { record("double"); }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override { record("move"); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        // Any button other than the left or the right is logged as the middle one.
        record(e->button() == Qt::LeftButton        ? "release-left"
                   : e->button() == Qt::RightButton ? "release-right"
                                                    : "release-middle");
    }
    void keyPressEvent(QKeyEvent *) override { record("key-press"); }
    void keyReleaseEvent(QKeyEvent *) override { record("key-release"); }
    void enterEvent() override { record("enter"); }
    void leaveEvent() override { record("leave"); }

    bool acceptPress = false;
    bool removeSelfOnPress = false;
    QPointer<SceneEventHandler> deleteOnPress;

private:
    void record(const char *what) { m_log->append(m_name + QLatin1Char(':') + what); }
    QString m_name;
    QStringList *m_log;
};

// Lets right and middle releases through, as the map's zoom set-up does.
class OtherButtonsRelease : public SceneEventFilter::EventFilter
{
public:
    bool acceptMouseRelease(QGraphicsSceneMouseEvent *event) override
    {
        return event->button() == Qt::RightButton || event->button() == Qt::MiddleButton;
    }
};

// Gives the fixed answer in accept and keeps each rectangle it was asked about, so a test can see
// exactly what the zoom handler proposed.
class FixedValidator : public ZoomValidator
{
public:
    bool validate(const QRectF &rect) override
    {
        seen.append(rect);
        return accept;
    }
    bool accept = true;
    QList<QRectF> seen;
};

} // namespace

TEST(SceneEvents, DispatchOrderAndRemovalDuringDispatch)
{
    ViewFixture f(true, QSize(200, 200));
    f.show();
    f.view.setViewRect(QRectF(0, 0, 200, 200), Qt::IgnoreAspectRatio);
    QStringList log;
    auto *a = new RecordingHandler(&f.scene, "a", &log);
    auto *b = new RecordingHandler(&f.scene, "b", &log);
    auto *c = new RecordingHandler(&f.scene, "c", &log);
    // While the first press is being dispatched, one handler deletes another that is still waiting
    // for it, and the next removes itself. The loop over the handlers must survive both.
    a->deleteOnPress = c;
    b->removeSelfOnPress = true;
    // The first handler is added twice; the log below shows that it is still called once per
    // event.
    for (SceneEventHandler *h : std::initializer_list<SceneEventHandler *> { a, b, c, a })
        f.scene.addEventHandler(h);
    EXPECT_TRUE(f.scene.containsEventHandler(c));

    click(f.view.viewport(), QPoint(10, 10), Qt::LeftButton);
    // The press reaches a, which deletes c, and then b, which takes itself off. The release
    // therefore finds only a.
    EXPECT_EQ(log, QStringList({ "a:press", "b:press", "a:release-left" }));
    EXPECT_FALSE(f.scene.containsEventHandler(b));
    // Deleting a handler also takes it off the scene's list.
    EXPECT_FALSE(f.scene.containsEventHandler(c));

    log.clear();
    // Removal did not delete the handler, so it can be added again and comes after the one still
    // listed.
    f.scene.addEventHandler(b);
    b->removeSelfOnPress = false;
    sendMouse(f.view.viewport(), QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    QTest::keyClick(&f.view, Qt::Key_A);
    EXPECT_EQ(log,
              QStringList({ "a:move", "b:move", "a:key-press", "b:key-press", "a:key-release",
                            "b:key-release" }));

    log.clear();
    f.scene.clearEventHandlers();
    click(f.view.viewport(), QPoint(10, 10), Qt::LeftButton);
    EXPECT_TRUE(log.isEmpty());
}

TEST(SceneEvents, EnterAndLeaveReachHandlers)
{
    ViewFixture f(true, QSize(200, 200));
    f.show();
    QStringList log;
    auto *a = new RecordingHandler(&f.scene, "a", &log);
    f.scene.addEventHandler(a);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers at once, so the log can be read without running the event loop.
    QApplication::sendEvent(f.view.viewport(), &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.view.viewport(), &leave);
    EXPECT_EQ(log, QStringList({ "a:enter", "a:leave" }));
}

TEST(SceneEvents, FilteredReleasesReachRegisteredHandlerOnce)
{
    ViewFixture f(true, QSize(200, 200));
    f.show();
    f.view.viewport()->installEventFilter(&f.scene); // as the windows do: no double delivery
    QStringList log;
    auto *zoom = new RecordingHandler(&f.scene, "z", &log);
    SceneEventFilter *filter = f.scene.eventFilter();
    ASSERT_NE(filter, nullptr);
    filter->addHandler(zoom);
    // Only releases are let through for this handler, and the filter set next narrows them by
    // button. That is why no press shows up in the first log.
    filter->setApplyEventHandling(zoom, SceneEventFilter::MouseRelease, true);
    filter->setEventHandlingFilter(zoom, SceneEventFilter::MouseRelease, new OtherButtonsRelease);

    // Not installed: only the right and middle releases arrive.
    for (Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton })
        click(f.view.viewport(), QPoint(50, 50), button);
    EXPECT_EQ(log, QStringList({ "z:release-right", "z:release-middle" }));

    // Installed: everything, each event once.
    log.clear();
    // Both routes to the handler are now open, and the right release qualifies for both. It must
    // still be logged once.
    f.scene.addEventHandler(zoom);
    click(f.view.viewport(), QPoint(50, 50), Qt::RightButton);
    click(f.view.viewport(), QPoint(50, 50), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({ "z:press", "z:release-right", "z:press", "z:release-left" }));

    // Without the filter the uninstalled handler hears nothing.
    log.clear();
    f.scene.removeEventHandler(zoom);
    f.scene.setEventFilter(nullptr);
    EXPECT_EQ(f.scene.eventFilter(), nullptr);
    click(f.view.viewport(), QPoint(50, 50), Qt::RightButton);
    EXPECT_TRUE(log.isEmpty());
    delete filter; // never deleted by the scene once removed
}

TEST(SceneEvents, AcceptedPressStopsHandDrag)
{
    ViewFixture f(true, QSize(200, 200));
    f.show();
    f.view.setViewRect(QRectF(0, 0, 200, 200), Qt::IgnoreAspectRatio);
    f.view.setDragMode(QGraphicsView::ScrollHandDrag);
    QStringList log;
    auto *a = new RecordingHandler(&f.scene, "a", &log);
    // An accepted press belongs to the handler, so the view must not begin a drag with it.
    a->acceptPress = true;
    f.scene.addEventHandler(a);
    drag(f.view.viewport(), QPoint(10, 10), QPoint(60, 60));
    EXPECT_EQ(f.view.viewRect(), QRectF(0, 0, 200, 200));
    a->acceptPress = false;
    drag(f.view.viewport(), QPoint(10, 10), QPoint(60, 60));
    // Refused by the handler, the same press drags the view. At 1 px per unit, 50 px to the right
    // and down move x by -50 and, with y up, y by +50.
    EXPECT_EQ(f.view.viewRect(), QRectF(-50, 50, 200, 200));
}

TEST(SceneEvents, ClickKeepsSelection)
{
    ViewFixture f(true, QSize(200, 200));
    auto *layer = new FillLayer(QRectF(0, 0, 100, 100), Qt::red);
    layer->setFlag(QGraphicsItem::ItemIsSelectable);
    f.scene.addLayer(layer);
    f.show();
    layer->setSelected(true);
    for (QGraphicsView::DragMode mode : { QGraphicsView::NoDrag, QGraphicsView::ScrollHandDrag }) {
        f.view.setDragMode(mode);
        // Qt by itself clears the selection on a click into empty scene; here it must survive in
        // both drag modes.
        click(f.view.viewport(), QPoint(150, 150), Qt::LeftButton);
        EXPECT_TRUE(layer->isSelected()) << mode;
    }
}

// A zoom layer, its handler and a validator on a view of 400 by 400 px at 1 px per unit. Viewport
// x is thus scene x, and scene y is 400 less viewport y.
class ZoomTest : public ::testing::Test
{
protected:
    ZoomTest()
        : f(true, QSize(400, 400))
    {
        layer = new ZoomLayer;
        f.scene.addLayer(layer);
        handler = new ZoomEventHandler(layer, &validator, &f.scene);
        f.scene.addEventHandler(handler);
        f.show();
        f.view.setViewRect(start, Qt::IgnoreAspectRatio); // 1 px per unit, y up
    }

    ViewFixture f;
    FixedValidator validator;
    ZoomLayer *layer;
    ZoomEventHandler *handler;
    const QRectF start { 0, 0, 400, 400 };
};

TEST_F(ZoomTest, AcceptedBandExactOrProportional)
{
    QSignalSpy spy(handler, &ZoomEventHandler::changed);
    drag(f.view.viewport(), QPoint(100, 100), QPoint(200, 150));
    ASSERT_EQ(validator.seen.size(), 1);
    // From the press point to the release point, not normalised (y grows upwards).
    EXPECT_EQ(validator.seen.first(), QRectF(QPointF(100, 300), QPointF(200, 250)));
    // The band fills the square view exactly, so the two axes get different scales: 400 / 100 = 4
    // px per unit across and 400 / 50 = 8 upwards.
    EXPECT_EQ(f.view.viewRect(), QRectF(100, 250, 100, 50));
    EXPECT_EQ(spy.count(), 1);
    // The history holds the rectangle left behind, not the one zoomed to.
    EXPECT_EQ(handler->zoomRects(), QStack<QRectF>() << start);
    EXPECT_FALSE(layer->isVisible());

    f.view.setViewRect(start, Qt::IgnoreAspectRatio);
    // Setting the rectangle directly does not touch the history, so it is emptied separately.
    handler->reset();
    handler->setEnabledProportionalScale(true);
    drag(f.view.viewport(), QPoint(100, 100), QPoint(200, 150));
    // The band of 100 by 50 is widened to the view's square shape about its centre, y = 275, which
    // gives y 225 to 325.
    EXPECT_EQ(f.view.viewRect(), QRectF(100, 225, 100, 100));
}

TEST_F(ZoomTest, RefusedOrEmptyBandChangesNothing)
{
    QSignalSpy spy(handler, &ZoomEventHandler::changed);
    validator.accept = false;
    drag(f.view.viewport(), QPoint(100, 100), QPoint(200, 150));
    // Accepting again makes sure that the next drag fails for its zero width and not because of
    // the validator.
    validator.accept = true;
    drag(f.view.viewport(), QPoint(100, 100), QPoint(100, 150));
    EXPECT_EQ(f.view.viewRect(), start);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(handler->zoomRects().isEmpty());
}

TEST_F(ZoomTest, BackResetAndHistory)
{
    QSignalSpy spy(handler, &ZoomEventHandler::changed);
    click(f.view.viewport(), QPoint(10, 10), Qt::RightButton); // empty history: nothing
    EXPECT_EQ(spy.count(), 0);
    // Each such drag zooms to the upper left quarter: first x 0 to 200 and y 200 to 400, then a
    // quarter of that.
    drag(f.view.viewport(), QPoint(0, 0), QPoint(200, 200));
    const QRectF first = f.view.viewRect();
    drag(f.view.viewport(), QPoint(0, 0), QPoint(200, 200));
    EXPECT_EQ(handler->zoomRects().size(), 2);

    click(f.view.viewport(), QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(f.view.viewRect(), first);
    drag(f.view.viewport(), QPoint(0, 0), QPoint(200, 200));
    // The middle button goes back to the oldest rectangle in one step and empties the history,
    // where the right button takes back one zoom.
    click(f.view.viewport(), QPoint(10, 10), Qt::MiddleButton);
    EXPECT_EQ(f.view.viewRect(), start);
    EXPECT_TRUE(handler->zoomRects().isEmpty());
    // Three zooms, one step back and one full return; the click on the empty history did not
    // count.
    EXPECT_EQ(spy.count(), 5);

    QStack<QRectF> history;
    history << QRectF(1, 2, 30, 40) << QRectF(5, 6, 70, 80);
    handler->setZoomRects(history);
    EXPECT_EQ(handler->zoomRects(), history);
    // A history set from outside is used from its end, so the rectangle added last is the first to
    // return.
    click(f.view.viewport(), QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(f.view.viewRect(), QRectF(5, 6, 70, 80));
    handler->reset();
    EXPECT_TRUE(handler->zoomRects().isEmpty());
}

TEST_F(ZoomTest, BandShownWhileDragging)
{
    QWidget *port = f.view.viewport();
    // The press is not followed by a release, so the band is looked at in the middle of a drag.
    sendMouse(port, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    sendMouse(port, QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->band().normalized(), QRectF(100, 280, 50, 20));
    // A reset during the drag must also hide the band.
    handler->reset();
    EXPECT_FALSE(layer->isVisible());
}
