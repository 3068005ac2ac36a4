#ifndef TDWINDOWVERTEXNODESLAYER_H
#define TDWINDOWVERTEXNODESLAYER_H

#include "graphicslayer.h"

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <vector>

// The vertex nodes of a quadrangle window, one pixmap of the same pixel size at any zoom
// centred on each node's scene position, all drawn by this one item. A window edge lying on
// every trace of a big seismogram gives tens of thousands of nodes, which as items of their
// own took longer to create and draw than the seismogram itself. The nodes come out as the very
// pixels items of their own ignoring the view's transformations would paint, in node order.
class TDWindowVertexNodesLayer : public GraphicsLayer
{
public:
    explicit TDWindowVertexNodesLayer(GraphicsLayer *parent);
    ~TDWindowVertexNodesLayer() override;

    // Replaces the nodes and their pixmap; redraws on the next paint of the scene.
    void setNodes(const QVector<QPointF> &positions, const QPixmap &pixmap);
    QVector<QPointF> positions() const { return m_positions; }
    QPixmap pixmap() const { return m_pixmap; }

    // The nodes' positions with half a pixmap around them at the scale of the scene's most
    // zoomed-out view, so that updates and culling reach every pixel a node paints.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    // Half a pixmap plus a pixel for rounding, in scene units of the scene's views.
    QSizeF sceneMargin() const;
    // The device positions of the nodes whose pixmap reaches the painted area, in node order.
    std::vector<QPointF> nodesInArea(const QPainter *painter) const;
    bool laterNodesPaintOver(const QPainter *painter) const;
    static void leaveOutPaintedOver(std::vector<QPointF> *nodes, const QPointF &corner);

    QVector<QPointF> m_positions;
    QPixmap m_pixmap;
    QRectF m_bounds;
};

#endif // TDWINDOWVERTEXNODESLAYER_H
