// A basemap layer's paint against bare QPainter calls that draw the same picture, in the same run
// (the fastest of several rounds each), with the same render hints throughout:
//
// (a) a parallelogram (an affine fit) against drawing the image under the same affine transform
//     and clip (at most 1.3 times);
// (b) a general convex quadrilateral against filling the same polygon with a texture brush under
//     the same quadToQuad transform (at most 1.3 times);
// (c) each path with the view 8 times further out against its own full view (at most 1/4).
//
// A 2048 x 2048 image filling a 1920 x 1080 picture by default; --tiny makes both small. Prints
// times and ratios; exits 1 when a ratio is over its bound (unless --no-check).
#include "benchoffscreen.h"
#include "benchratio.h"

#include <mvbasemaplayer.h>
#include <mvbasemapsettings.h>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

struct Options
{
    int imageSide = 2048;
    QSize target { 1920, 1080 };
    int rounds = 5;
    bool check = true;
};

Options parse(const QStringList &arguments)
{
    Options options;
    for (const QString &a : arguments) {
        if (a == QLatin1String("--tiny")) {
            options.imageSide = 128;
            options.target = QSize(192, 108);
            options.rounds = 1;
        } else if (a == QLatin1String("--no-check")) {
            options.check = false;
        }
    }
    return options;
}

QPixmap checkerImage(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, ((x / 64 + y / 64) % 2) ? qRgb(200, 120, 40) : qRgb(30, 90, 160));
    return QPixmap::fromImage(image);
}

// Scene coordinates of the picture: (0, 0)-(1000, 562.5) north up, zoomed out about the centre.
QTransform sceneToPicture(const QSize &target, double zoomOut)
{
    const double scale = target.width() / 1000.0 / zoomOut;
    QTransform t;
    t.translate(target.width() / 2.0, target.height() / 2.0);
    t.scale(scale, -scale);
    t.translate(-500, -281.25);
    return t;
}

void prepare(QPainter *painter, QImage *picture, const QTransform &view)
{
    picture->fill(Qt::white);
    painter->begin(picture);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setTransform(view);
}

double layerTime(MVBasemapLayer *layer, QImage *picture, const QTransform &view, int rounds)
{
    return bestOfMs(rounds, [&] {
        QPainter painter;
        prepare(&painter, picture, view);
        layer->paint(&painter, nullptr);
        painter.end();
    });
}

// The bare drawing of the same picture: the image under the affine map clipped to the polygon,
// or the polygon filled with the texture under the perspective map.
double bareTime(const QPixmap &flipped, const QVector<QPointF> &vertexes, bool affine,
                QImage *picture, const QTransform &view, int rounds)
{
    const double w = flipped.width();
    const double h = flipped.height();
    QTransform map;
    QTransform::quadToQuad(QPolygonF({ { 0, 0 }, { w, 0 }, { w, h }, { 0, h } }),
                           QPolygonF(vertexes), map);
    QPainterPath path;
    path.addPolygon(QPolygonF(vertexes));
    path.closeSubpath();
    QBrush brush(flipped);
    brush.setTransform(map);
    return bestOfMs(rounds, [&] {
        QPainter painter;
        prepare(&painter, picture, view);
        if (affine) {
            painter.setClipPath(path, Qt::IntersectClip);
            painter.setTransform(map, true);
            painter.drawPixmap(QPointF(0, 0), flipped);
        } else {
            painter.fillPath(path, brush);
        }
        painter.end();
    });
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication application(argc, argv);
    const Options options = parse(application.arguments());
    const QPixmap image = checkerImage(options.imageSide);
    const QPixmap flipped = image.transformed(QTransform::fromScale(1, -1), Qt::FastTransformation);
    MVBasemapSettings settings;
    MVBasemapLayer layer(&settings);
    layer.setPixmap(image);
    QImage picture(options.target, QImage::Format_ARGB32_Premultiplied);

    const struct
    {
        const char *name;
        QVector<QPointF> vertexes;
        bool affine;
    } shapes[] = {
        // Rotated and overhanging the picture on every side.
        { "parallelogram", { { -150, -100 }, { 1000, -250 }, { 1150, 650 }, { 0, 800 } }, true },
        { "convex quad", { { -150, -100 }, { 1100, -200 }, { 1150, 700 }, { -50, 750 } }, false },
    };
    bool within = true;
    double fullTimes[2] = { 0, 0 };
    int index = 0;
    for (const auto &shape : shapes) {
        layer.setVertexes(shape.vertexes);
        if (MVBasemapLayer::isParallelogram(shape.vertexes) != shape.affine) {
            std::printf("%s: unexpected paint path\n", shape.name);
            return 2;
        }
        const QTransform full = sceneToPicture(options.target, 1.0);
        const double measured = layerTime(&layer, &picture, full, options.rounds);
        const double reference =
            bareTime(flipped, shape.vertexes, shape.affine, &picture, full, options.rounds);
        fullTimes[index++] = measured;
        const QByteArray what = QByteArray("layer paint, ") + shape.name;
        within &= reportRatio(what.constData(), measured * 1e-3, reference * 1e-3, 1.3);
        const double far =
            layerTime(&layer, &picture, sceneToPicture(options.target, 8.0), options.rounds);
        const QByteArray farWhat = QByteArray("8 times further out, ") + shape.name;
        within &= reportRatio(farWhat.constData(), far * 1e-3, measured * 1e-3, 0.25);
    }
    std::printf("affine path %.3f ms, texture path %.3f ms (full view)\n", fullTimes[0],
                fullTimes[1]);
    return options.check && !within ? 1 : 0;
}
