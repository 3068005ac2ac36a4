/*
 * Checks how the samples of a trace become a curve around a vertical zero line, and how that curve
 * is filled and painted. traceVisibleRows() narrows the samples to the rows a view needs,
 * traceWigglePoints() turns those rows into points, and traceWiggleArea() builds the fill to the
 * right of the zero line from the points. Most tests put the zero line at x = 100 with 10 units
 * per row, so expected coordinates can be worked out by hand. The image tests paint whole traces
 * or a band and probe single pixels.
 */
#include "datasetheader.h"
#include "datasetheaderword.h"
#include "datasetnamespace.h"
#include "datasettrace.h"
#include "tdlmosettings.h"
#include "tdtraceslayerparameters.h"
#include "tracedrawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<DatasetTrace> makeTrace(const QVector<float> &samples, double offset = 0)
{
    DatasetHeaderWord word;
    word.setName(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    word.setPosition(36);
    word.setDataCoding(DatasetNameSpace::Integer4Coding);
    DatasetHeader header;
    header.append(word);
    const char record[4] = { 0, 0, 0, 0 };
    auto trace =
        std::make_unique<DatasetTrace>(record, 4, header, samples.constData(), samples.size());
    // Index 0 is the only word of the header, so this sets the offset; the record itself holds
    // zeros.
    trace->setHeaderValue(0, offset);
    return trace;
}

// Both ends are inclusive: n = 5 gives rows 0 to 4, and n = 0 gives last = -1, which is an empty
// range.
TraceRowRange allRows(int n)
{
    TraceRowRange rows;
    rows.first = 0;
    rows.last = n - 1;
    return rows;
}

} // namespace

// The range reaches one row past the view on both sides, so that lines crossing its edge keep
// their outer end. A view from 200 to 300 at 10 per row covers rows 20 to 30 and gives 19 to 31.
// The result is then held within the samples, as in the third case, which ends at 49.
TEST(TraceDrawing, VisibleRows)
{
    const struct
    {
        QRect area;
        int rate, count;
        int first, last;
    } cases[] = {
        { QRect(0, 0, 10, 100), 10, 50, 0, 11 },
        { QRect(0, 200, 10, 100), 10, 50, 19, 31 },
        { QRect(0, 400, 10, 1000), 10, 50, 39, 49 },
        { QRect(0, 600, 10, 100), 10, 50, 59, 49 }, // below the trace: empty
        { QRect(0, 0, 10, 100), 0, 50, 0, -1 },
        { QRect(0, 0, 10, 100), 10, 0, 0, -1 },
    };
    for (const auto &c : cases) {
        const TraceRowRange rows = traceVisibleRows(c.area, c.rate, c.count);
        // Only emptiness is promised for such a range, so its exact bounds are not compared.
        if (c.first > c.last) {
            EXPECT_TRUE(rows.isEmpty()) << c.area.top();
            continue;
        }
        EXPECT_EQ(rows.first, c.first) << c.area.top();
        EXPECT_EQ(rows.last, c.last) << c.area.top();
    }
}

// x is 100 + sample / norm * 50 * gain and y is row * rate. With norm 4, sample -4 lands at 50 and
// sample 8 at 200.
TEST(TraceDrawing, ExcursionsNormalisedGainedAndTrimmed)
{
    const QVector<float> samples = { 0, 4, -4, 8, 0 };
    TDTracesLayerParameters parameters;
    const QPolygonF plain =
        traceWigglePoints(samples.constData(), 100, 4, 10, 5, &parameters, 0, allRows(5));
    ASSERT_EQ(plain.size(), 5);
    EXPECT_EQ(plain.at(0), QPointF(100, 0));
    EXPECT_EQ(plain.at(1), QPointF(150, 10)); // amplitude = norm lands 50 right
    EXPECT_EQ(plain.at(2), QPointF(50, 20));
    EXPECT_EQ(plain.at(3), QPointF(200, 30));

    parameters.setApplyTrimming(true);
    const QPolygonF trimmed =
        traceWigglePoints(samples.constData(), 100, 4, 10, 5, &parameters, 0, allRows(5));
    EXPECT_EQ(trimmed.at(3), QPointF(150, 30)); // twice the amplitude still at 50
    // The gain halves the excursion of 100 to 50. Trimming goes off again, as it would give the
    // same 150 and hide a gain that does nothing.
    parameters.setGain(0.5);
    parameters.setApplyTrimming(false);
    EXPECT_EQ(
        traceWigglePoints(samples.constData(), 100, 4, 10, 5, &parameters, 0, allRows(5)).at(3),
        QPointF(150, 30));

    // A fuzzily zero amplitude flattens instead of blowing up.
    const QPolygonF flat =
        traceWigglePoints(samples.constData(), 100, 0, 10, 5, nullptr, 0, allRows(5));
    for (const QPointF &p : flat)
        EXPECT_EQ(p.x(), 100);
}

