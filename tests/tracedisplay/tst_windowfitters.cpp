/*
 * Checks how windows given in limitation values and time are laid over a row of traces as
 * outlines, curves, labels and vertex markers in scene coordinates, and which defaults a new
 * window gets. The helpers build a trace set from a list of offsets, feed it with the window's
 * limits to a fitter and read the result. A fitter works on demand: setters only store, and the
 * first getter after a real change runs compute(). Trace i, counted from 0, stands at scene x 100
 * * (i + 1), and a limit between two traces is placed by linear interpolation of their values.
 * Several tests compare a reused fitter with a new one.
 */
#include "tdfixture.h"
#include "tdmoveoutcurvewindowsfitter.h"
#include "tdquadranglewindowsfitter.h"
#include "tdwindowsobject.h"
#include "windownamespace.h"

#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

TDTraceSet offsets(const QVector<int> &values)
{
    // The second lambda keeps its own copy of the values, so the trace set does not depend on the
    // caller's vector, which is often a temporary.
    return TDFixtures::makeSet(values.size(), 4, [](int, int) { return 0.0f; },
                               [values](int i) { return values.at(i); });
}

// Times 1000 (top) to 2000 (bottom) between the two limitation values.
QVector<QPointF> box(double left, double right)
{
    // The order fixes the vertex indexes that the marker checks use: 0 upper left, 1 upper right,
    // 2 lower right, 3 lower left.
    return { { left, 1000 }, { right, 1000 }, { right, 2000 }, { left, 2000 } };
}

struct QuadrangleFit
{
    QuadrangleFit(const QVector<int> &values, const QVector<QPointF> &vertices)
    {
        fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
        fitter.setTraces(offsets(values));
        fitter.setVertices(vertices);
    }
    // The scene x range of every outline point.
    std::pair<double, double> xRange()
    {
        // The start values lie far outside any scene. Without outlines they come back unchanged,
        // with the low end above the high one, and so match none of the expected ranges.
        double lo = 1e300;
        double hi = -1e300;
        for (const QVector<QPointF> &polygon : fitter.polygons())
            for (const QPointF &point : polygon) {
                lo = qMin(lo, point.x());
                hi = qMax(hi, point.x());
            }
        return { lo, hi };
    }
    // Keeps the order in which the fitter lists its markers, which the tests check as well.
    QList<int> markedVertices()
    {
        QList<int> indexes;
        for (const TDWindowVertexMarker &marker : fitter.vertexMarkers())
            indexes.append(marker.vertexIndex);
        return indexes;
    }

    TDQuadrangleWindowsFitter fitter;
};

// Counts its fits.
struct CountingQuadrangleFitter : TDQuadrangleWindowsFitter
{
    int fits = 0;
    // Counts the call and passes it on, so the results stay those of the real fitter while a test
    // can tell a new fit from a kept one.
    void compute() override
    {
        ++fits;
        TDQuadrangleWindowsFitter::compute();
    }
};

// Looks for the point anywhere in the outline, for tests that do not care where it starts or which
// way it runs.
bool hasPoint(const QVector<QPointF> &polygon, const QPointF &point)
{
    for (const QPointF &p : polygon)
        if (std::fabs(p.x() - point.x()) < 1e-9 && std::fabs(p.y() - point.y()) < 1e-9)
            return true;
    return false;
}

} // namespace

TEST(QuadrangleWindowsFitter, BetweenTwoTracesInterpolates)
{
    QuadrangleFit fit({ 100, 300 }, box(150, 250));
    ASSERT_EQ(fit.fitter.polygons().size(), 1);
    // The traces stand at x 100 and 200. The value 150 is a quarter of the way from 100 to 300,
    // hence x 125, and 250 is three quarters, hence 175.
    EXPECT_EQ(fit.xRange(), std::make_pair(125.0, 175.0));
    EXPECT_EQ(fit.fitter.labelPoints(), QVector<QPointF>({ { 125, 1000 } }));
    // Position means x first and then time: vertices 0 and 3 at x 125 come before 1 and 2 at x
    // 175.
    EXPECT_EQ(fit.markedVertices(), QList<int>({ 0, 3, 1, 2 })); // ordered by position
}

TEST(QuadrangleWindowsFitter, NegativeOffsetsCountByTheirAbsoluteValue)
{
    // The same numbers as in the test before with the sign turned, so the same range is expected.
    QuadrangleFit fit({ -100, -300 }, box(150, 250));
    EXPECT_EQ(fit.xRange(), std::make_pair(125.0, 175.0));
}

