/*
 * Splits the polygon into frequency and amplitude arrays and passes them to bpf with the trace
 * samples. The shorter of the two traces sets the length.
 */
#include "jbpfrunnable.h"

#include "datasetnamespace.h"
#include "datasettrace.h"
#include "polygonfilter.h"

#include <QVarLengthArray>

void JBpfRunnable::process()
{
    const int n = qMin(inputTrace()->dataCount(), outputTrace()->dataCount());
    if (n <= 0)
        return;
    const int npts = m_polygon.size();
    QVarLengthArray<float, 16> freqs(npts), amps(npts);
    for (int i = 0; i < npts; ++i) {
        freqs[i] = float(m_polygon.at(i).x());
        amps[i] = float(m_polygon.at(i).y());
    }
    static const QString intervalWord =
        DatasetNameSpace::toString(DatasetNameSpace::SampleIntervalWord);
    // The header value is in microseconds and the filter takes seconds: 2000 becomes 0.002.
    const float dt = float(inputTrace()->headerValue(intervalWord) / 1000000.0);
    float *out = outputTrace()->data();
    bpf(inputTrace()->data(), n, freqs.constData(), amps.constData(), npts, out, dt);
}
