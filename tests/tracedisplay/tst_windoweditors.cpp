// The window editors: the moveout-curve parameters, the quadrangle plot and its editor, and the
// windows settings dialog, driven offscreen.
#include "combocolorbox.h"
#include "doublevaluewidget.h"
#include "scaledraw.h"
#include "tdmoveoutcurvewindowparameterswidget.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdquadranglewindowitem.h"
#include "tdquadranglewindowparameterswidget.h"
#include "tdquadranglewindowslayer.h"
#include "tdtimescaledraw.h"
#include "tdwindowsobject.h"
#include "tdwindowssettingsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <qwt_plot.h>
#include <qwt_scale_map.h>
#include <qwt_text.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A scene window of the kind with its layer; the layer is not the object's to delete.
struct TestWindow
{
    explicit TestWindow(WindowNameSpace::Type kind,
                        WindowNameSpace::LimitationType limitation = WindowNameSpace::OffsetLimitation)
        : object(1, 101)
    {
        object.setKind(kind);
        object.setLimitationType(limitation);
    }
    // The body of a destructor runs before the members are destroyed, so the object can still be
    // asked for its layer here.
    ~TestWindow() { delete object.layer(); }
    // The cast is unchecked: call this only on a window built with the Quadrangle kind, and
    // moveout() only on one built with MoveoutCurve. With the wrong one the layer would be read as
    // a class it is not.
    TDQuadrangleWindowsLayer *quadrangle() const
    {
        return static_cast<TDQuadrangleWindowsLayer *>(object.layer());
    }
    TDMoveoutCurveWindowsLayer *moveout() const
    {
        return static_cast<TDMoveoutCurveWindowsLayer *>(object.layer());
    }
    TDWindowsObject object;
};

// A user's entry: what the spin box takes when typed and committed.
void type(DoubleValueWidget *editor, double value)
{
    // The spin box bounds the value to its own range and signals only a real change. Typing 0
    // where the minimum is 1 therefore leaves 1, and typing the value already shown reports
    // nothing.
    editor->spinBox()->setValue(value);
}

