/*
 * Sizes the buffer for a spectrum before filling it; null samples give a count of 0 and keep the
 * array.
 */
#include "tdinteractivetoolssamples.h"

#include "attributealgorithms.h"

void TDInteractiveToolsSamples::setSpectrumOf(const float *samples, int count)
{
    m_count = samples ? spectrumLength(count) : 0;
    if (m_count > m_room) {
        m_values.reset(new float[size_t(m_count)]);
        m_room = m_count;
    }
    if (m_count > 0)
        spectrumInto(samples, count, m_values.get());
}
