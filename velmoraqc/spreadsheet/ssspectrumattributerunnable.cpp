/*
 * Reads one number from the spectra of the attribute's windows and writes it as the result. run()
 * picks the order of averaging and reading, both ways take the spectra from spectra() and pass
 * through readValue(), and each ends in a single writeValue().
 */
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
    // Percent to fraction: a level of 50 becomes 0.5.
    return static_cast<const SpectrumParameters *>(parameters())->measurementLevel() * 0.01f;
}

std::shared_ptr<const SSWindowSpectra::Set> SSSpectrumAttributeRunnable::spectra() const
{
    if (m_spectra)
        return m_spectra->spectra(windows(), windowIds(), pool());
    return std::make_shared<const SSWindowSpectra::Set>(
        SSWindowSpectra::compute(windows(), windowIds(), pool()));
}

float SSSpectrumAttributeRunnable::readValue(const Spectrum &spectrum, bool *ok)
{
    const auto *p = static_cast<const SpectrumParameters *>(parameters());
    // An empty spectrum skips smoothing and leaves the verdict to value().
    if (!p->isApplySmoothingWindowLength() || spectrum.count == 0)
        return value(spectrum.values, spectrum.count, ok);
    // The window length in hertz as spectrum points: the points cover 0 .. Nyquist.
    const int points = int(p->smoothingWindowLength() * m_sampleInterval * 2 * spectrum.count);
    // At 0.002 s and 500 points, 10 Hz gives 10 * 0.002 * 2 * 500 = 20 points before the cut to an
    // integer.
    std::unique_ptr<float[]> smoothed(new float[size_t(spectrum.count)]);
    smoothSpectrum(spectrum.values, spectrum.count, smoothed.get(), points);
    return value(smoothed.get(), spectrum.count, ok);
}

void SSSpectrumAttributeRunnable::spectrumsAveraging()
{
    bool ok = true;
    const float v = readValue(spectra()->average, &ok);
    writeValue(v, ok);
}

void SSSpectrumAttributeRunnable::valuesAveraging()
{
    double sum = 0.0;
    int count = 0;
    // Held by name so that the spectra outlive the loop.
    const std::shared_ptr<const SSWindowSpectra::Set> set = spectra();
    for (const Spectrum &s : set->spectra) {
        bool ok = true;
        const float v = readValue(s, &ok);
        // Unformed and blank values stay out of the divisor too: 2, blank and 4 give 6 / 2 = 3.
        if (ok && !fuzzyCompare(v, blankValue())) {
            sum += v;
            ++count;
        }
    }
    // Without a single value the division is skipped and 0 is written with a false flag.
    writeValue(float(count > 0 ? sum / count : 0.0), count > 0);
}
