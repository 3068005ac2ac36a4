#ifndef GRAPHICSPOINTSET_H
#define GRAPHICSPOINTSET_H

#include "graphics_global.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

// Points of a layer in a quadtree whose every cell keeps one representative, so that a
// paint asks only for what the screen can show: the work depends on the screen, not on
// the number of points, and zoomed in every point comes back.
class GRAPHICS_EXPORT GraphicsPointSet
{
public:
    GraphicsPointSet();
    explicit GraphicsPointSet(const QVector<QPointF> &points);

    void setPoints(const QVector<QPointF> &points);
    int count() const;
    QRectF boundingRect() const;

    // Indexes (into the given points) of one point per cell of the coarsest level whose
    // cell side is at most minDistance, over the cells that meet rect. Cells coarser than
    // that which hold few points give those points, still one per such cell.
    QVector<int> visibleIndexes(const QRectF &rect, double minDistance) const;
    QVector<QPointF> visiblePoints(const QRectF &rect, double minDistance) const;

    // Side of the cells the last query thinned to, and the grid origin.
    double cellSize(double minDistance) const;
    QPointF origin() const;
    // Tree nodes and points the last query looked at.
    qint64 lastVisitCount() const;

private:
    struct Node
    {
        int begin;
        int end;
        int firstChild; // four consecutive nodes, or -1 for a leaf
    };

    struct Entry
    {
        QPointF point;
        int index; // in the points given
    };

    QVector<Entry> m_entries; // in tree order
    QVector<Node> m_nodes;
    QPointF m_origin;
    double m_side = 0.0;
    QRectF m_bounds;
    mutable qint64 m_visits = 0;

    int reserveFor(const QRectF &rect, double minDistance) const;
    void build(int node, double x, double y, double side, int depth);
    template<typename Emit> void query(const QRectF &rect, double minDistance, Emit emit) const;
};

#endif // GRAPHICSPOINTSET_H
