/*
 * Judges a zoom rectangle by the scale it would give on the widget's physical size, across and
 * down separately.
 */
#include "tdzoomvalidator.h"

#include "tdnamespace.h"
#include "tdwidgetsize.h"

#include <cmath>

namespace {
using TDNameSpace::TraceSpacing;
const double TimeUnitsPerSecond = 1e6;

bool within(double value, double minimum, double maximum)
{
    // Both limits count as inside.
    return value >= minimum && value <= maximum;
}
} // namespace

TDZoomValidator::TDZoomValidator() = default;

TDZoomValidator::~TDZoomValidator() = default;

bool TDZoomValidator::validate(const QRectF &rect)
{
    // A band dragged up or left has negative sizes; an empty one an infinite scale.
    const QSizeF size = tdWidgetSizeMM(m_widget);
    const double width = std::fabs(rect.width());
    const double height = std::fabs(rect.height());
    if (width == 0.0 || height == 0.0)
        return false;
    // A rectangle 100 trace spacings wide on a 200 mm widget gives 2 mm per trace, which passes.
    const double xScale = std::fabs(size.width()) * TraceSpacing / width;
    // A height of 2e6 on 300 mm gives 150 mm per second.
    const double yScale = std::fabs(size.height()) * TimeUnitsPerSecond / height;
    return within(xScale, minimumTraceDistance, maximumTraceDistance)
        && within(yScale, minimumTimeDistance, maximumTimeDistance);
}
