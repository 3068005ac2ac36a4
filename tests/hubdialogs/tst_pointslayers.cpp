#include "hubdatasetpointslayer.h"
#include "hubdatasetpointszoomvalidator.h"
#include "hubpointpictures.h"
#include "hubspspointslayer.h"
#include "hubspspointszoomvalidator.h"
#include "pointfixtures.h"

#include <geopointfile.h>
#include <rectfunctions.h>

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <functional>

#include <sys/mman.h>

TEST(HubPointsRects, UpRectAndQuadrate)
{
    const struct
    {
        QRectF rect;
        double factor;
        double step;
        QRectF expected;
    } upCases[] = {
        { QRectF(-1000, -1000, 7000, 5000), 1.2, 100, QRectF(-1700, -1500, 8400, 6000) },
        { QRectF(0, 0, 10, 10), 1.0, 0, QRectF(0, 0, 10, 10) },
        { QRectF(3, 7, 10, 10), 1.0, 5, QRectF(0, 5, 15, 15) },
        { QRectF(10, 10, -10, -10), 2.0, 0, QRectF(-5, -5, 20, 20) },
    };
    for (const auto &c : upCases) {
        const QRectF r = upRect(c.rect, c.factor, c.factor, c.step, c.step);
        EXPECT_EQ(r, c.expected);
        EXPECT_TRUE(c.factor < 1.0 || r.contains(c.rect.normalized()));
    }
    EXPECT_EQ(quadrate(QRectF(0, 0, 40, 10)), QRectF(0, -15, 40, 40));
    EXPECT_EQ(quadrate(QRectF(0, 0, 10, 40)), QRectF(-15, 0, 40, 40));
    EXPECT_EQ(quadrate(QRectF()), QRectF());
}

TEST(HubPointsLayers, BoundingRectGrowsTheFileExtent)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")),
                          { QPointF(0, 0), QPointF(5000, 3000), QPointF(2500, 100) });
    ASSERT_EQ(file->boundRect(), QRectF(0, 0, 5000, 3000));
    HubDatasetPointsLayer dataset;
    HubSpsPointsLayer sps;
    for (HubPointsLayer *layer :
         { static_cast<HubPointsLayer *>(&dataset), static_cast<HubPointsLayer *>(&sps) }) {
        EXPECT_TRUE(layer->boundingRect().isNull());
        layer->setPointFile(file.get());
        EXPECT_EQ(layer->boundingRect(),
                  upRect(QRectF(-1000, -1000, 7000, 5000), 1.2, 1.2, 100.0, 100.0));
        EXPECT_EQ(layer->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
        EXPECT_TRUE(layer->flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    }
}

TEST(HubPointsLayers, ZoomValidatorsRefuseTenUnitsOrLess)
{
    const struct
    {
        QRectF band;
        bool accepted;
    } cases[] = {
        { QRectF(0, 0, 10, 500), false },
        { QRectF(0, 0, 500, 10), false },
        { QRectF(5, 5, -11, 11), true },
        { QRectF(0, 0, 20, 20), true },
        { QRectF(0, 0, 10.0001, 11), true },
        { QRectF(0, 0, 11, -10), false },
        { QRectF(), false },
    };
    HubDatasetPointsZoomValidator dataset;
    HubSpsPointsZoomValidator sps;
    for (const auto &c : cases) {
        EXPECT_EQ(dataset.validate(c.band), c.accepted) << c.band.width() << "x" << c.band.height();
        EXPECT_EQ(sps.validate(c.band), c.accepted);
    }
}

TEST(HubPointsLayers, PicturesAreSixPixelCrossesAndSquares)
{
    const QImage cross = HubPointsLayer::crossPixmap(Qt::red).toImage();
    const QImage square = HubPointsLayer::squarePixmap(Qt::blue).toImage();
    ASSERT_EQ(cross.size(), QSize(6, 6));
    ASSERT_EQ(square.size(), QSize(6, 6));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cross.pixelColor(i, i), QColor(Qt::red)) << i;
        EXPECT_EQ(cross.pixelColor(5 - i, i), QColor(Qt::red)) << i;
    }
    EXPECT_EQ(cross.pixelColor(0, 2).alpha(), 0);
    // The outline of the rectangle (0,0)-(4,4) takes the whole picture.
    for (const QPoint &p : { QPoint(0, 0), QPoint(5, 0), QPoint(0, 5), QPoint(5, 5), QPoint(2, 0) })
        EXPECT_EQ(square.pixelColor(p), QColor(Qt::blue)) << p.x() << "," << p.y();
    EXPECT_EQ(square.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(square.pixelColor(4, 4).alpha(), 0);
}

