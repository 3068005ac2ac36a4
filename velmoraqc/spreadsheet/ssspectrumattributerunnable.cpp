#include "ssspectrumattributerunnable.h"

#include "attributealgorithms.h"
#include "fuzzycompare.h"
#include "spectrumparameters.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

using Spectrum = SSWindowSpectra::Spectrum;

void SSSpectrumAttributeRunnable::run()
{
    switch (static_cast<const SpectrumParameters *>(parameters())->algorithmType()) {
    case SpectrumParameters::SpectrumsAveraging:
        spectrumsAveraging();
        break;
    case SpectrumParameters::ValuesAveraging:
        valuesAveraging();
        break;
    }
}

float SSSpectrumAttributeRunnable::level() const
{
    return static_cast<const SpectrumParameters *>(parameters())->measurementLevel() * 0.01f;
}

std::shared_ptr<const SSWindowSpectra::List> SSSpectrumAttributeRunnable::spectra() const
{
    if (m_spectra)
        return m_spectra->spectra(windows(), windowIds());
    return std::make_shared<const SSWindowSpectra::List>(
        SSWindowSpectra::compute(windows(), windowIds()));
}

Spectrum SSSpectrumAttributeRunnable::average(const SSWindowSpectra::List &spectra)
{
    Spectrum avg;
    for (const Spectrum &s : spectra)
        avg.count = std::max(avg.count, s.count);
    if (avg.count == 0)
        return avg;
    const int n = avg.count;
    avg.values.reset(new float[size_t(n)]());
    float *sum = avg.values.get();
    // Spectrum by spectrum, so each point still sums its values in spectrum order.
    for (const Spectrum &s : spectra) {
        if (s.count == n) {
            for (int k = 0; k < n; ++k)
                sum[k] += s.values[k];
            continue;
        }
        const double factor = double(s.count) / n;
        for (int k = 0; k < n; ++k) {
            const double p = k * factor;
            const int lo = int(p);
            const int hi = std::min(lo + 1, s.count - 1);
            sum[k] += float(s.values[lo] + (s.values[hi] - s.values[lo]) * (p - lo));
        }
    }
    const float m = float(spectra.size());
    for (int k = 0; k < n; ++k)
        sum[k] /= m;
    return avg;
}

float SSSpectrumAttributeRunnable::readValue(const Spectrum &spectrum, bool *ok)
{
    const auto *p = static_cast<const SpectrumParameters *>(parameters());
    if (!p->isApplySmoothingWindowLength() || spectrum.count == 0)
        return value(spectrum.values.get(), spectrum.count, ok);
    // The window length in hertz as spectrum points: the points cover 0 .. Nyquist.
    const int points = int(p->smoothingWindowLength() * m_sampleInterval * 2 * spectrum.count);
    std::unique_ptr<float[]> smoothed(new float[size_t(spectrum.count)]);
    smoothSpectrum(spectrum.values.get(), spectrum.count, smoothed.get(), points);
    return value(smoothed.get(), spectrum.count, ok);
}

void SSSpectrumAttributeRunnable::spectrumsAveraging()
{
    const Spectrum avg = average(*spectra());
    bool ok = true;
    const float v = readValue(avg, &ok);
    writeValue(v, ok);
}

void SSSpectrumAttributeRunnable::valuesAveraging()
{
    double sum = 0.0;
    int count = 0;
    for (const Spectrum &s : *spectra()) {
        bool ok = true;
        const float v = readValue(s, &ok);
        if (ok && !fuzzyCompare(v, blankValue())) {
            sum += v;
            ++count;
        }
    }
    writeValue(float(count > 0 ? sum / count : 0.0), count > 0);
}
