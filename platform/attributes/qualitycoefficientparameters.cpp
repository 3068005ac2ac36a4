/*
 * Extends the base record with three names, a divider for each, and a normalization switch with
 * its coefficient. All eight values take part in the comparison and in the XML text, so a new
 * field has to be added to compareBaseParameters, read and write alike. If it is left out of the
 * first, stale values pass as current; if left out of the others, it is lost on saving.
 */
#include "qualitycoefficientparameters.h"

#include "parametersxml_p.h"

AttributesNameSpace::ParametersType QualityCoefficientParameters::type() const
{
    return AttributesNameSpace::QualityCoefficientKind;
}

AttributeWordParameters *QualityCoefficientParameters::clone() const
{
    // The caller owns the new record.
    return new QualityCoefficientParameters(*this);
}

bool QualityCoefficientParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    // The typed pointer is needed to reach the other record's private fields; it is null when
    // other is null or of another kind.
    const QualityCoefficientParameters *same = sameKind(this, other);
    // Testing same first guards the member accesses that follow.
    return same && AttributeWordParameters::compareBaseParameters(other)
        && same->m_signalNoiseName == m_signalNoiseName
        && same->m_spectrumWidthName == m_spectrumWidthName
        && same->m_dominantFrequencyName == m_dominantFrequencyName
        && same->m_signalNoiseDivider == m_signalNoiseDivider
        && same->m_spectrumWidthDivider == m_spectrumWidthDivider
        && same->m_dominantFrequencyDivider == m_dominantFrequencyDivider
        && same->m_applyNormalization == m_applyNormalization
        && same->m_normalizationCoefficient == m_normalizationCoefficient;
}

void QualityCoefficientParameters::read(const QDomElement &element)
{
    // The base reads its limits and decimals from the same element, so the names used below must
    // not repeat the base's, such as "Minimum".
    AttributeWordParameters::read(element);
    ParametersXml::read(element, "SignalNoiseName", &m_signalNoiseName);
    ParametersXml::read(element, "SpectrumWidthName", &m_spectrumWidthName);
    ParametersXml::read(element, "DominantFrequencyName", &m_dominantFrequencyName);
    ParametersXml::read(element, "SignalNoiseDivider", &m_signalNoiseDivider);
    ParametersXml::read(element, "SpectrumWidthDivider", &m_spectrumWidthDivider);
    ParametersXml::read(element, "DominantFrequencyDivider", &m_dominantFrequencyDivider);
    ParametersXml::read(element, "ApplyNormalization", &m_applyNormalization);
    ParametersXml::read(element, "NormalizationCoefficient", &m_normalizationCoefficient);
}

void QualityCoefficientParameters::write(QDomElement &element) const
{
    // Without this call the limits and decimals would be missing from the text.
    AttributeWordParameters::write(element);
    ParametersXml::write(element, "SignalNoiseName", m_signalNoiseName);
    ParametersXml::write(element, "SpectrumWidthName", m_spectrumWidthName);
    ParametersXml::write(element, "DominantFrequencyName", m_dominantFrequencyName);
    ParametersXml::write(element, "SignalNoiseDivider", m_signalNoiseDivider);
    ParametersXml::write(element, "SpectrumWidthDivider", m_spectrumWidthDivider);
    ParametersXml::write(element, "DominantFrequencyDivider", m_dominantFrequencyDivider);
    ParametersXml::write(element, "ApplyNormalization", m_applyNormalization);
    ParametersXml::write(element, "NormalizationCoefficient", m_normalizationCoefficient);
}
