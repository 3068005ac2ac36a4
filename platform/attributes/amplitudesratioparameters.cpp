/*
 * Holds the logic behind the settings of a ratio between two sets of windows: copying, comparison,
 * validation and XML. Comparing, checking, reading and writing call AttributeWordParameters first
 * and then deal with the two id lists and the two enums. The element names used by read() and
 * write() must stay in step, or stored settings will not come back.
 */
#include "amplitudesratioparameters.h"

#include "parametersxml_p.h"
#include <QCoreApplication>
#include <QStringList>

AttributesNameSpace::ParametersType AmplitudesRatioParameters::type() const
{
    return AttributesNameSpace::AmplitudesRatioKind;
}

AttributeWordParameters *AmplitudesRatioParameters::clone() const
{
    return new AmplitudesRatioParameters(*this);
}

bool AmplitudesRatioParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    const AmplitudesRatioParameters *same = sameKind(this, other);
    // The test of same comes first because the later terms dereference it. The id lists compare in
    // order, so {1, 2} and {2, 1} count as different.
    return same && AttributeWordParameters::compareBaseParameters(other)
        && same->m_windowIds1 == m_windowIds1 && same->m_windowIds2 == m_windowIds2
        && same->m_amplitudeType == m_amplitudeType
        && same->m_amplitudesRatioType == m_amplitudesRatioType;
}

bool AmplitudesRatioParameters::isValid(QStringList *reasons) const
{
    // The base result is kept rather than returned at once, so one call can report the base's
    // reasons and the missing window together.
    bool valid = AttributeWordParameters::isValid(reasons);
    // One filled set is not enough: {3} with an empty second list is invalid.
    if (m_windowIds1.isEmpty() || m_windowIds2.isEmpty()) {
        addMissingWindowReason(reasons,
                               QCoreApplication::translate(
                                   "AmplitudesRatioParameters",
                                   "Both sets of time windows need a window."));
        valid = false;
    }
    return valid;
}

void AmplitudesRatioParameters::read(const QDomElement &element)
{
    AttributeWordParameters::read(element);
    ParametersXml::read(element, "WindowIds1", &m_windowIds1);
    ParametersXml::read(element, "WindowIds2", &m_windowIds2);
    // Both enums are read through an int preset to the present value, which stays in force if the
    // read does not set it.
    int amplitudeType = m_amplitudeType;
    ParametersXml::read(element, "AmplitudeType", &amplitudeType);
    m_amplitudeType = AttributesNameSpace::AmplitudeType(amplitudeType);
    int amplitudesRatioType = m_amplitudesRatioType;
    ParametersXml::read(element, "AmplitudesRatioType", &amplitudesRatioType);
    m_amplitudesRatioType = AttributesNameSpace::AmplitudesRatioType(amplitudesRatioType);
}

void AmplitudesRatioParameters::write(QDomElement &element) const
{
    AttributeWordParameters::write(element);
    ParametersXml::write(element, "WindowIds1", m_windowIds1);
    ParametersXml::write(element, "WindowIds2", m_windowIds2);
    ParametersXml::write(element, "AmplitudeType", int(m_amplitudeType));
    ParametersXml::write(element, "AmplitudesRatioType", int(m_amplitudesRatioType));
}
