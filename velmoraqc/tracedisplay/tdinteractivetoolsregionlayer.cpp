/*
 * Supplies the geometry common to region layers: the bounds taken from the parent, the limits
 * vertices are clamped to, and the step from data to scene coordinates. Vertices are stored
 * unclamped by the layer itself, so callers run them through clampToRect with clampRect first.
 */
#include "tdinteractivetoolsregionlayer.h"

#include "tdnamespace.h"
#include "tdtraceslayer.h"

TDInteractiveToolsRegionLayer::TDInteractiveToolsRegionLayer()
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
{
    setFlag(QGraphicsItem::ItemClipsToShape);
    setZValue(ZValue);
}

TDInteractiveToolsRegionLayer::~TDInteractiveToolsRegionLayer() = default;

QRectF TDInteractiveToolsRegionLayer::boundingRect() const
{
    // The bounds come from the parent and not from the vertices, so moving a vertex does not
    // change them.
    return parentItem() ? parentItem()->boundingRect() : QRectF();
}

TDTracesLayer *TDInteractiveToolsRegionLayer::tracesLayer() const
{
    return dynamic_cast<TDTracesLayer *>(parentItem());
}

QRectF TDInteractiveToolsRegionLayer::clampRect() const
{
    const TDTracesLayer *traces = tracesLayer();
    if (!traces || traces->traces().count() == 0)
        return QRectF();
    // 48 traces of 1501 samples at 2000 microseconds give x from 0 to 47 and y from 0 to 3000000.
    // The product is formed in double, so long traces cannot overflow an int.
    return QRectF(0.0, 0.0, traces->traces().count() - 1,
                  double(traces->sampleRate()) * qMax(0, traces->sampleCount() - 1));
}

QVector<QPointF> TDInteractiveToolsRegionLayer::clampToRect(QVector<QPointF> vertices,
                                                            const QRectF &rect)
{
    for (QPointF &vertex : vertices) {
        vertex.setX(qBound(rect.left(), vertex.x(), rect.right()));
        vertex.setY(qBound(rect.top(), vertex.y(), rect.bottom()));
    }
    return vertices;
}

QPointF TDInteractiveToolsRegionLayer::scenePoint(const QPointF &vertex)
{
    // Position 0 lies one spacing to the right of the scene's origin; y is already the scene's y.
    return QPointF((vertex.x() + 1.0) * TDNameSpace::TraceSpacing, vertex.y());
}

QPen TDInteractiveToolsRegionLayer::toolPen(QColor color)
{
    color.setAlpha(255);
    QPen pen(QBrush(color), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width in pixels whatever the view's zoom.
    pen.setCosmetic(true);
    return pen;
}
