/*
 * Holds the symbols and the centring choice of the active pattern and carries them to and from an
 * XML element. The constructor and reset share one set of defaults, while read replaces every
 * field.
 */
#include "mvspsactivepatternsettings.h"

#include <settingsxml.h>

#include <QDomElement>

MVSpsActivePatternSettings::MVSpsActivePatternSettings()
{
    // The members have no initialisers of their own, so this call gives them their first values.
    // The qualified name makes plain that no override is reached from a constructor.
    MVSpsActivePatternSettings::reset();
}

void MVSpsActivePatternSettings::read(const QDomElement &element)
{
    using namespace SettingsXml;
    // The attribute names must equal those in write, or a value is stored and then read back as
    // absent.
    m_shotImageType = integer(element, QStringLiteral("shotImageType"));
    m_shotColor = color(element, QStringLiteral("shotColor"));
    m_shotPointSize = number(element, QStringLiteral("shotPointSize"));
    m_receiverImageType = integer(element, QStringLiteral("receiverImageType"));
    m_receiverColor = color(element, QStringLiteral("receiverColor"));
    m_receiverPointSize = number(element, QStringLiteral("receiverPointSize"));
    m_positionOnCenter = flag(element, QStringLiteral("positionOnCenter"));
}

void MVSpsActivePatternSettings::write(QDomElement &element) const
{
    using namespace SettingsXml;
    setInteger(element, QStringLiteral("shotImageType"), m_shotImageType);
    setColor(element, QStringLiteral("shotColor"), m_shotColor);
    setNumber(element, QStringLiteral("shotPointSize"), m_shotPointSize);
    setInteger(element, QStringLiteral("receiverImageType"), m_receiverImageType);
    setColor(element, QStringLiteral("receiverColor"), m_receiverColor);
    setNumber(element, QStringLiteral("receiverPointSize"), m_receiverPointSize);
    setFlag(element, QStringLiteral("positionOnCenter"), m_positionOnCenter);
}

void MVSpsActivePatternSettings::setReceiverSymbol(int imageType, double pointSize)
{
    // Type and size change together and the colour is left alone, so a colour chosen by the user
    // survives.
    m_receiverImageType = imageType;
    m_receiverPointSize = pointSize;
}

void MVSpsActivePatternSettings::setShotSymbol(int imageType, double pointSize)
{
    m_shotImageType = imageType;
    m_shotPointSize = pointSize;
}

void MVSpsActivePatternSettings::reset()
{
    // Covers types and sizes as well, so symbols taken over through the two symbol setters are
    // lost until they are set again.
    m_shotImageType = 12;
    m_shotColor = QColor(150, 75, 0);
    m_shotPointSize = 15.0;
    m_receiverImageType = 8;
    m_receiverColor = QColor(255, 165, 0);
    m_receiverPointSize = 15.0;
    m_positionOnCenter = true;
}
