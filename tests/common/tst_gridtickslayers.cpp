#include "fixedrulermarker.h"
#include "gridlayer.h"
#include "guinamespace.h"
#include "tickslayer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A marker that records what it was asked and answers with fixed ticks.
class FakeMarker : public TickMarker
{
public:
    int hint = 5;
    double step = 10;
    QStringList texts; // by tick index; missing entries give the value itself
    mutable int hintCalls = 0;
    mutable int stepCalls = 0;

    int tickCountHint(Qt::Orientation, double) const override
    {
        ++hintCalls;
        return hint;
    }
    void markByCount(double &first, double &last, int &count, double &s) const override
    {
        markByStep(first, last, count, step);
        s = step;
    }
    void markByStep(double &first, double &last, int &count, double s) const override
    {
        ++stepCalls;
        first = std::ceil(first / s) * s;
        last = std::floor(last / s) * s;
        count = int((last - first) / s + 0.5);
    }
    QString valueText(double value) const override
    {
        const int i = int(value / step);
        if (i >= 0 && i < texts.size())
            return texts.at(i);
        return QString::number(value);
    }
};

QImage canvas(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int inked(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return n;
}

QImage paintGrid(GridLayer &grid, double scale)
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.scale(scale, scale);
    grid.paint(&painter, nullptr);
    return image;
}

} // namespace

TEST(GridLayer, LinesAtTheTicks)
{
    FakeMarker vertical, horizontal;
    GridLayer grid(&vertical, &horizontal);
    grid.setPen(QPen(Qt::black, 0));
    EXPECT_EQ(grid.zValue(), 50);
    const QImage image = paintGrid(grid, 1.0);
    for (int at : { 0, 10, 50, 90 }) {
        EXPECT_EQ(image.pixelColor(at, 5), QColor(Qt::black)) << at;
        EXPECT_EQ(image.pixelColor(5, at), QColor(Qt::black)) << at;
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(GridLayer, StepBelowAPixelFillsTheArea)
{
    FakeMarker vertical, horizontal;
    horizontal.step = 0.5;
    GridLayer grid(&vertical, &horizontal);
    grid.setPen(QPen(Qt::red));
    const QImage image = paintGrid(grid, 1.0);
    EXPECT_EQ(inked(image), 100 * 100);
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::red));

    horizontal.step = 0; // a step of 0 as well
    EXPECT_EQ(paintGrid(grid, 1.0).pixelColor(55, 55), QColor(Qt::red));

    horizontal.step = 2; // at scale 4 the same step is 8 pixels: lines again
    EXPECT_EQ(paintGrid(grid, 4.0).pixelColor(2, 2), QColor(Qt::white));
}

TEST(GridLayer, ZeroCountHintDrawsNothing)
{
    for (bool horizontalSays0 : { true, false }) {
        FakeMarker vertical, horizontal;
        (horizontalSays0 ? horizontal : vertical).hint = 0;
        GridLayer grid(&vertical, &horizontal);
        EXPECT_EQ(inked(paintGrid(grid, 1.0)), 0) << horizontalSays0;
    }
}

TEST(GridLayer, HiddenLinesConsultNoMarker)
{
    FakeMarker vertical, horizontal;
    GridLayer grid(&vertical, &horizontal);
    grid.setVerticalLinesVisible(false);
    const QImage image = paintGrid(grid, 1.0);
    EXPECT_EQ(horizontal.hintCalls, 0);
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::white));

    grid.setHorizontalLinesVisible(false);
    EXPECT_FALSE(grid.horizontalLinesVisible());
    EXPECT_EQ(inked(paintGrid(grid, 1.0)), 0);
}

TEST(GridLayer, UniformStepTakesTheHorizontalStepForBoth)
{
    FakeMarker vertical, horizontal;
    vertical.step = 7;
    horizontal.step = 20;
    GridLayer grid(&vertical, &horizontal);
    grid.setDeviceMode(true);
    EXPECT_TRUE(grid.uniformStep());
    const QImage image = paintGrid(grid, 1.0);
    EXPECT_EQ(vertical.hintCalls, 0);
    EXPECT_GT(vertical.stepCalls, 0);
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 14), QColor(Qt::white)); // not at the vertical marker's 7
}

