/*
 * Copies, compares and stores in XML the settings of an amplitude measured in time windows.
 * Comparing, reading and writing run the WindowsParameters step first and then add the amplitude
 * type.
 */
#include "amplitudeparameters.h"

#include "parametersxml_p.h"

AttributesNameSpace::ParametersType AmplitudeParameters::type() const
{
    return AttributesNameSpace::AmplitudeKind;
}

AttributeWordParameters *AmplitudeParameters::clone() const
{
    return new AmplitudeParameters(*this);
}

bool AmplitudeParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    const AmplitudeParameters *same = sameKind(this, other);
    return same && WindowsParameters::compareBaseParameters(other)
        && same->m_amplitudeType == m_amplitudeType;
}

void AmplitudeParameters::read(const QDomElement &element)
{
    WindowsParameters::read(element);
    // The enum travels through an int that starts at the current type, so a read that leaves the
    // int alone changes nothing.
    int amplitudeType = m_amplitudeType;
    ParametersXml::read(element, "AmplitudeType", &amplitudeType);
    m_amplitudeType = AttributesNameSpace::AmplitudeType(amplitudeType);
}

void AmplitudeParameters::write(QDomElement &element) const
{
    WindowsParameters::write(element);
    ParametersXml::write(element, "AmplitudeType", int(m_amplitudeType));
}