template <typename T>
T *child(QWidget *parent, const char *name)
{
    // The search goes down through nested children, so the object name is enough however deep the
    // layout is. EXPECT does not end the test: after a failed search the null pointer still goes
    // back to the caller.
    T *widget = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// ---------------------------------------------------------------------------------------------
// Moveout-curve window parameters

class MoveoutCurveParameters : public ::testing::Test
{
protected:
    // The layer is filled in stored units but not loaded into the widget. Tests that need the
    // window call setWindow() themselves, so that they can attach spies first. The ranges are wide
    // enough for the stored values: 250000 lies inside 0 to 4000000, and 200 to 1200 inside 0 to
    // 3000.
    void SetUp() override
    {
        widget.setLimitationRange(0, 3000);
        widget.setTimeRange(0, 4000000);
        window.moveout()->setWaveVelocity(0.0015);
        window.moveout()->setTimeZero(250000);
        window.moveout()->setTimeWindowSize(40000);
        window.moveout()->setLimitations(200, 1200);
    }
    DoubleValueWidget *editor(const char *name) { return child<DoubleValueWidget>(&widget, name); }
    // Every signal of the widget, to show that loads stay silent.
    std::vector<std::unique_ptr<QSignalSpy>> spyAll()
    {
        // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds
        // pointers to them.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The braced list needs one common type, which works because the five signals have the
        // same signature, a single double.
        for (auto signal :
             { &TDMoveoutCurveWindowParametersWidget::waveVelocityChanged,
               &TDMoveoutCurveWindowParametersWidget::timeZeroChanged,
               &TDMoveoutCurveWindowParametersWidget::timeWindowSizeChanged,
               &TDMoveoutCurveWindowParametersWidget::minimumLimitationChanged,
               &TDMoveoutCurveWindowParametersWidget::maximumLimitationChanged })
            spies.push_back(std::make_unique<QSignalSpy>(&widget, signal));
        return spies;
    }
    TDMoveoutCurveWindowParametersWidget widget;
    TestWindow window{ WindowNameSpace::MoveoutCurve };
};

TEST_F(MoveoutCurveParameters, LoadsInShownUnitsWithoutASignal)
{
    // The spies are attached before the load, so a signal sent from within setWindow() would be
    // counted too.
    auto spies = spyAll();
    widget.setWindow(&window.object);
    // Both new ranges still contain the loaded values (1200 below 5000, 250 ms below 2000 ms), so
    // the editors have no reason to move a value while their bounds change.
    widget.setLimitationRange(0, 5000);
    widget.setTimeRange(0, 2000000);
    for (const auto &spy : spies)
        EXPECT_EQ(spy->count(), 0);
    // Stored velocity is a distance per microsecond and is shown per second: 0.0015 * 1000000 =
    // 1500. Times are stored in microseconds and shown in milliseconds: 250000 / 1000 = 250.
    EXPECT_DOUBLE_EQ(editor("widgetWaveVelocity")->value(), 1500.0);
    EXPECT_DOUBLE_EQ(editor("widgetTimeZero")->value(), 250.0);
    EXPECT_DOUBLE_EQ(editor("widgetTimeWindowSize")->value(), 40.0);
    // The expected text is built with the current locale, as the spin box does, so the check also
    // holds where the decimal sign is a comma.
    EXPECT_EQ(editor("widgetTimeZero")->spinBox()->text(), QLocale().toString(250.0, 'f', 1));
    EXPECT_DOUBLE_EQ(editor("widgetMinimumLimitation")->value(), 200.0);
    EXPECT_DOUBLE_EQ(editor("widgetMaximumLimitation")->value(), 1200.0);
    // Limitation values are shown as whole numbers, unlike the time zero with its one decimal.
    EXPECT_EQ(editor("widgetMinimumLimitation")->decimals(), 0);
    EXPECT_EQ(editor("widgetMaximumLimitation")->decimals(), 0);
}

TEST_F(MoveoutCurveParameters, TypedValuesAreReportedInStoredUnits)
{
    widget.setWindow(&window.object);
    struct Case
    {
        const char *editor;
        double typed;
        void (TDMoveoutCurveWindowParametersWidget::*signal)(double);
        double reported;
    };
    // Each typed value differs from the one shown at that moment, since the spin box reports only
    // changes: velocity goes 1500, 1499, 2000 and the window size 40, 60.5. The minimum 300 stays
    // below the maximum 900, so neither entry is held back by the other.
    const Case cases[] = {
        { "widgetWaveVelocity", 1499.0, &TDMoveoutCurveWindowParametersWidget::waveVelocityChanged, 0.001499 },
        { "widgetWaveVelocity", 2000.0, &TDMoveoutCurveWindowParametersWidget::waveVelocityChanged, 0.002 },
        { "widgetTimeZero", 100.0, &TDMoveoutCurveWindowParametersWidget::timeZeroChanged, 100000.0 },
        { "widgetTimeWindowSize", 60.5, &TDMoveoutCurveWindowParametersWidget::timeWindowSizeChanged, 60500.0 },
        { "widgetMinimumLimitation", 300.0, &TDMoveoutCurveWindowParametersWidget::minimumLimitationChanged, 300.0 },
        { "widgetMaximumLimitation", 900.0, &TDMoveoutCurveWindowParametersWidget::maximumLimitationChanged, 900.0 },
    };
    for (const Case &c : cases) {
        // A new spy per row counts this entry alone; one shared by the rows would add up the two
        // velocity entries.
        QSignalSpy spy(&widget, c.signal);
        type(editor(c.editor), c.typed);
        // This must be an ASSERT, because the next line reads the first recorded signal and there
        // would be none in an empty spy.
        ASSERT_EQ(spy.count(), 1) << c.editor;
        // The tolerance is relative to the expected number, as the same absolute one could not
        // suit both 0.001499 and 100000.
        EXPECT_NEAR(spy.first().first().toDouble(), c.reported, c.reported * 1e-12) << c.editor;
    }
    // Writes the edited values to the layer in stored units. The velocity was typed twice, so the
    // last entry counts: 2000 becomes 0.002.
    widget.applyToWindow(&window.object);
    EXPECT_NEAR(window.moveout()->waveVelocity(), 0.002, 1e-15);
    EXPECT_DOUBLE_EQ(window.moveout()->timeZero(), 100000.0);
    EXPECT_DOUBLE_EQ(window.moveout()->timeWindowSize(), 60500.0);
    EXPECT_DOUBLE_EQ(window.moveout()->minimumLimitation(), 300.0);
    EXPECT_DOUBLE_EQ(window.moveout()->maximumLimitation(), 900.0);
}

TEST_F(MoveoutCurveParameters, MinimumNeverPassesMaximum)
{
    widget.setWindow(&window.object);
    // The two editors bound each other. A minimum of 500 becomes the lower end of the maximum
    // editor, so the 400 typed next ends at 500.
    type(editor("widgetMinimumLimitation"), 500);
    type(editor("widgetMaximumLimitation"), 400);
    EXPECT_DOUBLE_EQ(editor("widgetMaximumLimitation")->value(), 500.0);
    type(editor("widgetMaximumLimitation"), 800);
    // The same from the other side: with the maximum at 800, a typed minimum of 950 stops at 800.
    type(editor("widgetMinimumLimitation"), 950);
    EXPECT_DOUBLE_EQ(editor("widgetMinimumLimitation")->value(), 800.0);
    // A loaded window brings its own bounds: the minimum editor stops at its maximum.
    widget.setWindow(&window.object);
    // The edits above were not applied to the window, so the reload brings back its 200 to 1200.
    // With the bound of 800 left over from before, the entry would stop there and not at 1200.
    type(editor("widgetMinimumLimitation"), 1500);
    EXPECT_DOUBLE_EQ(editor("widgetMinimumLimitation")->value(), 1200.0);
}

TEST_F(MoveoutCurveParameters, RangesOfTheTimeEditorsAndTheVelocity)
{
    // Changes the end of the time range from the 4000000 of SetUp() to 3000000, so the 3000 ms
    // expected below can only come from this call.
    widget.setTimeRange(0, 3000000);
    struct Case
    {
        const char *editor;
        double minimum;
        double maximum;
    };
    // Only the time zero follows the time range. The window size has bounds of its own, 10 to
    // 20000 ms, and with no window loaded the minimum limitation may use the whole 0 to 3000 given
    // in SetUp().
    const Case cases[] = {
        { "widgetWaveVelocity", 1, 20000 },
        { "widgetTimeZero", 0, 3000 },
        { "widgetTimeWindowSize", 10, 20000 },
        { "widgetMinimumLimitation", 0, 3000 },
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(editor(c.editor)->minimum(), c.minimum) << c.editor;
        EXPECT_DOUBLE_EQ(editor(c.editor)->maximum(), c.maximum) << c.editor;
    }
    // Velocity 0 cannot be typed: the window keeps a curve.
    type(editor("widgetWaveVelocity"), 0);
    EXPECT_DOUBLE_EQ(editor("widgetWaveVelocity")->value(), 1.0);
    // 5000 ms lies beyond the range end of 3000000 microseconds, so the entry is held at 3000.
    type(editor("widgetTimeZero"), 5000);
    EXPECT_DOUBLE_EQ(editor("widgetTimeZero")->value(), 3000.0);
}

// ---------------------------------------------------------------------------------------------
// The quadrangle plot

TEST(QuadranglePlot, TimeGrowsDownwardsAndIsLabelledInMilliseconds)
{
    TDQuadrangleWindowParametersWidget widget;
    widget.resize(400, 400);
    widget.show();
    // Pixel positions mean something only once the widget is laid out and the canvas has its final
    // size, so the test waits for the window to be shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QwtPlot *plot = widget.plot();
    widget.setTimeRange(0, 2000000);
    const int height = plot->canvas()->height();
    // Canvas pixels count from the top, so the start of the range must map to a small pixel number
    // and its end to a large one. A tenth of the height is left at either end.
    EXPECT_LT(plot->transform(QwtPlot::yLeft, 0), height / 10);
    EXPECT_GT(plot->transform(QwtPlot::yLeft, 2000000), height * 9 / 10);

    // A range that does not start at 0 shows that the scale follows both ends, not just the upper
    // one.
    widget.setTimeRange(500000, 1500000);
    const double top = plot->transform(QwtPlot::yLeft, 500000);
    const double bottom = plot->transform(QwtPlot::yLeft, 1500000);
    EXPECT_LT(top, bottom);
    // The middle of the range falls on the middle pixel position, so the reversed scale is still
    // linear.
    EXPECT_NEAR(plot->transform(QwtPlot::yLeft, 1000000), (top + bottom) / 2, 1e-6);
    // Going from pixel to value and back must return the same pixel: the two directions have to
    // agree on the reversal, or the mouse would point at another time than the one drawn.
    for (int pixel : { 10, 37, 120 })
        EXPECT_NEAR(plot->transform(QwtPlot::yLeft, plot->invTransform(QwtPlot::yLeft, pixel)),
                    pixel, 1e-6);
    // The getters answer in stored microseconds, although the axis is labelled in milliseconds.
    EXPECT_DOUBLE_EQ(widget.timeMinimum(), 500000);
    EXPECT_DOUBLE_EQ(widget.timeMaximum(), 1500000);

    // The limitation axis is a plain one.
    widget.setLimitationRange(100, 400);
    EXPECT_LT(plot->transform(QwtPlot::xBottom, 100), plot->transform(QwtPlot::xBottom, 400));
    EXPECT_DOUBLE_EQ(widget.limitationMinimum(), 100);
    EXPECT_DOUBLE_EQ(widget.limitationMaximum(), 400);

    // The time labels divide by 1000 and otherwise look like those of the plain scale: the time
    // 2000000 gives the same text as the plain value 2000.
    TDTimeScaleDraw time;
    ScaleDraw plain;
    EXPECT_EQ(time.label(2000000).text(), plain.label(2000).text());
    EXPECT_EQ(time.label(0).text(), QStringLiteral("0"));
    EXPECT_EQ(plot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Time [msec]"));
    EXPECT_EQ(plot->axisTitle(QwtPlot::yLeft).font().weight(), 75);
}

TEST(QuadranglePlot, CornersLieOnWholePixelsWithHalvesRoundedUp)
{
    // Scale and paint intervals equal: a value is its own pixel.
    QwtScaleMap map;
    map.setScaleInterval(-10, 10);
    map.setPaintInterval(-10, 10);
    // The expected pixel is floor(value + 0.5): 2.5 gives 3 and -2.5 gives -2. Rounding halves
    // away from zero would turn -2.5 into -3, which is why a negative half is among the cases. The
    // value -2.6 is past the half and does go to -3.
    const struct
    {
        double value;
        double pixel;
    } cases[] = { { 2.5, 3 }, { -2.5, -2 }, { -2.6, -3 }, { 2.4, 2 }, { 4, 4 } };
    for (const auto &c : cases) {
        // One point is enough, because the corners are rounded one by one; the same value serves
        // both axes and so checks both coordinates.
        const QPolygonF polygon =
                TDQuadrangleWindowItem::canvasPolygon({ QPointF(c.value, c.value) }, map, map);
        EXPECT_EQ(polygon.first(), QPointF(c.pixel, c.pixel)) << c.value;
    }
}

TEST(QuadranglePlot, EveryVertexShowsABlackSquareOverALightFill)
{
    TDQuadrangleWindowParametersWidget widget;
    widget.resize(400, 400);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.setLimitationRange(0, 1000);
    widget.setTimeRange(0, 1000000);
    TestWindow window(WindowNameSpace::Quadrangle);
    // The vertices run from the upper left over the upper right and lower right to the lower left.
    // Index 0 is the upper left corner throughout these tests.
    window.quadrangle()->setVertices(
            { { 200, 200000 }, { 800, 200000 }, { 800, 800000 }, { 200, 800000 } });
    widget.setWindow(&window.object);
    QwtPlot *plot = widget.plot();
    const QImage image = plot->canvas()->grab().toImage();
    // The grabbed image is measured in device pixels, while the plot answers in logical ones. At a
    // ratio of 2 the logical pixel 50 is found at image pixel 100.
    const qreal ratio = image.devicePixelRatio();
    auto pixel = [&](double x, double y) {
        return image.pixelColor(QPointF(plot->transform(QwtPlot::xBottom, x),
                                        plot->transform(QwtPlot::yLeft, y))
                                        .toPoint() * ratio);
    };
    for (const QPointF &vertex : window.quadrangle()->vertices())
        EXPECT_EQ(pixel(vertex.x(), vertex.y()), QColor(Qt::black)) << vertex.x() << vertex.y();
    // Inside: a translucent black over the white canvas; outside: the canvas.
    const QColor inside = pixel(350, 350000);
    EXPECT_GT(inside.lightness(), 200);
    EXPECT_LT(inside.lightness(), 255);
    // The point is left of 200 and below 800000, so it is outside on both axes and shows the bare
    // canvas.
    EXPECT_EQ(pixel(100, 950000).lightness(), 255);
}

// ---------------------------------------------------------------------------------------------
// The quadrangle editor

class QuadrangleEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(420, 440);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // The ranges and the shown window fix the mapping to pixels that pixelOf() uses. The test
        // could not place its mouse events before this.
        widget.setLimitationRange(0, 1000);
        widget.setTimeRange(0, 1000000);
        // A skewed shape, so that each vertex has its own limitation and its own time. In a
        // rectangle a bound taken from the wrong neighbour could give the right number by chance.
        window.quadrangle()->setVertices(
                { { 200, 200000 }, { 600, 300000 }, { 700, 800000 }, { 100, 700000 } });
        widget.setWindow(&window.object);
    }
    QWidget *canvas() const { return widget.plot()->canvas(); }
    QPointF pixelOf(const QPointF &point) const
    {
        return QPointF(widget.plot()->transform(QwtPlot::xBottom, point.x()),
                       widget.plot()->transform(QwtPlot::yLeft, point.y()));
    }
    void send(QEvent::Type type, const QPointF &pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt's convention: buttons() tells what is held after the event, so a release of the
        // single button reports none, while a move reports the held button there and none as its
        // cause in button().
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                            : Qt::MouseButtons(button);
        QMouseEvent event(type, pixel, canvas()->mapToGlobal(pixel.toPoint()),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                          Qt::NoModifier);
        // sendEvent() delivers the event before it returns, so a test can check the widget right
        // after it.
        QApplication::sendEvent(canvas(), &event);
    }
    // Press at one point of the plot, move to the others, release at the last.
    void drag(const QVector<QPointF> &points)
    {
        // The list must hold at least one point. With exactly one, the loop is skipped and the
        // drag becomes a plain click.
        send(QEvent::MouseButtonPress, pixelOf(points.first()));
        for (int i = 1; i < points.size(); ++i)
            send(QEvent::MouseMove, pixelOf(points[i]));
        send(QEvent::MouseButtonRelease, pixelOf(points.last()));
    }
    DoubleValueWidget *editor(const char *name) { return child<DoubleValueWidget>(&widget, name); }
    QWidget *sliders() { return child<QWidget>(&widget, "widgetSlidersGroup"); }

    TDQuadrangleWindowParametersWidget widget;
    TestWindow window{ WindowNameSpace::Quadrangle };
};