TEST(TraceDrawing, ZeroTraceGivesALineAndNoFill)
{
    const QVector<float> samples(20, 0.0f);
    const QPolygonF points =
        traceWigglePoints(samples.constData(), 100, 1, 10, 20, nullptr, 0, allRows(20));
    EXPECT_TRUE(traceWiggleArea(points, 100, 10, 20).isEmpty());

    auto trace = makeTrace(samples);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawTraceWiggle(&painter, trace.get(), 100, 1, 10, 20, nullptr, QPen(Qt::black), Qt::red);
    painter.end();
    // The pen draws the zero line itself, and the white pixel beside it shows that no fill was
    // painted.
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(101, 50), QColor(Qt::white));
}

TEST(TraceDrawing, CrossingLobeClosesAtBothZeroCrossings)
{
    // Rises above zero between rows 1 and 2 and falls back between rows 3 and 4.
    const QVector<float> samples = { -1, -1, 1, 1, -1, -1 };
    const QPolygonF points =
        traceWigglePoints(samples.constData(), 100, 1, 10, 6, nullptr, 0, allRows(6));
    const QPainterPath area = traceWiggleArea(points, 100, 10, 6);
    ASSERT_FALSE(area.isEmpty());
    const QRectF box = area.boundingRect();
    EXPECT_DOUBLE_EQ(box.left(), 100);
    EXPECT_DOUBLE_EQ(box.right(), 150);
    // The crossing is interpolated between rows: -1 at y = 10 and 1 at y = 20 meet zero halfway,
    // at 15. The way back from y = 30 to 40 gives 35.
    EXPECT_DOUBLE_EQ(box.top(), 15); // entering crossing
    EXPECT_DOUBLE_EQ(box.bottom(), 35); // leaving crossing
    EXPECT_TRUE(area.contains(QPointF(120, 25)));
    EXPECT_FALSE(area.contains(QPointF(80, 25)));
}

TEST(TraceDrawing, LobeOpenAtTheFirstRowStartsOnTheZeroLine)
{
    const QVector<float> samples = { 1, 1, -1 };
    const QPolygonF points =
        traceWigglePoints(samples.constData(), 100, 1, 10, 3, nullptr, 0, allRows(3));
    const QPainterPath area = traceWiggleArea(points, 100, 10, 3);
    // The path starts at the zero line and not at the first point (150, 0), so the lobe has a
    // straight upper edge.
    EXPECT_EQ(area.elementAt(0).x, 100);
    EXPECT_EQ(area.elementAt(0).y, 0);
    // From 1 at y = 10 to -1 at y = 20 the curve crosses zero at 15.
    EXPECT_DOUBLE_EQ(area.boundingRect().bottom(), 15);

    // A trace that stays on the right to its end closes at the last row.
    const QVector<float> positive = { -1, 1, 1 };
    const QPainterPath tail = traceWiggleArea(
        traceWigglePoints(positive.constData(), 100, 1, 10, 3, nullptr, 0, allRows(3)), 100, 10, 3);
    EXPECT_DOUBLE_EQ(tail.boundingRect().top(), 5);
    // There is no crossing to close at, so the lobe ends at the last row, (3 - 1) * 10 = 20.
    EXPECT_DOUBLE_EQ(tail.boundingRect().bottom(), 20);
}

