#include "graphicslayer.h"

#include "graphicsscene.h"

#include <QGraphicsView>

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
    // An update keeps a device cache's pixmap. Qt caches only the part in view of a layer larger
    // than the viewport, and when the paint that follows also moves or grows that part, it
    // repaints only the strip newly in view and keeps the old picture elsewhere: setting the mode
    // again drops such a pixmap. A layer cached whole is repainted whole into its pixmap, which
    // is kept: a new one the size of the view each time met memory fresh from the system, a page
    // fault for each of its pages.
    if (cacheMode() == DeviceCoordinateCache && (m_cachedInPart || largerThanAView())) {
        setCacheMode(DeviceCoordinateCache);
        m_cachedInPart = false;
    }
    prepareGeometryChange();
    update();
}

void GraphicsLayer::notePaint(const QTransform &sceneToDevice, const QSize &port)
{
    if (cacheMode() == DeviceCoordinateCache && largerThan(sceneToDevice, port))
        m_cachedInPart = true;
}

bool GraphicsLayer::largerThan(const QTransform &sceneToDevice, const QSize &port) const
{
    const QSizeF device = (sceneTransform() * sceneToDevice).mapRect(boundingRect()).size();
    return device.width() > port.width() || device.height() > port.height();
}

bool GraphicsLayer::largerThanAView() const
{
    if (!scene())
        return false;
    for (const QGraphicsView *view : scene()->views()) {
        if (largerThan(view->viewportTransform(), view->viewport()->size()))
            return true;
    }
    return false;
}
