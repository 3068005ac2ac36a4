/*
 * Draws a dataset's points with a single symbol, which is prepared anew from the record and the
 * painter's transform before each base paint, because the transform changes with the zoom.
 */
#include "mvdatasetpointslayer.h"

#include "mvpointsymbolsettings.h"

#include <QPainter>

MVDatasetPointsLayer::MVDatasetPointsLayer(MVObjectSettings *commonSettings,
                                           MVPointSymbolSettings *settings)
    : m_commonSettings(commonSettings)
    , m_settings(settings)
{ }

void MVDatasetPointsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                 QWidget *widget)
{
    m_symbol.applyTo(this, painter->transform(), m_settings->imageType(), m_settings->pointSize(),
                     m_settings->color());
    HubDatasetPointsLayer::paint(painter, option, widget);
}
