/*
 * Holds the symbol type, size and palette of a CDP layer and carries them to and from an XML
 * element, with the same attribute names both ways.
 */
#include "mvdatasetcdpssettings.h"

#include <settingsxml.h>

#include <QDomElement>

MVDatasetCdpsSettings::MVDatasetCdpsSettings()
{
    // Named with its class because virtual calls in a constructor do not reach derived classes;
    // this call also gives the palette its default, which the member declaration lacks.
    MVDatasetCdpsSettings::reset();
}

void MVDatasetCdpsSettings::read(const QDomElement &element)
{
    m_imageType = SettingsXml::integer(element, QStringLiteral("imageType"));
    m_pointSize = SettingsXml::number(element, QStringLiteral("pointSize"));
    m_palette = SettingsXml::palette(element);
}

void MVDatasetCdpsSettings::write(QDomElement &element) const
{
    SettingsXml::setInteger(element, QStringLiteral("imageType"), m_imageType);
    SettingsXml::setNumber(element, QStringLiteral("pointSize"), m_pointSize);
    SettingsXml::appendPalette(element, m_palette);
}

void MVDatasetCdpsSettings::reset()
{
    m_imageType = 5;
    m_pointSize = 15.0;
    m_palette = Palette::defaultDiscretePalette();
}

void MVDatasetCdpsSettings::setSettings(const MVDatasetCdpsSettings &other)
{
    m_imageType = other.m_imageType;
    m_pointSize = other.m_pointSize;
    m_palette = other.m_palette;
}