TEST(QuadrangleWindowsFitter, SplitSpreadFallsApartIntoTwoOutlines)
{
    // The value 150 occurs twice, at x 250 and at x 350, and 250 at x 150 and x 450. The middle
    // trace with its 100 is left of the box and separates the two parts.
    QuadrangleFit fit({ 300, 200, 100, 200, 300 }, box(150, 250));
    const QList<QVector<QPointF>> polygons = fit.fitter.polygons();
    ASSERT_EQ(polygons.size(), 2);
    EXPECT_EQ(fit.fitter.labelPoints().size(), 2);
    // One outline each side of the middle trace (x 300), none across it.
    for (const QVector<QPointF> &polygon : polygons) {
        // The first point decides the side, and the other points of the outline must agree with
        // it.
        const bool left = polygon.first().x() < 300;
        for (const QPointF &point : polygon)
            EXPECT_EQ(point.x() < 300, left) << point.x();
    }
    EXPECT_EQ(fit.fitter.vertexMarkers().size(), 8); // every vertex on each side
}

TEST(QuadrangleWindowsFitter, RepeatedOffsetsRunFlat)
{
    // A sloped top edge: time 1000 at offset 100, 3000 at 300; two traces share offset 200.
    QuadrangleFit fit({ 100, 200, 200, 300 },
                      { { 100, 1000 }, { 300, 3000 }, { 300, 5000 }, { 100, 5000 } });
    ASSERT_EQ(fit.fitter.polygons().size(), 1);
    const QVector<QPointF> outline = fit.fitter.polygons().first();
    // The top edge rises by 2000 over 200 offsets, so at offset 200 the time is 2000. Both traces
    // with that offset, at x 200 and 300, get this time, and the outline runs level between them.
    EXPECT_TRUE(hasPoint(outline, { 200, 2000 }));
    EXPECT_TRUE(hasPoint(outline, { 300, 2000 }));
}

TEST(QuadrangleWindowsFitter, CutAtTheFirstTraceWithoutMarkersBeyond)
{
    QuadrangleFit fit({ 100, 200, 300 }, box(50, 250));
    ASSERT_EQ(fit.fitter.polygons().size(), 1);
    // The left edge at offset 50 has no place before the first trace, so the outline is closed at
    // x 100. The right edge at 250 lies halfway between the traces at 200 and 300.
    EXPECT_EQ(fit.xRange(), std::make_pair(100.0, 250.0));
    const QVector<QPointF> outline = fit.fitter.polygons().first();
    EXPECT_TRUE(hasPoint(outline, { 100, 1000 }));
    EXPECT_TRUE(hasPoint(outline, { 100, 2000 }));
    // Vertices 0 and 3 lie at offset 50, where there is no trace, and get no marker. A marker at
    // the cut would show a vertex where the window has none.
    EXPECT_EQ(fit.markedVertices(), QList<int>({ 1, 2 }));
}

TEST(QuadrangleWindowsFitter, EdgeOnATraceIsDrawnThereWithBothMarkers)
{
    QuadrangleFit fit({ 100, 200, 300 }, box(150, 200));
    ASSERT_EQ(fit.fitter.polygons().size(), 1);
    EXPECT_EQ(fit.xRange(), std::make_pair(150.0, 200.0));
    // The right edge falls exactly on the second trace, at x 200. Its two vertices must be marked
    // although the value is the end of one trace interval and the start of the next.
    const TDWindowVertexMarkers markers = fit.fitter.vertexMarkers();
    EXPECT_TRUE(markers.contains({ { 200, 1000 }, 1 }));
    EXPECT_TRUE(markers.contains({ { 200, 2000 }, 2 }));
}

TEST(QuadrangleWindowsFitter, NothingToFit)
{
    struct Case
    {
        const char *what;
        QVector<int> values;
        QVector<QPointF> vertices;
    };
    // A single trace has no neighbour to interpolate towards, so even a box around it gives no
    // outline.
    const Case cases[] = {
        { "outside", { 100, 200, 300 }, box(400, 500) },
        { "one trace inside", { 100 }, box(50, 150) },
        { "no traces", {}, box(50, 150) },
        { "no vertices", { 100, 300 }, {} },
    };
    for (const Case &c : cases) {
        QuadrangleFit fit(c.values, c.vertices);
        EXPECT_TRUE(fit.fitter.polygons().isEmpty()) << c.what;
        EXPECT_TRUE(fit.fitter.labelPoints().isEmpty()) << c.what;
        EXPECT_TRUE(fit.fitter.vertexMarkers().isEmpty()) << c.what;
    }
    // A single trace shows at most an edge lying on it.
    QuadrangleFit onTrace({ 100 }, box(100, 150));
    EXPECT_LE(onTrace.fitter.polygons().size(), 1);
}

TEST(QuadrangleWindowsFitter, LazyFitRunsOnceForManySetters)
{
    CountingQuadrangleFitter fitter;
    // Reading a fitter that has no input gives an empty result without running a fit.
    EXPECT_TRUE(fitter.polygons().isEmpty()); // never fed
    EXPECT_EQ(fitter.fits, 0);
    fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
    fitter.setTraces(offsets({ 100, 300 }));
    fitter.setVertices(box(120, 200));
    fitter.setVertices(box(150, 250));
    EXPECT_EQ(fitter.fits, 0);
    // The first read fits and the next two use its result. The box from 120 to 200 was replaced
    // before any read and is not fitted at all.
    fitter.polygons();
    fitter.labelPoints();
    fitter.vertexMarkers();
    EXPECT_EQ(fitter.fits, 1);
}

