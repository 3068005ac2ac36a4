#ifndef TDQUADRANGLEWINDOWSLAYER_H
#define TDQUADRANGLEWINDOWSLAYER_H

#include "tdwindowslayer.h"
#include "tdwindowvertexmarker.h"

#include <QPointF>
#include <QVector>

class TDWindowVertexNodesLayer;

// A quadrangle window: vertices (x the limitation value, y the time in microseconds) in drawing
// order, closed from the last vertex back to the first. While editing, a node marks every
// place the fit put a vertex on the traces, the current vertex's nodes highlighted above the
// others.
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

    // The markers shown as nodes and hit by the mouse: the fit's, but a vertex whose limitation
    // value a run of neighbouring traces has (every trace of a one-OFFSET gather) is marked on
    // each of them at one time; that one place of the window's plane keeps one marker, the
    // run's middle one. The markers come in the fit's order.
    TDWindowVertexMarkers vertexMarkers() const { return m_vertexMarkers; }
    void setVertexMarkers(const TDWindowVertexMarkers &markers);

    // Shows (and rebuilds) or hides the vertex nodes.
    void setEditing(bool on) override;
    // The nodes of the other vertices, and above them those of the current vertex: null until
    // editing first shows markers, then kept for every later refit and hidden while empty or
    // not editing.
    TDWindowVertexNodesLayer *vertexNodes() const { return m_vertexNodes; }
    TDWindowVertexNodesLayer *currentVertexNodes() const { return m_currentVertexNodes; }

private:
    QVector<QPointF> m_vertices;
    int m_currentVertex = -1;
    TDWindowVertexMarkers m_fitMarkers; // the markers last set
    TDWindowVertexMarkers m_vertexMarkers;
    TDWindowVertexNodesLayer *m_vertexNodes = nullptr;
    TDWindowVertexNodesLayer *m_currentVertexNodes = nullptr;
};

#endif // TDQUADRANGLEWINDOWSLAYER_H
