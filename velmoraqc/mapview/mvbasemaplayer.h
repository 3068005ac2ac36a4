#ifndef MVBASEMAPLAYER_H
#define MVBASEMAPLAYER_H

#include <graphicslayer.h>

#include <QPixmap>
#include <QPointF>
#include <QVector>

class ControlNodeLayer;
class MVBasemapSettings;

// A basemap image stretched onto a quadrilateral of four vertexes, with the markers of its
// binding: vertexes and edge middles in manual binding (1), anchor points in fine binding (2),
// none in binding mode 0. Vertex 0 shows the image's bottom-left corner, 1 its bottom-right,
// 2 its top-right and 3 its top-left, so a quadrilateral starting south-west shows it upright.
//
// The setters neither repaint nor move markers: callers follow them with modify().
class MVBasemapLayer : public GraphicsLayer
{
public:
    enum { VertexCount = 4, MaximumAnchorPoints = 3 };

    // The settings are the object's.
    explicit MVBasemapLayer(const MVBasemapSettings *settings);
    ~MVBasemapLayer() override;

    // Mirrors the image top to bottom once here, not on every paint.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;

    QVector<QPointF> vertexes() const { return m_vertexes; }
    void setVertexes(const QVector<QPointF> &vertexes);
    QVector<QPointF> anchorPoints() const { return m_anchorPoints; }
    void setAnchorPoints(const QVector<QPointF> &points);
    int selectedVertex() const { return m_selectedVertex; }
    void setSelectedVertex(int index);
    int selectedEdgeVertex() const { return m_selectedEdgeVertex; }
    void setSelectedEdgeVertex(int index);
    int selectedAnchorPoint() const { return m_selectedAnchorPoint; }
    void setSelectedAnchorPoint(int index);
    int bindingMode() const { return m_bindingMode; }
    void setBindingMode(int mode) { m_bindingMode = mode; }

    // The markers, for tests and the edit mode: vertex i, the middle of edge i, anchor point i.
    ControlNodeLayer *vertexNode(int index) const;
    ControlNodeLayer *edgeVertexNode(int index) const;
    ControlNodeLayer *anchorPointNode(int index) const;

    // The middle of edge i, which runs from vertex i to the next (vertex 3 back to vertex 0).
    static QPointF edgeMiddle(const QVector<QPointF> &vertexes, int edge);
    // Whether the quadrilateral is a parallelogram, so the image maps onto it affinely.
    static bool isParallelogram(const QVector<QPointF> &vertexes);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // Places and shows the markers of the binding mode, then repaints.
    void modify() override;

private:
    void placeManualNodes();
    void placeAnchorNodes();
    void hideNodes();

    const MVBasemapSettings *m_settings;
    QPixmap m_image;
    QPixmap m_flippedImage;
    QVector<QPointF> m_vertexes;
    int m_selectedVertex = -1;
    int m_selectedEdgeVertex = -1;
    QVector<QPointF> m_anchorPoints;
    int m_selectedAnchorPoint = -1;
    int m_bindingMode = 0;
    QVector<ControlNodeLayer *> m_vertexNodes;
    QVector<ControlNodeLayer *> m_edgeVertexNodes;
    QVector<ControlNodeLayer *> m_anchorPointNodes;
};

#endif // MVBASEMAPLAYER_H
