#ifndef MVPOINTSYMBOL_H
#define MVPOINTSYMBOL_H

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QTransform>
#include <QVector>

class QPainter;

// A point symbol drawn unscaled in device pixels: its size in scene units turns into pixels at
// each paint, so symbols grow and shrink with the zoom, and a size that maps to no pixel still
// leaves a one-pixel dot of the colour.
class MVPointSymbol
{
public:
    // The length of T(0, 0) -> T(size, 0), truncated.
    static int pixelSize(const QTransform &transform, double size);
    // MVNameSpace::drawPoint at that size; a 1 x 1 pixmap of the colour for 0 pixels.
    static QPixmap pixmap(int imageType, int pixels, const QColor &color);
    // Draws the symbol centred on each scene point. The painter's world matrix must be off; the
    // transform maps scene to device.
    static void paint(QPainter *painter, const QTransform &transform,
                      const QVector<QPointF> &points, int imageType, double size,
                      const QColor &color);
};

#endif // MVPOINTSYMBOL_H
