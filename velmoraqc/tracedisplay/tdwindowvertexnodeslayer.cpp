#include "tdwindowvertexnodeslayer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

TDWindowVertexNodesLayer::TDWindowVertexNodesLayer(GraphicsLayer *parent)
    : GraphicsLayer(parent)
{ }

TDWindowVertexNodesLayer::~TDWindowVertexNodesLayer() = default;

void TDWindowVertexNodesLayer::setNodes(const QVector<QPointF> &positions, const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_positions = positions;
    m_pixmap = pixmap;
    m_bounds = QPolygonF(positions).boundingRect();
}

QSizeF TDWindowVertexNodesLayer::sceneMargin() const
{
    const QRectF pixels(-m_pixmap.width() / 2.0 - 1, -m_pixmap.height() / 2.0 - 1,
                        m_pixmap.width() + 2.0, m_pixmap.height() + 2.0);
    QSizeF margin = pixels.size() / 2;
    if (!scene())
        return margin;
    for (const QGraphicsView *view : scene()->views()) {
        const QTransform toDevice = sceneTransform() * view->viewportTransform();
        bool invertible = false;
        const QTransform toScene = QTransform(toDevice.m11(), toDevice.m12(), toDevice.m21(),
                                              toDevice.m22(), 0, 0)
                                           .inverted(&invertible);
        if (!invertible)
            continue;
        const QRectF around = toScene.mapRect(pixels);
        margin = margin.expandedTo(around.size() / 2);
    }
    return margin;
}

QRectF TDWindowVertexNodesLayer::boundingRect() const
{
    if (m_positions.isEmpty() || m_pixmap.isNull())
        return QRectF();
    const QSizeF margin = sceneMargin();
    return m_bounds.adjusted(-margin.width(), -margin.height(), margin.width(), margin.height());
}

// Drawn as an item ignoring transformations is drawn: the painter moved to the position mapped
// to the device, the pixmap's top left corner half its size before it. Nodes whose pixmap lies
// wholly outside the painted area are passed over.
void TDWindowVertexNodesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                     QWidget *)
{
    if (m_positions.isEmpty() || m_pixmap.isNull())
        return;
    const QTransform toDevice = painter->worldTransform();
    const double w = m_pixmap.width();
    const double h = m_pixmap.height();
    const QPointF corner(-w / 2, -h / 2);
    QRectF area(0, 0, painter->device()->width(), painter->device()->height());
    if (painter->hasClipping())
        area &= toDevice.mapRect(painter->clipBoundingRect());
    area.adjust(-w / 2 - 1, -h / 2 - 1, w / 2 + 1, h / 2 + 1);
    painter->save();
    for (const QPointF &position : qAsConst(m_positions)) {
        const QPointF device = toDevice.map(position);
        if (!area.contains(device))
            continue;
        painter->setWorldTransform(QTransform::fromTranslate(device.x(), device.y()));
        painter->drawPixmap(corner, m_pixmap);
    }
    painter->restore();
}
