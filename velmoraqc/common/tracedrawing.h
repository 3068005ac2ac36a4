#ifndef TRACEDRAWING_H
#define TRACEDRAWING_H

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QtNumeric>

class DatasetTrace;
class QPainter;
class TDTracesLayerParameters;

// Drawing of one trace into the trace display's scene: trace i has its zero line at
// x = (i + 1) * 100, row j lies at y = j * sample rate, and an amplitude equal to the
// normalising one swings 50 units (half the trace spacing).

// Rows of a trace that cross the given scene area, plus one on each side; first > last when
// none does (also for a sample rate or count that is not positive).
struct TraceRowRange
{
    int first = 0;
    int last = -1;
    bool isEmpty() const { return first > last; }
};
TraceRowRange traceVisibleRows(const QRect &area, int sampleRate, int sampleCount);

// The linear moveout of one trace: rows windowFirst..windowLast carry data, row j showing
// sample j + shift; without moveout every row shows its own sample.
struct TraceMoveout
{
    qint64 windowFirst;
    qint64 windowLast;
    qint64 shift;
};
TraceMoveout traceMoveout(const TDTracesLayerParameters *parameters, double offset, int sampleRate,
                          int sampleCount);

// Sample k as drawn: zero outside the trace and for a non-finite value (a damaged file).
inline float traceSampleAt(const float *samples, qint64 k, int sampleCount)
{
    if (k < 0 || k >= sampleCount)
        return 0.0f;
    const float value = samples[k];
    return qIsFinite(value) ? value : 0.0f;
}

// The wiggle points (x + excursion, j * sample rate) of rows first..last, with the linear
// moveout of the parameters applied for a trace at the given offset.
QPolygonF traceWigglePoints(const float *samples, double x, float amplitude, int sampleRate,
                            int sampleCount, const TDTracesLayerParameters *parameters,
                            double offset, const TraceRowRange &rows);

// The variable-area fill of the wiggle: closed polygons of the parts right of the zero line.
QPainterPath traceWiggleArea(const QPolygonF &points, double x, int sampleRate, int sampleCount);

// Wiggle with a filled positive lobe, over the rows visible in the painter's viewport.
void drawTraceWiggle(QPainter *painter, DatasetTrace *trace, double x, float amplitude,
                     int sampleRate, int sampleCount, TDTracesLayerParameters *parameters,
                     const QPen &pen, const QColor &fillColor);

// A band one trace wide over the whole trace, filled and outlined.
void drawFilledPolygon(QPainter *painter, double x, int sampleRate, int sampleCount,
                       const QPen &pen, const QColor &fillColor);

#endif // TRACEDRAWING_H
