#ifndef TDINTERACTIVETOOLSSAMPLES_H
#define TDINTERACTIVETOOLSSAMPLES_H

#include "sswindowamplitudecurves.h"

#include <memory>

// An array of floats and its count, owned: the amplitude spectrum of the samples of one trace
// inside a region. The array is taken over the moment the transform hands it out, so nothing
// between there and the end of a fit can leak it.
class TDInteractiveToolsSamples
{
public:
    TDInteractiveToolsSamples() = default;
    TDInteractiveToolsSamples(TDInteractiveToolsSamples &&) = default;
    TDInteractiveToolsSamples &operator=(TDInteractiveToolsSamples &&) = default;

    // The amplitude spectrum of count samples (none for count <= 0).
    static TDInteractiveToolsSamples spectrumOf(const float *samples, int count);

    const float *values() const { return m_values.get(); }
    int count() const { return m_count; }
    // A view for the averaging, valid while this object lives.
    SSWindowAmplitudeCurves::Curve curve() const { return { m_values.get(), m_count }; }

private:
    std::unique_ptr<float[]> m_values;
    int m_count = 0;
};

#endif // TDINTERACTIVETOOLSSAMPLES_H