// The fitter keeps the limitation values between fits: new traces and another word must still
// reach the next fit.
TEST(QuadrangleWindowsFitter, LimitationValuesFollowTheTracesAndTheWord)
{
    using Range = std::pair<double, double>;
    QuadrangleFit fit({ 100, 300 }, box(150, 250));
    EXPECT_EQ(fit.xRange(), Range(125, 175));
    // The trace set is kept in a variable so that the very same one can be set twice.
    const TDTraceSet wide = offsets({ 100, 500 });
    fit.fitter.setTraces(wide);
    // With the second offset now 500, the value 150 is an eighth of the way: 100 + 50 / 400 * 100
    // = 112.5. The old values would still give 125.
    EXPECT_EQ(fit.xRange(), Range(112.5, 137.5));
    // The same set again must keep the values usable for the new box: 300 is halfway from 100 to
    // 500 and gives x 150, and 500 is the second trace itself.
    fit.fitter.setTraces(wide);
    fit.fitter.setVertices(box(300, 500));
    EXPECT_EQ(fit.xRange(), Range(150, 200));
    // Channels 1 and 2 lie left of the box; a box over them covers both traces.
    fit.fitter.setLimitationType(WindowNameSpace::ChannelLimitation);
    EXPECT_TRUE(fit.fitter.polygons().isEmpty());
    fit.fitter.setVertices(box(1, 2));
    EXPECT_EQ(fit.xRange(), Range(100, 200));
    // Back to offsets while the box still spans 1 to 2: the traces at 100 and 500 are far to the
    // right of it. Channel values left over from before would still give an outline.
    fit.fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
    EXPECT_TRUE(fit.fitter.polygons().isEmpty());
}

// The next seismogram of a one-OFFSET gather brings new traces with the values of the last: the
// windows keep their fit. Anything that changes the values or the window fits anew, and every
// fit kept equals a new fitter's.
TEST(QuadrangleWindowsFitter, RefitsOnlyWhenValuesOrVerticesChange)
{
    CountingQuadrangleFitter fitter;
    int word = WindowNameSpace::OffsetLimitation;
    QVector<int> values = { 100, 200, 300 };
    QVector<QPointF> vertices = box(150, 250);
    fitter.setLimitationType(word);
    fitter.setTraces(offsets(values));
    fitter.setVertices(vertices);
    fitter.polygons();
    ASSERT_EQ(fitter.fits, 1);
    // A change only edits the local inputs; the loop then hands all three to the fitter again, as
    // a display would. The last field is how many fits that may cost.
    const struct
    {
        const char *what;
        std::function<void()> change;
        int fits;
    } cases[] = {
        { "new traces, the same values", [&] { fitter.setTraces(offsets(values)); }, 0 },
        { "the same vertices again", [&] { fitter.setVertices(vertices); }, 0 },
        { "the same word again", [&] { fitter.setLimitationType(word); }, 0 },
        { "a vertex a fuzzy step away", [&] { vertices[1].rx() *= 1 + 1e-13; }, 1 },
        { "new traces, other values", [&] { values = { 100, 200, 400 }; }, 1 },
        { "another word", [&] { word = WindowNameSpace::ChannelLimitation; }, 1 },
        { "back to the first word", [&] { word = WindowNameSpace::OffsetLimitation; }, 1 },
    };
    for (const auto &c : cases) {
        const int before = fitter.fits;
        c.change();
        // The setters are called in a row before the first read, so even a row that touches more
        // than one input costs a single fit.
        fitter.setLimitationType(word);
        fitter.setTraces(offsets(values));
        fitter.setVertices(vertices);
        // The new fitter starts from offsets in its constructor; the word is set afterwards so
        // that it also holds for the channel row.
        QuadrangleFit fresh(values, vertices);
        fresh.fitter.setLimitationType(word);
        EXPECT_EQ(fitter.polygons(), fresh.fitter.polygons()) << c.what;
        EXPECT_EQ(fitter.vertexMarkers(), fresh.fitter.vertexMarkers()) << c.what;
        // Counted after the reads above, since the setters alone do not fit.
        EXPECT_EQ(fitter.fits - before, c.fits) << c.what;
    }
}

