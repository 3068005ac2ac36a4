/*
 * Turns a symbol's type, map size and colour into a pixmap for the current scale. Layers get it
 * through applyTo, which remembers the last three values, while paint draws it directly at given
 * points; both go through pixelSize and picture.
 */
#include "mvpointsymbol.h"

#include "mvnamespace.h"

#include <hubpointslayer.h>

#include <QComboBox>
#include <QLineF>
#include <QPainter>
#include <QTransform>

int MVPointSymbol::pixelSize(const QTransform &toDevice, double size)
{
    // At half scale a size of 15 gives 7.5 and so 7 pixels; at a scale of 0.05 it gives 0, which
    // picture() answers with a single dot.
    return int(QLineF(toDevice.map(QPointF(0, 0)), toDevice.map(QPointF(size, 0))).length());
}

QPixmap MVPointSymbol::picture(int imageType, int pixels, const QColor &color)
{
    if (pixels != 0)
        return MVNameSpace::drawPoint(imageType, pixels, color);
    QPixmap dot(1, 1);
    dot.fill(color);
    return dot;
}

void MVPointSymbol::fillImageList(QComboBox *box, const QColor &color)
{
    const int imageCount = 14;
    const QSize iconSize(16, 16);
    const QSignalBlocker blocker(box);
    const int current = box->currentIndex();
    box->setIconSize(iconSize);
    box->clear();
    for (int type = 1; type <= imageCount; ++type)
        box->addItem(QIcon(MVNameSpace::pointImageIcon(type, color).pixmap(iconSize)), QString(),
                     type);
    // Filling an emptied box selects its first item, so the old index is put back, -1 included.
    box->setCurrentIndex(current);
}

void MVPointSymbol::paint(QPainter *painter, const QTransform &transform,
                          const QVector<QPointF> &points, int imageType, double size,
                          const QColor &color)
{
    if (points.isEmpty())
        return;
    const QPixmap symbol = picture(imageType, pixelSize(transform, size), color);
    // Integer halves: a symbol 7 pixels wide is shifted by 3, not 3.5.
    const QPointF half(symbol.width() / 2, symbol.height() / 2);
    for (const QPointF &point : points)
        painter->drawPixmap(transform.map(point) - half, symbol);
}

void MVPointSymbol::applyTo(HubPointsLayer *layer, const QTransform &toDevice, int imageType,
                            double size, const QColor &color)
{
    const int pixels = pixelSize(toDevice, size);
    // m_pixels starts at -1, which no length yields, so the first call goes through.
    if (imageType == m_imageType && pixels == m_pixels && color == m_color)
        return;
    m_imageType = imageType;
    m_pixels = pixels;
    m_color = color;
    layer->setPointPixmap(picture(imageType, pixels, color));
}
