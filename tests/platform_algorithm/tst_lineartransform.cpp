/*
 * Checks a planar map that is solved from three point pairs and then applied to single points or
 * whole lists. The solve reports whether the source triangle was usable, and its result has to be
 * checked before the map is relied on. A failed solve leaves the earlier map in force, which is
 * the identity for a new object.
 */
#include "lineartransform.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Compares each coordinate within 1e-9. Near 6000000 neighbouring doubles are about 9.3e-10 apart,
// so the survey row allows y an error of roughly one step.
void expectPoint(const QPointF &actual, const QPointF &expected, const char *name)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << name;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << name;
}

} // namespace

TEST(LinearTransform, MapsThreePairsAndPolygons)
{
    struct Case
    {
        const char *name;
        QVector<QPointF> sources;
        QVector<QPointF> targets;
        QPointF probe;
        QPointF mapped;
    };
    // Three pairs give six equations for the six coefficients, so the probe's image is fully
    // determined. In the shear row (0, 20) stays put, so (0, 10) does too; (10, 10) goes to (20,
    // 20), which leaves (20, 10) as the image of (10, 0).
    const Case cases[] = {
        { "identity",
          { { 0, 0 }, { 1, 0 }, { 0, 1 } },
          { { 0, 0 }, { 1, 0 }, { 0, 1 } },
          { 7, -3 },
          { 7, -3 } },
        { "translation",
          { { 0, 0 }, { 1, 0 }, { 0, 1 } },
          { { 5, 6 }, { 6, 6 }, { 5, 7 } },
          { 2, 2 },
          { 7, 8 } },
        { "uniform scale about the origin",
          { { 0, 0 }, { 10, 10 }, { -10, 10 } },
          { { 0, 0 }, { 20, 20 }, { -20, 20 } },
          { 10, 0 },
          { 20, 0 } },
        { "rotation by 90 degrees",
          { { 0, 0 }, { 1, 0 }, { 0, 1 } },
          { { 0, 0 }, { 0, 1 }, { -1, 0 } },
          { 3, 4 },
          { -4, 3 } },
        { "shear",
          { { 0, 0 }, { 10, 10 }, { 0, 20 } },
          { { 0, 0 }, { 20, 20 }, { 0, 20 } },
          { 10, 0 },
          { 20, 10 } },
        { "survey coordinates",
          { { 500000, 6000000 }, { 501000, 6000000 }, { 500000, 6001000 } },
          { { 500010, 6000020 }, { 501010, 6000020 }, { 500010, 6001020 } },
          { 500500, 6000500 },
          { 500510, 6000520 } },
    };
    for (const Case &c : cases) {
        LinearTransform transform;
        ASSERT_TRUE(transform.solve(c.sources, c.targets)) << c.name;
        expectPoint(transform.value(c.probe), c.mapped, c.name);
        const QVector<QPointF> mapped = transform.values(c.sources);
        // Stops the test on a wrong count, before the loop indexes three points.
        ASSERT_EQ(mapped.size(), 3) << c.name;
        for (int i = 0; i < 3; ++i)
            expectPoint(mapped.at(i), c.targets.at(i), c.name);
    }
}

TEST(LinearTransform, DegenerateSourcesFail)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        QVector<QPointF> sources;
        bool solves;
    };
    // The area threshold is 1e-12 of the longest side's square: (0, 0), (1, 0), (0.5, h) has
    // area h / 2 and longest side 1; with a base of 1e6 the threshold area is 1, so h = 2e-6.
    const Case cases[] = {
        { "at the threshold", { { 0, 0 }, { 1, 0 }, { 0.5, 2e-12 } }, true },
        { "just below", { { 0, 0 }, { 1, 0 }, { 0.5, 1.9e-12 } }, false },
        { "large, just above", { { 0, 0 }, { 1e6, 0 }, { 5e5, 2.01e-6 } }, true },
        { "large, just below", { { 0, 0 }, { 1e6, 0 }, { 5e5, 1.99e-6 } }, false },
        { "collinear", { { 0, 0 }, { 5, 5 }, { 10, 10 } }, false },
        { "two points meet", { { 3, 3 }, { 3, 3 }, { 10, 0 } }, false },
        { "all three meet", { { 3, 3 }, { 3, 3 }, { 3, 3 } }, false },
        { "not a number", { { 0, 0 }, { 1, nan }, { 0, 1 } }, false },
        { "infinite", { { 0, 0 }, { inf, 0 }, { 0, 1 } }, false },
        { "two points only", { { 0, 0 }, { 1, 0 } }, false },
    };
    // The targets form a proper triangle, so a refusal can only come from the sources.
    const QVector<QPointF> targets({ { 0, 0 }, { 2, 0 }, { 0, 2 } });
    for (const Case &c : cases) {
        LinearTransform transform;
        EXPECT_EQ(transform.solve(c.sources, targets), c.solves) << c.name;
    }
}

TEST(LinearTransform, FailedSolveKeepsThePreviousMap)
{
    LinearTransform transform;
    EXPECT_EQ(transform.value({ 4, 5 }), QPointF(4, 5));
    // This overload takes the three sources first and then their targets. The pairs describe a
    // shift by (1, 1); the next call has collinear sources and must not disturb it, so (4, 5)
    // still maps to (5, 6).
    ASSERT_TRUE(transform.solve({ 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 }, { 1, 2 }));
    ASSERT_FALSE(transform.solve({ 0, 0 }, { 1, 1 }, { 2, 2 }, { 0, 0 }, { 1, 0 }, { 0, 1 }));
    EXPECT_EQ(transform.value({ 4, 5 }), QPointF(5, 6));
}
