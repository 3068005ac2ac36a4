#include "hubpointslayer.h"

#include <geopointfile.h>
#include <rectfunctions.h>

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

namespace {

// Points this far outside the visible area still reach into it with their pictures.
const double margin = 1000.0;
const int pictureSize = 6;

QRectF grown(const QRectF &rect)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

QPixmap picture(const QColor &color, void (*draw)(QPainter *))
{
    QPixmap pixmap(pictureSize, pictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color);
    draw(&painter);
    return pixmap;
}

} // namespace

HubPointsLayer::HubPointsLayer()
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

HubPointsLayer::~HubPointsLayer() = default;

void HubPointsLayer::setPointFile(GeoPointFile *file)
{
    prepareGeometryChange();
    m_pointFile = file;
}

GeoPointFile *HubPointsLayer::pointFile() const
{
    return m_pointFile;
}

void HubPointsLayer::setPointPixmap(const QPixmap &pixmap)
{
    m_pointPixmap = pixmap;
}

QPixmap HubPointsLayer::pointPixmap() const
{
    return m_pointPixmap;
}

QRectF HubPointsLayer::boundingRect() const
{
    if (!m_pointFile)
        return QRectF();
    return upRect(grown(m_pointFile->boundRect()), 1.2, 1.2, 100.0, 100.0);
}

void HubPointsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_pointFile)
        return;
    painter->save();
    const QTransform toDevice = painter->transform();
    const QTransform toScene = toDevice.inverted();
    // Pictures go in device pixels, unscaled.
    painter->setWorldMatrixEnabled(false);

    const QRectF visible = option->exposedRect & QRectF(toScene.mapRect(painter->viewport()));
    const double distance =
        QLineF(toScene.map(QPointF(0, 0)), toScene.map(QPointF(10, 10))).length();
    const QPointF offset(m_pointPixmap.width() / 2.0, m_pointPixmap.height() / 2.0);
    for (const GeoPoint &point : m_pointFile->points(grown(visible), distance, true))
        painter->drawPixmap(toDevice.map(point.coordinate()) - offset, m_pointPixmap);
    painter->restore();
}

QPixmap HubPointsLayer::crossPixmap(const QColor &color)
{
    return picture(color, [](QPainter *p) {
        p->drawLine(0, 0, 5, 5);
        p->drawLine(5, 0, 0, 5);
    });
}

QPixmap HubPointsLayer::squarePixmap(const QColor &color)
{
    return picture(color, [](QPainter *p) { p->drawRect(QRect(QPoint(0, 0), QPoint(4, 4))); });
}
