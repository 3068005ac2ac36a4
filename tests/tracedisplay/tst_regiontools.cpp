/*
 * Tests the three region tools (trace, trace segment and quadrangle) by sending hand-made mouse
 * events to their handlers over a small set of traces. Switching a mode on places its region in
 * the view; the mode's handler then turns presses, moves and releases into new vertices on the
 * region layer, and the data fitter takes over those vertices later, not at each move. Vertices
 * are pairs of trace position and time, whereas events carry scene positions. SetUp binds
 * settings, fitter parameters and the view before a mode is switched on.
 */
#include "tdfixture.h"

#include "controlnodelayer.h"
#include "dockwidget.h"
#include "polygonfunctions.h"
#include "tdeditmode.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolsquadrangleeventhandler.h"
#include "tdinteractivetoolsquadranglelayer.h"
#include "tdinteractivetoolsquadranglemode.h"
#include "tdinteractivetoolsquadrangleobject.h"
#include "tdinteractivetoolsquadranglesettings.h"
#include "tdinteractivetoolsregionwidgetcontroller.h"
#include "tdinteractivetoolstraceeventhandler.h"
#include "tdinteractivetoolstracelayer.h"
#include "tdinteractivetoolstracemode.h"
#include "tdinteractivetoolstraceobject.h"
#include "tdinteractivetoolstracesegmenteventhandler.h"
#include "tdinteractivetoolstracesegmentlayer.h"
#include "tdinteractivetoolstracesegmentmode.h"
#include "tdinteractivetoolstracesegmentobject.h"
#include "tdinteractivetoolstracesegmentsettings.h"
#include "tdinteractivetoolstracesettings.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdtraceslayer.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <cmath>

using namespace TDNameSpace;

namespace {
const int Rate = 1000; // microseconds
const int Samples = 101; // times 0 .. 100000
// The time of the last sample, (101 - 1) * 1000, and the limit that the clamping tests expect. It
// has to change together with Rate and Samples.
const double End = 100000.0;

using Vertices = QVector<QPointF>;

// Converts a vertex to a scene position. Trace positions count from 0 and the first trace stands
// one spacing in from the left, so with a spacing of 100 trace 2 lies at x = 300 and trace 5 at
// 600. Time is used as y unchanged.
QPointF at(double trace, double time)
{
    return QPointF((trace + 1) * TraceSpacing, time);
}

// Six traces of a slow sine in a 800 x 600 window showing the scene 0..700 x 0..100000, the
// three region layers bound to the test's settings and the modes to the view.
class RegionTools : public DisplayTest
{
protected:
    // The base class goes first, because the objects, the view and the window used here come from
    // it. Settings and parameters are passed by address; as fixture members they live until after
    // TearDown.
    void SetUp() override
    {
        DisplayTest::SetUp();
        showTraces(6);
        traceObject()->traceLayer()->setSettings(&traceSettings);
        segmentObject()->traceSegmentLayer()->setSettings(&segmentSettings);
        quadrangleObject()->quadrangleLayer()->setSettings(&quadrangleSettings);
        for (TDInteractiveToolsRegionObject *region : regions())
            region->dataFitter()->setParameters(&toolParameters);
        for (int id : { InteractiveToolsTraceMode, InteractiveToolsTraceSegmentMode,
                        InteractiveToolsQuadrangleMode })
            static_cast<TDInteractiveToolsRegionMode *>(TDEditMode::mode(id))->setView(view);
        window->resize(800, 600);
        window->show();
        // Ignoring the aspect ratio lets 700 units of width and 100000 units of time fill the same
        // window.
        view->setViewRect(QRectF(0, 0, 700, End), Qt::IgnoreAspectRatio);
        // Lets the pending resize and show events arrive before a test relies on the view's
        // geometry.
        QApplication::processEvents();
    }

    // Can be called again within a test to replace the seismogram, as the test with fewer traces
    // does. The trace index shifts the phase of the sine, so the traces differ from each other.
    void showTraces(int count)
    {
        show(TDFixtures::makeSet(count, Samples,
                                 [](int i, int j) { return float(std::sin(0.3 * j + i)); }),
             Rate);
    }
    static TDObjectManager *objects() { return TDObjectManager::instance(); }
    static TDInteractiveToolsTraceObject *traceObject()
    {
        return static_cast<TDInteractiveToolsTraceObject *>(
            objects()->interactiveToolsTraceObject());
    }
    static TDInteractiveToolsTraceSegmentObject *segmentObject()
    {
        return static_cast<TDInteractiveToolsTraceSegmentObject *>(
            objects()->interactiveToolsTraceSegmentObject());
    }
    static TDInteractiveToolsQuadrangleObject *quadrangleObject()
    {
        return static_cast<TDInteractiveToolsQuadrangleObject *>(
            objects()->interactiveToolsQuadrangleObject());
    }
    static QVector<TDInteractiveToolsRegionObject *> regions()
    {
        return { traceObject(), segmentObject(), quadrangleObject() };
    }
    // The return type follows the mode, so callers get the concrete handler without a cast. The id
    // must belong to the Mode given, since static_cast does not check it.
    template<typename Mode> static auto handler(int id)
    {
        return static_cast<Mode *>(TDEditMode::mode(id))->handler();
    }

