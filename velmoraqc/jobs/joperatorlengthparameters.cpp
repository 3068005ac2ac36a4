/*
 * Keeps one length with its default and stores it as an XML attribute. The prefix goes before the
 * attribute name and must be the same in read and write.
 */
#include "joperatorlengthparameters.h"

#include <QDomElement>
#include <QString>

namespace {
const QString attributeName = QStringLiteral("operatorsLength");
}

JOperatorLengthParameters::JOperatorLengthParameters(int defaultOperatorsLength)
    : m_defaultOperatorsLength(defaultOperatorsLength)
    , m_operatorsLength(defaultOperatorsLength)
{ }

bool JOperatorLengthParameters::operator!=(const JOperatorLengthParameters &other) const
{
    // The default is left out, so two objects with different defaults are equal when their current
    // lengths match.
    return m_operatorsLength != other.m_operatorsLength;
}

bool JOperatorLengthParameters::isEqual(const JProcedureParameters *other) const
{
    const auto *o = dynamic_cast<const JOperatorLengthParameters *>(other);
    // Null or an unrelated type gives false.
    return o && !(*this != *o);
}

void JOperatorLengthParameters::reset()
{
    m_operatorsLength = m_defaultOperatorsLength;
}

void JOperatorLengthParameters::read(const QDomElement &element, const QString &prefix)
{
    // A missing or malformed value reads as 0, as toInt gives.
    m_operatorsLength = element.attribute(prefix + attributeName).toInt();
}

void JOperatorLengthParameters::write(QDomElement &element, const QString &prefix) const
{
    element.setAttribute(prefix + attributeName, m_operatorsLength);
}
