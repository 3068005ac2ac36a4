/*
 * Checks a logarithmic axis that covers both signs, with the values around zero gathered in one
 * position. The engine divides an interval and its transformation then maps with that same
 * interval, so dividing has to come before mapping. The positions are compared with worked values
 * and with the separate ticks transformation, because ticks and curves must agree on one plot.
 */
#include "log10scaleengine.h"
#include "log10scaletransformation.h"
#include "tickstransformation.h"

#include <QRandomGenerator>
#include <qwt_plot.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Values up to this size, of either sign, count as zero and share one position.
const double Threshold = 0.001;

// The axis [s1, s2] on [0, 1000] pixels, divided first so the transformation knows it.
QwtScaleMap axisMap(const Log10ScaleEngine &engine, double s1, double s2)
{
    // The division itself is not needed here; the call is made for the interval it leaves with the
    // engine.
    engine.divideScale(s1, s2, 8, 8);
    QwtScaleMap map;
    // The map takes ownership of the transformation it is given.
    map.setTransformation(engine.transformation());
    map.setPaintInterval(0, 1000);
    map.setScaleInterval(s1, s2);
    return map;
}
} // namespace

TEST(Log10Scale, PositionsOnTheAxis)
{
    const Log10ScaleEngine engine(Threshold);
    const QwtScaleMap map = axisMap(engine, -100, 100);
    // Each half has five decades, from 0.001 to 100. The logarithmic part starts at 500.005, just
    // beside the centre, which leaves 99.999 pixels a decade: 0.01 lies at 500.005 + 99.999 =
    // 600.004.
    const struct { double value; double position; } cases[] = {
        { 0.001, 500 }, { 0.0005, 500 }, { 0, 500 }, { -0.0005, 500 }, { -0.001, 500 },
        { 0.01, 600.004 }, { 1, 800.002 }, { 100, 1000 }, { -1, 199.998 }, { -100, 0 },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(map.transform(c.value), c.position, 0.001) << c.value;
    EXPECT_GT(map.transform(0.0010001), 500.005);
}

TEST(Log10Scale, SymmetricAboutTheCentre)
{
    const Log10ScaleEngine engine(Threshold);
    const QwtScaleMap map = axisMap(engine, -250, 250);
    for (double x : { 0.002, 0.37, 3.0, 99.0, 250.0 })
        EXPECT_NEAR(map.transform(x) - 500, 500 - map.transform(-x), 1e-9) << x;
}

TEST(Log10Scale, AgreesWithTheTicksTransformation)
{
    const Log10ScaleEngine engine(Threshold);
    const QwtScaleMap map = axisMap(engine, -700, 1300);
    // The fixed seed draws the same values in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 0; i < 1000; ++i) {
        const double x = random.bounded(2000.0) - 700.0;
        const double expected =
            TicksLog10Transformation::xForm(x, -700, 1300, 0, 1000, Threshold);
        ASSERT_NEAR(map.transform(x), expected, 1e-9) << x;
        // The inverse is exact outside the band that stands for zero.
        if (std::abs(x) > Threshold) {
            // The tolerance is absolute below 1 and relative above it. Inside the band many values
            // share one position, so no inverse could recover them.
            ASSERT_NEAR(map.invTransform(expected), x, 1e-9 * std::max(1.0, std::abs(x)));
        }
    }
}

TEST(Log10Scale, MajorTicksOfASymmetricRange)
{
    const Log10ScaleEngine engine(Threshold);
    const QwtScaleDiv division = engine.divideScale(-1000, 1000, 8, 8);
    const QList<double> majors = division.ticks(QwtScaleDiv::MajorTick);
    // Six decades on each side and zero make 13 ticks; the threshold itself gets none.
    const QList<double> expected = { -1000, -100, -10, -1, -0.1, -0.01, 0,
                                     0.01,  0.1,  1,   10, 100,  1000 };
    ASSERT_EQ(majors.size(), expected.size());
    for (int i = 0; i < majors.size(); ++i)
        EXPECT_NEAR(majors.at(i), expected.at(i), 1e-9 * std::abs(expected.at(i))) << i;
    EXPECT_EQ(division.lowerBound(), -1000);
    EXPECT_EQ(division.upperBound(), 1000);
    // The minor ticks of both halves stay whole and ascend.
    const QList<double> minors = division.ticks(QwtScaleDiv::MinorTick);
    // Stops the test on an empty list, for which first() and last() below are not defined.
    ASSERT_FALSE(minors.isEmpty());
    EXPECT_TRUE(std::is_sorted(minors.cbegin(), minors.cend()));
    EXPECT_LT(minors.first(), 0);
    EXPECT_GT(minors.last(), 0);
}

TEST(Log10Scale, ReversedBoundsAreNormalised)
{
    const Log10ScaleEngine engine(Threshold);
    const QwtScaleDiv division = engine.divideScale(10, -10, 8, 8);
    EXPECT_EQ(division.lowerBound(), -10);
    EXPECT_EQ(division.upperBound(), 10);
}

// The plot divides on every new scale; ticks and items then use the same interval.
TEST(Log10Scale, PlotAxisFollowsANewRange)
{
    QwtPlot plot;
    // The plot takes ownership of the engine.
    plot.setAxisScaleEngine(QwtPlot::xBottom, new Log10ScaleEngine(Threshold));
    plot.setAxisScale(QwtPlot::xBottom, -10, 10);
    plot.replot();
    // A transformation still holding the first range of 10 would put these values in the wrong
    // places.
    plot.setAxisScale(QwtPlot::xBottom, -1000, 1000);
    plot.replot();
    QwtScaleMap canvas = plot.canvasMap(QwtPlot::xBottom);
    // Replaces the pixel width of the widget, so the result can be compared with xForm() on 0 to
    // 1000.
    canvas.setPaintInterval(0, 1000);
    EXPECT_NEAR(canvas.transform(0.01), TicksLog10Transformation::xForm(0.01, -1000, 1000, 0,
                                                                        1000, Threshold), 1e-9);
    QwtScaleMap scaleDraw = plot.axisScaleDraw(QwtPlot::xBottom)->scaleMap();
    scaleDraw.setPaintInterval(0, 1000);
    EXPECT_NEAR(scaleDraw.transform(100), canvas.transform(100), 1e-9);
}
