/*
 * Turns a scene rectangle into index ranges: positions are divided by the trace spacing or sample
 * rate, rounded outwards and clipped to the data. No data or an empty area returns the default
 * 0..-1, which is empty.
 */
#include "tdtracesrange.h"

#include "tdnamespace.h"

#include <QtGlobal>
#include <climits>
#include <cmath>

namespace {
using TDNameSpace::TraceSpacing;

// floor or ceil of a scene position in index units, bounded so that int never overflows.
int boundedIndex(double value)
{
    if (std::isnan(value))
        return 0;
    // A quarter of the int range leaves room for the margin of one that tdVisibleTraces() adds.
    return int(qBound(double(INT_MIN / 4), value, double(INT_MAX / 4)));
}
} // namespace

TDIndexRange tdVisibleTraces(const QRectF &area, int traceCount, int step)
{
    TDIndexRange range;
    range.step = qMax(1, step);
    if (traceCount <= 0 || area.isEmpty())
        return range;
    range.first = qMax(0, boundedIndex(std::floor(area.left() / TraceSpacing)) - 1);
    range.last = qMin(traceCount - 1, boundedIndex(std::ceil(area.right() / TraceSpacing)) + 1);
    if (range.step > 1) {
        // Multiples of the step keep the same traces drawn whichever part is exposed. With step 4,
        // 5..10 becomes 4..12, or 4..10 if there are only 11 traces.
        range.first = range.first / range.step * range.step;
        const int up = (range.last + range.step - 1) / range.step * range.step;
        range.last = qMin(traceCount - 1, up);
    }
    return range;
}

int tdThinningStep(double sceneUnitsPerThreePixels)
{
    const double step = std::floor(sceneUnitsPerThreePixels / TraceSpacing);
    if (!std::isfinite(step) || step < 1)
        return 1;
    return boundedIndex(step);
}

TDIndexRange tdColorRows(const QRectF &area, int sampleRate, int sampleCount)
{
    TDIndexRange range;
    if (sampleRate <= 0 || sampleCount <= 0 || area.isEmpty())
        return range;
    range.first = qMax(0, boundedIndex(std::floor(area.top() / sampleRate)));
    range.last = qMin(sampleCount - 1, boundedIndex(std::ceil(area.bottom() / sampleRate)));
    return range;
}
