/*
 * Saves a marker's four values as attributes of one XML element and reads them back under the same
 * names.
 */
#include "mvpointmarkersettings.h"

#include <QDomElement>

void MVPointMarkerSettings::read(const QDomElement &element)
{
    m_imageType = element.attribute(QStringLiteral("imageType")).toInt();
    m_color = QColor(element.attribute(QStringLiteral("color")));
    m_pointSize = element.attribute(QStringLiteral("pointSize")).toDouble();
    // Any integer other than 0 reads as true; text that is no number converts to 0 and so to
    // false.
    m_positionOnCenter = element.attribute(QStringLiteral("positionOnCenter")).toInt() != 0;
}

void MVPointMarkerSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("imageType"), m_imageType);
    element.setAttribute(QStringLiteral("color"), m_color.name());
    element.setAttribute(QStringLiteral("pointSize"), m_pointSize);
    element.setAttribute(QStringLiteral("positionOnCenter"), m_positionOnCenter ? 1 : 0);
}
