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
    m_cache = QImage();
    prepareGeometryChange();
    update();
}

QImage *GraphicsLayer::createCache(const QSize &size)
{
    m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_cache.fill(Qt::transparent);
    return &m_cache;
}

QImage *GraphicsLayer::cache()
{
    return m_cache.isNull() ? nullptr : &m_cache;
}