TEST(TraceDrawing, LinearMoveoutWindow)
{
    const QVector<float> samples(100, 1.0f);
    TDLmoSettings lmo;
    lmo.setVelocity(1.0);
    lmo.setTimeShift(0);
    lmo.setOverLineInterval(35); // ceil(3.5) = 4: rows from max(0, 1 - 4) = 0
    lmo.setUnderLineInterval(55); // ceil(5.5) = 6: rows to 5
    TDTracesLayerParameters parameters;
    // The parameters keep the pointer: later changes to lmo act without setting it again, and lmo
    // must outlive their use.
    parameters.setLmoSettings(&lmo);
    parameters.setApplyLmo(true);
    const QPolygonF points =
        traceWigglePoints(samples.constData(), 100, 1, 10, 100, &parameters, 0, allRows(100));
    // Rows outside the window are not left out but put on the zero line, so the point count stays
    // the same.
    for (int j = 0; j < 100; ++j)
        EXPECT_EQ(points.at(j).x(), j <= 5 ? 150 : 100) << j;

    // Offset 200 at velocity 1 and rate 10: 20 rows of moveout pull later samples up.
    QVector<float> ramp(100);
    for (int i = 0; i < 100; ++i)
        ramp[i] = i / 100.0f;
    lmo.setTimeShift(100); // 10 rows
    // 1000 / 10 = 100 rows on either side, so the window cuts nothing and only the shift shows.
    lmo.setOverLineInterval(1000);
    lmo.setUnderLineInterval(1000);
    // The sign of the offset does not matter: 200 / 1 / 10 = 20 rows, less the 10 rows of the time
    // shift, moves the samples up by 10.
    const QPolygonF shifted =
        traceWigglePoints(ramp.constData(), 100, 1, 10, 100, &parameters, -200, allRows(100));
    EXPECT_NEAR(shifted.at(20).x(), 100 + ramp[30] * 50, 1e-4); // row 20 shows sample 30
    // Row 95 would need sample 105 of 100.
    EXPECT_EQ(shifted.at(95).x(), 100); // its sample would lie past the end

    // Without settings, or with a velocity or rate that is not positive: no moveout, no crash.
    parameters.setLmoSettings(nullptr);
    // Moveout is still switched on, but without settings row 30 shows its own sample, at 100 + 0.3
    // * 50 = 115.
    EXPECT_NEAR(traceWigglePoints(ramp.constData(), 100, 1, 10, 100, &parameters, 50, allRows(100))
                    .at(30)
                    .x(),
                100 + ramp[30] * 50, 1e-4);
    parameters.setLmoSettings(&lmo);
    // The velocity divides the offset, so zero has to be caught; only the number of points is
    // checked.
    lmo.setVelocity(0);
    EXPECT_EQ(
        traceWigglePoints(ramp.constData(), 100, 1, 10, 100, &parameters, 50, allRows(100)).size(),
        100);
    EXPECT_TRUE(traceWigglePoints(ramp.constData(), 100, 1, 0, 100, &parameters, 50, allRows(100))
                    .isEmpty());
}

TEST(TraceDrawing, OnlyVisibleRowsAreBuilt)
{
    const int n = 1000000;
    const QVector<float> samples(n, 0.5f);
    // The view covers rows 500000 to 500998. With one more on each side that makes 1001 points,
    // whatever the length of the trace.
    const TraceRowRange rows = traceVisibleRows(QRect(0, 5000000, 200, 9980), 10, n);
    const QPolygonF points =
        traceWigglePoints(samples.constData(), 100, 1, 10, n, nullptr, 0, rows);
    EXPECT_GE(points.size(), 998);
    EXPECT_LE(points.size(), 1002);
    // Points keep their place in the whole trace; y is not counted from the top of the view.
    EXPECT_EQ(points.first().y(), rows.first * 10.0);
}

TEST(TraceDrawing, DrawsOnlyInTheView)
{
    auto trace = makeTrace(QVector<float>(50, 1.0f));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -1000); // rows 100.. of a 50-row trace: nothing visible
    drawTraceWiggle(&painter, trace.get(), 100, 1, 10, 50, nullptr, QPen(Qt::black), Qt::red);
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));

    QImage drawn(200, 100, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter p2(&drawn);
    drawTraceWiggle(&p2, trace.get(), 100, 1, 10, 50, nullptr, QPen(Qt::black), Qt::red);
    p2.end();
    // The samples equal the norm, so the fill reaches from 100 to 150 and covers x = 120.
    EXPECT_EQ(drawn.pixelColor(120, 50), QColor(Qt::red));
    // Neither a painter nor a trace is given; the call only has to return.
    drawTraceWiggle(nullptr, nullptr, 100, 1, 10, 50, nullptr, QPen(), Qt::red); // no trace
}

TEST(TraceDrawing, FilledBand)
{
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The band spans 50 to each side of x and (11 - 1) * 10 = 100 downwards.
    drawFilledPolygon(&painter, 100, 10, 11, QPen(Qt::black), Qt::blue);
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black)); // outline at x - 50
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 110), QColor(Qt::white)); // ends at (N - 1) * R
}

TEST(TraceDisplayRecords, Defaults)
{
    TDLmoSettings lmo;
    EXPECT_DOUBLE_EQ(lmo.velocity(), 0.0025);
    EXPECT_DOUBLE_EQ(lmo.timeShift(), 300000);
    EXPECT_DOUBLE_EQ(lmo.overLineInterval(), 200000);
    EXPECT_DOUBLE_EQ(lmo.underLineInterval(), 400000);
    TDTracesLayerParameters parameters;
    EXPECT_EQ(parameters.visualizationMethod(), 0);
    EXPECT_DOUBLE_EQ(parameters.gain(), 1.0);
    EXPECT_FALSE(parameters.applyLmo());
    // Null until set, so whoever reads the settings has to allow for their absence even with
    // moveout on.
    EXPECT_EQ(parameters.lmoSettings(), nullptr);
}
