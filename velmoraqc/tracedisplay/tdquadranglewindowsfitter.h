#ifndef TDQUADRANGLEWINDOWSFITTER_H
#define TDQUADRANGLEWINDOWSFITTER_H

#include "tdwindowsfitter.h"
#include "tdwindowvertexmarker.h"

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
    TDWindowVertexMarkers vertexMarkers();

protected:
    void compute() override;

private:
    class Piece;
    class Chain;
    struct Buffers;
    struct Fit;

    // The memory fits work in, one for every fitter of the thread.
    static Buffers &buffers();

    QVector<QPointF> m_vertices;
    TDWindowVertexMarkers m_vertexMarkers;
};

#endif // TDQUADRANGLEWINDOWSFITTER_H
