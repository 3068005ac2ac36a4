#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

const QSize Frame(400, 300);

QImage blankFrame()
{
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage paintedByLayer(const QList<QVector<QPointF>> &polygons)
{
    TDQuadrangleWindowsSettings settings;
    TDQuadrangleWindowsLayer layer;
    layer.setWindowsSettings(&settings);
    layer.setPolygons(polygons);
    QImage image = blankFrame();
    QPainter painter(&image);
    layer.paint(&painter, nullptr, nullptr);
    return image;
}

// What the outlines look like as one path: stroked antialiased with the window's opaque
// 2-pixel pen, then filled in its translucent colour.
QImage paintedAsOnePath(const QList<QVector<QPointF>> &polygons)
{
    const TDQuadrangleWindowsSettings settings;
    QPainterPath path;
    for (const QVector<QPointF> &polygon : polygons) {
        path.addPolygon(QPolygonF(polygon));
        path.closeSubpath();
    }
    QImage image = blankFrame();
    QPainter painter(&image);
    QColor color = settings.color();
    QPen pen(QBrush(color.rgb()), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, color);
    return image;
}

} // namespace

// A window cut into many outlines is drawn in small parts: a path of thousands of outlines in
// the same pixel rows took seconds to rasterize. The parts draw what the one path drew.
TEST(WindowsLayer, ManyOutlinesLookAsOnePath)
{
    QList<QVector<QPointF>> apart; // quadrangles between traces
    for (int i = 0; i < 60; ++i) {
        const double x = 10 + 6.5 * i;
        apart.append({ { x, 50 }, { x + 3.5, 60.0 + i }, { x + 3.5, 200 }, { x, 190.0 - i } });
    }
    // An edge lying on every trace of a dense seismogram: lines a fraction of a pixel apart.
    QList<QVector<QPointF>> dense;
    for (int i = 0; i < 1200; ++i)
        dense.append({ { 20 + 0.3 * i, 100 }, { 20 + 0.3 * i, 180 } });
    for (const auto &polygons : { apart, dense }) {
        const QImage image = paintedByLayer(polygons);
        EXPECT_NE(image, blankFrame());
        EXPECT_EQ(image, paintedAsOnePath(polygons));
    }
}
