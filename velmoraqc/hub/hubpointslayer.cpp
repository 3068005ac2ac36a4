#include "hubpointslayer.h"

#include <geopointfile.h>
#include <rectfunctions.h>

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <vector>

namespace {

// Points this far outside the visible area still reach into it with their pictures.
const double margin = 1000.0;
const int pictureSize = 6;

QRectF grown(const QRectF &rect)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

QPixmap picture(const QColor &color, void (*draw)(QPainter *))
{
    QPixmap pixmap(pictureSize, pictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color);
    draw(&painter);
    return pixmap;
}

// The painter's whole device in its current coordinates (the world matrix is off).
QRect deviceArea(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    return painter->deviceTransform().inverted().mapRect(
        QRect(0, 0, device->width(), device->height()));
}

} // namespace

bool HubPointsLayer::CacheKey::operator==(const CacheKey &other) const
{
    return file == other.file && picture == other.picture && toDevice == other.toDevice
        && query == other.query && distance == other.distance && area == other.area;
}

HubPointsLayer::HubPointsLayer()
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

HubPointsLayer::~HubPointsLayer() = default;

void HubPointsLayer::setPointFile(GeoPointFile *file)
{
    prepareGeometryChange();
    m_pointFile = file;
}

GeoPointFile *HubPointsLayer::pointFile() const
{
    return m_pointFile;
}

void HubPointsLayer::setPointPixmap(const QPixmap &pixmap)
{
    m_pointPixmap = pixmap;
    m_opaquePicture = true;
    m_opaquePixels.clear();
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 255)
                m_opaquePixels.append({ x, y, line[x] });
            else if (alpha != 0)
                m_opaquePicture = false;
        }
    }
    if (!m_opaquePicture)
        m_opaquePixels.clear();
}

QPixmap HubPointsLayer::pointPixmap() const
{
    return m_pointPixmap;
}

QRectF HubPointsLayer::boundingRect() const
{
    if (!m_pointFile)
        return QRectF();
    return upRect(grown(m_pointFile->boundRect()), 1.2, 1.2, 100.0, 100.0);
}

void HubPointsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_pointFile || m_pointPixmap.isNull())
        return;
    painter->save();
    const QTransform toDevice = painter->transform();
    const QTransform toScene = toDevice.inverted();
    // Pictures go in device pixels, unscaled.
    painter->setWorldMatrixEnabled(false);

    const QRectF visible = option->exposedRect & QRectF(toScene.mapRect(painter->viewport()));
    const double distance =
        QLineF(toScene.map(QPointF(0, 0)), toScene.map(QPointF(10, 10))).length();
    if (canMerge(painter)) {
        drawMerged(painter,
                   { m_pointFile, m_pointPixmap.cacheKey(), toDevice, grown(visible), distance,
                     deviceArea(painter) });
    } else {
        drawEach(painter, grown(visible), distance, toDevice);
    }
    painter->restore();
}

bool HubPointsLayer::canMerge(const QPainter *painter) const
{
    return m_opaquePicture && painter->opacity() == 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
}

void HubPointsLayer::drawMerged(QPainter *painter, const CacheKey &key)
{
    // The image holds the view's pictures until modify(); the same view is drawn from it.
    if (!cache() || !(m_cached == key)) {
        QImage *image = createCache(key.area.size());
        drawOnce(image, key.area.topLeft(), m_pointFile->coordinates(key.query, key.distance),
                 key.toDevice);
        m_cached = key;
    }
    painter->drawImage(key.area.topLeft(), *cache());
}

void HubPointsLayer::drawEach(QPainter *painter, const QRectF &query, double distance,
                              const QTransform &toDevice) const
{
    const QPointF offset(m_pointPixmap.width() / 2.0, m_pointPixmap.height() / 2.0);
    for (const GeoPoint &point : m_pointFile->points(query, distance, true))
        painter->drawPixmap(toDevice.map(point.coordinate()) - offset, m_pointPixmap);
}

void HubPointsLayer::drawOnce(QImage *image, const QPoint &origin,
                              const QVector<QPointF> &coordinates, const QTransform &toDevice) const
{
    const int w = m_pointPixmap.width(), h = m_pointPixmap.height();
    const int width = image->width(), height = image->height();
    const QPointF offset = QPointF(w / 2.0, h / 2.0) + origin;
    // One flag per picture position that can touch the image: a picture landing where the same
    // one already lies changes nothing.
    const int rowLength = width + w + 1;
    std::vector<bool> drawn(size_t(rowLength) * size_t(height + h + 1));
    const int stride = image->bytesPerLine() / int(sizeof(QRgb));
    auto *pixels = reinterpret_cast<QRgb *>(image->bits());
    for (const QPointF &coordinate : coordinates) {
        const QPointF corner = toDevice.map(coordinate) - offset;
        // The painter's own test: a picture whose corner lies past the last column or row, or
        // that ends before the first, is not drawn at all (nor is one at NaN).
        if (!(corner.x() <= width - 1 && corner.y() <= height - 1 && corner.x() + w >= 0
              && corner.y() + h >= 0))
            continue;
        // Else the painter puts the picture's corner on the nearest pixel.
        const int left = qRound(corner.x()), top = qRound(corner.y());
        const size_t flag = size_t(top + h) * size_t(rowLength) + size_t(left + w);
        if (drawn[flag])
            continue;
        drawn[flag] = true;
        // Opaque pixels replace what lies below them, so they are copied as they are.
        for (const PicturePixel &p : m_opaquePixels) {
            const int x = left + p.x, y = top + p.y;
            if (x >= 0 && x < width && y >= 0 && y < height)
                pixels[y * stride + x] = p.color;
        }
    }
}

QPixmap HubPointsLayer::crossPixmap(const QColor &color)
{
    return picture(color, [](QPainter *p) {
        p->drawLine(0, 0, 5, 5);
        p->drawLine(5, 0, 0, 5);
    });
}

QPixmap HubPointsLayer::squarePixmap(const QColor &color)
{
    return picture(color, [](QPainter *p) { p->drawRect(QRect(QPoint(0, 0), QPoint(4, 4))); });
}