    // Sends a mouse event of the type with the button to the handler, over the view.
    void mouse(SceneEventHandler *target, QEvent::Type type, const QPointF &position,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setWidget(view->viewport());
        event.setScenePos(position);
        // In Qt button() is the one that caused the event and buttons() are those held during it.
        // A move therefore has no cause but keeps the button held, and a release names its button
        // but holds none. Passing Qt::NoButton to a move makes it a plain hover.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
        if (type == QEvent::GraphicsSceneMousePress)
            target->mousePressEvent(&event);
        else if (type == QEvent::GraphicsSceneMouseMove)
            target->mouseMoveEvent(&event);
        else
            target->mouseReleaseEvent(&event);
    }
    void drag(SceneEventHandler *target, const QPointF &from, const QVector<QPointF> &path)
    {
        mouse(target, QEvent::GraphicsSceneMousePress, from);
        for (const QPointF &to : path)
            mouse(target, QEvent::GraphicsSceneMouseMove, to);
        // With an empty path the release falls on the starting point, which makes the gesture a
        // click; last() must not be called on an empty vector.
        mouse(target, QEvent::GraphicsSceneMouseRelease, path.isEmpty() ? from : path.last());
    }

    // A quadrangle region placed by hand: the mode on, then the vertices.
    TDInteractiveToolsQuadrangleEventHandler *quadrangle(const Vertices &vertices)
    {
        // The mode comes first because switching it on places a region of its own, which would
        // overwrite vertices set earlier.
        TDEditMode::setMode(InteractiveToolsQuadrangleMode);
        quadrangleObject()->regionLayer()->setVertices(vertices);
        return handler<TDInteractiveToolsQuadrangleMode>(InteractiveToolsQuadrangleMode);
    }
    // Reads the layer and not the fitter, whose vertices may lag behind during a drag.
    static Vertices quadrangleVertices() { return quadrangleObject()->regionLayer()->vertices(); }
    static Vertices segmentVertices() { return segmentObject()->regionLayer()->vertices(); }

    TDInteractiveToolsAttributesParameters toolParameters;
    TDInteractiveToolsTraceSettings traceSettings;
    TDInteractiveToolsTraceSegmentSettings segmentSettings;
    TDInteractiveToolsQuadrangleSettings quadrangleSettings;
};

// Corners are numbered around the outline, and edge i joins corner i to the next, so edge 3 leads
// back to corner 0.
const Vertices Square = { { 1, 20000 }, { 3, 20000 }, { 3, 60000 }, { 1, 60000 } };

} // namespace

TEST_F(RegionTools, RegionsStartHiddenOverTheTracesWithTheirFitters)
{
    for (TDInteractiveToolsRegionObject *region : regions()) {
        EXPECT_FALSE(region->regionLayer()->isVisible());
        EXPECT_NE(region->dataFitter(), nullptr);
        EXPECT_EQ(region->regionLayer()->zValue(), 20.0);
        // As children of this layer the regions are hidden along with it, and their z value orders
        // them among its other children.
        EXPECT_EQ(region->regionLayer()->parentItem(), layer());
    }
}