TEST(HubPointsLayers, PaintsPicturesCentredOnThePointsUnscaled)
{
    QTemporaryDir dir;
    const QList<QPointF> sources = { QPointF(50, 50), QPointF(150, 60) };
    const QList<QPointF> receivers = { QPointF(100, 140), QPointF(30, 170) };
    auto sourceFile = pointFile(dir.filePath(QStringLiteral("s.ptd")), sources);
    auto receiverFile = pointFile(dir.filePath(QStringLiteral("r.ptd")), receivers);

    QGraphicsScene scene(0, 0, 200, 200);
    auto *crosses = new HubDatasetPointsLayer;
    crosses->setPointFile(sourceFile.get());
    crosses->setPointPixmap(HubPointsLayer::crossPixmap(Qt::red));
    auto *squares = new HubDatasetPointsLayer;
    squares->setPointFile(receiverFile.get());
    squares->setPointPixmap(HubPointsLayer::squarePixmap(Qt::blue));
    scene.addItem(crosses);
    scene.addItem(squares);

    // Scene units are pixels, so each picture's pixels are known.
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setBackgroundBrush(Qt::white);
    view.resize(200, 200);
    const QImage image = view.grab().toImage();

    for (const QPointF &s : sources) {
        const QPoint corner = view.mapFromScene(s) - QPoint(3, 3);
        EXPECT_EQ(image.pixelColor(corner), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(corner + QPoint(2, 2)), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(corner + QPoint(5, 0)), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(corner + QPoint(2, 0)), QColor(Qt::white));
    }
    for (const QPointF &r : receivers) {
        const QPoint corner = view.mapFromScene(r) - QPoint(3, 3);
        EXPECT_EQ(image.pixelColor(corner), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(corner + QPoint(5, 5)), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(corner + QPoint(2, 2)), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(corner + QPoint(4, 4)), QColor(Qt::white));
    }

    // Zoomed in twice the pictures keep their size.
    view.resetTransform();
    view.scale(2, 2);
    view.centerOn(50, 50);
    const QImage zoomed = view.grab().toImage();
    const QPoint corner = view.mapFromScene(QPointF(50, 50)) - QPoint(3, 3);
    EXPECT_EQ(zoomed.pixelColor(corner), QColor(Qt::red));
    EXPECT_EQ(zoomed.pixelColor(corner + QPoint(5, 5)), QColor(Qt::red));
    EXPECT_EQ(zoomed.pixelColor(corner + QPoint(7, 7)), QColor(Qt::white));
}

TEST(HubPointsLayers, LayerWithoutFileDrawsNothing)
{
    QGraphicsScene scene(0, 0, 50, 50);
    auto *layer = new HubSpsPointsLayer;
    layer->setPointPixmap(HubPointsLayer::crossPixmap(Qt::red));
    scene.addItem(layer);
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter);
    painter.end();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
}

