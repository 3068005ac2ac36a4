#include "tdfixture.h"

#include "tdtraceslayer.h"
#include "tdtracesrange.h"

#include <cmath>
#include <limits>

using TDFixtures::makeSet;

namespace {
bool isBlack(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128 && qAlpha(image.pixel(x, y)) > 0;
}

// Columns of the row that hold a dark pixel.
QVector<int> blackColumns(const QImage &image, int y)
{
    QVector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (isBlack(image, x, y))
            columns.append(x);
    }
    return columns;
}

int rightmostBlack(const QImage &image, int y)
{
    const QVector<int> columns = blackColumns(image, y);
    return columns.isEmpty() ? -1 : columns.last();
}

bool isWhite(QRgb pixel)
{
    return pixel == qRgb(255, 255, 255);
}

bool within(QRgb a, const QColor &b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
           && std::abs(qBlue(a) - b.blue()) <= tolerance;
}
} // namespace

class TracesLayer : public DisplayTest
{
protected:
    // One trace of 101 samples at 100 us, rendered 1 px per scene unit across and 1 px per
    // sample down, the zero line and the rows on pixel centres.
    QImage renderOne(const std::function<float(int j)> &sample)
    {
        show(makeSet(1, 101, [&](int, int j) { return sample(j); }), 100);
        return renderCentred(QRectF(0, 0, 200, 10000), QSize(200, 100));
    }
    QImage renderCentred(const QRectF &source, const QSize &size)
    {
        const QSizeF pixel(source.width() / size.width(), source.height() / size.height());
        return render(source.translated(-pixel.width() / 2, -pixel.height() / 2), size);
    }
};

TEST_F(TracesLayer, ASingleTraceWigglesAtItsZeroLineAndGivesNoColourImage)
{
    const QImage wiggle = renderOne([](int) { return 0.0f; });
    for (int y = 5; y < 95; y += 10)
        EXPECT_EQ(blackColumns(wiggle, y), QVector<int>({ 100 })) << y;
    EXPECT_EQ(layer()->boundingRect(), QRectF(0, 0, 200, 10000));

    parameters.setVisualizationMethod(2);
    const QImage color = renderOne([](int j) { return std::sin(j * 0.3f); });
    for (int y = 0; y < color.height(); ++y) {
        for (int x = 0; x < color.width(); ++x)
            ASSERT_TRUE(isWhite(color.pixel(x, y))) << x << "," << y;
    }
}

TEST_F(TracesLayer, TrimmingBoundsTheWiggle)
{
    const auto big = [](int j) { return (j % 2 ? 4.0f : -4.0f); };
    parameters.setApplyTrimming(true);
    QImage image = renderOne(big);
    for (int y = 0; y < image.height(); ++y) {
        for (int x : blackColumns(image, y))
            ASSERT_LE(std::abs(x - 100), 50) << x << "," << y;
    }
    parameters.setApplyTrimming(false);
    image = renderOne(big);
    int widest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x : blackColumns(image, y))
            widest = qMax(widest, std::abs(x - 100));
    }
    EXPECT_GT(widest, 60);
}

TEST_F(TracesLayer, VariableAreaFillsOnlyTheRightSide)
{
    struct Case
    {
        const char *name;
        std::function<float(int)> sample;
        int filledRows; // rows with x = 110 black
    };
    const Case cases[] = {
        { "never right", [](int) { return -0.5f; }, 0 },
        { "wholly right", [](int) { return 0.5f; }, 100 },
        { "crossing", [](int j) { return j < 50 ? 0.5f : -0.5f; }, 50 },
    };
    for (const Case &c : cases) {
        const QImage image = renderOne(c.sample);
        int filled = 0;
        for (int y = 0; y < image.height(); ++y)
            filled += isBlack(image, 110, y) ? 1 : 0;
        EXPECT_NEAR(filled, c.filledRows, 1) << c.name;
        // Left of the zero line only the line itself is drawn.
        for (int y = 10; y < 90; ++y)
            ASSERT_FALSE(isBlack(image, 80, y) && c.filledRows == 0) << c.name << " " << y;
    }
}

