/*
 * Turns a tick position into a trace number by rounding and leaves the formatting of the header
 * value to the base marker.
 */
#include "tddatasetheaderrulermarker.h"

#include "datasettrace.h"
#include "tdnamespace.h"

#include <cmath>

using TDNameSpace::TraceSpacing;

TDDatasetHeaderRulerMarker::TDDatasetHeaderRulerMarker(const QString &headerWordName)
    : m_headerWordName(headerWordName)
{ }

TDDatasetHeaderRulerMarker::~TDDatasetHeaderRulerMarker() = default;

// Halves go to the right-hand trace: 149.9 labels trace 1, 150 trace 2.
QString TDDatasetHeaderRulerMarker::valueText(double position) const
{
    const double n = std::floor(position / TraceSpacing + 0.5);
    // The negated test also catches a NaN position before the cast to int.
    if (!(n >= 1.0 && n <= m_traces.count()))
        return QString();
    const DatasetTrace *trace = m_traces.at(int(n) - 1);
    return RulerMarker::valueText(trace->scaleHeaderValue(m_headerWordName));
}
