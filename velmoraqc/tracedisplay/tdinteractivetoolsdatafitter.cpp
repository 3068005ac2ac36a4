/*
 * Turns window spectra and trace windows into the numbers and curves that the tools display.
 * appendSpectrumAttributes averages the spectra, smooths the mean if asked, measures it and then
 * builds the curve and its markers, while computeAmplitude hands the listed windows to the
 * attribute calculation. Parameters must be set before either is called, and spectra need a sample
 * rate above zero. Each spectrum fit adds one entry to all seven spectrum lists, blank or empty
 * where there is nothing to give, so that one index means the same fit in each list.
 */
#include "tdinteractivetoolsdatafitter.h"

#include "attributealgorithms.h"
#include "attributesdata.h"
#include "ssgeophysicalattributesthread.h"
#include "ssspectrumattributerunnable.h"
#include "sstracewindowtable.h"
#include "tdinteractivetoolsattributesparameters.h"

#include <QVariant>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The nearest point of a frequency, halves upward.
int pointOf(float frequency, float step)
{
    // A frequency of 10 with a step of 4 is 2.5 steps and gives point 3.
    return int(std::floor(frequency / step + 0.5f));
}

} // namespace

TDInteractiveToolsDataFitter::TDInteractiveToolsDataFitter() = default;

TDInteractiveToolsDataFitter::~TDInteractiveToolsDataFitter() = default;

TDInteractiveToolsTraceData TDInteractiveToolsDataFitter::traceData()
{
    return {};
}

void TDInteractiveToolsDataFitter::setParameters(TDInteractiveToolsAttributesParameters *parameters)
{
    m_parameters = parameters;
}

void TDInteractiveToolsDataFitter::setTraces(const TDTraceSet &traces)
{
    m_traces = traces;
}

float TDInteractiveToolsDataFitter::timeShiftLimit() const
{
    // The parameter is in milliseconds: the default 20 becomes 0.02 s.
    return m_parameters->timeShiftLimit() / 1000.0f;
}

float TDInteractiveToolsDataFitter::blankValue()
{
    return AttributesData::blankValue().toFloat();
}

void TDInteractiveToolsDataFitter::appendMissingSpectrum(TDInteractiveToolsResult *result)
{
    const float blank = blankValue();
    result->lowCutFrequencies.append(blank);
    result->highCutFrequencies.append(blank);
    result->spectrumWidths.append(blank);
    result->dominantFrequencies.append(blank);
    result->spectra.append(QPolygonF());
    result->spectrumWidthMarkers.append(QPolygonF());
    result->dominantFrequencyMarkers.append(QPolygonF());
}

void TDInteractiveToolsDataFitter::appendSpectrumAttributes(
    const SSWindowAmplitudeCurves::List &spectra, TDInteractiveToolsResult *result) const
{
    const float dt = sampleInterval();
    std::vector<float> meanPoints;
    const SSWindowAmplitudeCurves::Curve mean =
        SSWindowAmplitudeCurves::average(spectra, meanPoints);
    const int n = mean.count;
    // The interval is 0 until a sample rate is set, and the step below divides by it and by the
    // point count.
    if (n == 0 || !(dt > 0)) {
        appendMissingSpectrum(result);
        return;
    }
    // The n points divide the band from 0 to the Nyquist frequency. With dt = 0.002 s and n = 250
    // that is 250 Hz in steps of 1 Hz, and the last point lies at 249 Hz.
    const float df = 1.0f / (2.0f * dt * n);
    const float *a = mean.values;
    std::unique_ptr<float[]> smoothed;
    if (m_parameters->applySmoothingWindowLength()) {
        // The buffer is declared outside this block because a points into it until the end of the
        // method.
        smoothed.reset(new float[size_t(n)]);
        smoothSpectrum(a, n, smoothed.get(),
                       SSSpectrumAttributeRunnable::smoothingPoints(
                           m_parameters->smoothingWindowLength(), dt, n));
        a = smoothed.get();
    }

    // Per cent to a fraction of one: the default 15 becomes 0.15.
    const float level = m_parameters->measurementLevel() * 0.01f;
    const float blank = blankValue();
    float lowAmplitude = 0.0f, highAmplitude = 0.0f;
    bool lowOk = false, highOk = false;
    const float low = lowCutFrequency(a, n, dt, level, &lowAmplitude, &lowOk);
    const float high = highCutFrequency(a, n, dt, level, &highAmplitude, &highOk);
    // One amplitude for both ends, the lower of the two, draws the width marker as a level line.
    const float markerAmplitude = std::min(lowAmplitude, highAmplitude);
    const float dominant = dominantFrequency(a, n, dt);
    // A cut-off that was not found is stored as blank, and the width needs both.
    result->lowCutFrequencies.append(lowOk ? low : blank);
    result->highCutFrequencies.append(highOk ? high : blank);
    result->spectrumWidths.append(lowOk && highOk ? high - low : blank);
    result->dominantFrequencies.append(dominant);

    // The custom range limits only what is drawn; the numbers above come from the whole spectrum.
    // Rounding inward keeps points inside the range: with a step of 4, 10 to 50 Hz gives points 3
    // to 12, or 12 to 48 Hz. A range of 9 to 11 Hz falls between two points, giving first 3 and
    // last 2, so the curve and markers are empty.
    int first = 0, last = n - 1;
    if (m_parameters->applyCustomRangeFrequency()) {
        first = int(std::ceil(m_parameters->customMinimumFrequency() / df));
        last = std::min(int(std::floor(m_parameters->customMaximumFrequency() / df)), n - 1);
        if (first >= n || first > last) {
            result->spectra.append(QPolygonF());
            result->spectrumWidthMarkers.append(QPolygonF());
            result->dominantFrequencyMarkers.append(QPolygonF());
            return;
        }
    }
    QPolygonF curve;
    curve.reserve(last - first + 1);
    for (int j = first; j <= last; ++j)
        curve.append(QPointF(j * df, a[j]));
    result->spectra.append(curve);

    const auto inRange = [first, last](int point) { return point >= first && point <= last; };
    QPolygonF width;
    if (inRange(pointOf(low, df)) && inRange(pointOf(high, df)))
        width << QPointF(low, markerAmplitude) << QPointF(high, markerAmplitude);
    result->spectrumWidthMarkers.append(width);
    QPolygonF dominantMarker;
    const int dominantPoint = pointOf(dominant, df);
    // The range test also guards the index into the amplitudes.
    if (inRange(dominantPoint))
        dominantMarker << QPointF(dominant, 0.0) << QPointF(dominant, a[dominantPoint]);
    result->dominantFrequencyMarkers.append(dominantMarker);
}

void TDInteractiveToolsDataFitter::computeAmplitude(const SSTraceWindowTable &table,
                                                    const QList<int> &windowIds,
                                                    TDInteractiveToolsResult *result) const
{
    bool ok = false;
    const float value = SSGeophysicalAttributesThread::windows(
        AttributesNameSpace::AmplitudeType(m_parameters->amplitudeType()), &table, &windowIds, &ok);
    // On failure the result's amplitude is left as it was.
    if (ok)
        result->amplitude = value;
}
