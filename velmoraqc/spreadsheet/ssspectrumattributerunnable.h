#ifndef SSSPECTRUMATTRIBUTERUNNABLE_H
#define SSSPECTRUMATTRIBUTERUNNABLE_H

#include "ssgeophysicalattributerunnable.h"

#include <memory>

struct SSTraceWindow;

// A value read from the spectra of the attribute's windows. Spectrums averaging (algorithm 1)
// reads it from the mean of the spectra, each stretched onto the longest one's points; values
// averaging (0) reads it from every window's own spectrum and writes the mean of the values
// that could be formed.
class SSSpectrumAttributeRunnable : public SSGeophysicalAttributeRunnable
{
public:
    // Seconds.
    void setSampleInterval(float interval) { m_sampleInterval = interval; }
    void run() override;

protected:
    float sampleInterval() const { return m_sampleInterval; }
    float level() const;
    // The attribute read from a spectrum of count points; the blank value when it has none.
    virtual float value(const float *spectrum, int count, bool *ok) = 0;

private:
    struct Spectrum
    {
        std::unique_ptr<float[]> values;
        int count = 0;
    };

    // The windows' ranges clipped to their traces, in id order; empty ranges give no spectrum.
    std::vector<Spectrum> spectra() const;
    static Spectrum spectrumOf(const SSTraceWindow &range);
    static Spectrum average(const std::vector<Spectrum> &spectra);
    // Smoothing when the parameters ask for it, then value().
    float readValue(const Spectrum &spectrum, bool *ok);
    void spectrumsAveraging();
    void valuesAveraging();

    float m_sampleInterval = 0.0f;
};

#endif // SSSPECTRUMATTRIBUTERUNNABLE_H
