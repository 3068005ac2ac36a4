#include "graphicslayer.h"

#include "graphicsscene.h"

GraphicsLayer::GraphicsLayer(GraphicsLayer *parent, int type)
    : QGraphicsItem(parent)
    , m_type(type)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

GraphicsLayer::~GraphicsLayer()
{
    // A layer deleted by its owner must leave the scene's list of layers.
    if (GraphicsScene *owner = qobject_cast<GraphicsScene *>(scene()))
        owner->removeLayer(this);
}

QRectF GraphicsLayer::boundingRect() const
{
    return QRectF();
}

void GraphicsLayer::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

int GraphicsLayer::type() const
{
    return m_type;
}

void GraphicsLayer::modify()
{
    // An update keeps a device cache's pixmap, and when the paint that follows also moves or
    // grows the part of a large layer in view, Qt repaints only the strip newly in view and keeps
    // the old picture elsewhere. Setting the mode again drops the pixmap.
    if (cacheMode() == DeviceCoordinateCache)
        setCacheMode(DeviceCoordinateCache);
    prepareGeometryChange();
    update();
}