TEST_F(TracesLayer, MoveoutFlattensAndBandsTheTraces)
{
    struct Case
    {
        double velocity; // metres per microsecond
        double timeShift, overLine, underLine; // microseconds
        int offset;
        int spike; // sample index with the one non-zero value
        int row; // display row of the spike, -1 when outside the band
    };
    // Sample rate 1000 us, so velocity 0.001 moves one sample per metre of offset.
    const Case cases[] = {
        { 0.001, 100000, 60000, 80000, 50, 120, 170 },
        { 0.001, 100000, 60000, 80000, -50, 120, 170 },
        { 0.001, 100000, 60000, 80000, 50, 129, 179 }, // the last row of the band
        { 0.001, 100000, 60000, 80000, 50, 130, -1 }, // row 180 is past the under line
        { 0.001, 100000, 60000, 80000, 90, 31, 41 },
        { 0.001, 100000, 60000, 80000, 90, 30, -1 }, // row 40 is above the over line
        { 0.002, 50000, 40000, 40000, 100, 20, 20 }, // 50 samples up, 50 down
        { 0.002, 50000, 40000, 40000, 100, 10, -1 }, // row 10 is above the over line
    };
    for (const Case &c : cases) {
        lmo.setVelocity(c.velocity);
        lmo.setTimeShift(c.timeShift);
        lmo.setOverLineInterval(c.overLine);
        lmo.setUnderLineInterval(c.underLine);
        parameters.setApplyLmo(true);
        show(makeSet(1, 201, [&](int, int j) { return j == c.spike ? 1.0f : 0.0f; },
                     [&](int) { return c.offset; }),
             1000);
        const QImage image = renderCentred(QRectF(0, 0, 200, 200000), QSize(200, 200));
        int row = -1;
        for (int y = 0, widest = 140; y < image.height(); ++y) {
            if (rightmostBlack(image, y) > widest) {
                widest = rightmostBlack(image, y);
                row = y;
            }
        }
        EXPECT_EQ(row, c.row) << c.offset << " " << c.spike;
    }
    // Without moveout the spike stays where it was recorded.
    parameters.setApplyLmo(false);
    layer()->modify();
    const QImage plain = renderCentred(QRectF(0, 0, 200, 200000), QSize(200, 200));
    EXPECT_GT(rightmostBlack(plain, 10), 140); // the last case's spike
}

// A linear event at 2000 m/s on a split spread (offsets of both signs, far ones too), with a
// lasting positive value after it: moved out, every trace is flat until the time shift and
// filled from there to the band's end, whatever the under-line interval beyond it.
TEST_F(TracesLayer, MoveoutDrawsTheWholeBandOnEveryTraceWhateverTheUnderLine)
{
    const int rate = 4000; // one sample per image row below
    const int traces = 24;
    const auto offset = [](int i) { return (i - 12) * 250; }; // -3000 .. 2750 m
    lmo.setVelocity(0.002);
    lmo.setTimeShift(300000);
    lmo.setOverLineInterval(300000);
    parameters.setApplyLmo(true);
    const auto render = [&](double underLine) {
        lmo.setUnderLineInterval(underLine);
        show(makeSet(traces, 751,
                     [&](int i, int j) {
                         return j * double(rate) >= std::abs(offset(i)) / 0.002 ? 0.6f : 0.0f;
                     },
                     offset),
             rate);
        return renderCentred(QRectF(0, 0, (traces + 1) * 100.0, 300.0 * rate), QSize(1250, 300));
    };
    const QImage near = render(400000); // band rows 1 .. 174, the event at row 75
    const QImage far = render(800000); // band rows 1 .. 274
    for (int i = 0; i < traces; ++i) {
        const int lobe = (i + 1) * 50 + 7; // inside the 15-pixel positive lobe
        for (int y = 0; y < 74; ++y)
            ASSERT_FALSE(isBlack(near, lobe, y)) << "trace " << i << " row " << y;
        for (int y = 76; y < 174; ++y) {
            ASSERT_TRUE(isBlack(near, lobe, y)) << "trace " << i << " row " << y;
            ASSERT_EQ(near.pixel(lobe, y), far.pixel(lobe, y)) << "trace " << i << " row " << y;
        }
        for (int y = 176; y < 300; ++y) {
            ASSERT_FALSE(isBlack(near, lobe, y)) << "trace " << i << " row " << y;
            if (y < 274 || y > 276) // the lobe closes after the last row of the band
                ASSERT_EQ(isBlack(far, lobe, y), y < 274) << "trace " << i << " row " << y;
        }
    }
}

TEST_F(TracesLayer, EqualAmplitudeBoundsGiveTheLowestColour)
{
    parameters.setVisualizationMethod(2);
    show(makeSet(3, 11, [](int i, int j) { return float(i * j) - 7; }), 100);
    layer()->setAmplitudeRange(0.5f, 0.5f);
    const QImage image = render(QRectF(100, 0, 200, 1000), QSize(200, 100));
    const QColor lowest = parameters.palette().colorAt(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_TRUE(within(image.pixel(x, y), lowest, 1)) << x << "," << y;
    }
    EXPECT_EQ(layer()->boundingRect(), QRectF(100, 0, 200, 1000));
}

