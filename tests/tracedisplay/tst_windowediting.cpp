/*
 * Drives the handler of the window editing mode with hand-made mouse and key events and checks
 * what they do to quadrangle and moveout curve windows. Helpers create a window through the object
 * manager, give its layer a geometry and fit it to the traces; the tests then press, drag or type
 * and read the result back from the layer, the manager's selection or signal spies. Changed
 * geometry has to be fitted again before a press can rely on it. Positions are scene coordinates:
 * x equals the offset in this shot, y is time in microseconds.
 */
#include "tdwindowsfixture.h"

#include "labellayer.h"
#include "tdeditmode.h"
#include "tdeditwindowseventhandler.h"
#include "tdeditwindowsmode.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdmoveoutcurvewindowssettings.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"
#include "tdwindowvertexnodeslayer.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <cmath>

namespace {

// Follows Qt's convention for the two button fields: button() is the one that caused the event,
// buttons() those still held. A move therefore has no button but the left one held, and a release
// names the left one with none held.
void fill(QGraphicsSceneMouseEvent &event, QEvent::Type type, const QPointF &position,
          Qt::KeyboardModifiers modifiers)
{
    event.setScenePos(position);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
}

} // namespace

// Shot 2 of the fixture: four traces at offsets 100, 200, 300, 400 (scene x 100 ... 400),
// 20 samples of 2 ms, so times run from 0 to 38000 us. Windows are edited in mode 2.
class WindowEditing : public WindowsDisplayTest
{
protected:
    void SetUp() override
    {
        WindowsDisplayTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so its failure must be
        // checked here before display and traceManager are used.
        ASSERT_FALSE(HasFatalFailure());
        display->show(traceManager->traces(1), traceManager->sampleRate());
        display->window->resize(800, 600);
        display->window->show();
        // Slightly larger than the traces, which end at x 400 and 38000 us, so there is empty
        // canvas to the right of them and below.
        display->view->fitInView(QRectF(0, 0, 500, 40000));
        TDEditMode::setMode(TDNameSpace::EditWindowsMode);
        // Fetched for each test after the mode is set; the cast is unchecked and relies on mode 2
        // being the windows mode.
        handler = static_cast<TDEditWindowsMode *>(TDEditMode::mode(2))->windowsEventHandler();
    }

    static TDObjectManager *manager() { return TDObjectManager::instance(); }

    // The kind set here decides which of the two layer accessors below may be used on the window.
    // Tests that add two quadrangles give them different store ids, as the default would be the
    // same for both.
    TDWindowsObject *addWindow(WindowNameSpace::Type kind, const QString &name, int storeId)
    {
        auto *window = static_cast<TDWindowsObject *>(
                manager()->createObject(TDNameSpace::WindowsObject, storeId));
        window->setName(name);
        window->setKind(kind);
        // Limits are offsets, so a limit of 150 sits at scene x 150 in this shot.
        window->setLimitationType(WindowNameSpace::OffsetLimitation);
        manager()->addObject(window);
        return window;
    }
    TDWindowsObject *addQuadrangle(const QVector<QPointF> &vertices, int storeId = 1000)
    {
        TDWindowsObject *window = addWindow(WindowNameSpace::Quadrangle, "Q", storeId);
        quadrangleLayer(window)->setVertices(vertices);
        // Fits the new outline to the traces, so that the tests can go on to hit and draw it.
        controller()->fitWindow(window);
        return window;
    }
    // Builds a band along t = sqrt(t0² + (offset / velocity)²). With t0 10000 and velocity 0.02,
    // offset 150 adds 7500 and the curve passes at 12500 us.
    TDWindowsObject *addMoveout(double lo, double hi, int storeId = 2000)
    {
        TDWindowsObject *window = addWindow(WindowNameSpace::MoveoutCurve, "M", storeId);
        TDMoveoutCurveWindowsLayer *layer = moveoutLayer(window);
        layer->setWaveVelocity(0.02);
        layer->setTimeZero(10000);
        // Far longer than the 38000 us of the traces, so positions just below the curve, such as
        // (150, 15000), lie in the band.
        layer->setTimeWindowSize(500000);
        layer->setLimitations(lo, hi);
        controller()->fitWindow(window);
        return window;
    }
    // The cast is unchecked: pass a window of the Quadrangle kind.
    static TDQuadrangleWindowsLayer *quadrangleLayer(TDWindowsObject *window)
    {
        return static_cast<TDQuadrangleWindowsLayer *>(window->layer());
    }
    // The cast is unchecked: pass a window of the MoveoutCurve kind.
    static TDMoveoutCurveWindowsLayer *moveoutLayer(TDWindowsObject *window)
    {
        return static_cast<TDMoveoutCurveWindowsLayer *>(window->layer());
    }

