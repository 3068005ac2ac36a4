#ifndef TDQUADRANGLEWINDOWSLAYER_H
#define TDQUADRANGLEWINDOWSLAYER_H

#include "tdwindowslayer.h"
#include "tdwindowvertexmarker.h"

#include <QPointF>
#include <QVector>

class ControlNodeLayer;

// A quadrangle window: vertices (x the limitation value, y the time in microseconds) in drawing
// order, closed from the last vertex back to the first. While editing, a node marks every
// vertex the fit placed on the traces, the current vertex's nodes highlighted.
class TDQuadrangleWindowsLayer : public TDWindowsLayer
{
public:
    TDQuadrangleWindowsLayer();
    ~TDQuadrangleWindowsLayer() override;

    QVector<QPointF> vertices() const { return m_vertices; }
    void setVertices(const QVector<QPointF> &vertices) { m_vertices = vertices; }

    // Index of the vertex being edited, -1 for none.
    int currentVertex() const { return m_currentVertex; }
    void setCurrentVertex(int index) { m_currentVertex = index; }

    QList<TDWindowVertexMarker> vertexMarkers() const { return m_vertexMarkers; }
    void setVertexMarkers(const QList<TDWindowVertexMarker> &markers) { m_vertexMarkers = markers; }

    // Shows (and rebuilds) or hides the vertex nodes.
    void setEditing(bool on) override;
    // The node items; surplus ones stay hidden for the next refit.
    QList<ControlNodeLayer *> nodes() const { return m_nodes; }

private:
    QVector<QPointF> m_vertices;
    int m_currentVertex = -1;
    QList<TDWindowVertexMarker> m_vertexMarkers;
    QList<ControlNodeLayer *> m_nodes;
};

#endif // TDQUADRANGLEWINDOWSLAYER_H
