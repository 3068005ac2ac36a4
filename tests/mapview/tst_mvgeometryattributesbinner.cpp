// Binning of source-receiver pairs into one grid: borders, rotation, offset windows, azimuths
// and markers.

#include <mvgeometryattributesbinner.h>

#include <geometryattributesnamespace.h>
#include <geometryattributesparameters.h>
#include <geometryattributewordparameters.h>
#include <offsetlimitationparameters.h>

#include <QLineF>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace GeometryAttributesNameSpace;

constexpr double Missing = -1000000.0;

// Fold, minimum, maximum, mean, a fold and a rose word limited to (100, 300), an unlimited
// rose and a disabled fold.
class Words
{
public:
    Words()
    {
        add("Fold", FoldWord);
        add("Min", MinimumOffsetWord);
        add("Max", MaximumOffsetWord);
        add("Mean", OffsetSumWord);
        limit(add("Fold100", FoldWord));
        limit(add("Rose100", OffsetRoseWord));
        add("Rose", OffsetRoseWord);
        add("Off", FoldWord)->setEnabled(false);
    }
    ~Words() { parameters.deleteAll(); }

    GeometryAttributesParameters parameters;

private:
    GeometryAttributeWordParameters *add(const char *name, Word type)
    {
        parameters.append(GeometryAttributeWordParameters::create(QLatin1String(name), type, true));
        return parameters.last();
    }
    static void limit(GeometryAttributeWordParameters *word)
    {
        auto *limit = dynamic_cast<OffsetLimitationParameters *>(word);
        ASSERT_TRUE(limit);
        limit->setEnableOffsetLimitation(true);
        limit->setMinimumOffset(100.0f);
        limit->setMaximumOffset(300.0f);
    }
};

MVGeometryAttributesBinner::Geometry grid(double angle = 0.0)
{
    MVGeometryAttributesBinner::Geometry geometry;
    geometry.rowCount = 2;
    geometry.columnCount = 3;
    geometry.cellSize = QSizeF(10.0, 20.0);
    geometry.bindingPoint = QPointF(1000.0, 2000.0);
    geometry.rotationAngle = angle;
    return geometry;
}

// Source and receiver around a midpoint, the receiver at (dx, dy) from the source.
std::pair<QPointF, QPointF> pair(const QPointF &mid, double dx, double dy)
{
    return { mid - QPointF(dx / 2, dy / 2), mid + QPointF(dx / 2, dy / 2) };
}

// The whole degree of the angle from the x axis at S to (S, R), measured the toolkit's way.
int angleToXAxis(const QPointF &s, const QPointF &r)
{
    return int(QLineF(s, s + QPointF(10.0, 0.0)).angleTo(QLineF(s, r))) % 360;
}

} // namespace

// Midpoints on the border (the lines through the binding point included) fall into no bin,
// midpoints just inside do.
TEST(MVGeometryAttributesBinner, BordersBelongToNoBin)
{
    Words words;
    const struct
    {
        QPointF mid;
        bool binned;
    } cases[] = {
        { { 1000.0, 2010.0 }, false }, // on the column line through the binding point
        { { 1005.0, 2000.0 }, false }, // on the row line through the binding point
        { { 1030.0, 2010.0 }, false }, // right border
        { { 1005.0, 2040.0 }, false }, // top border
        { { 1000.001, 2000.001 }, true }, { { 1029.999, 2039.999 }, true },
        { { 999.999, 2010.0 }, false },
    };
    for (const auto &c : cases) {
        MVGeometryAttributesBinner binner(grid(), words.parameters);
        const auto sr = pair(c.mid, 50.0, 0.0);
        binner.addTrace(sr.first, sr.second);
        binner.finish();
        EXPECT_EQ(binner.binCount(), c.binned ? 1 : 0) << c.mid.x() << " " << c.mid.y();
    }
}

// On a grid turned by 30 degrees the bin of a midpoint is found in grid coordinates and its
// centre lies on the map where the turned cell's centre is.
TEST(MVGeometryAttributesBinner, RotatedGridBinsInGridCoordinates)
{
    Words words;
    MVGeometryAttributesBinner binner(grid(30.0), words.parameters);
    QTransform turn;
    turn.translate(1000.0, 2000.0);
    turn.rotate(30.0);
    turn.translate(-1000.0, -2000.0);
    // Row 1, column 2 in grid coordinates.
    const QPointF cellCentre(1025.0, 2030.0);
    const auto sr = pair(turn.map(cellCentre + QPointF(3.0, -4.0)), 10.0, 0.0);
    binner.addTrace(sr.first, sr.second);
    // Unturned, this midpoint lies inside the grid, turned it lies outside.
    const auto outside = pair(QPointF(1029.0, 2001.0), 10.0, 0.0);
    binner.addTrace(outside.first, outside.second);
    binner.finish();
    ASSERT_EQ(binner.binCount(), 1);
    EXPECT_NEAR(binner.centre(0).x(), turn.map(cellCentre).x(), 1e-9);
    EXPECT_NEAR(binner.centre(0).y(), turn.map(cellCentre).y(), 1e-9);
}

