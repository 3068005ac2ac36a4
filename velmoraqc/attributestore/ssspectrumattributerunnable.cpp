/*
 * Turns amplitude curves into one attribute value. run() picks the averaging; both ways fetch a
 * set through curves() and pass each curve through readValue(), which smooths it if asked and
 * hands it to the subclass's value(). Parameters and window ids must be in place before
 * setCurves().
 */
#include "ssspectrumattributerunnable.h"

#include "attributealgorithms.h"
#include "fuzzycompare.h"
#include "spectrumparameters.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

using Curve = SSWindowAmplitudeCurves::Curve;

void SSSpectrumAttributeRunnable::run()
{
    switch (static_cast<const SpectrumParameters *>(parameters())->algorithmType()) {
    case SpectrumParameters::SpectrumsAveraging:
        curvesAveraging();
        break;
    case SpectrumParameters::ValuesAveraging:
        valuesAveraging();
        break;
    }
}

void SSSpectrumAttributeRunnable::setCurves(SSWindowAmplitudeCurves *curves)
{
    m_curves = curves;
    // Each window's own value needs that window's curve; the other runnables need the mean only.
    const auto *p = static_cast<const SpectrumParameters *>(parameters());
    // The request must come before the first curves() call for these windows, as the shared set
    // decides then whether single curves are kept.
    if (curves && p->algorithmType() == SpectrumParameters::ValuesAveraging)
        curves->keepCurves(windowIds());
}

float SSSpectrumAttributeRunnable::level() const
{
    return static_cast<const SpectrumParameters *>(parameters())->measurementLevel() * 0.01f;
}

int SSSpectrumAttributeRunnable::smoothingPoints(float lengthHz, float sampleInterval, int count)
{
    // 5 Hz at 0.002 s on 513 points gives 10.26, cut to 10.
    return int(lengthHz * sampleInterval * 2 * count);
}

std::shared_ptr<const SSWindowAmplitudeCurves::Set> SSSpectrumAttributeRunnable::curves() const
{
    if (m_curves)
        return m_curves->curves(windows(), windowIds(), pool());
    return std::make_shared<const SSWindowAmplitudeCurves::Set>(
        SSWindowAmplitudeCurves::compute(windows(), windowIds(), pool()));
}

float SSSpectrumAttributeRunnable::readValue(const Curve &curve, bool *ok)
{
    const auto *p = static_cast<const SpectrumParameters *>(parameters());
    if (!p->isApplySmoothingWindowLength() || curve.count == 0)
        return value(curve.values, curve.count, ok);
    const int points = smoothingPoints(p->smoothingWindowLength(), m_sampleInterval, curve.count);
    // Smoothed into a copy, since the curve's points may be shared with other runnables.
    std::unique_ptr<float[]> smoothed(new float[size_t(curve.count)]);
    smoothSpectrum(curve.values, curve.count, smoothed.get(), points);
    return value(smoothed.get(), curve.count, ok);
}

void SSSpectrumAttributeRunnable::curvesAveraging()
{
    bool ok = true;
    const float v = readValue(curves()->average, &ok);
    writeValue(v, ok);
}

void SSSpectrumAttributeRunnable::valuesAveraging()
{
    double sum = 0.0;
    int count = 0;
    // Held for the whole loop, because the curves point into the set's storage.
    const std::shared_ptr<const SSWindowAmplitudeCurves::Set> set = curves();
    for (const Curve &c : set->curves) {
        bool ok = true;
        const float v = readValue(c, &ok);
        // Values 20, blank and 40 give 30: a blank adds neither to the sum nor to the count.
        if (ok && !fuzzyCompare(v, blankValue())) {
            sum += v;
            ++count;
        }
    }
    writeValue(float(count > 0 ? sum / count : 0.0), count > 0);
}
