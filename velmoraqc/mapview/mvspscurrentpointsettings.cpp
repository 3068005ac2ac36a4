#include "mvspscurrentpointsettings.h"

#include <QDomElement>

MVSpsCurrentPointSettings::MVSpsCurrentPointSettings()
{
    MVSpsCurrentPointSettings::reset();
}

void MVSpsCurrentPointSettings::read(const QDomElement &element)
{
    m_imageType = element.attribute(QStringLiteral("imageType")).toInt();
    m_color = QColor(element.attribute(QStringLiteral("color")));
    m_pointSize = element.attribute(QStringLiteral("pointSize")).toDouble();
    m_positionOnCenter = element.attribute(QStringLiteral("positionOnCenter")).toInt() != 0;
}

void MVSpsCurrentPointSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("imageType"), m_imageType);
    element.setAttribute(QStringLiteral("color"), m_color.name());
    element.setAttribute(QStringLiteral("pointSize"), m_pointSize);
    element.setAttribute(QStringLiteral("positionOnCenter"), m_positionOnCenter ? 1 : 0);
}

void MVSpsCurrentPointSettings::reset()
{
    m_pointSize = 25.0;
    m_positionOnCenter = true;
}

void MVSpsCurrentPointSettings::resetKind(int imageType)
{
    MVSpsCurrentPointSettings::reset();
    m_imageType = imageType;
    m_color = Qt::black;
}
