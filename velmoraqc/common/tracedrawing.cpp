/*
 * Turns the samples of one trace into a wiggle line and the fill of its right-hand lobes.
 * drawTraceWiggle leads: it finds the rows in view, has traceWigglePoints make one point per row
 * with moveout, gain and trimming applied, and passes the points to traceWiggleArea for the fill.
 * The other functions compute from their arguments alone and keep no state. Row numbers count
 * samples, while scene y is the row times the sample rate.
 */
#include "tracedrawing.h"

#include "datasetnamespace.h"
#include "datasettrace.h"
#include "fuzzycompare.h"
#include "tdlmosettings.h"
#include "tdtraceslayerparameters.h"

#include <QLineF>
#include <QPainter>
#include <climits>
#include <cmath>

namespace {

const double HalfSpacing = 50.0;

// qRound of a value that may lie beyond int: clamped first, so no overflow.
int roundClamped(double value)
{
    const double limit = INT_MAX / 4;
    return qRound(qBound(-limit, value, limit));
}

int ceilClamped(double value)
{
    const double limit = INT_MAX / 4;
    return int(std::ceil(qBound(-limit, value, limit)));
}

} // namespace

TraceMoveout traceMoveout(const TDTracesLayerParameters *parameters, double offset, int sampleRate,
                          int sampleCount)
{
    const TDLmoSettings *lmo = parameters ? parameters->lmoSettings() : nullptr;
    if (!parameters || !parameters->applyLmo() || !lmo)
        return { 0, sampleCount - 1, 0 };
    const double R = sampleRate;
    // Metres of offset per sample. A velocity of 0.0025 at a rate of 2000 gives 5, so an offset of
    // 1000 m is a moveout of 200 samples; a velocity that is not positive gives none.
    const double slowness = lmo->velocity() * R;
    const int moveout = slowness > 0 ? roundClamped(std::fabs(offset) / slowness) : 0;
    const int timeShift = roundClamped(lmo->timeShift() / R);
    // Rounding up and then stepping one row inwards keeps just the rows strictly nearer to
    // timeShift than the interval. With the default settings at a rate of 2000, timeShift is 150
    // and the window runs from row 51 to row 349, or to the trace's end.
    const qint64 first =
        qMax<qint64>(0, qint64(timeShift) - ceilClamped(lmo->overLineInterval() / R) + 1);
    const qint64 last = qMin<qint64>(
        sampleCount - 1, qint64(timeShift) + ceilClamped(lmo->underLineInterval() / R) - 1);
    // Row timeShift shows the sample at the moveout time: for moveout 200 and timeShift 150 the
    // shift is 50, so row 150 shows sample 200.
    return { first, last, qint64(moveout) - timeShift };
}

TraceRowRange traceVisibleRows(const QRect &area, int sampleRate, int sampleCount)
{
    TraceRowRange rows;
    if (sampleRate <= 0 || sampleCount <= 0)
        return rows;
    const double R = sampleRate;
    const double top = area.top();
    const double bottom = top + area.height();
    // The extra row on each side lets the line run on past the edge of the area. For top 1000,
    // height 3000 and rate 500 the rows are 1 to 9. An area wholly beyond the trace leaves first
    // above last.
    rows.first = int(qMax(0.0, std::floor(top / R) - 1));
    rows.last = int(qMin(double(sampleCount - 1), std::ceil(bottom / R) + 1));
    return rows;
}

QPolygonF traceWigglePoints(const float *samples, double x, float amplitude, int sampleRate,
                            int sampleCount, const TDTracesLayerParameters *parameters,
                            double offset, const TraceRowRange &rows)
{
    QPolygonF points;
    if (rows.isEmpty() || sampleRate <= 0 || sampleCount <= 0)
        return points;
    // A fuzzily zero or non-finite amplitude flattens the wiggle instead of blowing it up.
    const float norm =
        fuzzyIsNull(amplitude, 1e-20f) || !qIsFinite(amplitude) ? 0.0f : 1.0f / amplitude;
    const double gain = parameters ? parameters->gain() : 1.0;
    const bool trimming = parameters && parameters->applyTrimming();
    const TraceMoveout moveout = traceMoveout(parameters, offset, sampleRate, sampleCount);

    points.reserve(rows.last - rows.first + 1);
    for (int j = rows.first; j <= rows.last; ++j) {
        const qint64 k = j + moveout.shift;
        double a = 0.0;
        // A row outside the window still gets a point, on the zero line, so the points stay one
        // per row.
        if (j >= moveout.windowFirst && j <= moveout.windowLast) {
            // A sample of 0.5 with amplitude 2 and gain 1 swings 12.5 units; with gain 8 it would
            // swing 100, which trimming cuts to 50. The shift may carry k outside the trace, where
            // traceSampleAt gives zero.
            a = traceSampleAt(samples, k, sampleCount) * HalfSpacing * norm * gain;
            if (trimming)
                a = qBound(-HalfSpacing, a, HalfSpacing);
        }
        points.append(QPointF(x + a, double(j) * sampleRate));
    }
    return points;
}