// Offsets equal to a window's ends count for no windowed word, yet for minimum, maximum, mean
// and the pair count; a bin with no pair in its window keeps the marker.
TEST(MVGeometryAttributesBinner, WindowEndsAreOutside)
{
    Words words;
    MVGeometryAttributesBinner binner(grid(), words.parameters);
    const QPointF mid(1005.0, 2010.0);
    for (double offset : { 100.0, 300.0 }) {
        const auto sr = pair(mid, offset, 0.0);
        binner.addTrace(sr.first, sr.second);
    }
    // Another bin with one pair inside the window.
    const auto inside = pair(QPointF(1015.0, 2010.0), 200.0, 0.0);
    binner.addTrace(inside.first, inside.second);
    binner.finish();
    ASSERT_EQ(binner.binCount(), 2);
    // Bins in order of centres: x first.
    const QVector<QVariant> ends = binner.record(0);
    EXPECT_EQ(binner.pairCount(0), 2);
    EXPECT_EQ(ends.at(0).toInt(), 2);
    EXPECT_FLOAT_EQ(ends.at(1).toFloat(), 100.0f);
    EXPECT_FLOAT_EQ(ends.at(2).toFloat(), 300.0f);
    EXPECT_FLOAT_EQ(ends.at(3).toFloat(), 200.0f);
    EXPECT_EQ(ends.at(4).toDouble(), Missing);
    EXPECT_EQ(binner.rose(0, 0), nullptr);
    ASSERT_NE(binner.rose(0, 1), nullptr);
    EXPECT_FLOAT_EQ(binner.rose(0, 1)[0], 300.0f);

    const QVector<QVariant> middle = binner.record(1);
    EXPECT_EQ(middle.at(4).toInt(), 1);
    ASSERT_NE(binner.rose(1, 0), nullptr);
    EXPECT_FLOAT_EQ(binner.rose(1, 0)[0], 200.0f);
    // Disabled and rose words hold the marker in every record.
    for (const QVector<QVariant> &record : { ends, middle }) {
        for (int i : { 5, 6, 7 })
            EXPECT_EQ(record.at(i).toDouble(), Missing) << i;
    }
}

// Azimuths run from the positive x axis towards the negative y axis; a receiver on its source
// gives offset 0 and azimuth 0.
TEST(MVGeometryAttributesBinner, AzimuthsOfTheReceiver)
{
    const struct
    {
        double dx, dy;
        int azimuth;
        float offset;
    } cases[] = {
        { 50.0, 0.0, 0, 50.0f }, // east
        { 0.0, -50.0, 90, 50.0f }, // at smaller y
        { -50.0, 0.0, 180, 50.0f }, // west
        { 0.0, 50.0, 270, 50.0f }, // north
        { 30.0, -30.0, 45, float(std::sqrt(1800.0)) },
        { 0.0, 0.0, 0, 0.0f },
    };
    Words words;
    for (const auto &c : cases) {
        MVGeometryAttributesBinner binner(grid(), words.parameters);
        const auto sr = pair(QPointF(1005.0, 2010.0), c.dx, c.dy);
        binner.addTrace(sr.first, sr.second);
        binner.finish();
        ASSERT_EQ(binner.binCount(), 1);
        const float *rose = binner.rose(0, 1);
        ASSERT_NE(rose, nullptr);
        for (int a = 0; a < 360; ++a)
            EXPECT_EQ(rose[a] >= 0.0f, a == c.azimuth) << c.dx << " " << c.dy << " at " << a;
        EXPECT_FLOAT_EQ(rose[c.azimuth], c.offset);
    }
}

// Coordinates of survey size keep their precision: a midpoint a centimetre inside a bin border
// near 7,000,000 m is binned on the right side.
TEST(MVGeometryAttributesBinner, SurveySizedCoordinatesStayExact)
{
    Words words;
    MVGeometryAttributesBinner::Geometry geometry = grid();
    geometry.bindingPoint = QPointF(500000.0, 7000000.0);
    geometry.rowCount = 1;
    geometry.columnCount = 2;
    MVGeometryAttributesBinner binner(geometry, words.parameters);
    // Column 0 ends at x 500010; a float would round 500009.99 to 500010.
    const auto sr = pair(QPointF(500009.99, 7000000.5), 0.0, 0.0);
    binner.addTrace(sr.first, sr.second);
    binner.finish();
    ASSERT_EQ(binner.binCount(), 1);
    EXPECT_DOUBLE_EQ(binner.centre(0).x(), 500005.0);
}

// The one-tangent azimuth gives what the angle to the x axis gives: at survey-sized and small
// coordinates, along the axes, at receivers a hair from their source and on it.
TEST(MVGeometryAttributesBinner, AzimuthIsTheAngleToTheXAxis)
{
    const QPointF sources[] = { { 0.0, 0.0 }, { -0.0, 3.0 }, { 500000.25, 7000000.75 },
                                { -123.5, 45.125 }, { 1e13, 5.0 } };
    const QPointF steps[] = { { 25.0, 0.0 },    { 0.0, -25.0 },  { -25.0, 0.0 },   { 0.0, 25.0 },
                              { 30.0, -30.0 },  { -1e-9, 1e-9 }, { 1e-7, 0.0 },    { 0.0, 0.0 },
                              { 12.5, -0.001 }, { 1e-300, 0.0 }, { -3.7, -1e-15 }, { 7.0, 1e-17 } };
    for (const QPointF &s : sources) {
        for (const QPointF &step : steps) {
            const QPointF r = s + step;
            EXPECT_EQ(MVGeometryAttributesBinner::azimuth(s, r), angleToXAxis(s, r))
                << s.x() << " " << s.y() << " to " << r.x() << " " << r.y();
        }
    }
    // A spread of many directions around survey-sized sources.
    for (int k = 0; k < 3600; ++k) {
        const double a = k * 0.1 * M_PI / 180.0 + 1e-4;
        const QPointF s(500000.0 + k * 0.37, 7000000.0 - k * 1.13);
        const QPointF r = s + QPointF(std::cos(a), std::sin(a)) * (k % 97 + 0.5);
        EXPECT_EQ(MVGeometryAttributesBinner::azimuth(s, r), angleToXAxis(s, r)) << k;
    }
}
