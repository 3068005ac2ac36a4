/*
 * Draws a basemap image stretched onto its four vertexes and keeps the binding markers in place.
 * The setters only store values; modify() then shows the markers of the current binding mode and
 * hides the others, while paint() needs just the vertexes and the mirrored image. The markers are
 * created once, hidden, and reused, so changing the mode or the selection only moves, shows or
 * repaints existing nodes.
 */
#include "mvbasemaplayer.h"

#include "mvbasemapsettings.h"

#include <controlnodelayer.h>
#include <rectfunctions.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Nodes start hidden because a new layer has no positions for them yet; the first modify() in a
// binding mode that uses them places and shows them.
QVector<ControlNodeLayer *> makeNodes(GraphicsLayer *parent, int count)
{
    QVector<ControlNodeLayer *> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.append(new ControlNodeLayer(parent));
        nodes.last()->hide();
    }
    return nodes;
}

void showNode(ControlNodeLayer *node, const QPixmap &pixmap, const QPointF &position)
{
    node->setPixmap(pixmap);
    node->setPos(position);
    node->show();
}

QPolygonF polygonOf(const QVector<QPointF> &points)
{
    return QPolygonF(points);
}

} // namespace

MVBasemapLayer::MVBasemapLayer(const MVBasemapSettings *settings)
    : m_settings(settings)
    , m_vertexNodes(makeNodes(this, VertexCount))
    , m_edgeVertexNodes(makeNodes(this, VertexCount))
    , m_anchorPointNodes(makeNodes(this, MaximumAnchorPoints))
{ }

MVBasemapLayer::~MVBasemapLayer() = default;

void MVBasemapLayer::setPixmap(const QPixmap &pixmap)
{
    m_image = pixmap;
    // After the mirroring, pixel row 0 holds the image's bottom row. That is why paint() can pair
    // the pixmap's origin with vertex 0, the bottom-left corner.
    m_flippedImage = pixmap.transformed(QTransform::fromScale(1, -1), Qt::FastTransformation);
}

QPixmap MVBasemapLayer::pixmap() const
{
    return m_image;
}

void MVBasemapLayer::setVertexes(const QVector<QPointF> &vertexes)
{
    // Has to precede the assignment: boundingRect() is computed from m_vertexes, and the scene
    // must learn of the change while the old rectangle is still in force.
    prepareGeometryChange();
    m_vertexes = vertexes;
}

void MVBasemapLayer::setAnchorPoints(const QVector<QPointF> &points)
{
    m_anchorPoints = points;
}

void MVBasemapLayer::setSelectedVertex(int index)
{
    m_selectedVertex = index;
}

void MVBasemapLayer::setSelectedEdgeVertex(int index)
{
    m_selectedEdgeVertex = index;
}

void MVBasemapLayer::setSelectedAnchorPoint(int index)
{
    m_selectedAnchorPoint = index;
}

ControlNodeLayer *MVBasemapLayer::vertexNode(int index) const
{
    // value() gives null for an index out of range, so callers may pass -1 or a number past the
    // last marker, but must check the result. The two getters below do the same.
    return m_vertexNodes.value(index);
}

ControlNodeLayer *MVBasemapLayer::edgeVertexNode(int index) const
{
    return m_edgeVertexNodes.value(index);
}

ControlNodeLayer *MVBasemapLayer::anchorPointNode(int index) const
{
    return m_anchorPointNodes.value(index);
}

QPointF MVBasemapLayer::edgeMiddle(const QVector<QPointF> &vertexes, int edge)
{
    const QPointF a = vertexes.at(edge);
    // The remainder closes the outline: edge 3 ends at vertex (3 + 1) % 4 = 0.
    const QPointF b = vertexes.at((edge + 1) % vertexes.size());
    return a + (b - a) * 0.5;
}

bool MVBasemapLayer::isParallelogram(const QVector<QPointF> &vertexes)
{
    if (vertexes.size() != VertexCount)
        return false;
    // The two diagonals share their middle; the tolerance absorbs the last bits of a fit.
    const QPointF gap = vertexes.at(0) + vertexes.at(2) - vertexes.at(1) - vertexes.at(3);
    const QPointF diagonal = vertexes.at(2) - vertexes.at(0);
    const double size = std::hypot(diagonal.x(), diagonal.y());
    // The tolerance is relative to the diagonal, so it works at any map scale: a diagonal of 1000
    // units allows a gap of 1e-6.
    return std::hypot(gap.x(), gap.y()) <= 1e-9 * size;
}

