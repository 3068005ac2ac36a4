#ifndef TDINTERACTIVETOOLSATTRIBUTESPARAMETERS_H
#define TDINTERACTIVETOOLSATTRIBUTESPARAMETERS_H

// How the interactive tools compute and print their values: amplitude kind and smoothing,
// the spectrum's measurement level and frequency range, the signal/noise time shift, and the
// decimals of each result. They are the tools' own, apart from the attribute columns'
// parameters: a tool's value equals the attribute table's only where both are set alike.
class TDInteractiveToolsAttributesParameters
{
public:
    int amplitudeType() const { return m_amplitudeType; }
    void setAmplitudeType(int type) { m_amplitudeType = type; }
    int amplitudeDecimals() const { return m_amplitudeDecimals; }
    void setAmplitudeDecimals(int decimals) { m_amplitudeDecimals = decimals; }
    float smoothingWindowLength() const { return m_smoothingWindowLength; }
    void setSmoothingWindowLength(float length) { m_smoothingWindowLength = length; }
    bool applySmoothingWindowLength() const { return m_applySmoothingWindowLength; }
    void setApplySmoothingWindowLength(bool apply) { m_applySmoothingWindowLength = apply; }
    int measurementLevel() const { return m_measurementLevel; }
    void setMeasurementLevel(int level) { m_measurementLevel = level; }
    bool applyCustomRangeFrequency() const { return m_applyCustomRangeFrequency; }
    void setApplyCustomRangeFrequency(bool apply) { m_applyCustomRangeFrequency = apply; }
    float customMinimumFrequency() const { return m_customMinimumFrequency; }
    float customMaximumFrequency() const { return m_customMaximumFrequency; }
    // The range changes as one pair so that it is never seen half set.
    void setCustomFrequencyRange(float minimum, float maximum)
    {
        m_customMinimumFrequency = minimum;
        m_customMaximumFrequency = maximum;
    }
    int spectrumDecimals() const { return m_spectrumDecimals; }
    void setSpectrumDecimals(int decimals) { m_spectrumDecimals = decimals; }
    int timeShiftLimit() const { return m_timeShiftLimit; }
    void setTimeShiftLimit(int limit) { m_timeShiftLimit = limit; }
    int signalNoiseDecimals() const { return m_signalNoiseDecimals; }
    void setSignalNoiseDecimals(int decimals) { m_signalNoiseDecimals = decimals; }
    int amplitudesDecimals() const { return m_amplitudesDecimals; }
    void setAmplitudesDecimals(int decimals) { m_amplitudesDecimals = decimals; }

private:
    int m_amplitudeType = 1;
    int m_amplitudeDecimals = 10;
    float m_smoothingWindowLength = 3.0f;
    bool m_applySmoothingWindowLength = true;
    int m_measurementLevel = 15;
    bool m_applyCustomRangeFrequency = false;
    float m_customMinimumFrequency = 0.0f;
    float m_customMaximumFrequency = 1000.0f;
    int m_spectrumDecimals = 3;
    int m_timeShiftLimit = 20;
    int m_signalNoiseDecimals = 3;
    int m_amplitudesDecimals = 10;
};

#endif // TDINTERACTIVETOOLSATTRIBUTESPARAMETERS_H
