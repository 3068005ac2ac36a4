/*
 * Copies, compares and stores the spectrum settings on top of the window list. Comparison, reading
 * and writing each hand the inherited part to WindowsParameters, then deal with the four fields
 * added here, under the same XML keys in both directions.
 */
#include "spectrumparameters.h"

#include "parametersxml_p.h"

AttributesNameSpace::ParametersType SpectrumParameters::type() const
{
    return AttributesNameSpace::SpectrumKind;
}

AttributeWordParameters *SpectrumParameters::clone() const
{
    return new SpectrumParameters(*this);
}

bool SpectrumParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    const SpectrumParameters *same = sameKind(this, other);
    // Floats are compared exactly, so smoothing lengths of 5.0 and 5.1 count as different even
    // while smoothing is off.
    return same && WindowsParameters::compareBaseParameters(other)
        && same->m_algorithmType == m_algorithmType
        && same->m_applySmoothingWindowLength == m_applySmoothingWindowLength
        && same->m_smoothingWindowLength == m_smoothingWindowLength
        && same->m_measurementLevel == m_measurementLevel;
}

void SpectrumParameters::read(const QDomElement &element)
{
    WindowsParameters::read(element);
    // Goes through an int, as the enum is stored as its number; starting from the current value
    // keeps it if the call leaves the int alone.
    int algorithmType = m_algorithmType;
    ParametersXml::read(element, "AlgorithmType", &algorithmType);
    m_algorithmType = AlgorithmType(algorithmType);
    ParametersXml::read(element, "ApplySmoothing", &m_applySmoothingWindowLength);
    ParametersXml::read(element, "SmoothingWindowLength", &m_smoothingWindowLength);
    ParametersXml::read(element, "MeasurementLevel", &m_measurementLevel);
}

void SpectrumParameters::write(QDomElement &element) const
{
    WindowsParameters::write(element);
    ParametersXml::write(element, "AlgorithmType", int(m_algorithmType));
    ParametersXml::write(element, "ApplySmoothing", m_applySmoothingWindowLength);
    ParametersXml::write(element, "SmoothingWindowLength", m_smoothingWindowLength);
    ParametersXml::write(element, "MeasurementLevel", m_measurementLevel);
}
