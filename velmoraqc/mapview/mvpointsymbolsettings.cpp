/*
 * Moves a symbol between its record, an XML element and other records; both XML directions go
 * through SettingsXml under the same three keys.
 */
#include "mvpointsymbolsettings.h"

#include <settingsxml.h>

#include <QDomElement>

namespace {

const double DefaultSize = 15.0;

} // namespace

void MVPointSymbolSettings::read(const QDomElement &element)
{
    m_imageType = SettingsXml::integer(element, QStringLiteral("imageType"));
    m_color = SettingsXml::color(element, QStringLiteral("color"));
    m_pointSize = SettingsXml::number(element, QStringLiteral("pointSize"));
}

void MVPointSymbolSettings::write(QDomElement &element) const
{
    SettingsXml::setInteger(element, QStringLiteral("imageType"), m_imageType);
    SettingsXml::setColor(element, QStringLiteral("color"), m_color);
    SettingsXml::setNumber(element, QStringLiteral("pointSize"), m_pointSize);
}

void MVPointSymbolSettings::reset()
{
    // Image type and colour keep their values here; a derived kind can restore them through
    // resetSymbol.
    m_pointSize = DefaultSize;
}

void MVPointSymbolSettings::setSymbol(const MVPointSymbolSettings &other)
{
    // Just the symbol is copied, so anything a derived record adds keeps its own value.
    m_imageType = other.m_imageType;
    m_color = other.m_color;
    m_pointSize = other.m_pointSize;
}

void MVPointSymbolSettings::resetSymbol(int imageType, const QColor &color)
{
    m_imageType = imageType;
    m_color = color;
    m_pointSize = DefaultSize;
}
