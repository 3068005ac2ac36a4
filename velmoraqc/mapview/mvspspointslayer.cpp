/*
 * Sets the symbol from the settings just before the base layer draws the points.
 */
#include "mvspspointslayer.h"

#include "mvpointsymbolsettings.h"

#include <QPainter>

MVSpsPointsLayer::MVSpsPointsLayer(MVObjectSettings *commonSettings,
                                   MVPointSymbolSettings *settings)
    : m_commonSettings(commonSettings)
    , m_settings(settings)
{ }

void MVSpsPointsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    // Repeated on every paint, because both the painter's zoom and the settings may have changed
    // since the last one.
    m_symbol.applyTo(this, painter->transform(), m_settings->imageType(), m_settings->pointSize(),
                     m_settings->color());
    HubSpsPointsLayer::paint(painter, option, widget);
}
