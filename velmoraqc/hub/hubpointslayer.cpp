/*
 * Paints the points of a file as small unscaled pictures and remembers where they went, so that an
 * unchanged view can be repainted without reading the file. paint() describes the view by a key;
 * when the key is new it reads the points around the visible area and either keeps their
 * placements or draws them at once. Kept placements are copied straight into the painter's image
 * where it allows that, or else into an image of the layer's own that is then blended. modify()
 * drops the key, which is how changed contents of the same file come to show.
 */
#include "hubpointslayer.h"

#include <geopointfile.h>
#include <rectfunctions.h>

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

namespace {

// Points this far outside the visible area still reach into it with their pictures.
const double margin = 1000.0;
// The drawings at the end of the file use pixels 0 to 5 and must change together with this size.
const int pictureSize = 6;

QRectF grown(const QRectF &rect)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

QPixmap picture(const QColor &color, void (*draw)(QPainter *))
{
    QPixmap pixmap(pictureSize, pictureSize);
    // A new pixmap has undefined contents, so it is cleared before drawing. Without antialiasing
    // an opaque pen then leaves only fully opaque and fully transparent pixels, which is what
    // copying needs.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color);
    draw(&painter);
    return pixmap;
}

// The painter's whole device in its current coordinates (the world matrix is off).
QRect deviceArea(const QPainter *painter)
{
    // The inverse transform brings the device's pixels into the coordinates the pictures are
    // placed in: if the device transform only shifts by (20, 30), a 100 x 80 device gives an area
    // of that size from (-20, -30).
    const QPaintDevice *device = painter->device();
    return painter->deviceTransform().inverted().mapRect(
        QRect(0, 0, device->width(), device->height()));
}

} // namespace

// A default key has no file, while paint() makes keys only with one, so a dropped key matches no
// view.
bool HubPointsLayer::CacheKey::operator==(const CacheKey &other) const
{
    return file == other.file && picture == other.picture && toDevice == other.toDevice
        && query == other.query && distance == other.distance && area == other.area;
}

HubPointsLayer::HubPointsLayer()
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
{
    // Without this flag exposedRect is the item's whole bounding rectangle instead of the part to
    // repaint, by which paint() limits its query.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

HubPointsLayer::~HubPointsLayer() = default;

void HubPointsLayer::setPointFile(GeoPointFile *file)
{
    // The bounding rectangle depends on the file, and the scene has to be told before it changes,
    // or its index goes stale.
    prepareGeometryChange();
    m_pointFile = file;
    takeExtent();
}

GeoPointFile *HubPointsLayer::pointFile() const
{
    return m_pointFile;
}

void HubPointsLayer::setPointPixmap(const QPixmap &pixmap)
{
    m_pointPixmap = pixmap;
    m_pictures.setPicture(pixmap);
    ++m_pictureBuilds;
}

QPixmap HubPointsLayer::pointPixmap() const
{
    return m_pointPixmap;
}

void HubPointsLayer::setValueWord(int word)
{
    m_valueWord = word;
}

int HubPointsLayer::valueWord() const
{
    return m_valueWord;
}

void HubPointsLayer::takeExtent()
{
    m_pointCount = m_pointFile ? m_pointFile->count() : 0;
    m_boundRect = m_pointFile ? m_pointFile->boundRect() : QRectF();
}

bool HubPointsLayer::hasData() const
{
    return m_pointCount > 0;
}

int HubPointsLayer::pointCount() const
{
    return m_pointCount;
}

QRectF HubPointsLayer::boundingRect() const
{
    if (!m_pointFile)
        return QRectF();
    return upRect(grown(m_boundRect), 1.2, 1.2, 100.0, 100.0);
}

void HubPointsLayer::modify()
{
    // The key knows the file by its address and cannot tell that its contents changed.
    m_cached = CacheKey();
    takeExtent();
    GraphicsLayer::modify();
}

// An invalid colour gets index -1, so with a value word this base class draws no points; a
// subclass has to override both this and pictureOf().
QColor HubPointsLayer::colorOf(double) const
{
    return QColor();
}

QPixmap HubPointsLayer::pictureOf(const QColor &) const
{
    return QPixmap();
}

void HubPointsLayer::takeValues(QVector<double> *) { }

void HubPointsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const bool colored = m_valueWord >= 0;
    if (!m_pointFile || (!colored && m_pointPixmap.isNull()))
        return;
    painter->save();
    const QTransform toDevice = painter->transform();
    const QTransform toScene = toDevice.inverted();
    // Pictures go in device pixels, unscaled.
    painter->setWorldMatrixEnabled(false);

    const QRectF visible = option->exposedRect & QRectF(toScene.mapRect(painter->viewport()));
    // The length of a diagonal of 10 by 10 device pixels in scene units, which grows as the view
    // zooms out: at 2 pixels a unit it spans 5 by 5 units, about 7.07.
    const double distance =
        QLineF(toScene.map(QPointF(0, 0)), toScene.map(QPointF(10, 10))).length();
    // With a value word the single pixmap plays no part and 0 stands for it; otherwise its
    // cacheKey() makes a replaced pixmap miss the remembered view.
    const CacheKey key { m_pointFile, colored ? 0 : m_pointPixmap.cacheKey(), toDevice,
                         grown(visible), distance, deviceArea(painter) };
    // The placed pictures stand for the view until modify(); the same view is drawn from them.
    const bool merge = canMerge(painter);
    // Where merging is impossible nothing is kept, so each such paint reads the points again.
    if (!merge || !(m_cached == key)) {
        QVector<QPointF> coordinates;
        QVector<int> pictures;
        HubPointPictures coloredPictures([this](const QColor &c) { return pictureOf(c); });
        read(key, &coordinates, &pictures, &coloredPictures);
        const HubPointPictures &used = colored ? coloredPictures : m_pictures;
        m_cached = CacheKey();
        if (merge && used.isOpaque()) {
            // The set is copied because the coloured one ends with this block, while the
            // placements refer to its pictures by index.
            m_placedPictures = used;
            m_placements = used.place(key.area.size(), key.area.topLeft(), coordinates,
                                      pictures, toDevice);
            m_cached = key;
        } else {
            // Partly transparent pictures darken where they overlap: each is drawn.
            used.draw(painter, coordinates, pictures, toDevice);
        }
    }
    // Holds both for a remembered view and for one just placed, but not when the pictures were
    // drawn one by one above.
    if (merge && m_cached == key)
        drawPlaced(painter, key.area);
    painter->restore();
}