QRectF MVBasemapLayer::boundingRect() const
{
    if (m_vertexes.isEmpty())
        return QRectF();
    return upRect(polygonOf(m_vertexes).boundingRect(), 1.2, 1.2, 100.0, 100.0);
}

void MVBasemapLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_flippedImage.isNull() || m_vertexes.size() != VertexCount)
        return;
    const double w = m_flippedImage.width();
    const double h = m_flippedImage.height();
    // The corners are listed in vertex order, so source corner i lands on vertex i. Changing the
    // order here would turn or mirror the picture.
    const QPolygonF source({ { 0, 0 }, { w, 0 }, { w, h }, { 0, h } });
    const QPolygonF target = polygonOf(m_vertexes);
    QTransform transform;
    // A degenerate quadrilateral has no map: nothing is drawn onto it.
    if (!QTransform::quadToQuad(source, target, transform))
        return;
    QPainterPath path;
    path.addPolygon(target);
    path.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (isParallelogram(m_vertexes)) {
        // An affine map: the image drawn through the painter's transform gives the same picture
        // as the textured path, several times faster.
        painter->setClipPath(path, Qt::IntersectClip);
        // Comes after the clip path, which is in item coordinates; set later, the path would be
        // read as image pixels. The true argument combines the map with the painter's current
        // transform instead of replacing it.
        painter->setTransform(transform, true);
        painter->drawPixmap(QPointF(0, 0), m_flippedImage);
    } else {
        // Opposite sides that are not parallel need a perspective map. The image becomes a texture
        // carried by the brush, while the path itself stays in item coordinates.
        QBrush brush(m_flippedImage);
        brush.setTransform(transform);
        painter->fillPath(path, brush);
    }
    painter->restore();
}

void MVBasemapLayer::hideNodes()
{
    // Pointers to the lists are gathered, so no list is copied.
    for (const auto *nodes : { &m_vertexNodes, &m_edgeVertexNodes, &m_anchorPointNodes }) {
        for (ControlNodeLayer *node : *nodes)
            node->hide();
    }
}

void MVBasemapLayer::placeManualNodes()
{
    // Clears what fine binding may have left on show when the mode has just changed.
    for (ControlNodeLayer *node : qAsConst(m_anchorPointNodes))
        node->hide();
    if (m_vertexes.size() != VertexCount)
        return;
    for (int i = 0; i < VertexCount; ++i) {
        // A selected index of -1 matches no marker, so all of them get the ordinary shape.
        const bool vertexSelected = i == m_selectedVertex;
        showNode(m_vertexNodes.at(i),
                 vertexSelected ? m_settings->selectedVertexShape().pixmap()
                                : m_settings->vertexShape().pixmap(),
                 m_vertexes.at(i));
        const bool edgeSelected = i == m_selectedEdgeVertex;
        showNode(m_edgeVertexNodes.at(i),
                 edgeSelected ? m_settings->selectedEdgeVertexShape().pixmap()
                              : m_settings->edgeVertexShape().pixmap(),
                 edgeMiddle(m_vertexes, i));
    }
}

void MVBasemapLayer::placeAnchorNodes()
{
    for (const auto *nodes : { &m_vertexNodes, &m_edgeVertexNodes }) {
        for (ControlNodeLayer *node : *nodes)
            node->hide();
    }
    // Runs over the markers rather than the points. With two anchor points, nodes 0 and 1 are
    // shown and node 2 is hidden, which also clears the marker of a point just removed; points
    // past the third get no marker.
    for (int i = 0; i < MaximumAnchorPoints; ++i) {
        ControlNodeLayer *node = m_anchorPointNodes.at(i);
        if (i >= m_anchorPoints.size()) {
            node->hide();
            continue;
        }
        showNode(node,
                 i == m_selectedAnchorPoint ? m_settings->selectedAnchorPointShape().pixmap()
                                            : m_settings->anchorPointShape().pixmap(),
                 m_anchorPoints.at(i));
    }
}

void MVBasemapLayer::modify()
{
    // Other mode values leave the markers as they are.
    switch (m_bindingMode) {
    case 0:
        hideNodes();
        break;
    case 1:
        placeManualNodes();
        break;
    case 2:
        placeAnchorNodes();
        break;
    default:
        break;
    }
    GraphicsLayer::modify();
}