// Each mode places its region in the middle of the view, shows its layer and hint, and gives
// the tools its permissions.
TEST_F(RegionTools, ModesPlaceTheirRegionInTheViewWithHintAndPermissions)
{
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->setSignalNoiseAttributeVisible(true);
    tools->setHeaderAmplitudesVisible(true);
    const QRectF r = view->viewRect();
    // Expected outcome per mode: the signal-noise tool is permitted for the quadrangle alone, the
    // header amplitudes for the trace alone.
    const struct
    {
        int mode;
        TDInteractiveToolsRegionObject *object;
        const char *hint;
        bool signalNoise;
        bool headerAmplitudes;
    } rows[] = {
        { InteractiveToolsTraceMode, traceObject(), "Press MB1 to fix/select trace", false, true },
        { InteractiveToolsTraceSegmentMode, segmentObject(),
          "Press and drag MB1 to move/resize trace segment", false, false },
        { InteractiveToolsQuadrangleMode, quadrangleObject(),
          "Press and drag MB1 to move/resize quadrangle", true, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        TDEditMode::setMode(row.mode);
        const Vertices vertices = row.object->regionLayer()->vertices();
        EXPECT_TRUE(row.object->regionLayer()->isVisible());
        EXPECT_EQ(statusBar->message(), row.hint);
        QPolygonF outline;
        for (const QPointF &vertex : vertices)
            outline << at(vertex.x(), vertex.y());
        // Regions stand on whole traces, so the centre can be off: in a view from 0 to 700 the
        // middle is 350, between traces at 300 and 400. One spacing of tolerance allows for that.
        EXPECT_NEAR(outline.boundingRect().center().x(), r.center().x(), TraceSpacing);
        // A tool the mode does not permit shows its message page in place of its contents, hence
        // the negated flag.
        EXPECT_EQ(tools->stack(TDInteractiveToolsController::SignalNoiseTool)->currentWidget()
                      == tools->signalNoiseMessagePage(),
                  !row.signalNoise);
        EXPECT_EQ(tools->stack(TDInteractiveToolsController::HeaderAmplitudesTool)->currentWidget()
                      == tools->headerAmplitudesMessagePage(),
                  !row.headerAmplitudes);
        // The fitter measures in the placed region.
        EXPECT_EQ(row.object->dataFitter()->vertices(), vertices);
    }
    // The quadrangle's row came last, so its region is still as placed. It takes a tenth of the
    // view's height: around a centre of 50000 in a height of 100000 it runs from 45000 to 55000.
    const Vertices placed = quadrangleVertices();
    EXPECT_DOUBLE_EQ(placed.at(0).y(), r.center().y() - 0.05 * r.height());
    EXPECT_DOUBLE_EQ(placed.at(2).y(), r.center().y() + 0.05 * r.height());
    EXPECT_TRUE(convexQuad(placed));
    // The trace region keeps its vertices after its mode is left, and its second vertex lies at
    // the end of the trace.
    EXPECT_EQ(traceObject()->regionLayer()->vertices().at(1).y(), End);

    TDEditMode::clearMode();
    EXPECT_FALSE(quadrangleObject()->regionLayer()->isVisible());
    EXPECT_FALSE(tools->signalNoiseWindow()->isVisible());
    EXPECT_TRUE(statusBar->message().isEmpty());
}

TEST_F(RegionTools, QuadrangleMarkersFollowTheCornersAndEdgeMidpoints)
{
    quadrangle(Square);
    quadrangleObject()->regionLayer()->modify();
    auto *layer = quadrangleObject()->quadrangleLayer();
    // Edge 3 wraps round through the modulo: corners (1, 60000) and (1, 20000) give a marker at
    // (1, 40000).
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layer->vertexMarker(i)->pos(), at(Square[i].x(), Square[i].y()));
        const QPointF mid = (Square[i] + Square[(i + 1) % 4]) / 2.0;
        EXPECT_EQ(layer->edgeMarker(i)->pos(), at(mid.x(), mid.y()));
    }
}

TEST_F(RegionTools, QuadrangleVertexDragsAreClampedAndNonConvexOnesRefused)
{
    auto *gestures = quadrangle(Square);
    // Corner 2 past the last trace and the trace end lands on the border.
    drag(gestures, at(3, 60000), { at(9, 130000) });
    // Six traces end at position 5, so trace 9 is cut to 5 and time 130000 to 100000, each on its
    // own.
    EXPECT_EQ(quadrangleVertices()[2], QPointF(5, End));

    quadrangleObject()->regionLayer()->setVertices(Square);
    // Corner 1 across the opposite edge: refused at once, kept while the pointer goes on.
    drag(gestures, at(3, 20000), { at(0, 80000), at(0, 90000) });
    // Both targets lie within the traces and times, so clamping plays no part: the corner is
    // refused because the outline would no longer be convex.
    EXPECT_EQ(quadrangleVertices(), Square);
}

TEST_F(RegionTools, QuadrangleBodyStopsAtTheFirstTraceWithItsShape)
{
    auto *gestures = quadrangle(Square);
    // The pointer asks for five traces to the left, but the left corners stand at 1, so the whole
    // body moves by one. The time shift of -10000 is free and applies in full.
    drag(gestures, at(2, 40000), { at(-3, 30000) });
    const Vertices moved = { { 0, 10000 }, { 2, 10000 }, { 2, 50000 }, { 0, 50000 } };
    EXPECT_EQ(quadrangleVertices(), moved);
    // A press outside the quadrangle starts nothing.
    drag(gestures, at(5, 90000), { at(4, 80000) });
    EXPECT_EQ(quadrangleVertices(), moved);
}

