/*
 * Keeps the image type and size of one colour map and moves them to and from XML; a new field has
 * to be added to read(), write() and setSettings() alike.
 */
#include "mvattributessettings.h"

#include <settingsxml.h>

#include <QDomElement>

MVAttributesSettings::MVAttributesSettings() = default;

void MVAttributesSettings::read(const QDomElement &element)
{
    m_imageType = SettingsXml::integer(element, QStringLiteral("imageType"));
    m_pointSize = SettingsXml::number(element, QStringLiteral("pointSize"));
}

void MVAttributesSettings::write(QDomElement &element) const
{
    SettingsXml::setInteger(element, QStringLiteral("imageType"), m_imageType);
    SettingsXml::setNumber(element, QStringLiteral("pointSize"), m_pointSize);
}

// Copies a freshly built record, so the defaults stand only in the member initialisers.
void MVAttributesSettings::reset()
{
    setSettings(MVAttributesSettings());
}

void MVAttributesSettings::setSettings(const MVAttributesSettings &other)
{
    m_imageType = other.m_imageType;
    m_pointSize = other.m_pointSize;
}
