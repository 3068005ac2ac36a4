/*
 * Extends the windows parameters with one integer limit: comparison and XML handling each take in
 * the inherited part as well as m_timeShiftLimit.
 */
#include "signalnoiseparameters.h"

#include "parametersxml_p.h"

AttributesNameSpace::ParametersType SignalNoiseParameters::type() const
{
    return AttributesNameSpace::SignalNoiseKind;
}

AttributeWordParameters *SignalNoiseParameters::clone() const
{
    return new SignalNoiseParameters(*this);
}

bool SignalNoiseParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    const SignalNoiseParameters *same = sameKind(this, other);
    // The null test comes first: it ends the chain before same is dereferenced for an object of
    // another kind.
    return same && WindowsParameters::compareBaseParameters(other)
        && same->m_timeShiftLimit == m_timeShiftLimit;
}

void SignalNoiseParameters::read(const QDomElement &element)
{
    WindowsParameters::read(element);
    ParametersXml::read(element, "TimeShiftLimit", &m_timeShiftLimit);
}

void SignalNoiseParameters::write(QDomElement &element) const
{
    WindowsParameters::write(element);
    ParametersXml::write(element, "TimeShiftLimit", m_timeShiftLimit);
}
