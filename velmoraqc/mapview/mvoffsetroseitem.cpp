/*
 * Paints the rose in two passes: a spoke for each record with a valid offset, then the angle
 * labels around them. setData() comes first, as it finds the longest offset, on which both
 * boundingRect() and the label circle depend; it asks for no replot itself. Points go from plot
 * units to whole pixels through the two scale maps.
 */
#include "mvoffsetroseitem.h"

#include <geometryattributesnamespace.h>
#include <rectfunctions.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <qwt_scale_map.h>

#include <cmath>

namespace {

const double MissingValue = -1e6;
// Doubles near 1e6 lie about 1e-10 apart, so against MissingValue this amounts to exact equality.
const double Tolerance = 1e-20;
// The labels' circle when no spoke has a length.
const double EmptyRadius = 50.0;

bool isMissing(double value)
{
    return std::abs(value - MissingValue) <= Tolerance;
}

// Halves rounded upwards, as the pixel grid takes them.
QPoint pixel(const QwtScaleMap &xMap, const QwtScaleMap &yMap, double x, double y)
{
    return QPoint(int(std::floor(xMap.transform(x) + 0.5)),
                  int(std::floor(yMap.transform(y) + 0.5)));
}

int fieldIndex(const char *name)
{
    return GeometryAttributesNameSpace::cacheFormat().index(QLatin1String(name));
}

} // namespace

MVOffsetRoseItem::MVOffsetRoseItem() = default;

MVOffsetRoseItem::~MVOffsetRoseItem() = default;

void MVOffsetRoseItem::setData(const QList<QVector<QVariant>> &rows)
{
    m_rows = rows;
    // Starting from 0 means that empty data, or rows with missing offsets only, leave 0 here, and
    // the labels fall back to EmptyRadius.
    m_maxOffset = 0.0;
    const int offset = fieldIndex("Offset");
    for (const QVector<QVariant> &row : rows) {
        const double value = row.value(offset).toDouble();
        if (!isMissing(value))
            m_maxOffset = qMax(m_maxOffset, value);
    }
}

QRectF MVOffsetRoseItem::boundingRect() const
{
    return upRect(QRectF(-m_maxOffset, -m_maxOffset, 2 * m_maxOffset, 2 * m_maxOffset), 1.1, 1.1,
                  100.0, 100.0);
}

void MVOffsetRoseItem::draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                            const QRectF &) const
{
    const int offset = fieldIndex("Offset");
    const int angle = fieldIndex("Angle");
    painter->save();
    painter->setPen(m_pen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPoint origin = pixel(xMap, yMap, 0.0, 0.0);
    for (const QVector<QVariant> &row : m_rows) {
        const double length = row.value(offset).toDouble();
        if (isMissing(length))
            continue;
        const double radians = qDegreesToRadians(row.value(angle).toDouble());
        // At 90 degrees a length of 100 ends at (0, -100). Labels count clockwise from the top
        // instead, so a spoke at 0 points to label 90.
        painter->drawLine(origin, pixel(xMap, yMap, length * std::cos(radians),
                                        -length * std::sin(radians)));
    }
    drawLabels(painter, xMap, yMap);
    painter->restore();
}

void MVOffsetRoseItem::drawLabels(QPainter *painter, const QwtScaleMap &xMap,
                                  const QwtScaleMap &yMap) const
{
    const QFontMetricsF metrics(m_font);
    const double radius = std::abs(m_maxOffset) <= Tolerance ? EmptyRadius : m_maxOffset;
    for (double a = 0.0; a < 360.0; a += m_angleStep) {
        const QString text = QStringLiteral("%L1").arg(qRound(a));
        const QRectF box = metrics.boundingRect(text);
        const double w = box.width();
        const double h = box.height();
        const double radians = qDegreesToRadians(a);
        const QPoint p = pixel(xMap, yMap, radius * std::sin(radians), radius * std::cos(radians));
        // Each label sits outside the circle on the side its angle points to.
        double x = a < 180.0 ? p.x() + 2 : p.x() - w - 2;
        // drawText() takes the left end of the baseline and pixel y grows downwards, so labels in
        // the lower half move down by their own height.
        double y = a < 90.0 || a > 270.0 ? p.y() - 2 : p.y() + h - 2;
        // At the top and bottom the label is centred on the point sideways; the next test centres
        // 90 and 270 in height.
        if (std::abs(a) <= Tolerance || std::abs(a - 180.0) <= Tolerance)
            x = p.x() - w / 2;
        if (std::abs(a - 90.0) <= Tolerance || std::abs(a - 270.0) <= Tolerance)
            y = p.y() + h / 2 - 2;
        painter->drawText(QPointF(x, y), text);
    }
}
