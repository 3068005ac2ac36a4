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
    // repaints only the strip newly in view and keeps the old picture elsewhere. Each view, and
    // each painting off the screen, keeps a pixmap of its own, and the update repaints only the
    // first of them painted next. Setting the mode again drops all such pixmaps. A layer cached
    // whole by its one view is repainted whole into its pixmap, which is kept: a new one the size
    // of the view each time met memory fresh from the system, a page fault for each of its pages.
    if (cacheMode() == DeviceCoordinateCache && (m_cacheDropDue || !cachedWholeInOneView())) {
        setCacheMode(DeviceCoordinateCache);
        m_cacheDropDue = false;
    }
    prepareGeometryChange();
    update();
}

void GraphicsLayer::notePaint(const QTransform &sceneToDevice, const QSize &port)
{
    if (cacheMode() == DeviceCoordinateCache && largerThan(sceneToDevice, port))
        m_cacheDropDue = true;
}

void GraphicsLayer::noteOffScreenPaint()
{
    if (cacheMode() == DeviceCoordinateCache)
        m_cacheDropDue = true;
}

bool GraphicsLayer::largerThan(const QTransform &sceneToDevice, const QSize &port) const
{
    const QSizeF device = (sceneTransform() * sceneToDevice).mapRect(boundingRect()).size();
    return device.width() > port.width() || device.height() > port.height();
}

bool GraphicsLayer::cachedWholeInOneView() const
{
    const QList<QGraphicsView *> views = scene() ? scene()->views() : QList<QGraphicsView *>();
    if (views.size() > 1)
        return false;
    return views.isEmpty()
        || !largerThan(views.first()->viewportTransform(), views.first()->viewport()->size());
}