TEST(QuadrangleWindowsFitter, FuzzStaysFiniteAndOnTheTraces)
{
    // The fixed seed makes each run use the same cases, so a round number in a failure can be run
    // again.
    QRandomGenerator random(26);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + random.bounded(12);
        QVector<int> values(n);
        // Offsets are multiples of 50 from -350 to 350. The coarse grid makes equal neighbours and
        // limits that fall exactly on a trace frequent.
        for (int &v : values)
            v = (random.bounded(2) ? -1 : 1) * random.bounded(8) * 50;
        // Every third round sorts the offsets downwards, so that long falling runs are covered as
        // well as random order.
        if (round % 3 == 0)
            std::sort(values.begin(), values.end(), std::greater<int>());
        QVector<QPointF> vertices;
        // The four points are independent, so the window may be crossed, folded or without any
        // area; the fit must cope with these shapes too.
        for (int k = 0; k < 4; ++k)
            vertices.append({ double(random.bounded(9) * 50), double(random.bounded(5) * 1000) });
        QuadrangleFit fit(values, vertices);
        for (const QVector<QPointF> &polygon : fit.fitter.polygons())
            for (const QPointF &point : polygon) {
                ASSERT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
                // The outline may not leave the traces: x lies between 100 for the first and n *
                // 100 for the last, with a small allowance for rounding.
                ASSERT_GE(point.x(), 100 - 1e-6) << round;
                ASSERT_LE(point.x(), n * 100 + 1e-6) << round;
            }
        // The label goes with its outline: one for each, and none when there is no outline.
        EXPECT_EQ(fit.fitter.labelPoints().size(), fit.fitter.polygons().size());
    }
}

// Whole outlines, point by point in their order, with the markers and labels, worked out by
// hand from the case tables, the closing cuts and the chaining.
TEST(QuadrangleWindowsFitter, TrickyCasesGiveTheWholeOutlines)
{
    using Outlines = QList<QVector<QPointF>>;
    struct Case
    {
        const char *what;
        QVector<int> values;
        QVector<QPointF> vertices;
        Outlines outlines;
        // In these rows the label sits at the x of the outline's first point, at the smaller time
        // found there.
        QVector<QPointF> labels;
        TDWindowVertexMarkers markers;
    };
    // The outlines with an area end with their first point again, while a bar is just its two
    // ends. In the sloped row the time is 2000 at offset 200 and 3000 at offset 300, hence the
    // points at x 200, 300 and 400. Where the edge lies on the middle trace, both sides meet at x
    // 300, and vertices 0 and 3 are still marked once.
    const Case cases[] = {
        { "split spread: one outline each side",
          { 300, 200, 100, 200, 300 },
          box(150, 250),
          { { { 250, 2000 }, { 250, 1000 }, { 200, 1000 }, { 150, 1000 }, { 150, 2000 },
              { 200, 2000 }, { 250, 2000 } },
            { { 350, 2000 }, { 350, 1000 }, { 400, 1000 }, { 450, 1000 }, { 450, 2000 },
              { 400, 2000 }, { 350, 2000 } } },
          { { 250, 1000 }, { 350, 1000 } },
          { { { 150, 1000 }, 1 }, { { 150, 2000 }, 2 }, { { 250, 1000 }, 0 }, { { 250, 2000 }, 3 },
            { { 350, 1000 }, 0 }, { { 350, 2000 }, 3 }, { { 450, 1000 }, 1 },
            { { 450, 2000 }, 2 } } },
        { "split spread with an edge on the middle trace: the outline passes through it",
          { 300, 200, 100, 200, 300 },
          box(100, 200),
          { { { 400, 2000 }, { 400, 1000 }, { 300, 1000 }, { 200, 1000 }, { 200, 2000 },
              { 300, 2000 }, { 400, 2000 } } },
          { { 400, 1000 } },
          { { { 200, 1000 }, 1 }, { { 200, 2000 }, 2 }, { { 300, 1000 }, 0 }, { { 300, 2000 }, 3 },
            { { 400, 1000 }, 1 }, { { 400, 2000 }, 2 } } },
        { "vertical edge on a trace",
          { 100, 200, 300 },
          box(150, 200),
          { { { 200, 1000 }, { 200, 2000 }, { 150, 2000 }, { 150, 1000 }, { 200, 1000 } } },
          { { 200, 1000 } },
          { { { 150, 1000 }, 0 }, { { 150, 2000 }, 3 }, { { 200, 1000 }, 1 },
            { { 200, 2000 }, 2 } } },
        { "equal neighbour values run flat",
          { 100, 200, 200, 300 },
          { { 100, 1000 }, { 300, 3000 }, { 300, 5000 }, { 100, 5000 } },
          { { { 100, 5000 }, { 100, 1000 }, { 200, 2000 }, { 300, 2000 }, { 400, 3000 },
              { 400, 5000 }, { 300, 5000 }, { 200, 5000 }, { 100, 5000 } } },
          { { 100, 1000 } },
          { { { 100, 1000 }, 0 }, { { 100, 5000 }, 3 }, { { 400, 3000 }, 1 },
            { { 400, 5000 }, 2 } } },
        { "cut at the first trace and closed there",
          { 100, 200, 300 },
          box(50, 250),
          { { { 100, 2000 }, { 100, 1000 }, { 200, 1000 }, { 250, 1000 }, { 250, 2000 },
              { 200, 2000 }, { 100, 2000 } } },
          { { 100, 1000 } },
          { { { 250, 1000 }, 1 }, { { 250, 2000 }, 2 } } },
        { "wholly outside", { 100, 200, 300 }, box(400, 500), {}, {}, {} },
        { "every trace at the value of both side edges: a bar along each",
          { 100, 100, 100 },
          box(100, 100),
          { { { 100, 2000 }, { 100, 1000 } },
            { { 200, 2000 }, { 200, 1000 } },
            { { 300, 2000 }, { 300, 1000 } } },
          { { 100, 1000 }, { 200, 1000 }, { 300, 1000 } },
          { { { 100, 1000 }, 0 }, { { 100, 1000 }, 1 }, { { 100, 2000 }, 2 }, { { 100, 2000 }, 3 },
            { { 200, 1000 }, 0 }, { { 200, 1000 }, 1 }, { { 200, 2000 }, 2 }, { { 200, 2000 }, 3 },
            { { 300, 1000 }, 0 }, { { 300, 1000 }, 1 }, { { 300, 2000 }, 2 },
            { { 300, 2000 }, 3 } } },
    };
    for (const Case &c : cases) {
        QuadrangleFit fit(c.values, c.vertices);
        // The comparison covers the order of the outlines and of their points, so a change in
        // where an outline starts or which way it runs shows up here.
        EXPECT_EQ(fit.fitter.polygons(), c.outlines) << c.what;
        EXPECT_EQ(fit.fitter.labelPoints(), c.labels) << c.what;
        EXPECT_EQ(fit.fitter.vertexMarkers(), c.markers) << c.what;
    }
}