TEST(GridLayer, TinyStepFarFromZeroEnds)
{
    // A step below the spacing of doubles at this position never advances a running x.
    FakeMarker vertical;
    FixedRulerMarker horizontal;
    horizontal.setOrigin(0);
    horizontal.setStep(1e-9);
    GridLayer grid(&vertical, &horizontal);
    QImage image = canvas();
    QPainter painter(&image);
    painter.translate(-1e12, 0);
    grid.paint(&painter, nullptr);
    painter.end();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black)); // denser than a pixel: filled
}

namespace {

QImage paintTicks(TicksLayer &layer, const QRectF &rect, double scale = 1.0, int w = 400,
                  int h = 100)
{
    layer.setRect(rect);
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.scale(scale, scale);
    layer.paint(&painter, nullptr);
    return image;
}

// The first and last columns from FROM up to TO that hold ink.
std::pair<int, int> inkColumns(const QImage &image, int from, int to)
{
    int first = to;
    int last = from - 1;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return std::make_pair(first, last);
}

// Columns (horizontal axis) or rows (vertical axis) that hold ink.
// Runs closer than mergeGap pixels count as one (the glyphs of one label).
QVector<int> inkRuns(const QImage &image, bool columns, int mergeGap = 1)
{
    QVector<int> runs;
    bool inside = false;
    int lastInk = -mergeGap - 1;
    const int n = columns ? image.width() : image.height();
    const int m = columns ? image.height() : image.width();
    for (int i = 0; i < n; ++i) {
        bool any = false;
        for (int j = 0; j < m && !any; ++j)
            any = (columns ? image.pixel(i, j) : image.pixel(j, i)) != qRgb(255, 255, 255);
        if (any && !inside && i - lastInk > mergeGap)
            runs.append(i);
        if (any)
            lastInk = i;
        inside = any;
    }
    return runs;
}

} // namespace

TEST(TicksLayer, HorizontalLabelsAlignToTheirEnds)
{
    FakeMarker marker;
    marker.step = 100;
    TicksLayer layer(1, &marker);
    layer.setPen(QPen(Qt::black));
    const QImage image = paintTicks(layer, QRectF(0, 0, 400, 100));
    const QVector<int> starts = inkRuns(image, true);
    ASSERT_GE(starts.size(), 3);
    EXPECT_LE(starts.first(), 1); // the first label starts at the left edge
    // The last label ends at the right edge.
    int lastInk = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                lastInk = x;
    EXPECT_GE(lastInk, 395);
}

// A rectangle that starts inside the picture: each label stands at its own tick, and with the
// left kept clear the label of the tick on the left edge starts at the edge instead of reaching
// over it.
TEST(TicksLayer, LabelsOfARectangleInsideThePictureStandAtTheirTicks)
{
    const double w = GuiNameSpace::textWidth(QStringLiteral("MM"), QApplication::font());
    FakeMarker marker;
    marker.step = 100;
    marker.texts = QStringList({ "", "MM", "", "MM", "" }); // ticks at 100 (the edge) and 300
    for (bool clear : { false, true }) {
        TicksLayer layer(1, &marker);
        layer.setClearLeft(clear);
        const QImage image = paintTicks(layer, QRectF(100, 0, 300, 100), 1.0, 400, 100);
        const auto edge = inkColumns(image, 0, 200);
        EXPECT_NEAR(edge.first, clear ? 100 : 100 - w / 2, 3) << clear;
        const auto inner = inkColumns(image, 200, 400);
        EXPECT_NEAR((inner.first + inner.second) / 2.0, 300, 3) << clear;
    }
}

// With the left kept clear, a label between the ends of the axis whose tick is nearer the edge
// than half its width starts at the edge, and one that ends clear of it stays centred on its tick.
TEST(TicksLayer, ClearLeftMovesALabelJustOffTheEdgeOnly)
{
    const double w = GuiNameSpace::textWidth(QStringLiteral("MM"), QApplication::font());
    // The first ink of the one label, at the second tick: the first stands on the left edge.
    const auto labelInk = [](double step, bool clear) {
        FakeMarker marker;
        marker.step = step;
        marker.texts = QVector<QString>(int(400 / step) + 2).toList();
        marker.texts[1] = QStringLiteral("MM");
        TicksLayer layer(1, &marker);
        layer.setClearLeft(clear);
        return inkColumns(paintTicks(layer, QRectF(0, 0, 400, 100)), 0, 400).first;
    };
    const double off = 3; // less than the room the labels get around their text
    const double bearing = labelInk(w / 2 + off, false) - off;
    EXPECT_NEAR(labelInk(w / 2 + off, true), off + bearing, 1);
    EXPECT_NEAR(labelInk(2, true), bearing, 1);
}

