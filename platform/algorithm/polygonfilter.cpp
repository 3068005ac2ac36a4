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
        if (!inside(frequency))
            return 0.0;
        // The last vertex at or below the frequency starts the segment.
        const auto next =
            std::upper_bound(m_vertices.begin(), m_vertices.end(), frequency,
                             [](double f, const Vertex &v) { return f < v.frequency; });
        return segmentValue(int(next - m_vertices.begin()) - 1, frequency);
    }

    // value() at k * step for k = 0 .. count - 1, in one sweep over the vertices.
    void sample(double step, int count, double scale, float *out) const
    {
        int segment = 0;
        for (int k = 0; k < count; ++k) {
            const double frequency = k * step;
            if (!inside(frequency)) {
                out[k] = 0.0f;
                continue;
            }
            while (segment + 1 < int(m_vertices.size())
                   && m_vertices[size_t(segment) + 1].frequency <= frequency)
                ++segment;
            out[k] = float(segmentValue(segment, frequency) * scale);
        }
    }

private:
    bool inside(double frequency) const
    {
        return !m_vertices.empty() && frequency >= m_vertices.front().frequency
            && frequency <= m_vertices.back().frequency;
    }

    // Linear from vertex i toward vertex i + 1; the last vertex holds its own amplitude.
    double segmentValue(int i, double frequency) const
    {
        const Vertex &left = m_vertices[size_t(i)];
        if (i + 1 >= int(m_vertices.size()))
            return left.amplitude;
        const Vertex &right = m_vertices[size_t(i) + 1];
        const double t = (frequency - left.frequency) / (right.frequency - left.frequency);
        return left.amplitude + t * (right.amplitude - left.amplitude);
    }

    std::vector<Vertex> m_vertices;
};

// Buffers and the last gains of one thread: the workers of one job filter many traces of one
// length with one polygon, so the transform buffers and the per-bin gains are made once.
struct Workspace
{
    int nfft = 0;
    FftHelper::RealBuffer samples;
    FftHelper::ComplexBuffer spectrum;
    std::vector<float> gains;
    std::vector<float> gainFreqs, gainAmps;
    float gainDt = 0.0f;

    void resize(int size)
    {
        if (size == nfft)
            return;
        nfft = size;
        samples = FftHelper::allocReal(size);
        spectrum = FftHelper::allocComplex(size);
        gains.clear();
    }

    // Gains of bins 0 .. nfft / 2 with the inverse transform's 1 / nfft folded in.
    const float *gainsFor(const float *freqs, const float *amps, int npts, float dt)
    {
        const bool same = !gains.empty() && dt == gainDt && int(gainFreqs.size()) == npts
            && std::equal(freqs, freqs + npts, gainFreqs.begin())
            && std::equal(amps, amps + npts, gainAmps.begin());
        if (!same) {
            gainFreqs.assign(freqs, freqs + npts);
            gainAmps.assign(amps, amps + npts);
            gainDt = dt;
            gains.resize(size_t(nfft / 2 + 1));
            SortedPolygon(freqs, amps, npts)
                .sample(1.0 / (double(nfft) * double(dt)), nfft / 2 + 1, 1.0 / double(nfft),
                        gains.data());
        }
        return gains.data();
    }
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
    thread_local Workspace workspace;
    workspace.resize(FftHelper::nextPowerOfTwo(2 * n));
    const int nfft = workspace.nfft;
    float *samples = workspace.samples.get();
    fftwf_complex *spectrum = workspace.spectrum.get();
    std::memcpy(samples, in, size_t(n) * sizeof(float));
    std::fill(samples + n, samples + nfft, 0.0f);

    FftHelper *fft = FftHelper::instance();
    fft->forward(nfft, samples, spectrum);
    const float *gains = workspace.gainsFor(freqs, amps, npts, dt);
    for (int k = 0; k <= nfft / 2; ++k) {
        spectrum[k][0] *= gains[k];
        spectrum[k][1] *= gains[k];
    }
    fft->inverse(nfft, spectrum, samples);
    std::memcpy(out, samples, size_t(n) * sizeof(float));
}

void polygonalFilter(const float *freqs, const float *amps, int npts, float *outFreqs,
                     float *outAmps, int m, float fs)
{
    const double step = m > 1 ? double(fs) * 0.5 / double(m - 1) : 0.0;
    for (int j = 0; j < m; ++j)
        outFreqs[j] = float(j * step);
    SortedPolygon(freqs, amps, qMax(npts, 0)).sample(step, m, 1.0, outAmps);
}
