/*
 * Keeps one symbol in one or more colours and puts it at many points, either by copying pixels
 * into a 32-bit image or by drawing pixmaps with a painter. Each picture is scanned when it is
 * added, which gives its list of opaque pixels and settles whether the set may be copied. For
 * copying, place() turns coordinates into pixel corners, put() writes the pixels there, and
 * erase() and bounds() work on the same placements. These steps take the size of picture 0 for the
 * whole set, and placements hold indexes that fit only the set that made them.
 */
#include "hubpointpictures.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

HubPointPictures::HubPointPictures(Maker maker)
    : m_maker(std::move(maker))
{ }

// The picture gets index 0, which place() and draw() use when they are given no indexes. The
// colour table is emptied too, since its entries point into the old list.
void HubPointPictures::setPicture(const QPixmap &pixmap)
{
    m_pictures.clear();
    m_indexes.clear();
    // add() can only lower this flag, so it is raised before the new picture is scanned.
    m_opaque = true;
    add(pixmap);
}

int HubPointPictures::indexOf(const QColor &color)
{
    if (!color.isValid())
        return -1;
    // The key holds 8 bits a channel, alpha included: colours that differ by less share one
    // picture.
    const QRgb key = color.rgba();
    const auto found = m_indexes.constFind(key);
    if (found != m_indexes.constEnd())
        return found.value();
    // An empty maker throws std::bad_function_call here, so a set built without one can take
    // setPicture() but no valid colour.
    const int index = add(m_maker(color));
    m_indexes.insert(key, index);
    return index;
}

int HubPointPictures::add(const QPixmap &pixmap)
{
    ++m_builds;
    Picture picture { pixmap, {} };
    // With alpha 255 the premultiplied and the plain colour are the same bits, so the stored
    // pixels suit both kinds of 32-bit image.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // Alpha 255 is kept for copying and 0 is left out; a single pixel from 1 to 254 bars
            // the whole set from copying until setPicture().
            if (alpha == 255)
                picture.pixels.append({ x, y, line[x] });
            else if (alpha != 0)
                m_opaque = false;
        }
    }
    // A later picture hides an earlier one at its place only when it covers the same pixels.
    if (!m_pictures.isEmpty()) {
        const Picture &first = m_pictures.constFirst();
        bool sameShape =
            first.pixmap.size() == pixmap.size() && first.pixels.size() == picture.pixels.size();
        // Both lists were filled row by row from the top, so equal shapes have equal positions at
        // equal indexes.
        for (int i = 0; sameShape && i < picture.pixels.size(); ++i)
            sameShape = first.pixels.at(i).x == picture.pixels.at(i).x
                && first.pixels.at(i).y == picture.pixels.at(i).y;
        m_opaque = m_opaque && sameShape;
    }
    m_pictures.append(picture);
    return m_pictures.size() - 1;
}

QPointF HubPointPictures::corner(const QPointF &device) const
{
    const QPixmap &first = m_pictures.constFirst().pixmap;
    return device - QPointF(first.width() / 2.0, first.height() / 2.0);
}

QVector<HubPointPictures::Placement> HubPointPictures::place(const QSize &size,
                                                           const QPoint &origin,
                                                           const QVector<QPointF> &coordinates,
                                                           const QVector<int> &pictures,
                                                           const QTransform &toDevice) const
{
    QVector<Placement> placements;
    if (m_pictures.isEmpty())
        return placements;
    const int w = m_pictures.constFirst().pixmap.width();
    const int h = m_pictures.constFirst().pixmap.height();
    placements.reserve(coordinates.size());
    for (int i = 0; i < coordinates.size(); ++i) {
        const int index = pictures.isEmpty() ? 0 : pictures.at(i);
        if (index < 0)
            continue;
        // With a 6 x 6 picture and the origin (100, 50), a point at device (110, 60) gets the
        // corner (7, 7).
        const QPointF c = corner(toDevice.map(coordinates.at(i))) - origin;
        // The painter's own test: a picture whose corner lies past the last column or row, or
        // that ends before the first, is not drawn at all (nor is one at NaN).
        if (!(c.x() <= size.width() - 1 && c.y() <= size.height() - 1 && c.x() + w >= 0
              && c.y() + h >= 0))
            continue;
        // Else the painter puts the picture's corner on the nearest pixel.
        placements.append({ qRound(c.x()), qRound(c.y()), index });
    }
    return placements;
}

