#ifndef SSSPECTRUMATTRIBUTERUNNABLE_H
#define SSSPECTRUMATTRIBUTERUNNABLE_H

#include "ssgeophysicalattributerunnable.h"
#include "sswindowspectra.h"

// A value read from the spectra of the attribute's windows. Spectrums averaging (algorithm 1)
// reads it from the mean of the spectra, each stretched onto the longest one's points; values
// averaging (0) reads it from every window's own spectrum and writes the mean of the values
// that could be formed.
class SSSpectrumAttributeRunnable : public SSGeophysicalAttributeRunnable
{
public:
    // Seconds.
    void setSampleInterval(float interval) { m_sampleInterval = interval; }
    // Spectra shared with the other runnables of the seismogram; without it the runnable makes
    // its own.
    void setSpectra(SSWindowSpectra *spectra) { m_spectra = spectra; }
    void run() override;

protected:
    float sampleInterval() const { return m_sampleInterval; }
    float level() const;
    // The attribute read from a spectrum of count points; the blank value when it has none.
    virtual float value(const float *spectrum, int count, bool *ok) = 0;

private:
    std::shared_ptr<const SSWindowSpectra::Set> spectra() const;
    // Smoothing when the parameters ask for it, then value().
    float readValue(const SSWindowSpectra::Spectrum &spectrum, bool *ok);
    void spectrumsAveraging();
    void valuesAveraging();

    float m_sampleInterval = 0.0f;
    SSWindowSpectra *m_spectra = nullptr;
};

#endif // SSSPECTRUMATTRIBUTERUNNABLE_H
