#ifndef TDINTERACTIVETOOLSSAMPLES_H
#define TDINTERACTIVETOOLSSAMPLES_H

#include "sswindowamplitudecurves.h"

#include <memory>

// An array of floats and its count, owned: the amplitude spectrum of the samples of one trace
// inside a region. The array stays from one spectrum to the next while it has room: a region
// over hundreds of traces takes megabytes of spectra, and memory fresh from the system at every
// fit of a dragged region cost more than the transforms.
class TDInteractiveToolsSamples
{
public:
    TDInteractiveToolsSamples() = default;
    TDInteractiveToolsSamples(TDInteractiveToolsSamples &&) = default;
    TDInteractiveToolsSamples &operator=(TDInteractiveToolsSamples &&) = default;

    // Makes this the amplitude spectrum of count samples (none for count <= 0).
    void setSpectrumOf(const float *samples, int count);

    const float *values() const { return m_values.get(); }
    int count() const { return m_count; }
    // A view for the averaging, valid while this object lives.
    SSWindowAmplitudeCurves::Curve curve() const { return { m_values.get(), m_count }; }

private:
    std::unique_ptr<float[]> m_values;
    int m_count = 0;
    int m_room = 0; // the floats m_values holds
};

#endif // TDINTERACTIVETOOLSSAMPLES_H
