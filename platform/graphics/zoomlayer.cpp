/*
 * Draws the zoom band as a translucent, dashed rectangle and is visible only between setBand and
 * clearBand.
 */
#include "zoomlayer.h"

#include <QPainter>

ZoomLayer::ZoomLayer(GraphicsLayer *parent)
    : GraphicsLayer(parent)
{
    setVisible(false);
}

QRectF ZoomLayer::boundingRect() const
{
    // The band may have negative sizes when dragged left or up; item geometry needs them positive.
    return m_band.normalized();
}

void ZoomLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPen pen(QColor(0, 0, 0), 0, Qt::DashLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QColor(128, 160, 255, 60));
    painter->drawRect(m_band.normalized());
}

void ZoomLayer::setBand(const QRectF &band)
{
    // Has to precede the change, while boundingRect still gives the old area.
    prepareGeometryChange();
    m_band = band;
    setVisible(true);
    update();
}

QRectF ZoomLayer::band() const
{
    return m_band;
}

void ZoomLayer::clearBand()
{
    prepareGeometryChange();
    m_band = QRectF();
    setVisible(false);
}