namespace {

struct MoveoutFit
{
    // Velocity, time zero and window size are left at the fitter's defaults; moveoutTime() below
    // uses the velocity 0.002 and the time zero 1.5e6 that the tests expect there.
    MoveoutFit(const QVector<int> &values, double lo, double hi)
    {
        fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
        fitter.setTraces(offsets(values));
        fitter.setLimitations(lo, hi);
    }
    TDMoveoutCurveWindowsFitter fitter;
};

// The moveout hyperbola, the root of (h / velocity)² + timeZero². For h = 150 the first part is
// 75000 and the time about 1501874, a little later than the 1500000 at offset 0.
double moveoutTime(double h)
{
    return std::sqrt(std::pow(h / 0.002, 2) + 1.5e6 * 1.5e6);
}

} // namespace

// One case per row: two traces at x 100 and 200, the curve's first and last scene x.
TEST(MoveoutCurveWindowsFitter, RowTable)
{
    struct Case
    {
        int h0, h1;
        double lo, hi;
        double firstX, lastX; // NaN: no curve
    };
    const double none = std::nan("");
    // With 100 at x 100 and 300 at x 200, the lower limit 200 falls at x 150. When both limits
    // fall between two falling traces the curve starts at the lower limit and so runs from right
    // to left, from 175 to 125. Equal limits still give a curve, one whose ends share the same x.
    const Case cases[] = {
        { 200, 200, 100, 300, 100, 200 },  // equal traces inside
        { 200, 200, 250, 300, none, none },
        { 100, 300, 200, 400, 150, 200 },  // rising: lo between
        { 100, 300, 150, 250, 125, 175 },  // both between
        { 100, 300, 100, 300, 100, 200 },  // traces on the bounds
        { 100, 300, 50, 200, 100, 150 },   // hi between
        { 300, 100, 200, 400, 100, 150 },  // falling: lo between
        { 300, 100, 150, 250, 175, 125 },
        { 300, 100, 100, 300, 100, 200 },
        { 300, 100, 50, 200, 150, 200 },
        { 100, 300, 400, 500, none, none }, // outside
        { 100, 300, 200, 200, 150, 150 },  // lo = hi: a bar at 150
        { 100, 300, 100, 100, 100, 100 },
    };
    for (const Case &c : cases) {
        MoveoutFit fit({ c.h0, c.h1 }, c.lo, c.hi);
        const QList<QVector<QPointF>> curves = fit.fitter.curves();
        const QString what = QStringLiteral("%1 %2 %3 %4").arg(c.h0).arg(c.h1).arg(c.lo).arg(c.hi);
        // NaN equals nothing, itself included, so the marker for no curve has to be asked for with
        // isnan().
        if (std::isnan(c.firstX)) {
            EXPECT_TRUE(curves.isEmpty()) << qPrintable(what);
            continue;
        }
        ASSERT_EQ(curves.size(), 1) << qPrintable(what);
        EXPECT_DOUBLE_EQ(curves.first().first().x(), c.firstX) << qPrintable(what);
        EXPECT_DOUBLE_EQ(curves.first().last().x(), c.lastX) << qPrintable(what);
    }
}

