/*
 * Extends the base record with the name of a header word, which takes part in the comparison, the
 * validity check and the XML text. Reading and writing call the base version first, so limits and
 * decimals travel in the same element.
 */
#include "headerwordparameters.h"

#include "parametersxml_p.h"
#include <QCoreApplication>
#include <QStringList>

AttributesNameSpace::ParametersType HeaderWordParameters::type() const
{
    return AttributesNameSpace::HeaderWordKind;
}

AttributeWordParameters *HeaderWordParameters::clone() const
{
    return new HeaderWordParameters(*this);
}

bool HeaderWordParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    // Null for a null or different kind of record, which makes the result false.
    const HeaderWordParameters *same = sameKind(this, other);
    return same && AttributeWordParameters::compareBaseParameters(other)
        && same->m_wordName == m_wordName;
}

bool HeaderWordParameters::isValid(QStringList *reasons) const
{
    // The base result is kept rather than returned at once, so the list can receive both reasons.
    bool valid = AttributeWordParameters::isValid(reasons);
    if (m_wordName.isEmpty()) {
        addReason(reasons,
                  QCoreApplication::translate("HeaderWordParameters", "No header word is chosen."));
        valid = false;
    }
    return valid;
}

void HeaderWordParameters::read(const QDomElement &element)
{
    AttributeWordParameters::read(element);
    ParametersXml::read(element, "WordName", &m_wordName);
}

void HeaderWordParameters::write(QDomElement &element) const
{
    AttributeWordParameters::write(element);
    ParametersXml::write(element, "WordName", m_wordName);
}
