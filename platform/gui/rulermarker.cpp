/*
 * Places ruler ticks on round numbers and writes their labels. A pixel length gives a wished
 * number of steps, markByCount turns that into a round step, and markByStep moves both range ends
 * inwards onto multiples of it. A count of -1 means no ticks, so test it before using the other
 * outputs.
 */
#include "rulermarker.h"

#include "guinamespace.h"

#include <QLocale>
#include <cmath>

RulerMarker::RulerMarker() = default;

RulerMarker::~RulerMarker() = default;

int RulerMarker::tickCountHint(Qt::Orientation orientation, double length) const
{
    const double spacing = orientation == Qt::Horizontal ? 100.0 : 60.0;
    // The negated comparison also turns away NaN.
    if (!(length > 0) || !std::isfinite(length))
        return 0;
    return qMax(1, int(length / spacing));
}

double RulerMarker::niceStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0.0;
    // A step of 30 has the power 10, and 50 is the first candidate not below it. The small
    // tolerance keeps rounding noise from pushing an exact 20 up to 50.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (double factor : { 1.0, 2.0, 5.0, 10.0 }) {
        if (factor * power >= step * (1 - 1e-12))
            return factor * power;
    }
    return 10.0 * power;
}

void RulerMarker::markByCount(double &first, double &last, int &count, double &step) const
{
    const double low = std::min(first, last);
    const double high = std::max(first, last);
    if (count <= 0 || !std::isfinite(low) || !std::isfinite(high) || high <= low) {
        count = -1;
        return;
    }
    // For 0 to 100 and a count of 3, 33.3 becomes 50, which leaves 2 steps.
    step = niceStep((high - low) / count);
    first = low;
    last = high;
    markByStep(first, last, count, step);
}

void RulerMarker::markByStep(double &first, double &last, int &count, double step) const
{
    const double low = std::min(first, last);
    const double high = std::max(first, last);
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(low) || !std::isfinite(high)) {
        count = -1;
        return;
    }
    // From 3 to 47 by 10 the indexes are 1 and 4, so the ticks run from 10 to 40 in 3 steps. The
    // 1e-9 keeps a tick that rounding puts just outside an end.
    const double firstIndex = std::ceil(low / step - 1e-9);
    const double lastIndex = std::floor(high / step + 1e-9);
    // Tested while still a double, since a huge difference would not fit the int below.
    if (lastIndex - firstIndex > maximumTickCount()) {
        count = -1;
        return;
    }
    first = firstIndex * step;
    last = lastIndex * step;
    count = int(lastIndex - firstIndex);
}

QString RulerMarker::valueText(double value) const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (m_showDecimals)
        return locale.toString(value, 'f', m_decimals);
    return GuiNameSpace::adjustDoubleDecimals(locale.toString(value, 'f', 6));
}

void RulerMarker::setShowDecimals(bool on)
{
    m_showDecimals = on;
}

bool RulerMarker::isShowDecimals() const
{
    return m_showDecimals;
}

void RulerMarker::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 15);
}

int RulerMarker::decimals() const
{
    return m_decimals;
}