TEST(MoveoutCurveWindowsFitter, SplitSpreadGivesTwoBandsAndLabels)
{
    MoveoutFit fit({ 300, 200, 100, 200, 300 }, 150, 250);
    // The band reaches half the window size to either side of the curve, here 100000.
    fit.fitter.setTimeWindowSize(200000);
    const QList<QVector<QPointF>> curves = fit.fitter.curves();
    ASSERT_EQ(curves.size(), 2);
    // Where a limit falls between traces, the time comes from the limit itself: x 150 belongs to
    // offset 250 and x 250 to offset 150. The trace between them adds its own offset of 200.
    EXPECT_EQ(curves.at(0), QVector<QPointF>({ { 150, moveoutTime(250) }, { 200, moveoutTime(200) },
                                              { 250, moveoutTime(150) } }));
    EXPECT_EQ(curves.at(1).first().x(), 350);
    const QList<QVector<QPointF>> bands = fit.fitter.polygons();
    ASSERT_EQ(bands.size(), 2);
    // Three points of the curve give six: the upper side forwards and then the lower side
    // backwards. The last point therefore lies right below the first, one whole window size later.
    EXPECT_EQ(bands.at(0).size(), 6);
    EXPECT_DOUBLE_EQ(bands.at(0).first().y(), moveoutTime(250) - 100000);
    EXPECT_DOUBLE_EQ(bands.at(0).last().y(), moveoutTime(250) + 100000);
    // The label hangs at the band's top: the point nearest the apex.
    EXPECT_EQ(fit.fitter.labelPoints(),
              QVector<QPointF>({ { 250, moveoutTime(150) - 100000 },
                                 { 350, moveoutTime(150) - 100000 } }));
}

TEST(MoveoutCurveWindowsFitter, RepeatedOffsetsRunFlat)
{
    MoveoutFit fit({ 100, 200, 200, 300 }, 100, 300);
    // Without a curve value(0) gives an empty vector, and the size check below fails before any
    // point is read.
    const QVector<QPointF> curve = fit.fitter.curves().value(0);
    ASSERT_EQ(curve.size(), 4);
    // Both traces have offset 200 and so the same time, which makes the curve level between x 200
    // and x 300.
    EXPECT_EQ(curve.at(1).y(), curve.at(2).y());
}

// The display sets every parameter at each refit: only a changed one, or other values, fit anew.
TEST(MoveoutCurveWindowsFitter, RefitsOnlyWhenValuesOrParametersChange)
{
    struct Counting : TDMoveoutCurveWindowsFitter
    {
        int fits = 0;
        void compute() override
        {
            ++fits;
            TDMoveoutCurveWindowsFitter::compute();
        }
    } fitter;
    // One refit as a display does it, with all parameters set anew and a new trace set even for
    // equal values. It returns how many fits that cost, which is known only after the read of
    // curves().
    const auto refit = [&](const QVector<int> &values, double velocity) {
        const int before = fitter.fits;
        fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
        fitter.setTraces(offsets(values));
        fitter.setWaveVelocity(velocity);
        fitter.setTimeZero(1.5e6);
        fitter.setTimeWindowSize(2e5);
        fitter.setLimitations(150, 250);
        fitter.curves();
        return fitter.fits - before;
    };
    // The first call fits, and the second changes nothing and does not. The third changes the
    // velocity, and the fourth keeps it at 600 and changes one offset.
    EXPECT_EQ(refit({ 100, 200, 300 }, 500), 1);
    EXPECT_EQ(refit({ 100, 200, 300 }, 500), 0);
    EXPECT_EQ(refit({ 100, 200, 300 }, 600), 1);
    EXPECT_EQ(refit({ 100, 250, 300 }, 600), 1);
}

TEST(MoveoutCurveWindowsFitter, NoCurveForBadParametersOrFewTraces)
{
    struct Case
    {
        const char *what;
        QVector<int> values;
        double velocity;
        double timeZero;
    };
    // The time formula divides by the velocity and adds the time zero, so 0, NaN or infinity would
    // give points that cannot be drawn. The single trace has good parameters and lies within the
    // limits, but a curve needs two.
    const Case cases[] = {
        { "velocity 0", { 100, 300 }, 0, 1.5e6 },
        { "negative velocity", { 100, 300 }, -0.002, 1.5e6 },
        { "infinite time zero", { 100, 300 }, 0.002, std::numeric_limits<double>::infinity() },
        { "NaN velocity", { 100, 300 }, std::nan(""), 1.5e6 },
        { "one trace", { 200 }, 0.002, 1.5e6 },
    };
    for (const Case &c : cases) {
        MoveoutFit fit(c.values, 100, 300);
        fit.fitter.setWaveVelocity(c.velocity);
        fit.fitter.setTimeZero(c.timeZero);
        EXPECT_TRUE(fit.fitter.curves().isEmpty()) << c.what;
        EXPECT_TRUE(fit.fitter.polygons().isEmpty()) << c.what;
        EXPECT_TRUE(fit.fitter.labelPoints().isEmpty()) << c.what;
    }
}