TEST_F(TracesLayer, ColourPixelsFollowThePalette)
{
    parameters.setVisualizationMethod(2);
    // Left trace at the lowest amplitude, right at the highest: across the cell the colour
    // runs through the whole palette.
    show(makeSet(2, 11, [](int i, int) { return i == 0 ? -1.0f : 1.0f; }), 100);
    const QImage image = render(QRectF(100, 0, 100, 1000), QSize(100, 100));
    const Palette palette = parameters.palette();
    for (int y : { 0, 37, 99 }) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_TRUE(within(image.pixel(x, y), palette.colorAt(x / 100.0), 1)) << x << "," << y;
    }
}

TEST_F(TracesLayer, BadSamplesAndAmplitudesDrawFlat)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QImage image = renderOne([nan](int j) { return j % 3 ? nan : std::numeric_limits<float>::infinity(); });
    for (int y = 5; y < 95; y += 7)
        EXPECT_EQ(blackColumns(image, y), QVector<int>({ 100 })) << y;

    for (float amplitude : { 0.0f, nan, std::numeric_limits<float>::infinity() }) {
        show(makeSet(1, 101, [](int, int j) { return std::sin(j * 0.2f); }), 100);
        layer()->setAmplitude(amplitude);
        image = renderCentred(QRectF(0, 0, 200, 10000), QSize(200, 100));
        for (int y = 5; y < 95; y += 7)
            EXPECT_EQ(blackColumns(image, y), QVector<int>({ 100 })) << amplitude << " " << y;
    }

    parameters.setVisualizationMethod(2);
    for (float maximum : { nan, 1.0f }) {
        show(makeSet(2, 11, [nan](int, int) { return nan; }), 100);
        layer()->setAmplitudeRange(maximum == maximum ? -1.0f : 0.0f, maximum);
        image = render(QRectF(100, 0, 100, 1000), QSize(100, 100));
        const QColor expected = parameters.palette().colorAt(maximum == maximum ? 0.5 : 0.0);
        EXPECT_TRUE(within(image.pixel(50, 50), expected, 1)) << maximum;
    }
}

TEST_F(TracesLayer, FitToViewDrawsEveryFifteenthOfTenThousandTracesIn1920Pixels)
{
    // Only every 15th trace is flat; the others would fill their whole right half.
    show(makeSet(10000, 3, [](int i, int) { return i % 15 ? 1.0f : 0.0f; }), 100);
    const QImage image = render(QRectF(0, 0, 10001 * 100.0, 200), QSize(1920, 20));
    const QVector<int> columns = blackColumns(image, 10);
    EXPECT_GE(columns.size(), 600);
    EXPECT_LE(columns.size(), 10000 / 15 + 1);

    layer()->setFitToView(false);
    layer()->modify();
    EXPECT_GT(blackColumns(render(QRectF(0, 0, 10001 * 100.0, 200), QSize(1920, 20)), 10).size(),
              1800);
}

TEST(TracesRange, OnlyExposedTracesAndRows)
{
    struct Case
    {
        QRectF area;
        int count, step;
        int first, last;
    };
    const Case cases[] = {
        { QRectF(250, 0, 200, 10), 100, 1, 1, 6 },
        { QRectF(0, 0, 50, 10), 100, 1, 0, 2 },
        { QRectF(9000, 0, 5000, 10), 100, 1, 89, 99 },
        { QRectF(250, 0, 200, 10), 100, 4, 0, 8 },
        { QRectF(250, 0, 1000, 10), 14, 4, 0, 13 },
        { QRectF(0, 0, 1000100, 10), 10000, 15, 0, 9999 },
    };
    for (const Case &c : cases) {
        const TDIndexRange range = tdVisibleTraces(c.area, c.count, c.step);
        EXPECT_EQ(range.first, c.first) << c.area.left() << " " << c.step;
        EXPECT_EQ(range.last, c.last) << c.area.left() << " " << c.step;
        EXPECT_EQ(range.step, c.step);
    }
    EXPECT_TRUE(tdVisibleTraces(QRectF(), 10, 1).isEmpty());
    EXPECT_TRUE(tdVisibleTraces(QRectF(0, 0, 10, 10), 0, 1).isEmpty());

    const TDIndexRange rows = tdColorRows(QRectF(0, 250, 10, 300), 100, 20);
    EXPECT_EQ(rows.first, 2);
    EXPECT_EQ(rows.last, 6);
    EXPECT_EQ(tdColorRows(QRectF(0, -500, 10, 100000), 100, 20).last, 19);
}

TEST(TracesRange, FitToViewThinsTenThousandTracesToEveryFifteenth)
{
    // 10,000 traces (scene width 1,000,100) over 1920 device pixels.
    EXPECT_EQ(tdThinningStep(3 * 1000100.0 / 1920), 15);
    EXPECT_EQ(tdThinningStep(3 * 0.5), 1);
    EXPECT_EQ(tdThinningStep(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(tdThinningStep(std::numeric_limits<double>::infinity()), 1);
}
