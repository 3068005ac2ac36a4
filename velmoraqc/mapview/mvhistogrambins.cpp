/*
 * Sorts values into equal bars and turns the counts into coloured bars for drawing. The two ways
 * of adding differ on inner edges: over 0 to 10 with 5 bars the step is 2, and the value 4 goes to
 * bar 2 by add() but to bar 1 by addClamped().
 */
#include "mvhistogrambins.h"

#include <palette.h>

#include <algorithm>
#include <cmath>
#include <limits>

MVHistogramBins::MVHistogramBins(double minimum, double maximum, int n)
    : m_minimum(minimum)
    , m_maximum(maximum)
    , m_step((maximum - minimum) / std::max(n, 1))
{
    // An empty vector marks an unusable range, and the other methods rely on that.
    if (n >= 1 && std::isfinite(m_step) && m_step > 0.0)
        m_counts.fill(0, n);
}

void MVHistogramBins::add(double value)
{
    if (m_counts.isEmpty() || !(value >= m_minimum && value <= m_maximum))
        return;
    const int last = m_counts.size() - 1;
    // Kept as a double until compared with the last bar, so a huge quotient is never converted to
    // int.
    const double index = std::floor((value - m_minimum) / m_step);
    ++m_counts[index >= last ? last : int(index)];
}

void MVHistogramBins::addClamped(double value)
{
    if (m_counts.isEmpty() || std::isnan(value))
        return;
    const int last = m_counts.size() - 1;
    // The first of the n + 1 edges not below the value, less one.
    const double edge = std::ceil((value - m_minimum) / m_step);
    const double index = edge - 1.0;
    ++m_counts[index <= 0.0 ? 0 : (index >= last ? last : int(index))];
}

QVector<HistogramBar> MVHistogramBins::bars(const Palette &palette) const
{
    QVector<HistogramBar> result(m_counts.size());
    const double width = m_maximum - m_minimum;
    for (int i = 0; i < m_counts.size(); ++i) {
        HistogramBar &bar = result[i];
        bar.minimum = m_minimum + i * m_step;
        bar.maximum = m_minimum + (i + 1) * m_step;
        // The 64-bit count is capped to fit the bar's int.
        bar.count = int(std::min<qint64>(m_counts.at(i), std::numeric_limits<int>::max()));
        bar.color = palette.colorAt(((bar.minimum + bar.maximum) / 2 - m_minimum) / width);
    }
    return result;
}
