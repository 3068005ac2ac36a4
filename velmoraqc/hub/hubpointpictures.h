#ifndef HUBPOINTPICTURES_H
#define HUBPOINTPICTURES_H

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QTransform>
#include <QVector>

#include <functional>

class QImage;
class QPainter;

// The pictures a point layer draws in one paint: one for every point, or one per colour, made
// the first time the colour is asked for. All pictures of a set have one size and shape (one
// symbol in several colours).
//
// A picture made only of fully opaque and fully transparent pixels is copied pixel by pixel into
// an image, each point's over the earlier ones: that is what drawing each picture in turn with
// QPainter gives, at a fraction of its cost for the views of large surveys.
class HubPointPictures
{
public:
    using Maker = std::function<QPixmap(const QColor &color)>;

    explicit HubPointPictures(Maker maker = Maker());

    // One picture for every point; replaces all pictures.
    void setPicture(const QPixmap &pixmap);
    // The index of the colour's picture, made on first use; -1 for an invalid colour, whose
    // points are not drawn.
    int indexOf(const QColor &color);
    int count() const { return m_pictures.size(); }
    QPixmap pixmap(int index) const { return m_pictures.at(index).pixmap; }
    // Whether the pictures may be copied instead of drawn.
    bool isOpaque() const { return m_opaque; }
    // Pictures made since the set was built.
    int builds() const { return m_builds; }

    // A picture placed with its top left corner on a pixel of an image.
    struct Placement
    {
        int left;
        int top;
        int picture;
    };

    // Where the picture of each point (by index, -1 none; without indexes picture 0) lands
    // centred on its device position, in an image of the size whose top left corner lies at the
    // device origin; in the points' order, leaving out those the painter would not draw.
    QVector<Placement> place(const QSize &size, const QPoint &origin,
                             const QVector<QPointF> &coordinates, const QVector<int> &pictures,
                             const QTransform &toDevice) const;
    // Copies the placed pictures' pixels into the image (32 bits a pixel), within the clip.
    // Needs opaque pictures.
    void put(QImage *image, const QVector<Placement> &placements, const QRect &clip) const;
    // Makes the pixels under the placed pictures transparent again.
    void erase(QImage *image, const QVector<Placement> &placements) const;
    // The pixels the placed pictures cover, not cut to any image.
    QRect bounds(const QVector<Placement> &placements) const;
    // Draws them with the painter, whose world matrix is off, in the points' order.
    void draw(QPainter *painter, const QVector<QPointF> &coordinates, const QVector<int> &pictures,
              const QTransform &toDevice) const;

private:
    // A pixel the picture covers, as a premultiplied colour.
    struct Pixel
    {
        int x;
        int y;
        QRgb color;
    };
    struct Picture
    {
        QPixmap pixmap;
        QVector<Pixel> pixels;
    };

    int add(const QPixmap &pixmap);
    // The corner of the picture at the device point, rounded as the painter rounds it.
    QPointF corner(const QPointF &device) const;

    Maker m_maker;
    QVector<Picture> m_pictures;
    QHash<QRgb, int> m_indexes;
    bool m_opaque = true;
    int m_builds = 0;
};

#endif // HUBPOINTPICTURES_H
