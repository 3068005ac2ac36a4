/*
 * Feeds FixedRulerMarker an origin, a step and a range, and checks the first tick, last tick and
 * count that markByCount writes back into its arguments. The table covers ordinary steps, ranges
 * without a tick, unusable steps and the limit on the number of steps.
 */
#include "fixedrulermarker.h"

#include <gtest/gtest.h>
#include <limits>

TEST(FixedRulerMarker, MarksTicksAtOriginAndStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double origin, step, from, to;
        double first, last;
        // Counts the intervals, not the ticks: 0.5 to 3.5 with step 1 has ticks 1, 2 and 3, so 2.
        // Between 0.2 and 0.8 the first tick rounds up to 1 and the last down to 0, which gives
        // -1.
        int count;
    } cases[] = {
        { 0, 1, 0.5, 3.5, 1, 3, 2 },
        { 0.25, 0.5, 0, 2, 0.25, 1.75, 3 },
        { 0, 1, 0.2, 0.8, 1, 0, -1 }, // no tick in the range
        { 0, 1, -2, 2, -2, 2, 4 },
        { -1e9, 0.5, 10.2, 12.9, 10.5, 12.5, 4 }, // far origin, no overflow
        { 0, 0, 0, 10, 0, 10, -1 }, // steps that give no ticks leave the range
        { 0, -1, 0, 10, 0, 10, -1 },
        { 0, nan, 0, 10, 0, 10, -1 },
        { 0, inf, 0, 10, 0, 10, -1 },
        { 0, 1e-9, 0, 10, 0, 10, -1 }, // more than a million steps
        { 0, 0.5, 0, 500000, 0, 500000, 1000000 }, // exactly a million
    };
    for (const auto &c : cases) {
        FixedRulerMarker marker;
        marker.setOrigin(c.origin);
        marker.setStep(c.step);
        double first = c.from;
        double last = c.to;
        // Starts at a value that no case expects, so markByCount has to overwrite it.
        int count = 10;
        double step = 0;
        marker.markByCount(first, last, count, step);
        EXPECT_EQ(count, c.count) << c.origin << " " << c.step << " " << c.from;
        if (c.count >= -1 && c.step > 0 && c.step < inf) {
            EXPECT_NEAR(first, c.first, 1e-9) << c.origin << " " << c.step;
            EXPECT_NEAR(last, c.last, 1e-9) << c.origin << " " << c.step;
        }
        // NaN is not equal to itself, so this leaves out the NaN step, for which EXPECT_EQ would
        // fail.
        if (c.step == c.step) {
            EXPECT_EQ(step, c.step);
        }
    }
}

TEST(FixedRulerMarker, DefaultsAndInheritedLabels)
{
    FixedRulerMarker marker;
    EXPECT_EQ(marker.origin(), 0.0);
    EXPECT_EQ(marker.step(), 1.0);
    EXPECT_FALSE(marker.valueText(2.0).isEmpty());
    EXPECT_GT(marker.tickCountHint(Qt::Horizontal, 500), 0);
}