    // Calls the handler directly rather than through the scene, so neither the view's transform
    // nor the items under the pointer affect which code gets the event.
    void press(const QPointF &position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        fill(event, QEvent::GraphicsSceneMousePress, position, modifiers);
        handler->mousePressEvent(&event);
    }
    void move(const QPointF &position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        fill(event, QEvent::GraphicsSceneMouseMove, position, modifiers);
        handler->mouseMoveEvent(&event);
    }
    void release(const QPointF &position)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        fill(event, QEvent::GraphicsSceneMouseRelease, position, Qt::NoModifier);
        handler->mouseReleaseEvent(&event);
    }
    // One move straight to the target, with no steps between, so limits must hold for a jump as
    // well. The release carries no modifiers, even in a Shift drag.
    void drag(const QPointF &from, const QPointF &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(from, modifiers);
        move(to, modifiers);
        release(to);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        handler->keyPressEvent(&event);
    }
    // One pixel per unit of x and per 100 us, the whole area that SetUp fits in the view.
    QImage render() const { return display->render(QRectF(0, 0, 500, 40000), QSize(500, 400)); }

    TDEditWindowsEventHandler *handler = nullptr;
};

TEST_F(WindowEditing, LimitationUnderTheMouseIsAWholeInterpolatedValue)
{
    const TDTraceSet traces = traceManager->traces(1);
    struct Case
    {
        double x;
        double expected;
    };
    // Between the traces at 100 and 200, x 133.3 gives 133 and 137.5 rounds up to 138. Beyond the
    // ends the nearest trace's offset holds: x 0 gives 100, x 900 gives 400.
    const Case cases[] = {
        { 150, 150 }, { 125, 125 }, { 100, 100 }, { 400, 400 }, // halfway, quarter, the ends
        { 0, 100 },   { 900, 400 }, { 133.3, 133 }, { 137.5, 138 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TDEditWindowsEventHandler::limitationAt(c.x, traces, 1), c.expected) << c.x;
    // Equal neighbours give their value; no traces give 0.
    const TDTraceSet flat = TDFixtures::makeSet(2, 2, [](int, int) { return 0.f; },
                                                [](int) { return -250; });
    // The set holds -250 for both traces and 250 is expected: the limit is the offset's magnitude.
    EXPECT_EQ(TDEditWindowsEventHandler::limitationAt(170, flat, 1), 250);
    EXPECT_EQ(TDEditWindowsEventHandler::limitationAt(170, TDTraceSet(), 1), 0);
}

TEST_F(WindowEditing, VertexDragStopsAtItsNeighbours)
{
    TDWindowsObject *window = addQuadrangle({ { 150, 10000 }, { 250, 10000 },
                                              { 250, 20000 }, { 150, 20000 } });
    QSignalSpy moved(handler, &TDEditWindowsEventHandler::objectMoved);
    QSignalSpy vertex(handler, &TDEditWindowsEventHandler::currentVertexChanged);
    // Vertex 0 dragged right past vertex 1 and below vertex 3.
    drag({ 150, 10000 }, { 380, 30000 });
    // The two axes stop separately: x 380 at vertex 1's 250, time 30000 at vertex 3's 20000.
    EXPECT_EQ(quadrangleLayer(window)->vertices().at(0), QPointF(250, 20000));
    EXPECT_EQ(moved.count(), 1);
    // The signal's second argument is the index of the vertex.
    EXPECT_EQ(vertex.last().at(1).toInt(), 0);
    EXPECT_EQ(quadrangleLayer(window)->currentVertex(), 0);
    EXPECT_EQ(manager()->selectedWindowsObject(), window);
    // Vertex 3 past the traces' time range stops at the last sample.
    drag({ 150, 20000 }, { 150, 90000 });
    EXPECT_EQ(quadrangleLayer(window)->vertices().at(3), QPointF(150, 38000));
}

TEST_F(WindowEditing, WholeQuadrangleKeepsItsShapeAtTheBounds)
{
    TDWindowsObject *window = addQuadrangle({ { 150, 10000 }, { 250, 10000 },
                                              { 250, 20000 }, { 150, 20000 } });
    // The pointer moves by (-180, -12000), but the left edge has 50 to go and the top 10000.
    // Limiting the shift as a whole, not each vertex, keeps the shape.
    drag({ 200, 15000 }, { 20, 3000 }); // far left and up: offset 100 and time 0 at most
    EXPECT_EQ(quadrangleLayer(window)->vertices(),
              QVector<QPointF>({ { 100, 0 }, { 200, 0 }, { 200, 10000 }, { 100, 10000 } }));
    // Starts inside the moved window. Its bottom is at 10000, so 28000 of the 85000 us asked for
    // are applied.
    drag({ 150, 5000 }, { 150, 90000 }); // down past the last sample
    EXPECT_EQ(quadrangleLayer(window)->vertices(),
              QVector<QPointF>({ { 100, 28000 }, { 200, 28000 }, { 200, 38000 }, { 100, 38000 } }));
}

TEST_F(WindowEditing, MoveoutEndsAndShiftDrag)
{
    TDWindowsObject *window = addMoveout(150, 350);
    TDMoveoutCurveWindowsLayer *layer = moveoutLayer(window);
    // The minimum end (scene x 150) dragged past the maximum stops there.
    const QVector<QPointF> band = layer->polygons().first();
    // The drag below starts at the minimum end, so make sure that the band does begin there.
    ASSERT_EQ(band.first().x(), 150);
    drag({ 150, 15000 }, { 390, 15000 });
    EXPECT_EQ(layer->minimumLimitation(), 350);
    EXPECT_EQ(layer->maximumLimitation(), 350);

    // The ends have met at 350, so the band is opened to all four traces and fitted again before
    // the next press.
    layer->setLimitations(100, 400);
    controller()->fitWindow(window);
    // Shift on the band: only time zero changes, the curve passes through the pointer.
    drag({ 200, 30000 }, { 200, 30000 }, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(layer->waveVelocity(), 0.02);
    EXPECT_DOUBLE_EQ(layer->timeWindowSize(), 500000);
    EXPECT_EQ(layer->minimumLimitation(), 100);
    // At offset 200 the moveout is 200 / 0.02 = 10000 us. For the curve to pass through 30000
    // there, time zero becomes sqrt(30000² - 10000²), about 28284.
    EXPECT_NEAR(layer->timeZero(), std::sqrt(30000.0 * 30000 - 10000.0 * 10000), 1e-6);
    // At the apex the velocity is capped at 20000 m/s.
    drag({ 200, 30000 }, { 200, 100 });
    EXPECT_DOUBLE_EQ(layer->waveVelocity(), 0.02);
}

TEST_F(WindowEditing, KeysChangeSizeStepAndRemove)
{
    TDWindowsObject *first = addQuadrangle({ { 150, 1000 }, { 250, 1000 },
                                             { 250, 2000 }, { 150, 2000 } });
    TDWindowsObject *moveout = addMoveout(100, 400);
    controller()->selectObject(moveout);
    // Each press adds 10000 us: ten of them take 500000 to 600000.
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(moveoutLayer(moveout)->timeWindowSize(), 600000);
    moveoutLayer(moveout)->setTimeWindowSize(100000);
    // At 100000 the key for shrinking leaves the size as it is.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(moveoutLayer(moveout)->timeWindowSize(), 100000);
    key(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone
    EXPECT_DOUBLE_EQ(moveoutLayer(moveout)->timeWindowSize(), 100000);

    // The moveout window was added last and is selected, so Down has to wrap round to the first
    // one, and Up wraps back.
    key(Qt::Key_Down); // last → first
    EXPECT_EQ(manager()->selectedWindowsObject(), first);
    key(Qt::Key_Up); // first → last
    EXPECT_EQ(manager()->selectedWindowsObject(), moveout);

    // The deletion is observed through the handler's signal, which carries the window selected at
    // that moment.
    QSignalSpy removed(handler, &TDEditWindowsEventHandler::removeObject);
    key(Qt::Key_Delete);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().first().value<TDWindowsObject *>(), moveout);
}

TEST_F(WindowEditing, PressesSelectTheSelectedFirstAndDeselectOnEmptyCanvas)
{
    // Both windows have the same outline, so the geometry cannot decide which one a press hits;
    // order and selection do.
    TDWindowsObject *lower = addQuadrangle({ { 100, 1000 }, { 400, 1000 },
                                             { 400, 30000 }, { 100, 30000 } }, 1001);
    TDWindowsObject *upper = addQuadrangle({ { 100, 1000 }, { 400, 1000 },
                                             { 400, 30000 }, { 100, 30000 } }, 1002);
    press({ 250, 15000 });
    EXPECT_EQ(manager()->selectedWindowsObject(), lower); // first in order
    controller()->selectObject(upper);
    press({ 250, 15000 });
    EXPECT_EQ(manager()->selectedWindowsObject(), upper); // the selected one is hit first
    release({ 250, 15000 });
    // Right of the last trace at 400 and below the last sample at 38000, so outside both windows.
    press({ 450, 39000 });
    EXPECT_EQ(manager()->selectedWindowsObject(), nullptr);
}

TEST_F(WindowEditing, AWindowRemovedDuringADragEndsIt)
{
    TDWindowsObject *window = addQuadrangle({ { 150, 10000 }, { 250, 10000 },
                                              { 250, 20000 }, { 150, 20000 } });
    QSignalSpy moved(handler, &TDEditWindowsEventHandler::objectMoved);
    // Starts a drag of the whole window, which the handler still has in progress when the object
    // goes away. The move and release must then neither touch the window nor report it as moved.
    press({ 200, 15000 });
    manager()->removeObject(window->id());
    move({ 300, 16000 });
    release({ 300, 16000 });
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(WindowEditing, LayerDrawsFillLabelsAndNodes)
{
    TDWindowsObject *window = addQuadrangle({ { 150, 10000 }, { 250, 10000 },
                                              { 250, 20000 }, { 150, 20000 } });
    TDQuadrangleWindowsLayer *layer = quadrangleLayer(window);
    // The layer alone over white: alpha 78, 178 when selected.
    const auto paintAlone = [layer] {
        QImage image(500, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The same scale as render(): 100 us a pixel, so the pixel read at (200, 150) is the
        // middle of the quadrangle.
        painter.scale(1, 0.01);
        layer->paint(&painter, nullptr, nullptr);
        return image.pixelColor(200, 150); // scene (200, 15000)
    };
    // Blends one colour channel over white. A channel of 0 gives 177 at alpha 78 and 77 at alpha
    // 178; the red 139 gives 174 at 178. The checks allow 2 for rounding in the premultiplied
    // image.
    const auto overWhite = [](int channel, int alpha) {
        return qRound(channel * alpha / 255.0 + 255 * (1 - alpha / 255.0));
    };
    EXPECT_NEAR(paintAlone().green(), overWhite(0, 78), 2);
    controller()->selectObject(window);
    EXPECT_NEAR(paintAlone().green(), overWhite(0, 178), 2);
    EXPECT_NEAR(paintAlone().red(), overWhite(139, 178), 2);

    // The layer is painted again without a new fit, so the setting has to take effect at paint
    // time.
    quadrangleSettings.setFill(false);
    EXPECT_EQ(paintAlone(), QColor(Qt::white));
    controller()->selectObject(nullptr);
    EXPECT_EQ(paintAlone(), QColor(Qt::white)); // selection changes nothing without fill

    // Editing shows one node per marker; leaving the mode hides them.
    ASSERT_EQ(layer->vertexMarkers().size(), 4);
    TDWindowVertexNodesLayer *nodes = layer->vertexNodes();
    ASSERT_TRUE(nodes);
    EXPECT_TRUE(nodes->isVisible());
    // The current vertex may be drawn by a node layer of its own, so the two layers together must
    // account for the four markers.
    EXPECT_EQ(nodes->positions().size() + layer->currentVertexNodes()->positions().size(), 4);
    TDEditMode::clearMode();
    EXPECT_FALSE(nodes->isVisible());
    EXPECT_FALSE(layer->currentVertexNodes()->isVisible());
}

TEST_F(WindowEditing, SurplusLabelsAndNodesAreHiddenAndReused)
{
    // Across the split of the outline by a trace: one label.
    TDWindowsObject *window = addQuadrangle({ { 150, 10000 }, { 250, 10000 },
                                              { 250, 20000 }, { 150, 20000 } });
    TDQuadrangleWindowsLayer *layer = quadrangleLayer(window);
    LabelLayer *label = layer->label();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Q"));
    TDWindowVertexNodesLayer *nodes = layer->vertexNodes();
    ASSERT_TRUE(nodes);

    // The traces end at x 400, so nothing of this outline is left after the fit. Label and nodes
    // must be hidden, not deleted: the pointers taken above are used again below.
    layer->setVertices({ { 500, 10000 }, { 600, 10000 }, { 600, 20000 }, { 500, 20000 } });
    controller()->fitWindow(window); // outside the traces: nothing
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(nodes->isVisible());
    layer->setVertices({ { 150, 10000 }, { 250, 10000 }, { 250, 20000 }, { 150, 20000 } });
    controller()->fitWindow(window);
    // The same pointer as before shows that the item was reused and no second one made.
    EXPECT_EQ(layer->label(), label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(layer->vertexNodes(), nodes);
    EXPECT_TRUE(nodes->isVisible());

    // A label anchored above the traces' area is hidden even with labels on.
    layer->setLabelPoints({ { 200, -100000 } });
    // Applies the anchor set by hand; the rest of this test places labels through fitWindow().
    layer->modify();
    EXPECT_FALSE(label->isVisible());
}

// A window the fit cuts into many pieces (a line of split spreads) shows its name once: at the
// highest anchor on the traces, the leftmost of equally high ones.
TEST_F(WindowEditing, AWindowInManyPiecesShowsItsNameOnce)
{
    TDWindowsObject *window =
        addQuadrangle({ { 150, 10000 }, { 250, 10000 }, { 250, 20000 }, { 150, 20000 } });
    TDQuadrangleWindowsLayer *layer = quadrangleLayer(window);
    // Looks through the layer's children, since label() returns a single item and would not reveal
    // surplus visible ones. Children may be other kinds of item, hence the dynamic_cast.
    const auto visibleLabels = [layer] {
        QList<LabelLayer *> shown;
        for (QGraphicsItem *item : layer->childItems())
            if (auto *label = dynamic_cast<LabelLayer *>(item); label && label->isVisible())
                shown << label;
        return shown;
    };
    // The anchor at -100000 is highest but off the traces, so it drops out. Two share the next
    // highest time, 12000, and x 150 wins over 250.
    layer->setLabelPoints(
        { { 350, 15000 }, { 250, 12000 }, { 150, 12000 }, { 300, -100000 }, { 120, 30000 } });
    layer->modify();
    const QList<LabelLayer *> shown = visibleLabels();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->pos(), QPointF(150, 12000));
    EXPECT_EQ(shown.first()->text(), QStringLiteral("Q"));

    // Labels off: none.
    quadrangleSettings.setShowLabel(false);
    layer->modify();
    EXPECT_TRUE(visibleLabels().isEmpty());
}

TEST_F(WindowEditing, MoveoutWithoutVelocityDrawsNothingAndDoesNotCrash)
{
    TDWindowsObject *window = addMoveout(100, 400);
    // Moveout is offset divided by velocity, so zero leaves no curve to compute. The fit must give
    // no polygons, and editing must leave the velocity at zero.
    moveoutLayer(window)->setWaveVelocity(0);
    controller()->fitWindow(window);
    EXPECT_TRUE(moveoutLayer(window)->polygons().isEmpty());
    drag({ 200, 15000 }, { 250, 16000 });
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(moveoutLayer(window)->waveVelocity(), 0);
    // The image is not checked: painting a window without polygons just has to return.
    render();
}
