/*
 * Shows a pixmap centred on the item's origin at its own pixel size. The bounding rectangle and
 * the painting both take their pixmap from the same choice, made by the selection state, so they
 * agree on its size.
 */
#include "controlnodelayer.h"

#include <QPainter>

ControlNodeLayer::ControlNodeLayer(GraphicsLayer *parent, int type)
    : GraphicsLayer(parent, type)
{
    // The bounding rectangle is in pixels, which matches what is on screen only because the view's
    // zoom is not applied to the item.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemNegativeZStacksBehindParent, true);
}

ControlNodeLayer::~ControlNodeLayer() = default;

void ControlNodeLayer::setPixmap(const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_pixmap = pixmap;
}

QPixmap ControlNodeLayer::pixmap() const
{
    return m_pixmap;
}

const QPixmap &ControlNodeLayer::currentPixmap() const
{
    return isSelected() ? m_selectedPixmap : m_pixmap;
}

QRectF ControlNodeLayer::boundingRect() const
{
    const QPixmap &pixmap = currentPixmap();
    const double w = pixmap.width();
    const double h = pixmap.height();
    // A 16 by 10 pixmap gives (-8, -5, 16, 10); a null one gives an empty rectangle.
    return QRectF(-w / 2, -h / 2, w, h);
}

QVariant ControlNodeLayer::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change arrives before the selected state flips, so the scene can still ask for the old
    // rectangle.
    if (change == QGraphicsItem::ItemSelectedChange)
        prepareGeometryChange();
    return GraphicsLayer::itemChange(change, value);
}

void ControlNodeLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap &pixmap = currentPixmap();
    if (!pixmap.isNull())
        painter->drawPixmap(boundingRect().topLeft(), pixmap);
}