TEST(TicksLayer, OverlappingLabelsAreThinnedAndEmptyTextsSkipped)
{
    FakeMarker marker;
    marker.step = 10; // labels 10 px apart: far narrower than their texts
    marker.texts = QStringList({ "1000", "1010", "", "1030", "1040", "1050" });
    TicksLayer layer(1, &marker);
    const QImage dense = paintTicks(layer, QRectF(0, 0, 50, 100), 1.0, 60, 40);
    const QVector<int> runs = inkRuns(dense, true);
    EXPECT_LT(runs.size(), 4);
    EXPECT_GE(runs.size(), 1);

    marker.step = 100;
    marker.texts = QStringList({ "a", "", "c", "d", "e" });
    const QImage sparse = paintTicks(layer, QRectF(0, 0, 400, 100));
    EXPECT_EQ(inkRuns(sparse, true).size(), 4); // the empty text leaves its tick bare
}

TEST(TicksLayer, VerticalDirection)
{
    FakeMarker marker;
    marker.step = 100;
    marker.texts = QStringList({ "first", "", "", "", "" });
    for (bool topDown : { false, true }) {
        TicksLayer layer(2, &marker);
        layer.setTopDown(topDown);
        const QImage image = paintTicks(layer, QRectF(0, 0, 100, 400), 1.0, 100, 400);
        const QVector<int> rows = inkRuns(image, false);
        ASSERT_EQ(rows.size(), 1) << topDown;
        if (topDown)
            EXPECT_LT(rows.first(), 20);
        else
            EXPECT_GT(rows.first(), 380);
    }
}

TEST(TicksLayer, OtherOrientationsDrawNothing)
{
    FakeMarker marker;
    TicksLayer layer(3, &marker);
    EXPECT_EQ(inked(paintTicks(layer, QRectF(0, 0, 400, 100))), 0);
    EXPECT_EQ(marker.hintCalls, 0);
}

TEST(TicksLayer, UniformStepComesFromTheExtraMarker)
{
    FakeMarker marker, extra;
    marker.step = 7;
    extra.step = 200;
    TicksLayer layer(1, &marker);
    layer.setExtraMarker(&extra, 2);
    layer.setUniformStep(true);
    const QImage image = paintTicks(layer, QRectF(0, 0, 400, 400), 1.0, 400, 400);
    EXPECT_GT(extra.hintCalls, 0);
    EXPECT_EQ(marker.hintCalls, 0);
    EXPECT_EQ(inkRuns(image, true, 20).size(), 3); // 0, 200, 400
}

TEST(TicksLayer, TouchingLabelsAreBothDrawn)
{
    const QFont font = QApplication::font();
    const double w = GuiNameSpace::textWidth(QStringLiteral("MM"), font);
    // The first label reaches 5 px right of its text, the last one 5 px left of its text: 10 px
    // more than the text width apart they touch (or leave a gap below a pixel), 9 overlap.
    const struct
    {
        double gap;
        bool secondDrawn;
    } cases[] = { { 10.0, true }, { 9.0, false } };
    for (const auto &c : cases) {
        FakeMarker marker;
        marker.hint = 1;
        marker.step = std::ceil(w) + c.gap; // whole pixels: label centres are rounded
        marker.texts = QStringList({ "MM", "MM" });
        TicksLayer layer(1, &marker);
        layer.setFont(font);
        const QImage image =
            paintTicks(layer, QRectF(0, 0, marker.step, 50), 1.0, int(marker.step + w), 50);
        int inkRight = 0;
        for (int x = int(w / 2) + 3; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                inkRight += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_EQ(inkRight > 0, c.secondDrawn) << c.gap;
    }
}
