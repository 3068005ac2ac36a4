/*
 * Base behaviour of the parameter records: copying, comparing, checking and conversion to and from
 * XML text. toString and fromString handle the document and its single element, then call the
 * virtual write and read, so a derived record adds its own attributes to the same element.
 */
#include "attributewordparameters.h"

#include "parametersxml_p.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QStringList>

namespace {
const char *const elementName = "WordParameters";
}

AttributesNameSpace::ParametersType AttributeWordParameters::type() const
{
    return AttributesNameSpace::WordKind;
}

AttributeWordParameters *AttributeWordParameters::clone() const
{
    return new AttributeWordParameters(*this);
}

bool AttributeWordParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    // Limits and decimals are left out: changing them does not make earlier values stale.
    return other && other->type() == type();
}

bool AttributeWordParameters::compareLimitParameters(AttributeWordParameters *other) const
{
    // Exact comparison of doubles works across a save, since the XML text keeps 17 significant
    // digits.
    return other && other->m_applyLimitations == m_applyLimitations && other->m_minimum == m_minimum
        && other->m_maximum == m_maximum;
}

bool AttributeWordParameters::isValid(QStringList *reasons) const
{
    // Equal bounds pass, and the bounds count only while limits are on: 5 and 2 fail with limits
    // on and pass with them off.
    if (m_applyLimitations && m_minimum > m_maximum) {
        addReason(reasons,
                  QCoreApplication::translate("AttributeWordParameters",
                                              "The minimum is above the maximum."));
        return false;
    }
    return true;
}

QString AttributeWordParameters::toString() const
{
    QDomDocument document;
    QDomElement element = document.createElement(QLatin1String(elementName));
    write(element);
    document.appendChild(element);
    // An indent of -1 adds no whitespace, which keeps the text on one line.
    return document.toString(-1).trimmed();
}

bool AttributeWordParameters::fromString(const QString &text)
{
    QDomDocument document;
    if (!document.setContent(text))
        return false;
    const QDomElement element = document.documentElement();
    // Derived records use this tag too, so a match does not tell which kind wrote the text.
    if (element.tagName() != QLatin1String(elementName))
        return false;
    // Fields whose attributes are missing keep what this record holds now, which is the default
    // only on a fresh record.
    read(element);
    return true;
}

void AttributeWordParameters::read(const QDomElement &element)
{
    ParametersXml::read(element, "ApplyLimitations", &m_applyLimitations);
    ParametersXml::read(element, "Minimum", &m_minimum);
    ParametersXml::read(element, "Maximum", &m_maximum);
    ParametersXml::read(element, "Decimals", &m_decimals);
}

void AttributeWordParameters::write(QDomElement &element) const
{
    ParametersXml::write(element, "ApplyLimitations", m_applyLimitations);
    ParametersXml::write(element, "Minimum", m_minimum);
    ParametersXml::write(element, "Maximum", m_maximum);
    ParametersXml::write(element, "Decimals", m_decimals);
}

void AttributeWordParameters::addReason(QStringList *reasons, const QString &reason)
{
    if (reasons)
        reasons->append(reason);
}

void AttributeWordParameters::addMissingWindowReason(QStringList *reasons, const QString &reason)
{
    // Two entries go into the list: the specific reason first, then the general hint.
    addReason(reasons, reason);
    addReason(reasons,
              QCoreApplication::translate(
                  "AttributeWordParameters",
                  "Time windows are drawn in the trace display (Windows > Trace Display, then "
                  "Edit > Edit Windows) and chosen for each attribute in Attributes > "
                  "Parameters..."));
}
