/*
 * Takes the pen colour from the shared settings at each paint, so a new colour needs only a
 * repaint and no call to the layer.
 */
#include "mvgridlayer.h"

#include "mvgridsettings.h"

MVGridLayer::MVGridLayer(const MVGridSettings *settings)
    : GridLayer(nullptr, nullptr)
    , m_settings(settings)
{ }

MVGridLayer::~MVGridLayer() = default;

QRectF MVGridLayer::boundingRect() const
{
    return QRectF(-1e9, -1e9, 2e9, 2e9);
}

void MVGridLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    setPen(QPen(m_settings->color()));
    GridLayer::paint(painter, option, widget);
}
