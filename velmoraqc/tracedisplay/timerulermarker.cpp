/*
 * Divides before the base class formats the label, so 2500000 is passed on as 2.5.
 */
#include "timerulermarker.h"

TimeRulerMarker::TimeRulerMarker() = default;

TimeRulerMarker::~TimeRulerMarker() = default;

QString TimeRulerMarker::valueText(double value) const
{
    return FixedRulerMarker::valueText(value / 1e6);
}
