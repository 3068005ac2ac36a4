#include "mvpointsymbol.h"

#include "mvnamespace.h"

#include <QLineF>
#include <QPainter>

int MVPointSymbol::pixelSize(const QTransform &toDevice, double size)
{
    return int(QLineF(toDevice.map(QPointF(0, 0)), toDevice.map(QPointF(size, 0))).length());
}

QPixmap MVPointSymbol::pixmap(int imageType, int pixelSize, const QColor &color)
{
    if (pixelSize != 0)
        return MVNameSpace::drawPoint(imageType, pixelSize, color);
    QPixmap dot(1, 1);
    dot.fill(color);
    return dot;
}

void MVPointSymbol::draw(QPainter *painter, const QVector<QPointF> &points, const QPixmap &pixmap)
{
    const QTransform toDevice = painter->transform();
    const QPointF half(pixmap.width() / 2, pixmap.height() / 2);
    painter->save();
    painter->setWorldMatrixEnabled(false);
    for (const QPointF &point : points)
        painter->drawPixmap(toDevice.map(point) - half, pixmap);
    painter->restore();
}