void HubPointPictures::put(QImage *image, const QVector<Placement> &placements,
                           const QRect &clip) const
{
    if (m_pictures.isEmpty())
        return;
    // Placements may hang over the image's edges; cutting the clip to the image keeps both
    // branches below within its pixels.
    const QRect area = clip & image->rect();
    const QSize size = m_pictures.constFirst().pixmap.size();
    // Offsets in 64 bits: an exported map may hold more pixels than an int counts.
    const qptrdiff stride = image->bytesPerLine() / qptrdiff(sizeof(QRgb));
    auto *bits = reinterpret_cast<QRgb *>(image->bits());
    // Opaque pixels replace what lies below them, so they are copied as they are; a later
    // point's picture covers an earlier one's.
    for (const Placement &placement : placements) {
        const QVector<Pixel> &pixels = m_pictures.at(placement.picture).pixels;
        // At left 7, top 2 and a stride of 100 the corner is pixel 207, and the picture's pixel
        // (1, 3) is 207 + 301 = 508.
        QRgb *corner = bits + placement.top * stride + placement.left;
        if (area.contains(QRect(QPoint(placement.left, placement.top), size))) {
            for (const Pixel &p : pixels)
                corner[p.y * stride + p.x] = p.color;
            continue;
        }
        for (const Pixel &p : pixels) {
            if (area.contains(placement.left + p.x, placement.top + p.y))
                corner[p.y * stride + p.x] = p.color;
        }
    }
}

// Clears the whole rectangle of each picture, so the set must be the one the placements were put
// with.
void HubPointPictures::erase(QImage *image, const QVector<Placement> &placements) const
{
    if (m_pictures.isEmpty())
        return;
    const QSize size = m_pictures.constFirst().pixmap.size();
    const qptrdiff stride = image->bytesPerLine() / qptrdiff(sizeof(QRgb));
    auto *bits = reinterpret_cast<QRgb *>(image->bits());
    for (const Placement &placement : placements) {
        const QRect r = QRect(QPoint(placement.left, placement.top), size) & image->rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(bits + y * stride + r.left(), r.width(), QRgb(0));
    }
}

QRect HubPointPictures::bounds(const QVector<Placement> &placements) const
{
    if (m_pictures.isEmpty() || placements.isEmpty())
        return QRect();
    int left = placements.constFirst().left, top = placements.constFirst().top;
    int right = left, bottom = top;
    for (const Placement &placement : placements) {
        left = std::min(left, placement.left);
        top = std::min(top, placement.top);
        right = std::max(right, placement.left);
        bottom = std::max(bottom, placement.top);
    }
    const QSize size = m_pictures.constFirst().pixmap.size();
    // Corners at (2, 3) and (10, 3) with 6 x 6 pictures give a rectangle at (2, 3), 14 wide and 6
    // high.
    return QRect(left, top, right - left + size.width(), bottom - top + size.height());
}

void HubPointPictures::draw(QPainter *painter, const QVector<QPointF> &coordinates,
                            const QVector<int> &pictures, const QTransform &toDevice) const
{
    // corner() reads the first picture, so a set left empty because all colours were invalid must
    // end here.
    if (m_pictures.isEmpty())
        return;
    for (int i = 0; i < coordinates.size(); ++i) {
        const int index = pictures.isEmpty() ? 0 : pictures.at(i);
        if (index >= 0)
            painter->drawPixmap(corner(toDevice.map(coordinates.at(i))),
                                m_pictures.at(index).pixmap);
    }
}