// A view narrower than two traces places a flat quadrangle: a corner cannot open it, an edge can.
TEST_F(RegionTools, FlatQuadrangleOpensByAnEdgeOnly)
{
    const Vertices flat = { { 2, 20000 }, { 2, 20000 }, { 2, 60000 }, { 2, 60000 } };
    auto *gestures = quadrangle(flat);
    EXPECT_FALSE(convexQuad(flat));
    // Moving one corner to trace 4 would still leave corners 2 and 3 on the same point, a triangle
    // at best, so the move is refused.
    drag(gestures, at(2, 20000), { at(4, 20000) });
    EXPECT_EQ(quadrangleVertices(), flat);
    // Edge 1 (corners 1 and 2) has its midpoint at (2, 40000).
    drag(gestures, at(2, 40000), { at(4, 40000) });
    // Edges 1 and 3 share the midpoint (2, 40000) while the quadrangle is flat. The expected
    // corners show that edge 1 takes the press: corners 1 and 2 move by two traces and the others
    // stay.
    const Vertices opened = { { 2, 20000 }, { 4, 20000 }, { 4, 60000 }, { 2, 60000 } };
    EXPECT_EQ(quadrangleVertices(), opened);
    EXPECT_TRUE(convexQuad(opened));
}

TEST_F(RegionTools, OtherButtonsOnlyChangeTheCursor)
{
    auto *gestures = quadrangle(Square);
    mouse(gestures, QEvent::GraphicsSceneMousePress, at(2, 40000), Qt::RightButton);
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(4, 70000), Qt::RightButton);
    EXPECT_EQ(quadrangleVertices(), Square);
    // From here the moves are hovers with no button held: inside the body, on a corner, then
    // outside the quadrangle.
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(2, 40000), Qt::NoButton);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeAllCursor);
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(1, 20000), Qt::NoButton);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::OpenHandCursor);
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(5, 90000), Qt::NoButton);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RegionTools, SegmentEndsSwapAndABesideClickBringsItsMiddle)
{
    TDEditMode::setMode(InteractiveToolsTraceSegmentMode);
    segmentObject()->regionLayer()->setVertices({ { 2, 30000 }, { 2, 50000 } });
    auto *gestures = handler<TDInteractiveToolsTraceSegmentMode>(InteractiveToolsTraceSegmentMode);
    // The lower end pulled above the upper one: the ends swap and the pointer keeps its end.
    mouse(gestures, QEvent::GraphicsSceneMousePress, at(2, 50000));
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(2, 20000));
    EXPECT_EQ(segmentVertices(), Vertices({ { 2, 20000 }, { 2, 30000 } }));
    // The dragged end was vertex 1 until the swap made it vertex 0. Without the new index the next
    // move would pull the end at 30000 instead of the one under the pointer.
    EXPECT_EQ(gestures->gesture().handleIndex, 0);
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(2, 10000));
    mouse(gestures, QEvent::GraphicsSceneMouseRelease, at(2, 10000));
    EXPECT_EQ(segmentVertices(), Vertices({ { 2, 10000 }, { 2, 30000 } }));

    // A press beside the segment moves it to that trace, its middle at the time.
    mouse(gestures, QEvent::GraphicsSceneMousePress, at(4, 70000));
    // The segment keeps its length of 20000, so a middle at 70000 gives 60000 to 80000.
    EXPECT_EQ(segmentVertices(), Vertices({ { 4, 60000 }, { 4, 80000 } }));
    // Dragged on against the trace end, it stops there with its length.
    mouse(gestures, QEvent::GraphicsSceneMouseMove, at(5, 99000));
    // The pointer moved on by 29000, which would give 89000 to 109000. The segment stops with its
    // lower end at 100000, and the upper end stays 20000 above it.
    EXPECT_EQ(segmentVertices(), Vertices({ { 5, 80000 }, { 5, End } }));
}

