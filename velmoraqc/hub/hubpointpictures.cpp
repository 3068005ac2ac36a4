#include "hubpointpictures.h"

#include <QImage>
#include <QPainter>

#include <utility>
#include <vector>

HubPointPictures::HubPointPictures(Maker maker)
    : m_maker(std::move(maker))
{ }

void HubPointPictures::setPicture(const QPixmap &pixmap)
{
    m_pictures.clear();
    m_indexes.clear();
    m_opaque = true;
    add(pixmap);
}

int HubPointPictures::indexOf(const QColor &color)
{
    if (!color.isValid())
        return -1;
    const QRgb key = color.rgba();
    const auto found = m_indexes.constFind(key);
    if (found != m_indexes.constEnd())
        return found.value();
    const int index = add(m_maker(color));
    m_indexes.insert(key, index);
    return index;
}

int HubPointPictures::add(const QPixmap &pixmap)
{
    ++m_builds;
    Picture picture { pixmap, {} };
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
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

void HubPointPictures::copy(QImage *image, const QPoint &origin,
                            const QVector<QPointF> &coordinates, const QVector<int> &pictures,
                            const QTransform &toDevice) const
{
    if (m_pictures.isEmpty())
        return;
    const int w = m_pictures.constFirst().pixmap.width();
    const int h = m_pictures.constFirst().pixmap.height();
    const int width = image->width(), height = image->height();
    // One slot per picture position that can touch the image, holding the last point there.
    // The buffers stay for the next paint: fresh ones of a frame's size cost more in page
    // faults than the copy itself.
    const int rowLength = width + w + 1;
    static thread_local std::vector<int> last, placed;
    last.assign(size_t(rowLength) * size_t(height + h + 1), -1);
    placed.assign(size_t(coordinates.size()), -1);
    for (int i = 0; i < coordinates.size(); ++i) {
        if (!pictures.isEmpty() && pictures.at(i) < 0)
            continue;
        const QPointF c = corner(toDevice.map(coordinates.at(i))) - origin;
        // The painter's own test: a picture whose corner lies past the last column or row, or
        // that ends before the first, is not drawn at all (nor is one at NaN).
        if (!(c.x() <= width - 1 && c.y() <= height - 1 && c.x() + w >= 0 && c.y() + h >= 0))
            continue;
        // Else the painter puts the picture's corner on the nearest pixel.
        const int slot = (qRound(c.y()) + h) * rowLength + qRound(c.x()) + w;
        placed[size_t(i)] = slot;
        last[size_t(slot)] = i;
    }
    const int stride = image->bytesPerLine() / int(sizeof(QRgb));
    auto *bits = reinterpret_cast<QRgb *>(image->bits());
    for (int i = 0; i < coordinates.size(); ++i) {
        const int slot = placed[size_t(i)];
        if (slot < 0 || last[size_t(slot)] != i)
            continue;
        const int left = slot % rowLength - w, top = slot / rowLength - h;
        const Picture &picture = m_pictures.at(pictures.isEmpty() ? 0 : pictures.at(i));
        // Opaque pixels replace what lies below them, so they are copied as they are.
        for (const Pixel &p : picture.pixels) {
            const int x = left + p.x, y = top + p.y;
            if (x >= 0 && x < width && y >= 0 && y < height)
                bits[y * stride + x] = p.color;
        }
    }
}

void HubPointPictures::draw(QPainter *painter, const QVector<QPointF> &coordinates,
                            const QVector<int> &pictures, const QTransform &toDevice) const
{
    if (m_pictures.isEmpty())
        return;
    for (int i = 0; i < coordinates.size(); ++i) {
        const int index = pictures.isEmpty() ? 0 : pictures.at(i);
        if (index >= 0)
            painter->drawPixmap(corner(toDevice.map(coordinates.at(i))),
                                m_pictures.at(index).pixmap);
    }
}
