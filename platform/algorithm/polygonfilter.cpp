#include "polygonfilter.h"

#include "ffthelper.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Vertex
{
    double frequency;
    double amplitude;
};

// The vertices in frequency order; equal frequencies keep their given order (a step).
class SortedPolygon
{
public:
    SortedPolygon(const float *freqs, const float *amps, int npts)
    {
        for (int i = 0; i < npts; ++i)
            m_vertices.push_back({ freqs[i], amps[i] });
        std::stable_sort(
            m_vertices.begin(), m_vertices.end(),
            [](const Vertex &a, const Vertex &b) { return a.frequency < b.frequency; });
    }

    double value(double frequency) const
    {
        if (m_vertices.empty() || !(frequency >= m_vertices.front().frequency)
            || frequency > m_vertices.back().frequency)
            return 0.0;
        // The last vertex at or below the frequency starts the segment.
        const auto next =
            std::upper_bound(m_vertices.begin(), m_vertices.end(), frequency,
                             [](double f, const Vertex &v) { return f < v.frequency; });
        const Vertex &left = *(next - 1);
        if (next == m_vertices.end())
            return left.amplitude;
        const Vertex &right = *next;
        const double t = (frequency - left.frequency) / (right.frequency - left.frequency);
        return left.amplitude + t * (right.amplitude - left.amplitude);
    }

private:
    std::vector<Vertex> m_vertices;
};

} // namespace

double polygonResponse(const float *freqs, const float *amps, int npts, double frequency)
{
    return SortedPolygon(freqs, amps, qMax(npts, 0)).value(frequency);
}

void bpf(const float *in, int n, const float *freqs, const float *amps, int npts, float *out,
         float dt)
{
    if (n <= 0)
        return;
    if (!(dt > 0.0f) || npts < 2) {
        if (in != out)
            std::memmove(out, in, size_t(n) * sizeof(float));
        return;
    }

    // Padding to at least twice the length keeps the circular wrap of the filter off the trace.
    const int nfft = FftHelper::nextPowerOfTwo(2 * n);
    const int bins = nfft / 2 + 1;
    FftHelper::RealBuffer samples = FftHelper::allocReal(nfft);
    FftHelper::ComplexBuffer spectrum = FftHelper::allocComplex(nfft);
    std::memcpy(samples.get(), in, size_t(n) * sizeof(float));
    std::fill(samples.get() + n, samples.get() + nfft, 0.0f);

    FftHelper *fft = FftHelper::instance();
    fft->forward(nfft, samples.get(), spectrum.get());

    const SortedPolygon polygon(freqs, amps, npts);
    const double binWidth = 1.0 / (double(nfft) * double(dt));
    const double scale = 1.0 / double(nfft);
    for (int k = 0; k < bins; ++k) {
        const float gain = float(polygon.value(k * binWidth) * scale);
        spectrum[k][0] *= gain;
        spectrum[k][1] *= gain;
    }

    fft->inverse(nfft, spectrum.get(), samples.get());
    std::memcpy(out, samples.get(), size_t(n) * sizeof(float));
}

void polygonalFilter(const float *freqs, const float *amps, int npts, float *outFreqs,
                     float *outAmps, int m, float fs)
{
    const SortedPolygon polygon(freqs, amps, qMax(npts, 0));
    const double step = m > 1 ? double(fs) * 0.5 / double(m - 1) : 0.0;
    for (int j = 0; j < m; ++j) {
        const double frequency = j * step;
        outFreqs[j] = float(frequency);
        outAmps[j] = float(polygon.value(frequency));
    }
}
