/*
 * Checks the plane geometry used on polygons: containment, convexity of a quadrangle, the nearest
 * outline point and exact comparison. The outline counts as inside, which is what lets a point
 * moved onto it pass the containment test afterwards. Vertices are joined in list order and the
 * last one connects back to the first, so the same points in another order can form a different
 * shape. Empty and collapsed polygons have defined answers too.
 */
#include "polygonfunctions.h"

#include <gtest/gtest.h>
#include <limits>

TEST(PolygonContainsPoint, Table)
{
    const QVector<QPointF> square({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    // A concave "U": the notch between x 3 and 7 above y 4 is outside.
    const QVector<QPointF> u({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 7, 10 }, { 7, 4 }, { 3, 4 }, { 3, 10 },
                        { 0, 10 } });
    struct Case
    {
        const QVector<QPointF> *polygon;
        QPointF point;
        bool inside;
    };
    // Points on edges and vertices are inside, yet 1e-6 beyond an edge is already outside. The
    // rows at y 4 are the delicate ones for the U: a horizontal line there runs along the notch
    // floor and through two vertices, which must not upset the count of crossings.
    const Case cases[] = {
        { &square, { 5, 5 }, true },     { &square, { 0, 5 }, true },  // left edge
        { &square, { 10, 10 }, true },   { &square, { 0, 0 }, true },  // vertices
        { &square, { 5, 10 }, true },    { &square, { 10.001, 5 }, false },
        { &square, { -1, 0 }, false },   { &square, { 5, -1e-6 }, false },
        { &u, { 5, 2 }, true },          { &u, { 5, 7 }, false },      // in the notch
        { &u, { 5, 4 }, true },          { &u, { 1, 9 }, true },       // notch floor, left arm
        { &u, { 3, 10 }, true },         { &u, { 2, 4 }, true },       // arm top, ray through vertex
        { &u, { -1, 4 }, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(polygonContainsPoint(*c.polygon, c.point), c.inside) << c.point.x() << " "
                                                                      << c.point.y();
}

TEST(PolygonContainsPoint, DegenerateInputs)
{
    EXPECT_FALSE(polygonContainsPoint(QVector<QPointF>(), { 0, 0 }));
    // Two points enclose no area, but the segment between them is still outline, so (5, 0) is
    // inside and (5, 1) is not.
    const QVector<QPointF> segment({ { 0, 0 }, { 10, 0 } });
    EXPECT_TRUE(polygonContainsPoint(segment, { 5, 0 }));
    EXPECT_FALSE(polygonContainsPoint(segment, { 5, 1 }));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(polygonContainsPoint(QVector<QPointF>({ { 0, 0 }, { 1, 0 }, { 0, 1 } }), { nan, 0.1 }));
}

TEST(ConvexQuad, Table)
{
    struct Case
    {
        const char *name;
        QVector<QPointF> points;
        bool convex;
    };
    // Convex means exactly four vertices that all turn the same way, in either direction, with no
    // straight or zero-length step. In the reflex row the cross products at (10, 0) and (3, 3) are
    // 30 and -40, so the turn changes sign; the crossed row has two turns of each sign.
    const Case cases[] = {
        { "square, counter-clockwise", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true },
        { "square, clockwise", { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, true },
        { "slanted trapezium", { { 0, 0 }, { 3, 1 }, { 3, 7 }, { 0, 9 } }, true },
        { "flat: all on one trace", { { 2, 0 }, { 2, 10 }, { 2, 20 }, { 2, 30 } }, false },
        { "flat: left and right on one trace", { { 2, 0 }, { 2, 0 }, { 2, 10 }, { 2, 10 } }, false },
        { "two equal vertices", { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 0, 10 } }, false },
        { "three points on a line", { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 0, 10 } }, false },
        { "crossed", { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }, false },
        { "reflex", { { 0, 0 }, { 10, 0 }, { 3, 3 }, { 0, 10 } }, false },
        { "three points", { { 0, 0 }, { 10, 0 }, { 0, 10 } }, false },
        { "five points", { { 0, 0 }, { 10, 0 }, { 12, 5 }, { 10, 10 }, { 0, 10 } }, false },
        { "no points", {}, false },
        { "not a number", { { 0, 0 }, { 10, 0 }, { 10, std::numeric_limits<double>::quiet_NaN() },
                            { 0, 10 } }, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(convexQuad(c.points), c.convex) << c.name;
}

// A quadrangle placed flat (left and right on one trace) stays flat under any one vertex drag,
// while dragging a whole edge off the trace opens it into a rectangle.
TEST(ConvexQuad, FlatQuadrangleOpensByAnEdgeOnly)
{
    const QVector<QPointF> flat({ { 2, 0 }, { 2, 0 }, { 2, 10 }, { 2, 10 } });
    ASSERT_FALSE(convexQuad(flat));
    // Every round starts from a fresh copy, so drags do not add up. Moving vertex 0 or 1 leaves
    // vertices 2 and 3 equal, and moving 2 or 3 leaves 0 and 1 equal, so at best a triangle
    // results.
    for (int vertex = 0; vertex < 4; ++vertex) {
        QVector<QPointF> dragged = flat;
        dragged[vertex].setX(5);
        EXPECT_FALSE(convexQuad(dragged)) << vertex;
    }
    QVector<QPointF> edge = flat;
    // Vertices 1 and 2 are the ends of one edge; moving both to x 5 gives a rectangle 3 wide and
    // 10 high.
    edge[1].setX(5);
    edge[2].setX(5);
    EXPECT_TRUE(convexQuad(edge));
}

TEST(AdjustPointToPolygon, NearestPointOfTheOutline)
{
    const QVector<QPointF> square({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    // Concave: the notch's floor at y 4 between x 3 and 7 is outline too.
    const QVector<QPointF> u({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 7, 10 }, { 7, 4 }, { 3, 4 },
                               { 3, 10 }, { 0, 10 } });
    const QVector<QPointF> crossed({ { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } });
    const QVector<QPointF> collinear({ { 0, 0 }, { 5, 0 }, { 10, 0 }, { 20, 0 } });
    struct Case
    {
        const char *name;
        const QVector<QPointF> *polygon;
        QPointF point;
        QPointF nearest;
    };
    // The nearest point is sought on each edge, limited to the edge's ends, and inside points are
    // moved as well. For the crossed quad, (6, 3) is about 0.71 from the diagonal x + y = 10 and
    // 2.12 from the diagonal y = x, so it goes to (6.5, 3.5). From (4, -2) the point (1, 1) is
    // about 4.24 away, closer than the corner (0, 0) at 4.47.
    const Case cases[] = {
        { "left of an edge", &square, { -3, 4 }, { 0, 4 } },
        { "beyond a corner", &square, { 13, 14 }, { 10, 10 } },
        { "on an edge", &square, { 10, 7.5 }, { 10, 7.5 } },
        { "on a corner", &square, { 0, 10 }, { 0, 10 } },
        { "inside goes to the nearer edge", &square, { 2, 5 }, { 0, 5 } },
        { "in the notch of a concave outline", &u, { 4, 9 }, { 3, 9 } },
        { "above the notch floor", &u, { 5, 5 }, { 5, 4 } },
        { "crossed quad, by its diagonal", &crossed, { 6, 3 }, { 6.5, 3.5 } },
        // A crossed quad has no bottom edge: its own edges are the diagonals.
        { "crossed quad, below", &crossed, { 4, -2 }, { 1, 1 } },
        { "collinear, off the line", &collinear, { 12, 3 }, { 12, 0 } },
        { "collinear, beyond the end", &collinear, { 25, 0 }, { 20, 0 } },
    };
    for (const Case &c : cases) {
        const QPointF adjusted = adjustPointToPolygon(*c.polygon, c.point);
        EXPECT_NEAR(adjusted.x(), c.nearest.x(), 1e-12) << c.name;
        EXPECT_NEAR(adjusted.y(), c.nearest.y(), 1e-12) << c.name;
    }
    // Whatever the side, the result is on the outline and so inside by the containment rule.
    for (const QPointF &p : { QPointF(-7, 3), QPointF(40, -20), QPointF(5, 12) })
        EXPECT_TRUE(polygonContainsPoint(square, adjustPointToPolygon(square, p)));
    // With no outline the point comes back unchanged; a single vertex is its own outline and
    // attracts every point.
    EXPECT_EQ(adjustPointToPolygon(QVector<QPointF>(), { 3, 4 }), QPointF(3, 4));
    EXPECT_EQ(adjustPointToPolygon(QVector<QPointF>({ { 1, 1 } }), { 3, 4 }), QPointF(1, 1));
}

TEST(PolygonsDiffer, ExactComparison)
{
    const QVector<QPointF> stored({ { -7012345.678901, 1e-300 }, { 10, 0 }, { 10, 10 } });
    struct Case
    {
        const char *name;
        QVector<QPointF> other;
        bool differ;
    };
    // Qt's own equality of QPointF is approximate and would take 1e-300 and 0 for the same, so
    // these rows require a comparison of the exact coordinates. Count and order matter as well,
    // even when the points are the same set.
    const Case cases[] = {
        { "same", stored, false },
        { "1e-300 against 0", { { -7012345.678901, 0 }, { 10, 0 }, { 10, 10 } }, true },
        { "last digit", { { -7012345.678902, 1e-300 }, { 10, 0 }, { 10, 10 } }, true },
        { "one point fewer", { { -7012345.678901, 1e-300 }, { 10, 0 } }, true },
        { "same points, other order", { { 10, 0 }, { -7012345.678901, 1e-300 }, { 10, 10 } }, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(polygonsDiffer(stored, c.other), c.differ) << c.name;
    // Two empty polygons are equal.
    EXPECT_FALSE(polygonsDiffer({}, {}));
}
