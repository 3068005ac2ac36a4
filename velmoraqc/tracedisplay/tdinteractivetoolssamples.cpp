#include "tdinteractivetoolssamples.h"

#include "attributealgorithms.h"

TDInteractiveToolsSamples TDInteractiveToolsSamples::spectrumOf(const float *samples, int count)
{
    TDInteractiveToolsSamples result;
    float *values = nullptr;
    int n = 0;
    spectrum(samples, count, values, n);
    result.m_values.reset(values);
    result.m_count = values ? n : 0;
    return result;
}
