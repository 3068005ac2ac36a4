/*
 * Draws the outline of one bin as a map layer. The polygon is kept in scene coordinates and mapped
 * to the device at each paint, while the colour is read from the shared settings every time, so a
 * colour change needs only a repaint.
 */
#include "mvbinattributeslayer.h"

#include "mvbinattributessettings.h"

#include <QPainter>

MVBinAttributesLayer::MVBinAttributesLayer(const MVBinAttributesSettings *settings)
    : m_settings(settings)
{ }

MVBinAttributesLayer::~MVBinAttributesLayer() = default;

void MVBinAttributesLayer::setBinPolygon(const QPolygonF &polygon)
{
    // Must come before the polygon changes: the scene indexes items by boundingRect(), which
    // follows m_polygon.
    prepareGeometryChange();
    m_polygon = polygon;
}

QRectF MVBinAttributesLayer::boundingRect() const
{
    return m_polygon.boundingRect();
}

void MVBinAttributesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_shown || m_polygon.isEmpty())
        return;
    // Used below to map the polygon by hand, since the painter's own world mapping is switched
    // off.
    const QTransform transform = painter->worldTransform();
    painter->save();
    // In device pixels, so the outline keeps its width at every zoom.
    painter->setWorldMatrixEnabled(false);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(m_settings->color()), 4.0, Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    // No fill, so the map inside the bin stays visible.
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(transform.map(m_polygon), Qt::OddEvenFill);
    painter->restore();
}
