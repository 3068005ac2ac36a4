#include "mvpointsymbol.h"

#include "mvnamespace.h"

#include <QLineF>
#include <QPainter>

int MVPointSymbol::pixelSize(const QTransform &transform, double size)
{
    return int(QLineF(transform.map(QPointF(0.0, 0.0)), transform.map(QPointF(size, 0.0))).length());
}

QPixmap MVPointSymbol::pixmap(int imageType, int pixels, const QColor &color)
{
    if (pixels != 0)
        return MVNameSpace::drawPoint(imageType, pixels, color);
    QPixmap dot(1, 1);
    dot.fill(color);
    return dot;
}

void MVPointSymbol::paint(QPainter *painter, const QTransform &transform,
                          const QVector<QPointF> &points, int imageType, double size,
                          const QColor &color)
{
    if (points.isEmpty())
        return;
    const QPixmap symbol = pixmap(imageType, pixelSize(transform, size), color);
    const QPointF half(symbol.width() / 2.0, symbol.height() / 2.0);
    for (const QPointF &point : points)
        painter->drawPixmap(transform.map(point) - half, symbol);
}
