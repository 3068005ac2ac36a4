#include "ssspectrumattributerunnable.h"

#include "attributealgorithms.h"
#include "fuzzycompare.h"
#include "spectrumparameters.h"
#include "sstracewindowtable.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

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

std::vector<SSSpectrumAttributeRunnable::Spectrum> SSSpectrumAttributeRunnable::spectra() const
{
    std::vector<Spectrum> result;
    for (int id : windowIds()) {
        for (const QHash<int, SSTraceWindow> &ranges : *windows()) {
            const auto range = ranges.constFind(id);
            if (range == ranges.constEnd())
                continue;
            Spectrum s = spectrumOf(range.value());
            if (s.count > 0)
                result.push_back(std::move(s));
        }
    }
    return result;
}

SSSpectrumAttributeRunnable::Spectrum
SSSpectrumAttributeRunnable::spectrumOf(const SSTraceWindow &range)
{
    Spectrum s;
    const int count = range.clippedCount();
    if (count <= 0)
        return s;
    float *values = nullptr;
    spectrum(range.data + range.clippedStart(), count, values, s.count);
    s.values.reset(values);
    return s;
}

SSSpectrumAttributeRunnable::Spectrum
SSSpectrumAttributeRunnable::average(const std::vector<Spectrum> &spectra)
{
    Spectrum avg;
    for (const Spectrum &s : spectra)
        avg.count = std::max(avg.count, s.count);
    if (avg.count == 0)
        return avg;
    avg.values.reset(new float[size_t(avg.count)]);
    const float m = float(spectra.size());
    for (int k = 0; k < avg.count; ++k) {
        float sum = 0.0f;
        for (const Spectrum &s : spectra) {
            // Shorter spectra cover the same band: stretch them onto the longest one's points.
            const double p = k * (double(s.count) / avg.count);
            const int lo = int(std::floor(p));
            int hi = int(std::ceil(p));
            if (hi >= s.count)
                hi = lo;
            sum += float(s.values[lo] + (s.values[hi] - s.values[lo]) * (p - lo));
        }
        avg.values[k] = sum / m;
    }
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
    const Spectrum avg = average(spectra());
    bool ok = true;
    const float v = readValue(avg, &ok);
    writeValue(v, ok);
}

void SSSpectrumAttributeRunnable::valuesAveraging()
{
    double sum = 0.0;
    int count = 0;
    for (const Spectrum &s : spectra()) {
        bool ok = true;
        const float v = readValue(s, &ok);
        if (ok && !fuzzyCompare(v, blankValue())) {
            sum += v;
            ++count;
        }
    }
    writeValue(float(count > 0 ? sum / count : 0.0), count > 0);
}