TEST(WindowDefaults, NameTakesTheFirstFreeNumber)
{
    struct Case
    {
        QStringList names;
        QString expected;
    };
    // Numbers count from 1 and a gap is filled before the end is extended: with 1 and 3 taken, 2
    // is next.
    const Case cases[] = {
        { {}, "Window 1" },
        { { "Window 1", "Window 3" }, "Window 2" },
        { { "window 1", "WINDOW 2" }, "Window 1" }, // case matters
        { { "Window 1", "Window 2" }, "Window 3" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(defaultWindowName(c.names), c.expected) << qPrintable(c.names.join(','));
}

TEST(WindowDefaults, LimitationRangeAndTheNewQuadrangle)
{
    const TDTraceSet traces = offsets({ -300, 200, -50, 400 });
    // Start values that the calls below must replace, as neither -1 is a possible result.
    double minimum = -1;
    double maximum = -1;
    tracesLimitationRange(traces.list(), WindowNameSpace::OffsetLimitation, minimum, maximum);
    // Absolute values count: -50 gives the smallest and 400 the largest. With the signs the
    // minimum would be -300.
    EXPECT_EQ(minimum, 50);
    EXPECT_EQ(maximum, 400);
    // Channels of the fixture run 1 ... n.
    tracesLimitationRange(traces.list(), WindowNameSpace::ChannelLimitation, minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 4);
    // Without traces there is no range to tell, and the two variables must keep what the caller
    // put in.
    minimum = maximum = 7;
    tracesLimitationRange(DatasetTraceList(), WindowNameSpace::OffsetLimitation, minimum, maximum);
    EXPECT_EQ(minimum, 7);
    EXPECT_EQ(maximum, 7);

    // The window spans the whole limitation range and a tenth of the height around the middle: the
    // rectangle runs from 1000 to 3000, so the middle is 2000 and the times are 1900 and 2100.
    EXPECT_EQ(defaultQuadrangleVertices(QRectF(0, 1000, 500, 2000), traces.list(),
                                        WindowNameSpace::OffsetLimitation),
              QVector<QPointF>({ { 50, 1900 }, { 400, 1900 }, { 400, 2100 }, { 50, 2100 } }));
    // Without traces the limitation is 0 on both sides, but four vertices still come back: the
    // middle of 0 to 100 is 50, and the times are 45 and 55.
    EXPECT_EQ(defaultQuadrangleVertices(QRectF(0, 0, 10, 100), DatasetTraceList(), 1),
              QVector<QPointF>({ { 0, 45 }, { 0, 45 }, { 0, 55 }, { 0, 55 } }));
}

TEST(WindowDefaults, KindNamesAndIcons)
{
    EXPECT_EQ(windowTypeName(WindowNameSpace::Quadrangle), QStringLiteral("Quadrangle"));
    EXPECT_EQ(windowTypeName(WindowNameSpace::MoveoutCurve), QStringLiteral("Moveout Curve"));
    // A picture is asked for, because an icon made from a file name is not null even if the file
    // cannot be loaded.
    EXPECT_FALSE(windowTypeIcon(WindowNameSpace::Quadrangle).pixmap(16, 16).isNull());
    EXPECT_FALSE(windowTypeIcon(WindowNameSpace::MoveoutCurve).pixmap(16, 16).isNull());
    // Type(3) is none of the named kinds. It must give an empty name and a null icon, like the
    // undefined kind.
    for (auto other : { WindowNameSpace::UndefinedWindow, WindowNameSpace::Type(3) }) {
        EXPECT_TRUE(windowTypeName(other).isEmpty());
        EXPECT_TRUE(windowTypeIcon(other).isNull());
    }
}

namespace {

// Random offsets (repeated, reversed, both signs) and vertices often on them, so that edges
// fall on traces and between equal neighbours.
struct RandomWindows
{
    // The generator is a member with a fixed seed: each call goes on from the last, while the
    // whole sequence is the same in every run.
    QRandomGenerator random { 31 };

    QVector<int> values()
    {
        const int n = 1 + random.bounded(12);
        QVector<int> values(n);
        for (int &v : values)
            v = (random.bounded(2) ? -1 : 1) * random.bounded(8) * 50;
        if (random.bounded(3) == 0)
            std::sort(values.begin(), values.end(), std::greater<int>());
        return values;
    }
    QVector<QPointF> vertices()
    {
        QVector<QPointF> vertices;
        for (int k = 0; k < 4; ++k)
            vertices.append({ double(random.bounded(9) * 50), double(random.bounded(5) * 1000) });
        // About one window in three gets a vertical left edge, which random points would seldom
        // give.
        if (random.bounded(3) == 0)
            vertices[3].setX(vertices[0].x());
        return vertices;
    }
};

} // namespace

// A fitter keeps its working memory and writes over its last outlines: a long-lived fitter must
// fit each window exactly as a new one does, whatever it fitted before.
TEST(WindowsFitters, RefitsMatchNewFitters)
{
    // The two long-lived fitters go through all the rounds, so memory left from a larger window or
    // from more traces would show in a later, smaller one.
    RandomWindows random;
    TDQuadrangleWindowsFitter quadrangle;
    quadrangle.setLimitationType(WindowNameSpace::OffsetLimitation);
    TDMoveoutCurveWindowsFitter curve;
    curve.setLimitationType(WindowNameSpace::OffsetLimitation);
    for (int round = 0; round < 200; ++round) {
        const QVector<int> values = random.values();
        const QVector<QPointF> vertices = random.vertices();
        quadrangle.setTraces(offsets(values));
        quadrangle.setVertices(vertices);
        QuadrangleFit fresh(values, vertices);
        ASSERT_EQ(quadrangle.polygons(), fresh.fitter.polygons()) << round;
        ASSERT_EQ(quadrangle.labelPoints(), fresh.fitter.labelPoints()) << round;
        ASSERT_EQ(quadrangle.vertexMarkers(), fresh.fitter.vertexMarkers()) << round;

        // Taken from two random vertices, so the lower limit may be above the upper one. The old
        // and the new fitter must agree on that case too.
        const double lo = vertices.at(0).x();
        const double hi = vertices.at(1).x();
        curve.setTraces(offsets(values));
        curve.setLimitations(lo, hi);
        TDMoveoutCurveWindowsFitter freshCurve;
        freshCurve.setLimitationType(WindowNameSpace::OffsetLimitation);
        freshCurve.setTraces(offsets(values));
        freshCurve.setLimitations(lo, hi);
        ASSERT_EQ(curve.curves(), freshCurve.curves()) << round;
        ASSERT_EQ(curve.polygons(), freshCurve.polygons()) << round;
        ASSERT_EQ(curve.labelPoints(), freshCurve.labelPoints()) << round;
    }
}

// Outlines handed out stay as they were when the fitter refits: a layer draws them meanwhile.
TEST(WindowsFitters, RefitLeavesOutlinesHandedOutAlone)
{
    const QVector<int> values = { 300, 200, 100, 200, 300 };
    QuadrangleFit fit(values, box(150, 250));
    // The copy may share its memory with the fitter, as Qt lists do until one side writes. The
    // refit has to leave that shared memory alone.
    const QList<QVector<QPointF>> held = fit.fitter.polygons();
    // The expected outlines come from a separate fitter, so they cannot change together with the
    // held ones.
    const QList<QVector<QPointF>> expected = QuadrangleFit(values, box(150, 250)).fitter.polygons();
    fit.fitter.setVertices(box(120, 280));
    // Shows that the refit really gave other outlines. If it had not run, the held ones would be
    // unchanged for no good reason.
    EXPECT_NE(fit.fitter.polygons(), expected);
    EXPECT_EQ(held, expected);

    MoveoutFit curve(values, 150, 250);
    const QList<QVector<QPointF>> heldCurves = curve.fitter.curves();
    // Curves and bands are held separately, as the fitter hands out both and may reuse the memory
    // of either.
    const QList<QVector<QPointF>> heldBands = curve.fitter.polygons();
    const QList<QVector<QPointF>> expectedCurves = MoveoutFit(values, 150, 250).fitter.curves();
    const QList<QVector<QPointF>> expectedBands = MoveoutFit(values, 150, 250).fitter.polygons();
    curve.fitter.setLimitations(120, 280);
    EXPECT_NE(curve.fitter.curves(), expectedCurves);
    EXPECT_EQ(heldCurves, expectedCurves);
    EXPECT_EQ(heldBands, expectedBands);
}

// Fitters share the last read of a trace list's limitation values: a second fitter of the same
// list takes them, and a list made after the last one was freed is read anew.
TEST(WindowsFitters, SharedValuesBelongToTheirTraceList)
{
    const QVector<QPointF> vertices = box(150, 250);
    for (int round = 0; round < 20; ++round) {
        // Neighbouring rounds use different offsets and counts, so values kept from the round
        // before give a wrong outline and are noticed.
        const QVector<int> values = round % 2 ? QVector<int>({ 100, 200, 300 })
                                              : QVector<int>({ 300, 260, 120, 100 });
        QuadrangleFit expected(values, vertices);
        TDQuadrangleWindowsFitter first;
        TDQuadrangleWindowsFitter second;
        // The set is freed at the end of the round, and the next one may be placed at the same
        // address. An address alone is therefore not enough to tell that shared values belong to a
        // list.
        const TDTraceSet traces = offsets(values);
        // Both fitters get the same set, so the second may take the values read for the first; its
        // results are compared on their own below.
        for (TDQuadrangleWindowsFitter *fitter : { &first, &second }) {
            fitter->setLimitationType(WindowNameSpace::OffsetLimitation);
            fitter->setTraces(traces);
            fitter->setVertices(vertices);
        }
        ASSERT_EQ(first.polygons(), expected.fitter.polygons()) << round;
        ASSERT_EQ(second.polygons(), expected.fitter.polygons()) << round;
        ASSERT_EQ(second.vertexMarkers(), expected.fitter.vertexMarkers()) << round;
    }
}
