/*
 * Carries the settings of a combined attribute: each input is held as a column name with a float
 * divider, next to one switch and one factor for normalisation. The inline code stores and returns
 * these values and computes nothing. Type, copying, comparison and XML reading and writing are
 * overrides of AttributeWordParameters, so code that holds a base pointer can handle this class
 * like the others.
 */
#ifndef QUALITYCOEFFICIENTPARAMETERS_H
#define QUALITYCOEFFICIENTPARAMETERS_H

#include "attributewordparameters.h"

// Quality coefficient combined from the signal/noise, spectrum-width and dominant-frequency
// columns. Defaults: no names, dividers 1, normalisation off, coefficient 1.
class ATTRIBUTES_EXPORT QualityCoefficientParameters : public AttributeWordParameters
{
public:
    // Has to be spelled out, since the copy constructor declared below stops the compiler from
    // supplying a default one.
    QualityCoefficientParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;

    QString signalNoiseName() const { return m_signalNoiseName; }
    void setSignalNoiseName(const QString &value) { m_signalNoiseName = value; }
    QString spectrumWidthName() const { return m_spectrumWidthName; }
    void setSpectrumWidthName(const QString &value) { m_spectrumWidthName = value; }
    QString dominantFrequencyName() const { return m_dominantFrequencyName; }
    void setDominantFrequencyName(const QString &value) { m_dominantFrequencyName = value; }
    float signalNoiseDivider() const { return m_signalNoiseDivider; }
    void setSignalNoiseDivider(float value) { m_signalNoiseDivider = value; }
    float spectrumWidthDivider() const { return m_spectrumWidthDivider; }
    void setSpectrumWidthDivider(float value) { m_spectrumWidthDivider = value; }
    float dominantFrequencyDivider() const { return m_dominantFrequencyDivider; }
    void setDominantFrequencyDivider(float value) { m_dominantFrequencyDivider = value; }
    bool isApplyNormalization() const { return m_applyNormalization; }
    void setApplyNormalization(bool value) { m_applyNormalization = value; }
    float normalizationCoefficient() const { return m_normalizationCoefficient; }
    void setNormalizationCoefficient(float value) { m_normalizationCoefficient = value; }

protected:
    // Protected, so outside code copies through clone(), which keeps the dynamic type behind a
    // base pointer.
    QualityCoefficientParameters(const QualityCoefficientParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    QString m_signalNoiseName;
    QString m_spectrumWidthName;
    QString m_dominantFrequencyName;
    float m_signalNoiseDivider = 1.0f;
    float m_spectrumWidthDivider = 1.0f;
    float m_dominantFrequencyDivider = 1.0f;
    // Kept apart from the coefficient, so turning normalisation off does not lose the
    // coefficient's value.
    bool m_applyNormalization = false;
    float m_normalizationCoefficient = 1.0f;
};

#endif // QUALITYCOEFFICIENTPARAMETERS_H
