/*
 * Lays two white bands with tick labels over a map scene for one painting. The constructor adds
 * both bands and their tick layers to the scene, setBottom and setLeft then place them and show or
 * hide them, and the destructor takes them out again. bandPixels needs no instance: it measures
 * the labels, so a caller can reserve room first. The scene must outlive the object.
 */
#include "mvmapstrips.h"

#include <graphicsscene.h>
#include <guinamespace.h>
#include <tickslayer.h>

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// The z values rise from bottom band through bottom ticks and left band to left ticks, so the left
// band covers bottom labels where the two meet.
QGraphicsRectItem *whiteBand(double z)
{
    auto *band = new QGraphicsRectItem;
    band->setBrush(QBrush(Qt::white));
    band->setPen(QPen(Qt::transparent));
    band->setZValue(z);
    return band;
}

QString label(double value)
{
    // The cast drops a fraction, but callers here pass whole values; %L1 adds the locale's group
    // separators, which count in the measured width.
    return QStringLiteral("%L1").arg(qint64(value));
}

} // namespace

MVMapStrips::MVMapStrips(GraphicsScene *scene, const QFont &font, const MVStripMarkers &markers)
    : m_scene(scene)
    , m_bottomBand(whiteBand(2147483644.0))
    , m_bottomTicks(new TicksLayer(1, markers.automaticInUse ? markers.automatic
                                                             : markers.horizontalFixed))
    , m_leftBand(whiteBand(2147483646.0))
    , m_leftTicks(new TicksLayer(2, markers.automaticInUse ? markers.automatic
                                                           : markers.verticalFixed))
{
    // With the automatic marker both axes take the step laid along the horizontal one.
    m_leftTicks->setExtraMarker(markers.automatic, 1);
    m_leftTicks->setUniformStep(markers.automaticInUse);
    m_bottomTicks->setZValue(2147483645.0);
    m_leftTicks->setZValue(2147483647.0);
    for (TicksLayer *ticks : { m_bottomTicks, m_leftTicks })
        ticks->setFont(font);
    m_scene->addItem(m_bottomBand);
    m_scene->addItem(m_bottomTicks);
    m_scene->addItem(m_leftBand);
    m_scene->addItem(m_leftTicks);
}

MVMapStrips::~MVMapStrips()
{
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *> {
             m_bottomBand, m_bottomTicks, m_leftBand, m_leftTicks }) {
        // removeItem hands ownership back, so the delete is the item's only one.
        m_scene->removeItem(item);
        delete item;
    }
}

QSize MVMapStrips::bandPixels(const QRectF &area, const QFont &font)
{
    // Edges round outward: an area from 10.4 to 99.2 is measured by the labels 10 and 100, the
    // longer one included.
    const QString right = label(std::ceil(area.x() + area.width()));
    const QString left = label(std::floor(area.x()));
    const QString top = label(std::ceil(area.y() + area.height()));
    const QString bottom = label(std::floor(area.y()));
    const double height =
        std::max(GuiNameSpace::textHeight(right, font), GuiNameSpace::textHeight(left, font));
    const double width =
        std::max(GuiNameSpace::textWidth(top, font), GuiNameSpace::textWidth(bottom, font)) + 2;
    return QSize(int(width), int(height));
}

void MVMapStrips::setBottom(const QRectF &rect, bool visible)
{
    m_bottomBand->setRect(rect);
    m_bottomTicks->setRect(rect);
    m_bottomBand->setVisible(visible);
    m_bottomTicks->setVisible(visible);
}

void MVMapStrips::setLeft(const QRectF &bandRect, const QRectF &ticksRect, bool visible)
{
    m_leftBand->setRect(bandRect);
    m_leftTicks->setRect(ticksRect);
    m_leftBand->setVisible(visible);
    m_leftTicks->setVisible(visible);
}
