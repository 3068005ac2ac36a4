/*
 * Keeps a polygon in scale coordinates and maps it to paint coordinates at every draw, so a zoom
 * needs no change to the stored points. The setters only store their values.
 */
#include "polygonitem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <qwt_scale_map.h>

PolygonItem::PolygonItem()
    : QwtPlotItem(QwtText())
{ }

PolygonItem::~PolygonItem() = default;

void PolygonItem::setPolygon(const QVector<QPointF> &polygon)
{
    m_polygon = polygon;
}

QVector<QPointF> PolygonItem::polygon() const
{
    return m_polygon;
}

void PolygonItem::setPen(const QPen &pen)
{
    m_pen = pen;
}

QPen PolygonItem::pen() const
{
    return m_pen;
}

void PolygonItem::setColor(const QColor &color)
{
    m_color = color;
}

QColor PolygonItem::color() const
{
    return m_color;
}

void PolygonItem::draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                       const QRectF &) const
{
    QPolygonF mapped;
    mapped.reserve(m_polygon.size());
    // Rounding puts the vertices on whole coordinates: 10.4 becomes 10 and 10.6 becomes 11.
    for (const QPointF &p : m_polygon)
        mapped.append(QPointF(qRound(xMap.transform(p.x())), qRound(yMap.transform(p.y()))));
    QPainterPath path;
    path.addPolygon(mapped);
    path.closeSubpath();

    painter->save();
    // The fill comes first so that the outline lies over its edge.
    painter->fillPath(path, QBrush(m_color, Qt::SolidPattern));
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

QRectF PolygonItem::boundingRect() const
{
    // In scale coordinates, unlike the points that draw() makes; an empty polygon gives a null
    // rectangle.
    return QPolygonF(m_polygon).boundingRect();
}
