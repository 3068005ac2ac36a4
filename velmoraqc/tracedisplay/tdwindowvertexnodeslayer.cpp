#include "tdwindowvertexnodeslayer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <cmath>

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

namespace {

// An unscaled pixmap lands on whole device pixels, its top left corner rounded to the nearest
// (QPointF::toPoint). Corners this close to half a pixel are never taken for another's: they may
// round either way.
constexpr double HalfPixelMargin = 1.0 / 256;

bool nearHalfPixel(double v)
{
    return std::abs(v - std::floor(v) - 0.5) < HalfPixelMargin;
}

} // namespace

// Drawn as an item ignoring transformations is drawn: the painter moved to the position mapped
// to the device, the pixmap's top left corner half its size before it. Nodes whose pixmap lies
// wholly outside the painted area are passed over, and so are those a later node paints over.
void TDWindowVertexNodesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                     QWidget *)
{
    if (m_positions.isEmpty() || m_pixmap.isNull())
        return;
    const QPointF corner(-m_pixmap.width() / 2.0, -m_pixmap.height() / 2.0);
    std::vector<QPointF> nodes = nodesInArea(painter);
    if (laterNodesPaintOver(painter))
        leaveOutPaintedOver(&nodes, corner);
    painter->save();
    for (const QPointF &device : nodes) {
        painter->setWorldTransform(QTransform::fromTranslate(device.x(), device.y()));
        painter->drawPixmap(corner, m_pixmap);
    }
    painter->restore();
}

std::vector<QPointF> TDWindowVertexNodesLayer::nodesInArea(const QPainter *painter) const
{
    const QTransform toDevice = painter->worldTransform();
    const double w = m_pixmap.width();
    const double h = m_pixmap.height();
    QRectF area(0, 0, painter->device()->width(), painter->device()->height());
    if (painter->hasClipping())
        area &= toDevice.mapRect(painter->clipBoundingRect());
    area.adjust(-w / 2 - 1, -h / 2 - 1, w / 2 + 1, h / 2 + 1);
    std::vector<QPointF> nodes;
    nodes.reserve(size_t(m_positions.size()));
    for (const QPointF &position : qAsConst(m_positions)) {
        const QPointF device = toDevice.map(position);
        if (area.contains(device))
            nodes.push_back(device);
    }
    return nodes;
}

// An opaque pixmap put down unscaled and unblended by the raster engine replaces every pixel
// it covers, so a node drawn again on the same whole pixels leaves nothing of the one before.
// On a seismogram denser than the screen's pixels most nodes are such: an edge on every trace
// drew ten times the nodes it showed. Printers and PDF place pixmaps between pixels.
bool TDWindowVertexNodesLayer::laterNodesPaintOver(const QPainter *painter) const
{
    const QPainter::CompositionMode mode = painter->compositionMode();
    return painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
        && !m_pixmap.hasAlphaChannel() && m_pixmap.devicePixelRatio() == 1.0
        && painter->device()->devicePixelRatioF() == 1.0 && painter->opacity() == 1.0
        && !painter->testRenderHint(QPainter::SmoothPixmapTransform)
        && (mode == QPainter::CompositionMode_SourceOver
            || mode == QPainter::CompositionMode_Source);
}

// Keeps, of the nodes whose pixmaps land on the same whole pixels, the last one drawn.
void TDWindowVertexNodesLayer::leaveOutPaintedOver(std::vector<QPointF> *nodes,
                                                   const QPointF &corner)
{
    QRect span;
    for (const QPointF &device : *nodes)
        span |= QRect((device + corner).toPoint(), QSize(1, 1));
    std::vector<bool> taken(size_t(span.width()) * size_t(span.height()));
    size_t kept = nodes->size();
    for (size_t i = nodes->size(); i-- > 0;) {
        const QPointF at = (*nodes)[i] + corner;
        if (!nearHalfPixel(at.x()) && !nearHalfPixel(at.y())) {
            const QPoint offset = at.toPoint() - span.topLeft();
            const size_t pixel = size_t(offset.y()) * size_t(span.width()) + size_t(offset.x());
            if (taken[pixel])
                continue;
            taken[pixel] = true;
        }
        (*nodes)[--kept] = (*nodes)[i];
    }
    nodes->erase(nodes->begin(), nodes->begin() + std::ptrdiff_t(kept));
}
