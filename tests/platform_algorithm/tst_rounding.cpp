/*
 * Checks round(value, decimals) against a table of values, and that NaN and the infinities come
 * back unchanged.
 */
#include "rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Rounding, Table)
{
    struct Case
    {
        double value;
        int decimals;
        double expected;
    };
    // Negative decimals round left of the point, so 1234 at -2 gives 1200. In binary 0.15 lies
    // just below the half, yet must give 0.2.
    const Case cases[] = {
        { 2.25, 1, 2.3 }, { -2.25, 1, -2.3 }, // halves away from zero
        { 2.24, 1, 2.2 }, { 0.15, 1, 0.2 },        { 12.5, 0, 13.0 },   { -12.5, 0, -13.0 },
        { 0.4, 1, 0.4 },  { 0.2, 1, 0.2 },         { 1.005, 3, 1.005 }, { 1234.0, -2, 1200.0 },
        { 0.0, 4, 0.0 },  { 64.0 * 1.5, 1, 96.0 },
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Rounding, NotFiniteUnchanged)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(round(std::numeric_limits<double>::quiet_NaN(), 1)));
    EXPECT_EQ(round(infinity, 1), infinity);
    EXPECT_EQ(round(-infinity, 2), -infinity);
}
