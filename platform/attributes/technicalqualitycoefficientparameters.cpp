/*
 * Implements copying, comparison and XML storage for two acceptance percentages. Unlike the
 * window-based parameters, this class builds directly on AttributeWordParameters, so the inherited
 * step of comparing, reading and writing goes there and no window list is involved.
 */
#include "technicalqualitycoefficientparameters.h"

#include "parametersxml_p.h"

AttributesNameSpace::ParametersType TechnicalQualityCoefficientParameters::type() const
{
    return AttributesNameSpace::TechnicalQualityCoefficientKind;
}

AttributeWordParameters *TechnicalQualityCoefficientParameters::clone() const
{
    return new TechnicalQualityCoefficientParameters(*this);
}

bool TechnicalQualityCoefficientParameters::compareBaseParameters(
    AttributeWordParameters *other) const
{
    const TechnicalQualityCoefficientParameters *same = sameKind(this, other);
    // An object of another kind fails on the null test, before the base comparison and the two
    // exact float comparisons run.
    return same && AttributeWordParameters::compareBaseParameters(other)
        && same->m_sequentialNoiseTracesAcceptablePercent
        == m_sequentialNoiseTracesAcceptablePercent
        && same->m_zeroAndNoiseTracesAcceptablePercent == m_zeroAndNoiseTracesAcceptablePercent;
}

void TechnicalQualityCoefficientParameters::read(const QDomElement &element)
{
    AttributeWordParameters::read(element);
    // The keys are shorter than the member names and must stay the same as in write(), or saved
    // percentages would not be found again.
    ParametersXml::read(element, "SequentialNoiseTracesPercent",
                        &m_sequentialNoiseTracesAcceptablePercent);
    ParametersXml::read(element, "ZeroAndNoiseTracesPercent",
                        &m_zeroAndNoiseTracesAcceptablePercent);
}

void TechnicalQualityCoefficientParameters::write(QDomElement &element) const
{
    AttributeWordParameters::write(element);
    ParametersXml::write(element, "SequentialNoiseTracesPercent",
                         m_sequentialNoiseTracesAcceptablePercent);
    ParametersXml::write(element, "ZeroAndNoiseTracesPercent",
                         m_zeroAndNoiseTracesAcceptablePercent);
}
