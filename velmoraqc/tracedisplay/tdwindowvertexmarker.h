#ifndef TDWINDOWVERTEXMARKER_H
#define TDWINDOWVERTEXMARKER_H

#include "pointorder.h"

#include <QPointF>
#include <QVector>

// Where a quadrangle window's vertex shows on the seismogram (scene coordinates). One vertex
// between two traces shows once; a vertex on an edge lying along a trace may show at both ends.
struct TDWindowVertexMarker
{
    QPointF position;
    int vertexIndex = -1;

    // By position, then by vertex index: the order of the markers a fit returns. Positions
    // compare exactly: a fit sorts tens of thousands of markers (an edge on every trace), and
    // QPointF's fuzzy != took most of the sort.
    bool operator<(const TDWindowVertexMarker &other) const
    {
        if (position.x() != other.position.x() || position.y() != other.position.y())
            return ::operator<(position, other.position);
        return vertexIndex < other.vertexIndex;
    }
    bool operator==(const TDWindowVertexMarker &other) const
    {
        return position == other.position && vertexIndex == other.vertexIndex;
    }
};

// A fit's markers in their order. A vector: a fit of a big seismogram makes tens of thousands, and
// a list would allocate each apart.
using TDWindowVertexMarkers = QVector<TDWindowVertexMarker>;

#endif // TDWINDOWVERTEXMARKER_H
