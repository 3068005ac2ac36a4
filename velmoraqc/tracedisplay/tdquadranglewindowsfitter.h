#ifndef TDQUADRANGLEWINDOWSFITTER_H
#define TDQUADRANGLEWINDOWSFITTER_H

#include "tdwindowsfitter.h"
#include "tdwindowvertexmarker.h"

#include <memory>

// Lays a quadrangle window onto the traces: every edge is cut between neighbouring traces, the
// cuts are closed at the outer traces and chained into outlines; outlines nested in another are
// dropped. A window over a split spread falls apart into one outline per side.
class TDQuadrangleWindowsFitter : public TDWindowsFitter
{
public:
    TDQuadrangleWindowsFitter();
    ~TDQuadrangleWindowsFitter() override;

    // Vertices as (limitation value, time in microseconds), closed from the last to the first.
    void setVertices(const QVector<QPointF> &vertices);
    // Scene positions of the vertices, ordered by position then vertex index.
    QList<TDWindowVertexMarker> vertexMarkers();

protected:
    void compute() override;

private:
    class Piece;
    class Chain;
    struct Buffers;
    struct Fit;

    QVector<QPointF> m_vertices;
    QList<TDWindowVertexMarker> m_vertexMarkers;
    std::unique_ptr<Buffers> m_buffers;
};

#endif // TDQUADRANGLEWINDOWSFITTER_H