QPainterPath traceWiggleArea(const QPolygonF &points, double x, int sampleRate, int sampleCount)
{
    QPainterPath path;
    path.reserve(points.size() + 8);
    // Reaches one sample beyond the trace at both ends, so that a crossing at the first or last
    // row is still found.
    const QLineF zeroLine(x, -double(sampleRate), x, double(sampleRate) * sampleCount);
    auto onRight = [x](const QPointF &p) { return p.x() > x; };
    bool open = false;
    QPointF start;
    QPointF last;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF p = points.at(i);
        const QPointF q = points.at(i + 1);
        // A point on the zero line does not count as right of it, so a flat stretch adds no
        // polygon.
        if (!onRight(p) && !onRight(q))
            continue;
        QPointF c;
        const bool crosses = QLineF(p, q).intersects(zeroLine, &c) == QLineF::BoundedIntersection;
        // An open polygon began at start on the zero line and follows the points until they cross
        // back. With x = 100, the points (90,0), (110,2), (105,4), (95,6) open it at (100,1) and
        // close it at (100,5).
        if (open) {
            if (crosses) {
                path.lineTo(c);
                path.lineTo(start);
                path.closeSubpath();
                open = false;
            } else {
                path.lineTo(q);
                last = q;
            }
        } else if (crosses && onRight(p)) {
            // Leaves the right side: a triangle down to the crossing.
            path.moveTo(x, p.y());
            path.lineTo(p);
            path.lineTo(c);
            path.lineTo(x, p.y());
            path.closeSubpath();
        } else if (crosses) {
            start = c;
            path.moveTo(c);
            path.lineTo(q);
            open = true;
            last = q;
        } else {
            // The points begin right of the line, with no crossing to start from, so the polygon
            // starts on the zero line level with p.
            start = QPointF(x, p.y());
            path.moveTo(start);
            path.lineTo(p);
            path.lineTo(q);
            open = true;
            last = q;
        }
    }
    // The points ended on the right side: the polygon is closed level with the last one.
    if (open) {
        path.lineTo(x, last.y());
        path.lineTo(start);
        path.closeSubpath();
    }
    return path;
}

void drawTraceWiggle(QPainter *painter, DatasetTrace *trace, double x, float amplitude,
                     int sampleRate, int sampleCount, TDTracesLayerParameters *parameters,
                     const QPen &pen, const QColor &fillColor)
{
    // A trace shorter than sampleCount is skipped, since traceSampleAt checks its index against
    // sampleCount only.
    if (!trace || !trace->data() || trace->dataCount() < sampleCount)
        return;
    const QRect area = painter->transform().inverted().mapRect(painter->viewport());
    const TraceRowRange rows = traceVisibleRows(area, sampleRate, sampleCount);
    if (rows.isEmpty())
        return;
    const double offset =
        trace->headerValue(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    const QPolygonF points = traceWigglePoints(trace->data(), x, amplitude, sampleRate, sampleCount,
                                               parameters, offset, rows);
    // The fill goes first so that the line lies on top of it.
    painter->fillPath(traceWiggleArea(points, x, sampleRate, sampleCount),
                      QBrush(fillColor, Qt::SolidPattern));
    if (parameters && parameters->applyAntialiasing())
        painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    painter->drawPolyline(points);
}

void drawFilledPolygon(QPainter *painter, double x, int sampleRate, int sampleCount,
                       const QPen &pen, const QColor &fillColor)
{
    // The y of the last row, so the band ends where the wiggle does.
    const double bottom = double(sampleCount - 1) * sampleRate;
    QPainterPath path;
    path.addPolygon(QPolygonF({ QPointF(x - HalfSpacing, 0), QPointF(x - HalfSpacing, bottom),
                                QPointF(x + HalfSpacing, bottom), QPointF(x + HalfSpacing, 0) }));
    path.closeSubpath();
    painter->fillPath(path, QBrush(fillColor, Qt::SolidPattern));
    painter->setPen(pen);
    painter->drawPath(path);
}
