#ifndef MVPOINTSYMBOL_H
#define MVPOINTSYMBOL_H

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QVector>

class HubPointsLayer;
class QComboBox;
class QPainter;
class QTransform;

// A point symbol as a layer draws it at the current scale: the picture of its image type, its
// size turned into pixels and its colour, handed to the layer only when one of the three
// changed (a new picture costs the layer a rescan and its cached image).
class MVPointSymbol
{
public:
    // The size in map units in pixels: the length from T(0, 0) to T(size, 0), truncated.
    static int pixelSize(const QTransform &toDevice, double size);
    // MVNameSpace::drawPoint, or a single pixel of the colour for 0 pixels.
    static QPixmap picture(int imageType, int pixels, const QColor &color);
    // Draws the symbol unscaled and centred on each scene point. The painter's world matrix must
    // be off; the transform maps scene to device.
    static void paint(QPainter *painter, const QTransform &transform,
                      const QVector<QPointF> &points, int imageType, double size,
                      const QColor &color);

    // Refills the box of a symbol page with the fourteen image types (16 x 16 icons in the
    // colour, the type as item data, no text), keeping its current item and emitting nothing.
    static void fillImageList(QComboBox *box, const QColor &color);

    // Gives the layer the symbol's picture at the transform's scale when it changed.
    void applyTo(HubPointsLayer *layer, const QTransform &toDevice, int imageType, double size,
                 const QColor &color);

private:
    int m_imageType = -1;
    int m_pixels = -1;
    QColor m_color;
};

#endif // MVPOINTSYMBOL_H
