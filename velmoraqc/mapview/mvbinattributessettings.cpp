/*
 * Keeps the outline colour, red by default, and stores it as one XML attribute.
 */
#include "mvbinattributessettings.h"

#include <QDomElement>

MVBinAttributesSettings::MVBinAttributesSettings()
{
    reset();
}

void MVBinAttributesSettings::read(const QDomElement &element)
{
    m_color = QColor(element.attribute(QStringLiteral("color")));
}

void MVBinAttributesSettings::write(QDomElement &element) const
{
    // name() gives the #rrggbb form, so red is written as #ff0000 and an alpha value is not kept.
    element.setAttribute(QStringLiteral("color"), m_color.name());
}

void MVBinAttributesSettings::reset()
{
    m_color = Qt::red;
}
