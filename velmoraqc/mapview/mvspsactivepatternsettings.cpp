#include "mvspsactivepatternsettings.h"

#include <QDomElement>

MVSpsActivePatternSettings::MVSpsActivePatternSettings()
{
    MVSpsActivePatternSettings::reset();
}

void MVSpsActivePatternSettings::read(const QDomElement &element)
{
    m_shotImageType = element.attribute(QStringLiteral("shotImageType")).toInt();
    m_shotColor = QColor(element.attribute(QStringLiteral("shotColor")));
    m_shotPointSize = element.attribute(QStringLiteral("shotPointSize")).toDouble();
    m_receiverImageType = element.attribute(QStringLiteral("receiverImageType")).toInt();
    m_receiverColor = QColor(element.attribute(QStringLiteral("receiverColor")));
    m_receiverPointSize = element.attribute(QStringLiteral("receiverPointSize")).toDouble();
    m_positionOnCenter = element.attribute(QStringLiteral("positionOnCenter")).toInt() != 0;
}

void MVSpsActivePatternSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("shotImageType"), m_shotImageType);
    element.setAttribute(QStringLiteral("shotColor"), m_shotColor.name());
    element.setAttribute(QStringLiteral("shotPointSize"), m_shotPointSize);
    element.setAttribute(QStringLiteral("receiverImageType"), m_receiverImageType);
    element.setAttribute(QStringLiteral("receiverColor"), m_receiverColor.name());
    element.setAttribute(QStringLiteral("receiverPointSize"), m_receiverPointSize);
    element.setAttribute(QStringLiteral("positionOnCenter"), m_positionOnCenter ? 1 : 0);
}

void MVSpsActivePatternSettings::reset()
{
    m_shotImageType = 12;
    m_shotColor = QColor(150, 75, 0);
    m_shotPointSize = 15.0;
    m_receiverImageType = 8;
    m_receiverColor = QColor(255, 165, 0);
    m_receiverPointSize = 15.0;
    m_positionOnCenter = true;
}