namespace {

// Scene to device: shrunk, shifted by fractions of a pixel and turned upside down as the
// previews draw north up.
QTransform sceneToDevice()
{
    return QTransform(0.37, 0, 0, -0.41, 3.3, 77.7);
}

const QSize deviceSize(96, 80);

// Points scattered over and around a small device at fractional positions, many of them on the
// same pixels as a zoomed-out map draws them; and pictures reaching over each edge of the
// device by fractions of a pixel, where the painter decides whether to draw them at all.
QList<QPointF> scatteredPoints()
{
    const QTransform toScene = sceneToDevice().inverted();
    QRandomGenerator random(18);
    QList<QPointF> points;
    // Sparse over the whole device and beyond it, crowded in a patch of 12 x 12 pixels.
    for (int i = 0; i < 150; ++i)
        points << QPointF(random.bounded(280.0) - 40.0, random.bounded(220.0) - 40.0);
    for (int i = 0; i < 400; ++i)
        points << toScene.map(QPointF(30 + random.bounded(12.0), 30 + random.bounded(12.0)));
    const double fractions[] = { -0.6, -0.5, -0.4, 0.0, 0.3, 0.5, 0.7 };
    for (int i = 0; i < 7; ++i) {
        // Picture corners (the point less 3 pixels) about the last column or row, and pictures
        // ending about the first, each on rows or columns of its own.
        const double f = fractions[i], across = 8.25 + 9 * i;
        const double lastColumn = deviceSize.width() - 1 + f, lastRow = deviceSize.height() - 1 + f;
        for (const QPointF &corner : { QPointF(lastColumn, across), QPointF(across, lastRow),
                                       QPointF(-6 + f, across), QPointF(across, -6 + f) })
            points << toScene.map(corner + QPointF(3, 3));
    }
    return points;
}

QImage blankImage()
{
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage layerPaint(HubPointsLayer *layer)
{
    QImage image = blankImage();
    QStyleOptionGraphicsItem option;
    option.exposedRect = layer->boundingRect();
    QPainter painter(&image);
    painter.setTransform(sceneToDevice());
    layer->paint(&painter, &option);
    return image;
}

// Every point the file serves drawn one by one, in order, as the plain preview did.
QImage eachPointPaint(GeoPointFile *file, const QPixmap &pixmap)
{
    QImage image = blankImage();
    QPainter painter(&image);
    const QPointF offset(pixmap.width() / 2.0, pixmap.height() / 2.0);
    for (const GeoPoint &p : file->points(QRectF(-1e6, -1e6, 2e6, 2e6), 1.0, true))
        painter.drawPixmap(sceneToDevice().map(p.coordinate()) - offset, pixmap);
    return image;
}

QPixmap halfTransparentSquare()
{
    QPixmap pixmap(6, 6);
    pixmap.fill(QColor(0, 128, 0, 100));
    return pixmap;
}

} // namespace

TEST(HubPointsLayers, MergedPaintEqualsDrawingEveryPoint)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")), scatteredPoints());
    // Pictures of opaque pixels only are merged; a half-transparent one darkens where pictures
    // overlap, so it is drawn point by point.
    const QPixmap pictures[] = { HubPointsLayer::crossPixmap(Qt::red),
                                 HubPointsLayer::squarePixmap(Qt::blue), halfTransparentSquare() };
    for (const QPixmap &picture : pictures) {
        HubDatasetPointsLayer layer;
        layer.setPointFile(file.get());
        layer.setPointPixmap(picture);
        EXPECT_EQ(layerPaint(&layer), eachPointPaint(file.get(), picture)) << picture.cacheKey();
    }
}

TEST(HubPointsLayers, RepaintOfTheSameViewReadsNothingUntilModified)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")), scatteredPoints());
    HubSpsPointsLayer layer;
    layer.setPointFile(file.get());
    layer.setPointPixmap(HubPointsLayer::squarePixmap(Qt::blue));
    const QImage first = layerPaint(&layer);
    ASSERT_NE(first, blankImage());

    // With the file closed nothing can be read: the same view still shows its points...
    file->close();
    EXPECT_EQ(layerPaint(&layer), first);
    // ...until the data is declared changed.
    layer.modify();
    EXPECT_EQ(layerPaint(&layer), blankImage());
}

