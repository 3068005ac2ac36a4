/*
 * Describes how a spectrum measure is taken, adding an averaging mode, an optional smoothing
 * length and a measurement level to the inherited windows. The accessors are plain, while the
 * protected read() and write() move the state from and to XML and clone() copies it whole.
 */
#ifndef SPECTRUMPARAMETERS_H
#define SPECTRUMPARAMETERS_H

#include "windowsparameters.h"

// Spectrum measures in time windows. Defaults: spectrums averaging, smoothing on over 5 Hz,
// measurement level 50 %.
class ATTRIBUTES_EXPORT SpectrumParameters : public WindowsParameters
{
public:
    // These numbers are written to the XML as they stand, so changing them would give stored
    // parameters another meaning.
    enum AlgorithmType { ValuesAveraging = 0, SpectrumsAveraging = 1 };

    SpectrumParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;

    AlgorithmType algorithmType() const { return m_algorithmType; }
    void setAlgorithmType(AlgorithmType value) { m_algorithmType = value; }
    bool isApplySmoothingWindowLength() const { return m_applySmoothingWindowLength; }
    void setApplySmoothingWindowLength(bool value) { m_applySmoothingWindowLength = value; }
    float smoothingWindowLength() const { return m_smoothingWindowLength; }
    void setSmoothingWindowLength(float value) { m_smoothingWindowLength = value; }
    int measurementLevel() const { return m_measurementLevel; }
    void setMeasurementLevel(int value) { m_measurementLevel = value; }

protected:
    SpectrumParameters(const SpectrumParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    AlgorithmType m_algorithmType = SpectrumsAveraging;
    // Separate from the length, which keeps its value while this is false.
    bool m_applySmoothingWindowLength = true;
    float m_smoothingWindowLength = 5.0f;
    int m_measurementLevel = 50;
};

#endif // SPECTRUMPARAMETERS_H