TEST_F(QuadrangleEditor, LoadsAndCurrentVertexEmitNothing)
{
    QSignalSpy current(&widget, &TDQuadrangleWindowParametersWidget::currentVertexChanged);
    QSignalSpy limitation(&widget, &TDQuadrangleWindowParametersWidget::limitationChanged);
    QSignalSpy time(&widget, &TDQuadrangleWindowParametersWidget::timeChanged);
    // The current vertex is set on the layer, so the reload has to take over a selection as well
    // as the vertices, and still in silence.
    window.quadrangle()->setCurrentVertex(2);
    widget.setWindow(&window.object);
    widget.setLimitationRange(0, 2000);
    widget.setTimeRange(0, 2000000);
    // Setting the vertex from code is silent too; the press tests below get a signal for the same
    // change made by mouse.
    widget.setCurrentVertex(1);
    EXPECT_EQ(current.count() + limitation.count() + time.count(), 0);
    // The label and the axis title are named after the limitation type of the window, which
    // TestWindow sets to offset by default.
    EXPECT_EQ(child<QLabel>(&widget, "labelLimitation")->text(), QStringLiteral("OFFSET:"));
    EXPECT_EQ(widget.plot()->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("OFFSET"));
    EXPECT_TRUE(sliders()->isEnabled());
    // The index -1 stands for no current vertex. The sliders then have no vertex to move and are
    // disabled.
    widget.setCurrentVertex(-1);
    EXPECT_FALSE(sliders()->isEnabled());
}

