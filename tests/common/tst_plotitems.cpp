/*
 * Checks PolygonItem without a plot and the label texts of ScaleDraw. The polygon is drawn into an
 * image through hand-made scale maps, so each sampled pixel follows from plot coordinates. The
 * labels depend on the default locale, which the last test changes and puts back.
 */
#include "polygonitem.h"
#include "scaledraw.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>
#include <qwt_scale_map.h>

namespace {

QwtScaleMap map(double s1, double s2, double p1, double p2)
{
    QwtScaleMap m;
    m.setScaleInterval(s1, s2);
    m.setPaintInterval(p1, p2);
    return m;
}

} // namespace

TEST(PolygonItem, DefaultsAndBoundingRect)
{
    PolygonItem item;
    EXPECT_TRUE(item.title().isEmpty());
    EXPECT_TRUE(item.polygon().isEmpty());
    // An item starts without a usable colour; a later test shows how it is then painted.
    EXPECT_FALSE(item.color().isValid());
    EXPECT_EQ(item.pen(), QPen());

    const QVector<QPointF> band = { { 10, 0 }, { 10, 1 }, { 30, 1 }, { 30, 0 } };
    item.setPolygon(band);
    EXPECT_EQ(item.polygon(), band);
    EXPECT_EQ(item.boundingRect(), QRectF(10, 0, 20, 1));
}

TEST(PolygonItem, FillsTheMappedPolygonAndOutlinesIt)
{
    PolygonItem item;
    item.setPolygon({ { 10, 0 }, { 10, 1 }, { 30, 1 }, { 30, 0 } });
    item.setColor(Qt::red);
    item.setPen(QPen(Qt::blue, 1));

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // x 0..50 -> 0..100 px, y 0..1 -> 90..10 px (up is up).
    item.draw(&painter, map(0, 50, 0, 100), map(0, 1, 90, 10), QRectF(0, 0, 100, 100));
    painter.end();

    // The band from x 10 to 30 covers pixels 20 to 60, and y 0 to 1 covers rows 90 to 10. Pixel
    // (40, 50) is thus its centre.
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::red)); // inside
    EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::white)); // left of the band
    EXPECT_EQ(image.pixelColor(40, 95), QColor(Qt::white)); // below it
    EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::blue)); // the left edge, x = 10 -> 20 px
}

TEST(PolygonItem, ColourNeverSetFillsWithTheInvalidColour)
{
    // An unset colour is kept as it is: Qt paints an invalid colour as opaque black.
    PolygonItem item;
    item.setPolygon({ { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    item.setPen(QPen(Qt::NoPen));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The unit square lands on pixels 2 to 12 both ways, so (7, 7) is inside and (16, 16) outside.
    item.draw(&painter, map(0, 1, 2, 12), map(0, 1, 12, 2), QRectF(0, 0, 20, 20));
    painter.end();
    EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::white));
}

TEST(ScaleDraw, LocaleNumbersWithoutTrailingZeros)
{
    // The default locale belongs to the whole process, so it is saved here and restored at the end
    // for the tests that follow.
    const QLocale saved;
    struct Case
    {
        QLocale::Language language;
        double value;
        const char *text;
    };
    // The same value takes its separators from the language: 1234.5 reads 1,234.5 in English and
    // 1.234,5 in German. Negative zero loses its sign.
    const Case cases[] = {
        { QLocale::English, 250.0, "250" },      { QLocale::English, 0.25, "0.25" },
        { QLocale::English, 1234.5, "1,234.5" }, { QLocale::German, 1234.5, "1.234,5" },
        { QLocale::German, -0.0, "0" },          { QLocale::German, 0.125, "0,125" },
        { QLocale::English, 1.5, "1.5" },        { QLocale::German, 1.5, "1,5" }
    };
    // One object serves all the cases, so label() has to look up the default locale at each call
    // and not keep the one it was created under.
    ScaleDraw draw;
    for (const Case &c : cases) {
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(draw.label(c.value).text(), QLatin1String(c.text)) << c.text;
    }
    QLocale::setDefault(saved);
}
