#ifndef HUBPOINTPICTURES_H
#define HUBPOINTPICTURES_H

#include <QColor>
#include <QHash>
#include <QPixmap>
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
// the layer's image: of the points at one device position only the last one is drawn, as it
// covers every earlier one there. That is what drawing each picture in turn with QPainter gives,
// at a fraction of its cost for the crowded views of large surveys.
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

    // Puts the picture of each point (by index, -1 none; without indexes picture 0) centred on
    // its device position into the image, whose top left corner lies at the device origin.
    // Needs opaque pictures.
    void copy(QImage *image, const QPoint &origin, const QVector<QPointF> &coordinates,
              const QVector<int> &pictures, const QTransform &toDevice) const;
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
