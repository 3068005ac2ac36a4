/*
 * Extends the base record with a velocity and an amplitudes ratio, both of which decide whether
 * earlier values are still usable. The attribute names in read and write must stay the same pair
 * by pair, or saved values would silently fall back to defaults.
 */
#include "noisetracesparameters.h"

#include "parametersxml_p.h"

AttributesNameSpace::ParametersType NoiseTracesParameters::type() const
{
    return AttributesNameSpace::NoiseTracesKind;
}

AttributeWordParameters *NoiseTracesParameters::clone() const
{
    return new NoiseTracesParameters(*this);
}

bool NoiseTracesParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    const NoiseTracesParameters *same = sameKind(this, other);
    // Floats are compared exactly; their 9 written digits bring back the same value after a save.
    return same && AttributeWordParameters::compareBaseParameters(other)
        && same->m_firstBreakVelocity == m_firstBreakVelocity
        && same->m_amplitudesRatio == m_amplitudesRatio;
}

void NoiseTracesParameters::read(const QDomElement &element)
{
    AttributeWordParameters::read(element);
    ParametersXml::read(element, "FirstBreakVelocity", &m_firstBreakVelocity);
    ParametersXml::read(element, "AmplitudesRatio", &m_amplitudesRatio);
}

void NoiseTracesParameters::write(QDomElement &element) const
{
    AttributeWordParameters::write(element);
    ParametersXml::write(element, "FirstBreakVelocity", m_firstBreakVelocity);
    ParametersXml::write(element, "AmplitudesRatio", m_amplitudesRatio);
}