TEST_F(RegionTools, TraceRegionFollowsThePointerUntilAClickFixesIt)
{
    TDEditMode::setMode(InteractiveToolsTraceMode);
    auto *gestures = handler<TDInteractiveToolsTraceMode>(InteractiveToolsTraceMode);
    const auto trace = [] { return traceObject()->regionLayer()->vertices().at(0).x(); };
    EXPECT_TRUE(gestures->tracking());
    mouse(gestures, QEvent::GraphicsSceneMouseMove, QPointF(349, 5000), Qt::NoButton);
    EXPECT_EQ(trace(), 2); // 3.49 rounds to 3, trace position 2
    // The fixing click does not move the region: 350 by itself would round up to position 3, yet
    // the trace remains 2. The hover at 600 that follows is ignored as well.
    mouse(gestures, QEvent::GraphicsSceneMousePress, QPointF(350, 5000));
    EXPECT_FALSE(gestures->tracking());
    mouse(gestures, QEvent::GraphicsSceneMouseMove, QPointF(600, 5000), Qt::NoButton);
    EXPECT_EQ(trace(), 2);
    // The next click lets it follow again, from the click's trace on.
    mouse(gestures, QEvent::GraphicsSceneMousePress, QPointF(450, 5000));
    EXPECT_TRUE(gestures->tracking());
    EXPECT_EQ(trace(), 4); // halves round upward
    // Switching the mode on again makes it follow at once.
    mouse(gestures, QEvent::GraphicsSceneMousePress, QPointF(450, 5000));
    // The click just before has fixed the region again, so this shows that setting the mode that
    // is already current still restarts the tracking.
    TDEditMode::setMode(InteractiveToolsTraceMode);
    EXPECT_TRUE(gestures->tracking());
}

// A new seismogram with fewer traces pulls the region inside before the next fit.
TEST_F(RegionTools, FewerTracesClampTheRegionBeforeTheFit)
{
    quadrangle({ { 2, 20000 }, { 5, 20000 }, { 5, 60000 }, { 2, 60000 } });
    showTraces(3);
    // With three traces the last position is 2, so the corners at 5 are pulled back to it and the
    // quadrangle becomes flat. The fitter must receive these clamped vertices, as traces 3 to 5 no
    // longer exist.
    TDEditMode::currentMode()->update();
    const Vertices clamped = { { 2, 20000 }, { 2, 20000 }, { 2, 60000 }, { 2, 60000 } };
    EXPECT_EQ(quadrangleVertices(), clamped);
    EXPECT_EQ(quadrangleObject()->dataFitter()->vertices(), clamped);
    EXPECT_EQ(quadrangleObject()->dataFitter()->traces().count(), 3);
}

// Changes are announced at every fifth and once more when the pending timer fires.
TEST_F(RegionTools, DragChangesAreCoalesced)
{
    auto *gestures = quadrangle(Square);
    QSignalSpy announced(gestures, &TDInteractiveToolsRegionEventHandler::regionChanged);
    mouse(gestures, QEvent::GraphicsSceneMousePress, at(2, 40000));
    for (int step = 1; step <= 6; ++step)
        mouse(gestures, QEvent::GraphicsSceneMouseMove, at(2, 40000 + 1000 * step));
    // Six moves give one announcement, at the fifth; the press adds none and the sixth move is
    // still pending. The fitter thus holds corner 0 at time 25000 while the region already has it
    // at 26000.
    EXPECT_EQ(announced.count(), 1);
    EXPECT_NE(quadrangleObject()->dataFitter()->vertices(), quadrangleVertices());
    // Called directly, so the test needs neither a wait nor a running event loop.
    gestures->onTimer();
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(quadrangleObject()->dataFitter()->vertices(), quadrangleVertices());
}

// Over the colour image the trace region is a translucent strip one trace spacing wide, over
// the whole trace length.
TEST_F(RegionTools, TraceRegionOverTheColourImageIsATranslucentStrip)
{
    parameters.setVisualizationMethod(2);
    layer()->modify();
    // 700 units map to 700 pixels, so trace 2 is at column 300 and its strip covers about 250 to
    // 350; column 230 lies outside. Each row spans 200 time units, which puts the three rows at
    // 2000, 50000 and 98000, near both ends and in the middle.
    const QRectF source(0, 0, 700, End);
    // Rendered before the mode is switched on, so the two images differ by the region alone.
    const QImage before = render(source, QSize(700, 500));
    TDEditMode::setMode(InteractiveToolsTraceMode);
    traceObject()->regionLayer()->setVertices({ { 2, 0 }, { 2, End } });
    traceObject()->regionLayer()->modify();
    const QImage after = render(source, QSize(700, 500));
    for (int y : { 10, 250, 490 }) {
        SCOPED_TRACE(y);
        const QColor under = before.pixelColor(300, y);
        const QColor over = after.pixelColor(300, y);
        EXPECT_NE(over, under);
        // Red at alpha 178 over the image: the image still shows a little.
        EXPECT_NEAR(over.red(), qRound(255 * 0.698 + under.red() * 0.302), 3);
        EXPECT_NEAR(over.blue(), qRound(under.blue() * 0.302), 3);
        EXPECT_EQ(after.pixelColor(230, y), before.pixelColor(230, y));
    }
}
