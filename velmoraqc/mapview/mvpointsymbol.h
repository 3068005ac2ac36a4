#ifndef MVPOINTSYMBOL_H
#define MVPOINTSYMBOL_H

#include <QPixmap>
#include <QPointF>
#include <QVector>

class QColor;
class QPainter;
class QTransform;

// The symbol of a map marker: a size in map units turned into whole pixels at each paint, so
// that zooming scales it, and drawn unscaled and centred on its points in device pixels.
class MVPointSymbol
{
public:
    // The length of (0, 0)-(size, 0) under the transform, truncated.
    static int pixelSize(const QTransform &toDevice, double size);
    // The drawn symbol; a single pixel of the colour for 0 pixels.
    static QPixmap pixmap(int imageType, int pixelSize, const QColor &color);
    // Draws the pixmap centred on each point with the painter's world matrix off; the painter is
    // left as it was.
    static void draw(QPainter *painter, const QVector<QPointF> &points, const QPixmap &pixmap);
};

#endif // MVPOINTSYMBOL_H
