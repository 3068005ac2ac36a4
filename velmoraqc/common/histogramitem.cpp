/*
 * Draws a list of counted intervals as coloured bars on a Qwt plot. The bounding rectangle is
 * worked out once when the data is set, and drawing converts each bar to pixels through the plot's
 * scale maps, with all bars standing on one baseline.
 */
#include "histogramitem.h"

#include <QPainter>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

namespace {
// Just above zero, because zero has no position on a logarithmic scale.
const double Baseline = 0.001;
}

HistogramItem::HistogramItem()
    : QwtPlotItem(QwtText())
    , m_outline(true)
{ }

HistogramItem::~HistogramItem() = default;

void HistogramItem::setData(const QVector<HistogramBar> &data)
{
    m_data = data;
    if (m_data.isEmpty()) {
        m_boundingRect = QRectF();
        return;
    }
    int largest = 0;
    for (const HistogramBar &bar : m_data)
        largest = qMax(largest, bar.count);
    // Relies on the bars being in ascending order. Bars 0 to 10 and 10 to 20 with counts 3 and 7
    // give a rectangle from 0, 20 wide and 6.999 high, ending at 7.
    const double left = m_data.first().minimum;
    m_boundingRect = QRectF(left, Baseline, m_data.last().maximum - left, largest - Baseline);
}

QVector<HistogramBar> HistogramItem::data() const
{
    return m_data;
}

void HistogramItem::setOutline(bool outline)
{
    m_outline = outline;
}

bool HistogramItem::outline() const
{
    return m_outline;
}

void HistogramItem::draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                         const QRectF &) const
{
    // An item that is not attached has no plot and draws in its normal colours.
    const bool disabled = plot() && !plot()->isEnabled();
    const int base = qRound(yMap.transform(Baseline));
    painter->save();
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    for (const HistogramBar &bar : m_data) {
        if (bar.count == 0)
            continue;
        // Each edge is rounded on its own and the width taken from the results, so bars that share
        // a boundary value meet at the same pixel.
        const int top = qRound(yMap.transform(bar.count));
        const int right = qRound(xMap.transform(bar.maximum));
        const int left = qRound(xMap.transform(bar.minimum));
        const QRect rect(left, base, right - left, top - base);
        // A factor of 200 halves the colour's brightness.
        painter->fillRect(rect, disabled ? bar.color.darker(200) : bar.color);
        if (m_outline)
            painter->drawRect(rect);
    }
    painter->restore();
}

QRectF HistogramItem::boundingRect() const
{
    return m_boundingRect;
}
