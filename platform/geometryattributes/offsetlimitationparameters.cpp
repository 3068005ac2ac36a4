/*
 * Adds a switch and an offset range to a word and converts them to and from the text through which
 * the base class copies and compares. The setters store each value as given, without ordering
 * minimum and maximum. A new parameter has to be added to toString, fromString and reset together.
 */
#include "offsetlimitationparameters.h"

#include <QStringList>

OffsetLimitationParameters::OffsetLimitationParameters(const QString &name,
                                                       GeometryAttributesNameSpace::Word type,
                                                       bool enabled)
    : GeometryAttributeWordParameters(name, type, enabled)
{ }

bool OffsetLimitationParameters::isEnableOffsetLimitation() const
{
    return m_enableOffsetLimitation;
}

void OffsetLimitationParameters::setEnableOffsetLimitation(bool enable)
{
    m_enableOffsetLimitation = enable;
}

float OffsetLimitationParameters::minimumOffset() const
{
    return m_minimumOffset;
}

void OffsetLimitationParameters::setMinimumOffset(float offset)
{
    m_minimumOffset = offset;
}

float OffsetLimitationParameters::maximumOffset() const
{
    return m_maximumOffset;
}

void OffsetLimitationParameters::setMaximumOffset(float offset)
{
    m_maximumOffset = offset;
}

// A range of 0 to 1500.5 switched on gives "1;0;1500.5". Plain %1 markers and toFloat both use the
// C locale, so the decimal point does not depend on the system's language.
QString OffsetLimitationParameters::toString() const
{
    // Nine significant digits bring every float back exactly.
    return QStringLiteral("%1;%2;%3")
        .arg(m_enableOffsetLimitation ? 1 : 0)
        .arg(double(m_minimumOffset), 0, 'g', 9)
        .arg(double(m_maximumOffset), 0, 'g', 9);
}

bool OffsetLimitationParameters::fromString(const QString &text)
{
    // Empty parts are kept by split, so "1;;5" passes the size test and fails at the number
    // conversion instead.
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 3)
        return false;
    // Everything is parsed into locals first, so a bad last part cannot leave the object half
    // changed.
    bool okSwitch = false, okMinimum = false, okMaximum = false;
    const int enable = parts.at(0).toInt(&okSwitch);
    const float minimum = parts.at(1).toFloat(&okMinimum);
    const float maximum = parts.at(2).toFloat(&okMaximum);
    if (!okSwitch || !okMinimum || !okMaximum || (enable != 0 && enable != 1))
        return false;
    m_enableOffsetLimitation = enable == 1;
    m_minimumOffset = minimum;
    m_maximumOffset = maximum;
    return true;
}

bool OffsetLimitationParameters::isEqual(const GeometryAttributeWordParameters &other) const
{
    // The base already compares this class's text through the virtual toString.
    return GeometryAttributeWordParameters::isEqual(other);
}

void OffsetLimitationParameters::reset()
{
    // The same values as the member initializers in the header; keep both alike so that a reset
    // object equals a new one.
    m_enableOffsetLimitation = false;
    m_minimumOffset = 0.0f;
    m_maximumOffset = 0.0f;
}

GeometryAttributeWordParameters::Kind OffsetLimitationParameters::kind() const
{
    return OffsetLimitationKind;
}
