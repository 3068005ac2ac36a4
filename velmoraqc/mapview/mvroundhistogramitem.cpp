/*
 * Draws a polar histogram on a Qwt plot, with coloured wedges first and black circles and labelled
 * spokes over them. setData stores the counts and derives the radius and the largest count, which
 * later set the extent of the drawing and the wedge colours. The offset step has to be set before
 * setData, because the radius is computed there and does not follow a later change of step.
 * Drawing goes from angle and distance to a plot point, and from there to a whole screen pixel.
 */
#include "mvroundhistogramitem.h"

#include <fuzzycompare.h>
#include <guinamespace.h>
#include <rectfunctions.h>

#include <QPainter>
#include <QPainterPath>

#include <qwt_scale_map.h>

#include <cmath>

namespace {

const double Radians = 0.017453292519943295;

// Rounds to the nearest pixel, halves upward (10.5 gives 11), so wedges and spokes built from the
// same plot point meet on the same pixel.
QPointF mapped(const QwtScaleMap &xMap, const QwtScaleMap &yMap, double x, double y)
{
    return QPointF(std::floor(xMap.transform(x) + 0.5), std::floor(yMap.transform(y) + 0.5));
}

// The plot point at angle θ (degrees, clockwise from the top) and distance r.
QPointF polar(double degrees, double r)
{
    return QPointF(r * std::sin(degrees * Radians), r * std::cos(degrees * Radians));
}

// With y growing upward on the plot, the first corner lies below the second on screen and the
// height comes out negative; normalized() turns that into a valid rectangle.
QRectF circle(const QwtScaleMap &xMap, const QwtScaleMap &yMap, double r)
{
    return QRectF(mapped(xMap, yMap, -r, -r), mapped(xMap, yMap, r, r)).normalized();
}

// NaN and infinity fail as well. A step of zero would keep the circle and spoke loops from ever
// advancing.
bool isPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

MVRoundHistogramItem::MVRoundHistogramItem() = default;

MVRoundHistogramItem::~MVRoundHistogramItem() = default;

void MVRoundHistogramItem::setData(const QMap<QPair<int, int>, int> &counts)
{
    m_counts = counts;
    int farthest = 0;
    m_maximumCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        farthest = std::max(farthest, it.key().second);
        m_maximumCount = std::max(m_maximumCount, it.value());
    }
    // Rings count from 0, so the outer edge lies one step past the farthest index: ring 4 with a
    // step of 50 gives 250. Empty counts give the radius of one ring.
    m_radius = (farthest + 1) * m_offsetStep;
}

QRectF MVRoundHistogramItem::boundingRect() const
{
    return upRect(QRectF(-m_radius, -m_radius, 2 * m_radius, 2 * m_radius), 1.1, 1.1, 100.0,
                  100.0);
}

bool MVRoundHistogramItem::hasSteps() const
{
    return isPositive(m_angleStep) && isPositive(m_offsetStep);
}

void MVRoundHistogramItem::draw(QPainter *painter, const QwtScaleMap &xMap,
                                const QwtScaleMap &yMap, const QRectF &) const
{
    if (!hasSteps())
        return;
    painter->save();
    drawWedges(painter, xMap, yMap);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    for (double r = m_offsetStep; fuzzyLess(r, m_radius); r += m_offsetStep)
        painter->drawEllipse(circle(xMap, yMap, r));
    drawSpokes(painter, xMap, yMap);
    painter->restore();
}

void MVRoundHistogramItem::drawWedges(QPainter *painter, const QwtScaleMap &xMap,
                                      const QwtScaleMap &yMap) const
{
    if (m_maximumCount <= 0)
        return;
    // Scales counts to at most 1 for the palette: 5 out of a maximum of 20 takes the colour at
    // 0.25.
    const double share = 1.0 / m_maximumCount;
    painter->setPen(Qt::NoPen);
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        const int i = it.key().first;
        const int j = it.key().second;
        // Only whole sectors are drawn: with a step of 50, sector 6 ends at 350 and stays, while
        // sector 7 would end at 400 and is skipped. The tolerance keeps a last sector whose end
        // rounds slightly above 360.
        if (i < 0 || j < 0 || (i + 1) * m_angleStep > 360.0 + 1e-9)
            continue;
        const double r0 = j * m_offsetStep;
        const double r1 = (j + 1) * m_offsetStep;
        const double from = i * m_angleStep;
        const double to = (i + 1) * m_angleStep;
        // Qt's arc angles run counterclockwise from three o'clock on screen; with y up on the
        // plot, θ clockwise from the top is 90 - θ there.
        QPainterPath path(mapped(xMap, yMap, polar(from, r0).x(), polar(from, r0).y()));
        path.lineTo(mapped(xMap, yMap, polar(from, r1).x(), polar(from, r1).y()));
        // A sector from 30 to 60 degrees starts its outer arc at 60 and sweeps -30; the inner arc
        // returns from 30 with +30. Ring 0 needs no inner arc, as its wedge ends in the centre.
        path.arcTo(circle(xMap, yMap, r1), 90.0 - from, -(to - from));
        path.lineTo(mapped(xMap, yMap, polar(to, r0).x(), polar(to, r0).y()));
        if (j > 0)
            path.arcTo(circle(xMap, yMap, r0), 90.0 - to, to - from);
        path.closeSubpath();
        painter->fillPath(path, m_palette.colorAt(it.value() * share));
    }
}

void MVRoundHistogramItem::drawSpokes(QPainter *painter, const QwtScaleMap &xMap,
                                      const QwtScaleMap &yMap) const
{
    const double length = m_radius;
    const QPointF centre = mapped(xMap, yMap, 0.0, 0.0);
    painter->setFont(m_font);
    for (double phi = 0.0; phi < 360.0; phi += m_angleStep) {
        const QPointF end = mapped(xMap, yMap, polar(phi, length).x(), polar(phi, length).y());
        painter->drawLine(centre, end);
        const QString text = QStringLiteral("%L1").arg(int(phi));
        const double w = GuiNameSpace::textWidth(text, m_font);
        const double h = GuiNameSpace::textHeight(text, m_font);
        // These values serve the angles between 270 and 360: the text ends 2 pixels left of the
        // spoke's tip, with its baseline 2 above. The branches below shift it outward for the
        // other directions.
        double x = end.x() - w - 2;
        double y = end.y() - 2;
        if (fuzzyCompare(phi, 0.0)) {
            x = end.x() - w / 2;
        } else if (phi < 90.0) {
            x = end.x() + 2;
        } else if (fuzzyCompare(phi, 90.0)) {
            x = end.x() + 2;
            y = end.y() + h / 2 - 2;
        } else if (phi < 180.0) {
            x = end.x() + 2;
            y = end.y() + h - 2;
        } else if (fuzzyCompare(phi, 180.0)) {
            x = end.x() - w / 2;
            y = end.y() + h - 2;
        } else if (phi < 270.0) {
            y = end.y() + h - 2;
        } else if (fuzzyCompare(phi, 270.0)) {
            y = end.y() + h / 2 - 2;
        }
        painter->drawText(QPointF(x, y), text);
    }
}