namespace {

// A device a paint reaches: an image the pictures are copied straight into, or one whose kind or
// clip makes the layer merge them in an image of its own first.
struct Target
{
    const char *name;
    QImage::Format format;
    bool pixmap;
    QRegion clip;
};

QImage paintOn(const Target &target, const std::function<void(QPainter *)> &draw)
{
    QImage image = blankImage().convertToFormat(target.format);
    QPixmap pixmap = QPixmap::fromImage(image);
    QPainter painter;
    if (target.pixmap)
        painter.begin(&pixmap);
    else
        painter.begin(&image);
    if (!target.clip.isEmpty())
        painter.setClipRegion(target.clip);
    draw(&painter);
    painter.end();
    return (target.pixmap ? pixmap.toImage() : image)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(HubPointsLayers, MergedPaintIsTheSameOnEveryDevice)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")), scatteredPoints());
    const QList<GeoPoint> points = file->points(QRectF(-1e6, -1e6, 2e6, 2e6), 1.0, true);
    const QRegion twoRectangles = QRegion(0, 0, 40, 30) + QRegion(50, 40, 40, 30);
    const Target targets[] = {
        { "image", QImage::Format_ARGB32_Premultiplied, false, QRegion() },
        { "RGB32 image", QImage::Format_RGB32, false, QRegion() },
        { "clipped image", QImage::Format_ARGB32, false, QRegion(10, 12, 50, 40) },
        { "image clipped to two rectangles", QImage::Format_ARGB32_Premultiplied, false,
          twoRectangles },
        { "pixmap", QImage::Format_ARGB32_Premultiplied, true, QRegion() },
        { "clipped pixmap", QImage::Format_ARGB32_Premultiplied, true, twoRectangles },
    };
    QStyleOptionGraphicsItem option;
    for (const Target &target : targets) {
        HubDatasetPointsLayer layer;
        layer.setPointFile(file.get());
        option.exposedRect = layer.boundingRect();
        // The squares replace the crosses on the same view: none of the crosses may remain.
        for (const QPixmap &picture : { HubPointsLayer::crossPixmap(Qt::red),
                                        HubPointsLayer::squarePixmap(Qt::blue) }) {
            layer.setPointPixmap(picture);
            const QImage expected = paintOn(target, [&](QPainter *painter) {
                for (const GeoPoint &p : points)
                    painter->drawPixmap(sceneToDevice().map(p.coordinate()) - QPointF(3, 3),
                                        picture);
            });
            // A first paint and a repaint of the same view.
            for (int paint = 0; paint < 2; ++paint) {
                EXPECT_EQ(paintOn(target,
                                  [&](QPainter *painter) {
                                      painter->setTransform(sceneToDevice());
                                      layer.paint(painter, &option);
                                  }),
                          expected)
                    << target.name << " paint " << paint;
            }
        }
        EXPECT_EQ(layer.pointReads(), 2) << target.name;
    }
}

namespace {

// Colours points by their "Id" word: five colours in turn, every seventh point left out.
class ColouredLayer : public HubDatasetPointsLayer
{
public:
    explicit ColouredLayer(bool square)
        : m_square(square)
    {
        setValueWord(0);
    }

    static QColor colorOfId(double id)
    {
        const int i = int(id);
        if (i % 7 == 6)
            return QColor();
        const QColor colors[] = { Qt::red, Qt::green, Qt::blue, Qt::black, Qt::magenta };
        return colors[i % 5];
    }

protected:
    QColor colorOf(double value) const override { return colorOfId(value); }
    QPixmap pictureOf(const QColor &color) const override
    {
        return m_square ? HubPointsLayer::squarePixmap(color) : HubPointsLayer::crossPixmap(color);
    }

private:
    bool m_square;
};

} // namespace

TEST(HubPointsLayers, ColouredCopyEqualsDrawingEveryPictureInTurn)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")), scatteredPoints());
    QVector<QPointF> coordinates;
    QVector<double> ids;
    file->coordinatesAndValues(QRectF(-1e6, -1e6, 2e6, 2e6), 1.0, 0, &coordinates, &ids);
    ASSERT_EQ(coordinates.size(), scatteredPoints().size());
    for (bool square : { false, true }) {
        ColouredLayer layer(square);
        layer.setPointFile(file.get());
        // Where pictures of several colours crowd one pixel, the one drawn last shows.
        QImage expected = blankImage();
        QPainter painter(&expected);
        for (int i = 0; i < coordinates.size(); ++i) {
            const QColor color = ColouredLayer::colorOfId(ids.at(i));
            if (!color.isValid())
                continue;
            const QPixmap picture = square ? HubPointsLayer::squarePixmap(color)
                                           : HubPointsLayer::crossPixmap(color);
            painter.drawPixmap(sceneToDevice().map(coordinates.at(i)) - QPointF(3, 3), picture);
        }
        painter.end();
        EXPECT_EQ(layerPaint(&layer), expected) << (square ? "squares" : "crosses");
        // One picture per colour, made once.
        EXPECT_EQ(layer.pictureBuilds(), 5);
    }
}