TEST_F(QuadrangleEditor, EditorRangesFollowTheNeighbours)
{
    // Per vertex: limitation from, limitation to, time from, time to (milliseconds).
    const struct
    {
        int vertex;
        double limitationFrom, limitationTo, timeFrom, timeTo;
    } cases[] = {
        { 0, 0, 600, 0, 700 },
        { 1, 200, 1000, 0, 800 },
        { 2, 100, 1000, 300, 1000 },
        { 3, 0, 700, 200, 1000 },
    };
    for (const auto &c : cases) {
        widget.setCurrentVertex(c.vertex);
        EXPECT_DOUBLE_EQ(editor("widgetLimitation")->minimum(), c.limitationFrom) << c.vertex;
        EXPECT_DOUBLE_EQ(editor("widgetLimitation")->maximum(), c.limitationTo) << c.vertex;
        EXPECT_DOUBLE_EQ(editor("widgetTime")->minimum(), c.timeFrom) << c.vertex;
        EXPECT_DOUBLE_EQ(editor("widgetTime")->maximum(), c.timeTo) << c.vertex;
    }
}

TEST_F(QuadrangleEditor, TypedTimeMovesTheCurrentVertex)
{
    widget.setCurrentVertex(1);
    QSignalSpy time(&widget, &TDQuadrangleWindowParametersWidget::timeChanged);
    QSignalSpy limitation(&widget, &TDQuadrangleWindowParametersWidget::limitationChanged);
    // 150 ms is inside the 0 to 800 ms allowed for vertex 1, so the entry is taken as typed.
    type(editor("widgetTime"), 150.0);
    ASSERT_EQ(time.count(), 1);
    // The signal carries the index of the vertex and then the time in microseconds, 150 * 1000.
    EXPECT_EQ(time.first().at(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(time.first().at(1).toDouble(), 150000.0);
    EXPECT_EQ(widget.vertices()[1], QPointF(600, 150000));
    type(editor("widgetLimitation"), 650);
    ASSERT_EQ(limitation.count(), 1);
    // The second edit changes the limitation and must keep the time set by the first one.
    EXPECT_EQ(widget.vertices()[1], QPointF(650, 150000));
    widget.applyToWindow(&window.object);
    EXPECT_EQ(window.quadrangle()->vertices()[1], QPointF(650, 150000));
}

TEST_F(QuadrangleEditor, APressGrabsTheNearestVertexBelowTenPixels)
{
    // Vertex 0 on the axes' corner, where its pixel is whole.
    widget.setLimitationRange(200, 1000);
    widget.setTimeRange(200000, 1000000);
    const QPointF corner = pixelOf(QPointF(200, 200000));
    // With the vertex on a whole pixel the offsets below are exact distances. A fraction could
    // push the 9 or the 10 over the limit.
    ASSERT_DOUBLE_EQ(corner.x(), qRound(corner.x()));
    ASSERT_DOUBLE_EQ(corner.y(), qRound(corner.y()));
    // A distance of 9 grabs the vertex and a distance of 10 no longer does. What happens at 10
    // depends on the shape: the top edge falls away to the right, so a point level with the corner
    // is outside, while the left edge runs off to the left, so a point straight below the corner
    // is inside.
    const struct
    {
        QPointF offset;
        Qt::MouseButton button;
        int grabbed; // -2: no signal
    } cases[] = {
        { QPointF(9, 0), Qt::LeftButton, 0 },
        { QPointF(0, 9), Qt::LeftButton, 0 },
        { QPointF(10, 0), Qt::LeftButton, -2 }, // above the sloping top edge: nothing
        { QPointF(0, 10), Qt::LeftButton, -1 }, // inside the quadrangle: the whole window
        { QPointF(3, 3), Qt::RightButton, -2 },
        { QPointF(3, 3), Qt::MiddleButton, -2 },
    };
    for (const auto &c : cases) {
        // The current vertex is cleared first, in silence. A press inside must still report -1
        // although no vertex was current before.
        widget.setCurrentVertex(-1);
        QSignalSpy current(&widget, &TDQuadrangleWindowParametersWidget::currentVertexChanged);
        send(QEvent::MouseButtonPress, corner + c.offset, c.button);
        send(QEvent::MouseButtonRelease, corner + c.offset, c.button);
        // For an ignored press both the signal and the state are checked: the selection must stay
        // as it was.
        if (c.grabbed == -2) {
            EXPECT_EQ(current.count(), 0);
            EXPECT_EQ(widget.currentVertex(), -1);
            continue;
        }
        ASSERT_EQ(current.count(), 1) << c.offset.x() << c.offset.y();
        EXPECT_EQ(current.first().first().toInt(), c.grabbed);
        EXPECT_EQ(widget.currentVertex(), c.grabbed);
    }
}

TEST_F(QuadrangleEditor, AVertexWinsOverAnEdgeMidpoint)
{
    // A thin quadrangle: the top edge's midpoint lies a few pixels from vertex 0.
    window.quadrangle()->setVertices(
            { { 200, 200000 }, { 215, 200000 }, { 215, 800000 }, { 200, 800000 } });
    widget.setWindow(&window.object);
    QSignalSpy current(&widget, &TDQuadrangleWindowParametersWidget::currentVertexChanged);
    // In limitation units the point is at 203.75: 3.75 away from vertex 0 and 3.75 from the
    // midpoint at 207.5, but 11.25 from vertex 1. At equal distance the vertex must win, or small
    // windows could not be reshaped by their corners.
    const QPointF between = (pixelOf(QPointF(200, 200000)) + pixelOf(QPointF(207.5, 200000))) / 2;
    send(QEvent::MouseButtonPress, between);
    send(QEvent::MouseButtonRelease, between);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.first().first().toInt(), 0);
}

TEST_F(QuadrangleEditor, PressOnAnEdgeOrInsideReleasesTheVertex)
{
    // The first point is the midpoint of the top edge, between (200, 200000) and (600, 300000);
    // the second lies inside. Both grab something other than a vertex, so the selected vertex 2 is
    // given up and -1 is reported.
    for (const QPointF &press : { QPointF(400, 250000), QPointF(400, 500000) }) {
        widget.setCurrentVertex(2);
        QSignalSpy current(&widget, &TDQuadrangleWindowParametersWidget::currentVertexChanged);
        send(QEvent::MouseButtonPress, pixelOf(press));
        send(QEvent::MouseButtonRelease, pixelOf(press));
        ASSERT_EQ(current.count(), 1);
        EXPECT_EQ(current.first().first().toInt(), -1);
        EXPECT_FALSE(sliders()->isEnabled());
        EXPECT_EQ(widget.currentVertex(), -1);
    }
}

TEST_F(QuadrangleEditor, DragsKeepTheOrderAndTheAxes)
{
    // A copy of the vertices before any drag; each case starts again from it, so no case depends
    // on where the last one ended.
    const QVector<QPointF> start = widget.vertices();
    // Vertex 0 is held by its neighbours, at 600 by vertex 1 and at 700000 by vertex 3. Vertex 2
    // is free to go to 750 but stops at the axis end of 1000000. The whole window is asked to move
    // by 400, yet its rightmost vertex has only 300 left, so all four move by 300 and the shape is
    // kept.
    const struct
    {
        const char *name;
        QVector<QPointF> path;
        QVector<QPointF> expected;
    } cases[] = {
        { "vertex 0 past vertex 1 and below vertex 3",
          { { 200, 200000 }, { 900, 900000 } },
          { { 600, 700000 }, { 600, 300000 }, { 700, 800000 }, { 100, 700000 } } },
        { "vertex 2 past the time axis end",
          { { 700, 800000 }, { 750, 1200000 } },
          { { 200, 200000 }, { 600, 300000 }, { 750, 1000000 }, { 100, 700000 } } },
        // The top edge's midpoint is (400, 250000); down by 600000 crosses vertex 3's time
        // first (700000 - 200000 = 500000 of room), so the edge stops there.
        { "top edge below the bottom",
          { { 400, 250000 }, { 450, 850000 } },
          { { 250, 700000 }, { 650, 800000 }, { 700, 800000 }, { 100, 700000 } } },
        { "whole window against the right end",
          { { 400, 500000 }, { 800, 500000 } },
          { { 500, 200000 }, { 900, 300000 }, { 1000, 800000 }, { 400, 700000 } } },
    };
    for (const auto &c : cases) {
        window.quadrangle()->setVertices(start);
        widget.setWindow(&window.object);
        drag(c.path);
        // The mouse moves in whole pixels: a few plot units each way.
        const QVector<QPointF> moved = widget.vertices();
        // Four vertices are required before the loop below reads them by index.
        ASSERT_EQ(moved.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(moved[i].x(), c.expected[i].x(), 3.0) << c.name << " vertex " << i;
            EXPECT_NEAR(moved[i].y(), c.expected[i].y(), 3000.0) << c.name << " vertex " << i;
        }
    }
}

TEST_F(QuadrangleEditor, AWindowHeldAtTheBoundMovesBackAtOnce)
{
    QSignalSpy moved(&widget, &TDQuadrangleWindowParametersWidget::windowMoved);
    send(QEvent::MouseButtonPress, pixelOf(QPointF(400, 500000)));
    send(QEvent::MouseMove, pixelOf(QPointF(900, 500000)));
    // Asked to move by 500, the window goes only 300, until vertex 2 reaches the axis end.
    const double rightmost = widget.vertices()[2].x();
    EXPECT_DOUBLE_EQ(rightmost, 1000.0);
    // The mouse goes back by 50, and the window follows by 50, to 950. Measured from the press at
    // 400 the wish would still be 450, more than the 300 of room, and the window would stick to
    // the bound.
    send(QEvent::MouseMove, pixelOf(QPointF(850, 500000)));
    send(QEvent::MouseButtonRelease, pixelOf(QPointF(850, 500000)));
    EXPECT_NEAR(widget.vertices()[2].x(), 950.0, 2.0);
    // At least one signal for each of the two moves; the release may add another.
    EXPECT_GE(moved.count(), 2);
}

// ---------------------------------------------------------------------------------------------
// The windows settings dialog

class WindowsSettingsDialog : public ::testing::Test
{
protected:
    // Index 0 is the quadrangle tab and 1 the moveout-curve tab; the form test at the end checks
    // their titles.
    QWidget *tab(int index) const
    {
        return dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->widget(index);
    }
    // The search starts at the tab and not at the dialog, because both tabs use the same object
    // names, such as comboBoxLabelColor, and a search from the dialog could return the box of the
    // other tab.
    ComboColorBox *color(int index, const char *name) const
    {
        return child<ComboColorBox>(tab(index), name);
    }
    QCheckBox *check(int index, const char *name) const
    {
        return child<QCheckBox>(tab(index), name);
    }
    TDWindowsSettingsDialog dialog;
};

TEST_F(WindowsSettingsDialog, ResetPutsBothTabsBackAtOnce)
{
    TDQuadrangleWindowsSettings quadrangle;
    // These values differ from what is expected after the reset, so a setting that the button
    // leaves alone is noticed.
    quadrangle.setColor(QColor(10, 20, 30, 200));
    quadrangle.setFill(false);
    quadrangle.setShowLabel(false);
    quadrangle.setVertexShape(Shape(10, 0, Qt::red, QPen()));
    TDMoveoutCurveWindowsSettings moveout;
    moveout.setLabelColor(Qt::yellow);
    moveout.setMoveoutCurveColor(Qt::cyan);
    dialog.setQuadrangleWindowsSettings(quadrangle);
    dialog.setMoveoutCurveWindowsSettings(moveout);
    // Proves that the changed settings reached the dialog. Without this the checks after the reset
    // would also pass if the setters did nothing.
    EXPECT_EQ(dialog.moveoutCurveWindowsSettings().moveoutCurveColor(), QColor(Qt::cyan));
    EXPECT_EQ(dialog.quadrangleWindowsSettings().vertexShape().color(), QColor(Qt::red));

    // The second tab is brought to the front before the click: the reset must reach the hidden
    // first tab as well.
    dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonReset"), Qt::LeftButton);
    const TDQuadrangleWindowsSettings q = dialog.quadrangleWindowsSettings();
    const TDQuadrangleWindowsSettings defaults;
    EXPECT_EQ(q.color(), defaults.color());
    EXPECT_TRUE(q.fill());
    EXPECT_TRUE(q.showLabel());
    EXPECT_EQ(q.vertexShape().color(), QColor(Qt::blue));
    const TDMoveoutCurveWindowsSettings m = dialog.moveoutCurveWindowsSettings();
    EXPECT_EQ(m.color(), TDMoveoutCurveWindowsSettings().color());
    EXPECT_EQ(m.labelColor(), QColor(Qt::black));
    EXPECT_EQ(m.moveoutCurveColor(), QColor(Qt::green));
}

TEST_F(WindowsSettingsDialog, WindowColourComesBackWithAlpha78)
{
    TDMoveoutCurveWindowsSettings stored;
    // The alpha of 200 goes in and 78 comes out, while red, green and blue are kept. The dialog
    // sets the transparency itself, also for the opaque red picked below.
    stored.setColor(QColor(0, 128, 0, 200));
    dialog.setMoveoutCurveWindowsSettings(stored);
    EXPECT_EQ(dialog.moveoutCurveWindowsSettings().color(), QColor(0, 128, 0, 78));
    color(0, "comboBoxColor")->setColor(QColor(255, 0, 0));
    EXPECT_EQ(dialog.quadrangleWindowsSettings().color(), QColor(255, 0, 0, 78));
}

TEST_F(WindowsSettingsDialog, VertexMarkersFollowTheOneVertexColour)
{
    // One box feeds two markers. The normal one is filled with the picked colour; the selected one
    // is white inside and carries the colour in its pen, so the two stay apart whatever is picked,
    // white included.
    color(0, "comboBoxVertexColor")->setColor(Qt::darkRed);
    const TDQuadrangleWindowsSettings settings = dialog.quadrangleWindowsSettings();
    EXPECT_EQ(settings.vertexShape().size(), 10);
    EXPECT_EQ(settings.vertexShape().shapeType(), 0);
    EXPECT_EQ(settings.vertexShape().color(), QColor(Qt::darkRed));
    EXPECT_EQ(settings.selectedVertexShape().size(), 10);
    EXPECT_EQ(settings.selectedVertexShape().shapeType(), 2);
    EXPECT_EQ(settings.selectedVertexShape().color(), QColor(Qt::white));
    EXPECT_EQ(settings.selectedVertexShape().pen().color(), QColor(Qt::darkRed));
}

TEST_F(WindowsSettingsDialog, LabelColourOnlyForAShownLabel)
{
    for (int index : { 0, 1 }) {
        QWidget *labelColor = color(index, "comboBoxLabelColor");
        QWidget *labelText = child<QLabel>(tab(index), "label_39");
        // The box starts out checked, so the first click hides the label and the second shows it
        // again.
        check(index, "checkBoxShowLabel")->click();
        EXPECT_FALSE(labelColor->isEnabled()) << index;
        EXPECT_FALSE(labelText->isEnabled()) << index;
        check(index, "checkBoxShowLabel")->click();
        EXPECT_TRUE(labelColor->isEnabled()) << index;
    }
    // The colour box must also follow settings that are loaded, not just a click by the user.
    TDQuadrangleWindowsSettings hidden;
    hidden.setShowLabel(false);
    dialog.setQuadrangleWindowsSettings(hidden);
    EXPECT_FALSE(color(0, "comboBoxLabelColor")->isEnabled());
    EXPECT_FALSE(child<QLabel>(tab(0), "label_39")->isEnabled());
}

TEST_F(WindowsSettingsDialog, FormTextsAndCustomColourEntry)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(dialog.size(), QSize(464, 405));
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Quadrangle Windows Settings"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Moveout Curve Windows Settings"));
    for (ComboColorBox *box : dialog.findChildren<ComboColorBox *>())
        EXPECT_EQ(box->customColorItemText(), QStringLiteral("Custom Color..."));
    // Counts the boxes of both tabs, so that the loop above cannot pass by finding none.
    EXPECT_EQ(dialog.findChildren<ComboColorBox *>().size(), 6);
}

} // namespace
