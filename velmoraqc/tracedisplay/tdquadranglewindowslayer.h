#ifndef TDQUADRANGLEWINDOWSLAYER_H
#define TDQUADRANGLEWINDOWSLAYER_H

#include "tdwindowslayer.h"

#include <QPointF>
#include <QVector>

// A quadrangle window: vertices (x the limitation value, y the time in microseconds) in drawing
// order, closed from the last vertex back to the first.
class TDQuadrangleWindowsLayer : public TDWindowsLayer
{
public:
    QVector<QPointF> vertices() const { return m_vertices; }
    void setVertices(const QVector<QPointF> &vertices) { m_vertices = vertices; }
    // The attribute calculation's name for the vertices.
    QVector<QPointF> controlPoints() const { return m_vertices; }

    // Index of the vertex being edited, -1 for none.
    int currentVertex() const { return m_currentVertex; }
    void setCurrentVertex(int index) { m_currentVertex = index; }

private:
    QVector<QPointF> m_vertices;
    int m_currentVertex = -1;
};

#endif // TDQUADRANGLEWINDOWSLAYER_H