TEST(HubPointsLayers, RepaintOfAnUnchangedViewReadsNoPointAndBuildsNoPicture)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")), scatteredPoints());
    HubDatasetPointsLayer plain;
    plain.setPointPixmap(HubPointsLayer::crossPixmap(Qt::red));
    ColouredLayer coloured(false);
    for (HubPointsLayer *layer : { static_cast<HubPointsLayer *>(&plain),
                                   static_cast<HubPointsLayer *>(&coloured) }) {
        layer->setPointFile(file.get());
        const QImage first = layerPaint(layer);
        const int reads = layer->pointReads(), builds = layer->pictureBuilds();
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(layerPaint(layer), first);
        EXPECT_EQ(layer->pointReads(), reads);
        EXPECT_EQ(layer->pictureBuilds(), builds);
        layer->modify();
        EXPECT_EQ(layerPaint(layer), first);
        EXPECT_EQ(layer->pointReads(), reads + 1);
    }
}

TEST(HubPointsLayers, CountAndRectangleAreTakenWithTheFileAndOnModify)
{
    QTemporaryDir dir;
    auto file = pointFile(dir.filePath(QStringLiteral("p.ptd")), { { 10, 20 }, { 30, 60 } });
    auto empty = pointFile(dir.filePath(QStringLiteral("e.ptd")), {});
    HubSpsPointsLayer layer;
    EXPECT_FALSE(layer.hasData());
    EXPECT_TRUE(layer.boundingRect().isNull());
    layer.setPointFile(empty.get());
    EXPECT_FALSE(layer.hasData());
    layer.setPointFile(file.get());
    EXPECT_TRUE(layer.hasData());
    EXPECT_EQ(layer.pointCount(), 2);
    const QRectF rect = layer.boundingRect();
    EXPECT_EQ(rect, upRect(file->boundRect().adjusted(-1000, -1000, 1000, 1000), 1.2, 1.2, 100, 100));
    // Nothing is read again until the data is declared changed.
    file->close();
    EXPECT_TRUE(layer.hasData());
    EXPECT_EQ(layer.boundingRect(), rect);
    layer.modify();
    EXPECT_FALSE(layer.hasData());
}

// A map exported at a fine scale may hold more pixels than an int counts: a picture far down
// such an image lands at its own place, and is erased from there. The image lies over memory
// reserved but not taken, so only the pages the pictures touch are ever made.
TEST(HubPointPictures, PicturesPastWhatAnIntCountsLandInPlace)
{
    const int width = 65536;
    const int height = 40000;
    const size_t bytes = size_t(width) * size_t(height) * sizeof(QRgb);
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    {
        QImage image(static_cast<uchar *>(memory), width, height, width * int(sizeof(QRgb)),
                     QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(image.isNull());
        QPixmap dot(2, 2);
        dot.fill(Qt::red);
        HubPointPictures pictures;
        pictures.setPicture(dot);
        const QVector<HubPointPictures::Placement> placements { { 100, height - 2, 0 } };
        pictures.put(&image, placements, image.rect());
        EXPECT_EQ(image.pixel(101, height - 1), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(101, height - 3), 0u);
        pictures.erase(&image, placements);
        EXPECT_EQ(image.pixel(101, height - 1), 0u);
    }
    munmap(memory, bytes);
}