void HubPointsLayer::read(const CacheKey &key, QVector<QPointF> *coordinates,
                          QVector<int> *pictures, HubPointPictures *colored)
{
    ++m_pointReads;
    // PICTURES stays empty here, which stands for picture 0 at every point.
    if (m_valueWord < 0) {
        *coordinates = m_pointFile->coordinates(key.query, key.distance);
        return;
    }
    QVector<double> values;
    m_pointFile->coordinatesAndValues(key.query, key.distance, m_valueWord, coordinates,
                                      &values);
    // The override must keep the number and order of the values, since the index made from each
    // goes with the coordinate at the same position.
    takeValues(&values);
    pictures->reserve(values.size());
    for (double value : qAsConst(values))
        pictures->append(colored->indexOf(colorOf(value)));
    m_pictureBuilds += colored->builds();
}

bool HubPointsLayer::canMerge(const QPainter *painter)
{
    return painter->opacity() == 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
}

QImage *HubPointsLayer::directTarget(QPainter *painter, QRect *clip)
{
    QPaintDevice *device = painter->device();
    // Without a device transform the area starts at (0, 0), so placements are already pixel
    // positions in the image. This holds only while the world matrix is off.
    if (!device || device->devType() != QInternal::Image
        || painter->paintEngine()->paintDevice() != device
        || painter->deviceTransform().type() != QTransform::TxNone)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    // An opaque pixel has the same 32 bits in the three formats let through, so no colour is
    // converted.
    const QImage::Format format = image->format();
    // Writing into a shared image would detach it from the painter's pixels.
    if (!image->isDetached()
        || (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32
            && format != QImage::Format_RGB32))
        return nullptr;
    *clip = image->rect();
    if (painter->hasClipping()) {
        // Only a clip of whole pixels in one rectangle is kept by copying.
        const QRegion region = painter->clipRegion();
        // A clip with fractional edges shows as a difference between the region's whole-pixel
        // bounds and the painter's own clip rectangle.
        if (region.rectCount() > 1 || QRectF(region.boundingRect()) != painter->clipBoundingRect())
            return nullptr;
        *clip &= region.boundingRect();
    }
    return image;
}

void HubPointsLayer::drawPlaced(QPainter *painter, const QRect &area)
{
    QRect clip;
    if (QImage *target = directTarget(painter, &clip)) {
        // The layer's own image is left as it was, and its record of placements still matches it
        // for a later erase().
        m_placedPictures.put(target, m_placements, clip);
        return;
    }
    if (m_image.size() != area.size()) {
        m_image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        // A new image has undefined pixels, and erase() would clear only those under pictures.
        m_image.fill(Qt::transparent);
    } else {
        m_imagePictures.erase(&m_image, m_imagePlacements);
    }
    m_placedPictures.put(&m_image, m_placements, m_image.rect());
    // Kept to tell the next paint what to erase; implicit sharing makes these copies cheap.
    m_imagePictures = m_placedPictures;
    m_imagePlacements = m_placements;
    // Only the part the pictures cover is blended.
    const QRect covered = m_placedPictures.bounds(m_placements) & m_image.rect();
    // COVERED counts from the image's corner, so the area's corner is added: area (-20, -30) and
    // covered (5, 5) draw at (-15, -25).
    if (!covered.isEmpty())
        painter->drawImage(area.topLeft() + covered.topLeft(), m_image, covered);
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
    // The rectangle is 5 wide and 5 high, and its outline takes one more column and row, which
    // fills the 6 x 6 pixmap.
    return picture(color, [](QPainter *p) { p->drawRect(QRect(QPoint(0, 0), QPoint(4, 4))); });
}
