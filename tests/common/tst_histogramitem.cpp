/*
 * Checks the geometry and the painting of HistogramItem, and the fill of a PolygonItem on a real
 * plot. Most painting tests skip the widget: render() draws the item into a 100 by 100 image
 * through fixed scale maps, so a pixel can be worked out from plot coordinates. The two tests with
 * a QwtPlot attach the item, replot and grab the canvas, as the enabled state and the axes come
 * from the plot.
 */
#include "histogramitem.h"
#include "polygonitem.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>

namespace {

QwtScaleMap map(double s1, double s2, double p1, double p2)
{
    QwtScaleMap m;
    m.setScaleInterval(s1, s2);
    m.setPaintInterval(p1, p2);
    return m;
}

HistogramBar bar(double minimum, double maximum, int count, const QColor &color = Qt::red)
{
    HistogramBar b;
    b.minimum = minimum;
    b.maximum = maximum;
    b.count = count;
    b.color = color;
    return b;
}

// x 0..10 -> 0..100 px, y 0..10 -> 100..0 px.
QImage render(const HistogramItem &item)
{
    // One unit is 10 px and y runs downwards in the image: the point (2, 2) lands on pixel (20,
    // 80).
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.draw(&painter, map(0, 10, 0, 100), map(0, 10, 100, 0), QRectF(0, 0, 100, 100));
    return image;
}

} // namespace

TEST(HistogramItem, BoundingRectangles)
{
    struct Case
    {
        QVector<HistogramBar> bars;
        QRectF rect;
    };
    // The rectangle runs from the first minimum to the last maximum, and from 0.001 up to the
    // highest count. In the third case that is -1 to 4, so width 5, and 7 - 0.001 = 6.999. With
    // all counts 0 the height is -0.001, so such a rectangle is not valid in Qt's sense, yet it
    // keeps its x and width.
    const Case cases[] = {
        { { bar(2, 3, 5) }, QRectF(2, 0.001, 1, 4.999) },
        { { bar(0, 1, 0), bar(1, 2, 0) }, QRectF(0, 0.001, 2, -0.001) },
        { { bar(-1, 0, 0), bar(0, 1, 7), bar(1, 4, 0) }, QRectF(-1, 0.001, 5, 6.999) },
    };
    for (const Case &c : cases) {
        HistogramItem item;
        item.setData(c.bars);
        const QRectF r = item.boundingRect();
        EXPECT_DOUBLE_EQ(r.x(), c.rect.x());
        EXPECT_DOUBLE_EQ(r.y(), c.rect.y());
        EXPECT_DOUBLE_EQ(r.width(), c.rect.width());
        EXPECT_DOUBLE_EQ(r.height(), c.rect.height());
        EXPECT_EQ(item.data().size(), c.bars.size());
    }
}

TEST(HistogramItem, NoBarsGiveANullRectangleAndNoDrawing)
{
    HistogramItem item;
    item.setData({});
    EXPECT_TRUE(item.boundingRect().isNull());
    const QImage image = render(item);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
}

TEST(HistogramItem, DrawsBarsAboveTheBaselineAndSkipsEmptyOnes)
{
    HistogramItem item;
    item.setData({ bar(1, 3, 5, Qt::red), bar(3, 5, 0, Qt::green), bar(5, 7, 2, Qt::blue) });
    // Without the outline, a sampled pixel can only show a bar's fill or the white background.
    item.setOutline(false);
    const QImage image = render(item);
    EXPECT_EQ(image.pixelColor(20, 80), QColor(Qt::red)); // x 2, y 2
    EXPECT_EQ(image.pixelColor(20, 40), QColor(Qt::white)); // above the count of 5
    EXPECT_EQ(image.pixelColor(40, 95), QColor(Qt::white)); // the bar of count 0
    EXPECT_EQ(image.pixelColor(60, 90), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(60, 70), QColor(Qt::white));
}

TEST(HistogramItem, OutlineUsesThePen)
{
    HistogramItem item;
    item.setData({ bar(2, 6, 5, Qt::red) });
    EXPECT_TRUE(item.outline());
    const QImage outlined = render(item);
    // The edge at x 2 falls on pixel column 20; row 70 is y 3, below the count of 5.
    EXPECT_EQ(outlined.pixelColor(20, 70), QColor(Qt::black)); // left edge, default pen
    item.setOutline(false);
    EXPECT_EQ(render(item).pixelColor(20, 70), QColor(Qt::red));
}

TEST(HistogramItem, DisabledPlotDrawsDarkerBars)
{
    QwtPlot plot;
    plot.resize(200, 200);
    plot.setAxisScale(QwtPlot::xBottom, 0, 10);
    plot.setAxisScale(QwtPlot::yLeft, 0, 10);
    // The plot deletes its attached items when it is destroyed, so the test must not delete this
    // one.
    auto *item = new HistogramItem;
    // The bar covers both axes from 0 to 10, so the middle of the canvas lies inside it whatever
    // size the layout gives the canvas.
    item->setData({ bar(0, 10, 10, QColor(200, 100, 50)) });
    item->setOutline(false);
    item->attach(&plot);
    plot.replot();
    QWidget *canvas = plot.canvas();

    const QImage enabled = canvas->grab().toImage();
    plot.setEnabled(false);
    plot.replot();
    const QImage disabled = canvas->grab().toImage();
    const QPoint middle(canvas->width() / 2, canvas->height() / 2);
    EXPECT_EQ(enabled.pixelColor(middle), QColor(200, 100, 50));
    // darker(200) halves the brightness: (200, 100, 50) becomes (100, 50, 25).
    EXPECT_EQ(disabled.pixelColor(middle), QColor(200, 100, 50).darker(200));
}

TEST(PolygonItem, FillsOnAPlot)
{
    QwtPlot plot;
    plot.resize(300, 200);
    plot.setAxisScale(QwtPlot::xBottom, 0, 100);
    plot.setAxisScale(QwtPlot::yLeft, 0, 1);
    auto *band = new PolygonItem;
    band->setPolygon({ { 20, 0 }, { 20, 1 }, { 60, 1 }, { 60, 0 } });
    band->setColor(Qt::green);
    band->setPen(QPen(Qt::NoPen));
    band->attach(&plot);
    plot.replot();
    QWidget *canvas = plot.canvas();
    const QImage image = canvas->grab().toImage();
    const int w = canvas->width();
    const int h = canvas->height();
    // The canvas is smaller than the plot by its axes, so the samples are taken as shares of its
    // width: 40 lies inside the band from 20 to 60, and 80 outside it.
    EXPECT_EQ(image.pixelColor(w * 40 / 100, h / 2), QColor(Qt::green));
    EXPECT_NE(image.pixelColor(w * 80 / 100, h / 2), QColor(Qt::green));
}
