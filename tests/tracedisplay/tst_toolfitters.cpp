/*
 * Checks two fitters that measure amplitude, spectrum and signal/noise over parts of seismic
 * traces: one takes a region given by vertices in trace positions, the other a list of window ids
 * whose windows live in the object manager. A fixture gives its fitter the parameters, sample
 * interval and sample count; a test adds traces and a region or windows, then compares results
 * with worked numbers, the basic algorithms, a new fitter or the attribute calculation. The
 * windows fitter keeps results between fits, so there the order of full fits, moves and
 * single-window fits matters.
 */
#include "attributealgorithms.h"
#include "attributesdata.h"
#include "computefixtures.h"
#include "datasetheader.h"
#include "ssgeophysicalattributesthread.h"
#include "sstracewindowtable.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolswindowscache.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdtoolcalculation.h"

#include <QVariant>
#include <cstring>
#include <gtest/gtest.h>

using namespace ComputeFixtures;

namespace {

// Outline times are in the same unit: time t falls on sample t / Rate, so 20 samples run from 0 to
// 19000 and an outline that ends at 19000 takes in the last one.
constexpr int Rate = 1000; // microseconds
constexpr int Samples = 20;

// The blank value as a float, the type of the result lists. The tests compare it with EXPECT_EQ
// and EXPECT_NE, so it has to be a value that equals itself, which NaN would not.
float blank()
{
    return AttributesData::blankValue().toFloat();
}

// Traces the set owns, one per sample series, at the given offsets (10 apart by default).
TDTraceSet traceSet(const QVector<QVector<float>> &series, const QVector<int> &offsets = {})
{
    DatasetTraceList list;
    // A list of offsets that is not empty needs an entry for each series, since at(i) does not
    // tolerate a short one. Without a list the third trace stands at offset 25.
    for (int i = 0; i < series.size(); ++i)
        list.append(makeTrace(series.at(i), offsets.isEmpty() ? 10 * i + 5 : offsets.at(i)));
    return TDTraceSet(list);
}

QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

QVector<QVector<float>> repeated(const QVector<float> &samples, int traces)
{
    return QVector<QVector<float>>(traces, samples);
}

// A 120 Hz sine of amplitude 2 on every trace, with the trace's own noise and a trend of slope
// per sample: a signal that neighbouring traces share.
QVector<QVector<float>> noisySines(int traces, float slope)
{
    QVector<QVector<float>> series;
    for (int t = 0; t < traces; ++t) {
        QVector<float> x = sine(Samples, 120.0, 0.001, 2.0);
        // The number passed to noise() differs from trace to trace, so the noise is not shared by
        // neighbours while the sine and the trend are. Equal traces would make the signal/noise
        // ratio that of identical signals.
        const QVector<float> n = noise(Samples, unsigned(t + 1));
        for (int i = 0; i < Samples; ++i)
            x[i] += n[i] + slope * i;
        series.append(x);
    }
    return series;
}

// The lists of a result that a spectrum fit adds to, by their sizes.
QVector<int> spectrumSizes(const TDInteractiveToolsResult &r)
{
    // Comparing this with QVector<int>(7, n) checks in one step that the seven lists hold n
    // entries each. A list added here changes the 7 in those comparisons too.
    return { r.lowCutFrequencies.size(),
             r.highCutFrequencies.size(),
             r.spectrumWidths.size(),
             r.dominantFrequencies.size(),
             r.spectra.size(),
             r.spectrumWidthMarkers.size(),
             r.dominantFrequencyMarkers.size() };
}

// Entry i must exist in the lists, as at(i) is not checked here; the callers assert
// spectrumSizes() first. Values are blank numbers, while curves and markers are empty polygons.
void expectBlankSpectrum(const TDInteractiveToolsResult &r, int i, const char *name)
{
    EXPECT_EQ(r.lowCutFrequencies.at(i), blank()) << name;
    EXPECT_EQ(r.highCutFrequencies.at(i), blank()) << name;
    EXPECT_EQ(r.spectrumWidths.at(i), blank()) << name;
    EXPECT_EQ(r.dominantFrequencies.at(i), blank()) << name;
    EXPECT_TRUE(r.spectra.at(i).isEmpty()) << name;
    EXPECT_TRUE(r.spectrumWidthMarkers.at(i).isEmpty()) << name;
    EXPECT_TRUE(r.dominantFrequencyMarkers.at(i).isEmpty()) << name;
}

class RegionFitter : public ::testing::Test
{
protected:
    // Runs before each test; tests that need another interval or sample count set them again on
    // the fitter.
    void SetUp() override
    {
        fitter.setParameters(&parameters);
        fitter.setSampleRate(Rate);
        fitter.setSampleCount(Samples);
    }

    // The fitter is given the address of this object, and tests change it after SetUp without
    // handing it over again. It is declared before the fitter so that it is destroyed after it.
    TDInteractiveToolsAttributesParameters parameters;
    TDInteractiveToolsQuadrangleDataFitter fitter;
};

} // namespace

// Each covered trace gives the samples between its lowest and highest crossing of the outline.
TEST_F(RegionFitter, SamplesOfTheRegion)
{
    fitter.setTraces(traceSet(repeated(ramp(Samples), 5)));
    struct Range
    {
        // Trace position, first sample index and number of samples, so { 1, 7, 7 } stands for
        // samples 7 to 13 of trace 1.
        int position, first, count;
    };
    struct Case
    {
        const char *name;
        QVector<QPointF> vertices;
        QVector<Range> ranges;
    };
    // The diamond's upper edge runs from 10000 at trace 0 to 4000 at trace 2 and so meets trace 1
    // at 7000, the lower edge at 13000: samples 7 to 13. Limits between samples round inwards: in
    // the second case trace 1 is cut at 3000 and 13375, which gives samples 3 to 13. From 5200 to
    // 5800 the first sample would be 6 and the last 5, so the trace is left out.
    const Case cases[] = {
        { "diamond: corners on traces 0, 2 and 4",
          { { 0, 10000 }, { 2, 4000 }, { 4, 10000 }, { 2, 16000 } },
          { { 0, 10, 1 }, { 1, 7, 7 }, { 2, 4, 13 }, { 3, 7, 7 }, { 4, 10, 1 } } },
        { "slanted edges round inwards",
          { { 0, 2000 }, { 4, 6000 }, { 4, 16000 }, { 0, 12500 } },
          { { 0, 2, 11 }, { 1, 3, 11 }, { 2, 4, 11 }, { 3, 5, 11 }, { 4, 6, 11 } } },
        { "a trace region covers the whole trace", { { 2, 0 }, { 2, 19000 } }, { { 2, 0, 20 } } },
        { "a segment from one sample above time zero starts at sample 0",
          { { 1, -1000 }, { 1, 5000 } },
          { { 1, 0, 6 } } },
        { "between two samples: none", { { 1, 5200 }, { 1, 5800 } }, {} },
    };
    for (const Case &c : cases) {
        fitter.setVertices(c.vertices);
        SSTraceWindowTable table;
        const QList<int> positions = fitter.regionSamples(&table);
        // Stops the test on a mismatch, because the loop below indexes positions by the expected
        // ranges.
        ASSERT_EQ(positions.size(), c.ranges.size()) << c.name;
        for (int i = 0; i < c.ranges.size(); ++i) {
            const Range &e = c.ranges.at(i);
            EXPECT_EQ(positions.at(i), e.position) << c.name;
            // The table is read by trace position and then by window id; the fitter files its
            // single region under RegionId.
            const SSTraceWindow range = table.value(e.position).value(fitter.RegionId);
            EXPECT_EQ(range.firstSample, e.first) << c.name << " trace " << e.position;
            EXPECT_EQ(range.count, e.count) << c.name << " trace " << e.position;
        }
    }
}

TEST_F(RegionFitter, AmplitudeTypes)
{
    // The trace has 4 samples although the fitter is told 20; the region ends at 3000, which is
    // sample 3, so only existing samples are asked for.
    fitter.setTraces(traceSet({ { 1, -2, 3, -4 } }));
    fitter.setVertices({ { 0, 0 }, { 0, 3000 } });
    // For 1, -2, 3, -4 the squares add up to 30, so type 1 is the root mean square, sqrt(30 / 4).
    // Type 2 gives 3, the largest signed value and not the largest magnitude, 4. Type 3 is the
    // mean magnitude, 10 / 4 = 2.5, and type 0 gives 0.
    const struct
    {
        int type;
        float amplitude;
    } cases[] = { { 1, std::sqrt(30.0f / 4) }, { 2, 3.0f }, { 3, 2.5f }, { 0, 0.0f } };
    for (const auto &c : cases) {
        parameters.setAmplitudeType(c.type);
        EXPECT_FLOAT_EQ(fitter.fit().amplitude, c.amplitude) << c.type;
    }
}

// Regions that cut different lengths from their traces: the shorter spectra are stretched onto
// the longest one's points before the mean.
TEST_F(RegionFitter, SpectraOfUnequalLengthAreStretched)
{
    const QVector<float> a = sine(Samples, 100.0, 0.001), b = noise(Samples, 3);
    fitter.setTraces(traceSet({ a, b }));
    // The expected mean below is built straight from spectrum(), so the fit has to run with
    // smoothing off.
    parameters.setApplySmoothingWindowLength(false);
    // The lower edge falls from 19000 on trace 0 to 7000 on trace 1, so the first trace gives 20
    // samples and the second 8, the lengths passed to spectrum() below.
    fitter.setVertices({ { 0, 0 }, { 1, 0 }, { 1, 7000 }, { 0, 19000 } });
    const TDInteractiveToolsResult r = fitter.fit();
    ASSERT_EQ(r.spectra.size(), 1);
    float *sa = nullptr, *sb = nullptr;
    int na = 0, nb = 0;
    spectrum(a.constData(), 20, sa, na);
    spectrum(b.constData(), 8, sb, nb);
    // spectrum() hands back arrays through its reference arguments and the caller frees them. They
    // are taken over before the first ASSERT, which may leave the test early.
    std::unique_ptr<float[]> ownA(sa), ownB(sb);
    // Without a length difference nothing would be stretched and the comparison would prove
    // nothing.
    ASSERT_GT(na, nb);
    ASSERT_EQ(r.spectra.first().size(), na);
    for (int j : { 0, 3, na - 1 }) {
        // Point j of the long spectrum reads the short one at nb / na * j, between two neighbours.
        // With na = 10 and nb = 4, point 3 lies at 1.2 and mixes sb[1] and sb[2] as 0.8 to 0.2.
        // Point 9 lies at 3.6, past the last index, so hi is held at 3 and the last value is
        // repeated.
        const double x = double(nb) / na * j;
        const int lo = int(x), hi = std::min(lo + 1, nb - 1);
        const float stretched = float(sb[lo] + (sb[hi] - sb[lo]) * (x - lo));
        EXPECT_FLOAT_EQ(float(r.spectra.first().at(j).y()), (sa[j] + stretched) / 2) << j;
    }
}

// The spectra of a fit go into the arrays of the last one's: regions that grow, shrink and cut
// longer and shorter ranges give what a fitter that never fitted gives.
TEST_F(RegionFitter, SpectraInTheLastFitsArraysAreTheFreshOnes)
{
    QVector<QVector<float>> series;
    for (int t = 0; t < 5; ++t)
        series.append(noise(Samples, unsigned(t + 7)));
    const TDTraceSet traces = traceSet(series);
    fitter.setTraces(traces);
    // The order matters, since each region finds the arrays the one before it left. The second
    // needs two ranges of 5 samples after five of 20; the third cuts 13, 13, 14, 15 and 17
    // samples, so its spectra differ in length; the last goes down to one trace.
    const QVector<QPointF> regions[] = {
        { { 0, 0 }, { 4, 0 }, { 4, 19000 }, { 0, 19000 } }, // every sample
        { { 1, 2000 }, { 2, 2000 }, { 2, 6000 }, { 1, 6000 } }, // fewer and shorter ranges
        { { 0, 0 }, { 4, 3000 }, { 4, 19000 }, { 0, 12000 } }, // more, of unequal lengths
        { { 3, 0 }, { 3, 19000 } }, // one trace
    };
    for (const QVector<QPointF> &region : regions) {
        fitter.setVertices(region);
        const TDInteractiveToolsResult reused = fitter.fit();
        // Built anew in each pass, so it has no arrays from an earlier fit. It shares the traces
        // and parameters with the reused fitter, which leaves the history as the only difference.
        TDInteractiveToolsQuadrangleDataFitter fresh;
        fresh.setParameters(&parameters);
        fresh.setSampleRate(Rate);
        fresh.setSampleCount(Samples);
        fresh.setTraces(traces);
        fresh.setVertices(region);
        const TDInteractiveToolsResult expected = fresh.fit();
        ASSERT_EQ(expected.spectra.size(), 1);
        // Two empty curves would compare equal, so the expected one must hold points.
        EXPECT_FALSE(expected.spectra.first().isEmpty());
        EXPECT_EQ(reused.spectra, expected.spectra) << region.first().x();
        EXPECT_EQ(reused.dominantFrequencies, expected.dominantFrequencies);
        EXPECT_EQ(reused.lowCutFrequencies, expected.lowCutFrequencies);
        EXPECT_EQ(reused.highCutFrequencies, expected.highCutFrequencies);
        EXPECT_EQ(reused.spectrumWidths, expected.spectrumWidths);
    }
}

// The custom frequency range cuts the curves, never the values; a marker outside it is empty.
TEST_F(RegionFitter, CustomFrequencyRange)
{
    // 50 Hz at 2 ms: Nyquist 250 Hz.
    fitter.setTraces(traceSet(repeated(sine(200, 50.0, 0.002), 1)));
    fitter.setSampleRate(2000);
    fitter.setSampleCount(200);
    // The last of 200 samples at an interval of 2000 lies at 199 * 2000 = 398000.
    fitter.setVertices({ { 0, 0 }, { 0, 398000 } });
    parameters.setApplyCustomRangeFrequency(true);
    struct Case
    {
        const char *name;
        float minimum, maximum;
        bool curve, widthMarker, dominantMarker;
    };
    // A minimum of 250 is already refused, because the band ends at 1 / (2 * 0.002 s) = 250 Hz.
    // From 5 to 20 Hz there is a curve to draw, but the 50 Hz peak lies above it, so both markers
    // are empty.
    const Case cases[] = {
        { "the whole band", 0, 1000, true, true, true },
        { "minimum above maximum", 100, 50, false, false, false },
        { "minimum at Nyquist", 250, 1000, false, false, false },
        { "below the peak", 5, 20, true, false, false },
    };
    for (const Case &c : cases) {
        parameters.setCustomFrequencyRange(c.minimum, c.maximum);
        const TDInteractiveToolsResult r = fitter.fit();
        // A curve or marker that is cut away leaves an empty entry rather than none, so first()
        // below is valid in each case.
        ASSERT_EQ(spectrumSizes(r), QVector<int>(7, 1)) << c.name;
        EXPECT_EQ(!r.spectra.first().isEmpty(), c.curve) << c.name;
        EXPECT_EQ(!r.spectrumWidthMarkers.first().isEmpty(), c.widthMarker) << c.name;
        EXPECT_EQ(!r.dominantFrequencyMarkers.first().isEmpty(), c.dominantMarker) << c.name;
        // The values are checked in the cases without a curve as well, as the range must not reach
        // them.
        EXPECT_NEAR(r.dominantFrequencies.first(), 50.0f, 1.0f) << c.name;
        EXPECT_NE(r.lowCutFrequencies.first(), blank()) << c.name;
        EXPECT_NE(r.spectrumWidths.first(), blank()) << c.name;
        if (c.curve) {
            EXPECT_GE(r.spectra.first().first().x(), c.minimum) << c.name;
            EXPECT_LE(r.spectra.first().last().x(), c.maximum) << c.name;
        }
    }
}

TEST_F(RegionFitter, TwoTracesGiveOneSignalNoisePoint)
{
    const QVector<float> a = noise(Samples, 1), b = noise(Samples, 2);
    // The region starts at position 1, not 0, so that the expected x tells numbering schemes
    // apart: the first trace of the pair has number 2 counted from 1 in the set, but it would be 1
    // if counted within the region.
    fitter.setTraces(traceSet({ a, a, b }));
    fitter.setVertices({ { 1, 0 }, { 2, 0 }, { 2, 19000 }, { 1, 19000 } });
    const TDInteractiveToolsResult r = fitter.fit();
    bool ok = false;
    const float ratio =
        signalNoise(a.constData(), Samples, b.constData(), Samples, 0.001f, 0.02f, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r.signalNoiseCurves.size(), 1);
    EXPECT_EQ(r.signalNoiseCurves.first(), QList<QPolygonF>({ polygon({ { 2, ratio } }) }));
    // The average line runs from the curve's first x to its last. With one point both ends
    // coincide, and the line still has two points.
    EXPECT_EQ(r.signalNoiseAverageLines.first(),
              QList<QPolygonF>({ polygon({ { 2, ratio }, { 2, ratio } }) }));
    EXPECT_EQ(r.signalNoiseAverages, QList<float>({ ratio }));

    // One trace: no signal/noise at all.
    fitter.setVertices({ { 1, 0 }, { 1, 19000 } });
    // The region fitter leaves the signal/noise lists empty here, whereas the windows fitter adds
    // an entry with one empty polyline and a blank average for a single covered trace.
    const TDInteractiveToolsResult single = fitter.fit();
    EXPECT_TRUE(single.signalNoiseCurves.isEmpty());
    EXPECT_TRUE(single.signalNoiseAverages.isEmpty());
}

// A region over the samples an attribute's window covers, traces standing at their offsets:
// the tool measures what the calculation writes, also where a slanted outline gives
// neighbouring traces series of different lengths.
TEST_F(RegionFitter, SameValuesAsTheCalculationOverTheSameSamples)
{
    // The region's x is a trace position and a window's x is an offset. Offsets equal to the
    // positions let one outline serve both sides of the comparison.
    const TDTraceSet traces = traceSet(noisySines(6, 0.3f), { 0, 1, 2, 3, 4, 5 });
    fitter.setTraces(traces);
    // Rounded inwards, trace 0 gives samples 2 to 15 and trace 1, cut at 2800 and 15400, gives 3
    // to 15: 14 against 13 samples in the first pair.
    const QVector<QPointF> outline = { { 0, 2000 }, { 5, 6000 }, { 5, 17000 }, { 0, 15000 } };
    fitter.setVertices(outline);
    // This fixture has no object manager of its own. It must exist before the window is stored,
    // and it is deleted only after the calculation and the fit have run.
    TDObjectManager::createInstance();
    quadrangle(200, outline);
    TDToolCalculation calculation;
    calculation.addAttributes({ 200 }, { 200 }, parameters);
    calculation.calculate(traces, Rate, Samples);
    const TDInteractiveToolsResult r = fitter.fit();
    TDObjectManager::deleteInstance();
    calculation.expectSpectrumOf(r);
    calculation.expectSignalNoiseOf(r);
}

TEST_F(RegionFitter, NothingToMeasureGivesTheEmptyResult)
{
    struct Case
    {
        const char *name;
        TDTraceSet traces;
        int rate;
    };
    // The result stays without entries, in contrast to appendSpectrumAttributes() and the windows
    // fitter, which add a blank entry when there is nothing to measure.
    const Case cases[] = {
        { "no traces", TDTraceSet(), Rate },
        { "no sample interval", traceSet(repeated(ramp(Samples), 2)), 0 },
    };
    for (const Case &c : cases) {
        fitter.setTraces(c.traces);
        fitter.setSampleRate(c.rate);
        fitter.setVertices({ { 0, 0 }, { 1, 0 }, { 1, 9000 }, { 0, 9000 } });
        const TDInteractiveToolsResult r = fitter.fit();
        EXPECT_EQ(r.amplitude, 0.0f) << c.name;
        EXPECT_EQ(spectrumSizes(r), QVector<int>(7, 0)) << c.name;
        EXPECT_TRUE(r.signalNoiseCurves.isEmpty()) << c.name;
    }
}

// No spectra, or no sample interval, still add one entry to every spectrum list.
TEST_F(RegionFitter, SpectrumFitOverNothingGivesBlankEntries)
{
    const float spectrum[] = { 1, 2, 3 };
    const struct
    {
        const char *name;
        SSWindowAmplitudeCurves::List spectra;
        int rate;
    } cases[] = {
        { "no spectra", {}, Rate },
        { "sample interval 0", { { spectrum, 3 } }, 0 },
        { "negative sample interval", { { spectrum, 3 } }, -1000 },
    };
    for (const auto &c : cases) {
        fitter.setSampleRate(c.rate);
        TDInteractiveToolsResult r;
        // Called directly, because fit() returns the empty result for an interval of 0 and would
        // not show what this step adds by itself.
        fitter.appendSpectrumAttributes(c.spectra, &r);
        ASSERT_EQ(spectrumSizes(r), QVector<int>(7, 1)) << c.name;
        expectBlankSpectrum(r, 0, c.name);
    }
}

// Values of more than 24 bits survive; samples are listed at 0, dt, 2 dt ... milliseconds.
TEST_F(RegionFitter, TraceData)
{
    DatasetHeader header;
    const char *names[] = { "SOU_X", "SCALCO", "CDP" };
    for (int i = 0; i < 3; ++i) {
        DatasetHeaderWord word;
        word.setName(names[i]);
        word.setPosition(4 * i);
        word.setDataCoding(DatasetNameSpace::Integer4Coding);
        // Only SOU_X names a scalar word. By the SEG-Y rule a negative scalar divides, so -100
        // turns 654321012 into 6543210.12.
        if (i == 0)
            word.setScalarName("SCALCO");
        header.append(word);
    }
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; passing through one would
    // give 16777216. The three words fill the 12 byte record at positions 0, 4 and 8.
    const qint32 words[3] = { 654321012, -100, 16777217 };
    char record[12];
    std::memcpy(record, words, sizeof(record));
    const float samples[] = { 0.5f, -1.5f, 2.5f };
    DatasetTraceList list;
    list.append(new DatasetTrace(record, 12, header, samples, 3));
    list.append(makeTrace(ramp(3), 10));
    fitter.setTraces(TDTraceSet(list));
    fitter.setSampleRate(500);
    // SCALCO is not asked for, so it is not listed, yet it still scales SOU_X.
    fitter.setHeaderWordNames({ "SOU_X", "CDP" });

    // At an interval of 500 the time 1000 is sample 2, so the three samples are listed at 0, 0.5
    // and 1 ms.
    fitter.setVertices({ { 0, 0 }, { 0, 1000 } });
    const TDInteractiveToolsTraceData data = fitter.traceData();
    ASSERT_EQ(data.headerValues.size(), 2);
    EXPECT_EQ(data.headerValues.at(0).name, "SOU_X");
    EXPECT_DOUBLE_EQ(data.headerValues.at(0).value, 6543210.12);
    EXPECT_EQ(data.headerValues.at(1).value, 16777217.0);
    ASSERT_EQ(data.amplitudes.size(), 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_FLOAT_EQ(data.amplitudes.at(s).time, 0.5f * s);
        EXPECT_EQ(data.amplitudes.at(s).amplitude, samples[s]);
    }

    // The set has positions 0 and 1, so these are the nearest positions outside it on either side.
    for (double x : { -1.0, 2.0 }) {
        fitter.setVertices({ { x, 0 }, { x, 1000 } });
        EXPECT_TRUE(fitter.traceData().headerValues.isEmpty()) << x;
        EXPECT_TRUE(fitter.traceData().amplitudes.isEmpty()) << x;
    }
}

namespace {

// Windows laid over traces 10 offset units apart (trace p at offset 10 p + 5).
class WindowsFitter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The windows are held by this one shared instance, so it has to exist before window() is
        // called. Deleting it after each test keeps windows from reaching the next one.
        TDObjectManager::createInstance();
        fitter.setParameters(&parameters);
        fitter.setSampleRate(Rate);
        fitter.setSampleCount(Samples);
    }
    void TearDown() override { TDObjectManager::deleteInstance(); }

    // A window over the trace positions first .. last and the samples t0 .. t1 (ms).
    int window(int first, int last, int t0, int t1)
    {
        // Traces first to last stand at 10 * first + 5 to 10 * last + 5, inside these limits:
        // window(2, 5, ...) spans offsets 20 to 59 and covers 25, 35, 45 and 55. The return value
        // is the object's id, which the fitter takes; storedId is the number the calculation uses.
        return rectangle(++storedId, 10 * first, 10 * last + 9, t0 * 1000, t1 * 1000)->id();
    }
    void move(int id, int first, int last, int t0, int t1)
    {
        // Changes the layer's outline in place, so the window keeps its id and its place in the
        // fitter's list. An id that matches no object changes nothing. The cast relies on the
        // windows here being made by rectangle() or quadrangle().
        for (TDObject *o : TDObjectManager::instance()->objects(TDWindowsObject::Type)) {
            if (o->id() == id)
                static_cast<TDQuadrangleWindowsLayer *>(o->layer())
                    ->setVertices({ { 10.0 * first, t0 * 1000.0 },
                                    { 10.0 * last + 9, t0 * 1000.0 },
                                    { 10.0 * last + 9, t1 * 1000.0 },
                                    { 10.0 * first, t1 * 1000.0 } });
        }
    }
    TDInteractiveToolsResult fitAll()
    {
        // -1 names no window and asks for a fit of the whole list. It has to be set each time,
        // since an earlier fitOne() leaves its id behind.
        fitter.setChangedWindowId(-1);
        return fitter.fit();
    }
    TDInteractiveToolsResult fitOne(int id)
    {
        // Only this window is measured again if the kept results still fit the list, the traces
        // and the mode; otherwise the fit runs over all windows.
        fitter.setChangedWindowId(id);
        return fitter.fit();
    }

    static TDTraceSet noiseTraces(int count, const QVector<int> &offsets = {})
    {
        QVector<QVector<float>> series;
        for (int i = 0; i < count; ++i)
            series.append(noise(Samples, unsigned(i + 1)));
        return traceSet(series, offsets);
    }

    // Raised before each use, so the first window is stored as 101 and no two windows of a test
    // share a number.
    int storedId = 100;
    TDInteractiveToolsAttributesParameters parameters;
    TDInteractiveToolsWindowsDataFitter fitter;
};

// Every field of two results but the amplitude at position i of each.
void expectSameWindowEntries(const TDInteractiveToolsResult &a, int i,
                             const TDInteractiveToolsResult &b, int j, const char *name)
{
    EXPECT_EQ(a.lowCutFrequencies.at(i), b.lowCutFrequencies.at(j)) << name;
    EXPECT_EQ(a.highCutFrequencies.at(i), b.highCutFrequencies.at(j)) << name;
    EXPECT_EQ(a.dominantFrequencies.at(i), b.dominantFrequencies.at(j)) << name;
    EXPECT_EQ(a.spectra.at(i), b.spectra.at(j)) << name;
    EXPECT_EQ(a.spectrumWidthMarkers.at(i), b.spectrumWidthMarkers.at(j)) << name;
    EXPECT_EQ(a.signalNoiseCurves.at(i), b.signalNoiseCurves.at(j)) << name;
    EXPECT_EQ(a.signalNoiseAverageLines.at(i), b.signalNoiseAverageLines.at(j)) << name;
    EXPECT_EQ(a.signalNoiseAverages.at(i), b.signalNoiseAverages.at(j)) << name;
}

} // namespace

// The neighbour pairs of a window over many traces are measured on the pool in blocks: the curve
// still holds every pair's own ratio, in trace order, at the first trace's number.
TEST_F(WindowsFitter, SignalNoiseOfManyTracesComesPairByPairInOrder)
{
    const int count = 100;
    const TDTraceSet traces = noiseTraces(count);
    fitter.setTraces(traces);
    fitter.setWindowIds({ window(0, count - 1, 0, Samples - 1) });
    QPolygonF expected;
    // 100 traces give 99 pairs. The pair of positions i and i + 1 is drawn at i + 1, so x runs
    // from 1 to 99, and as no trace is left out it is a single polyline.
    for (int i = 0; i + 1 < count; ++i) {
        bool ok = false;
        const float ratio = signalNoise(traces.at(i)->data(), Samples, traces.at(i + 1)->data(),
                                        Samples, Rate / 1e6f, 0.02f, &ok);
        ASSERT_TRUE(ok) << i;
        expected << QPointF(i + 1, ratio);
    }
    const TDInteractiveToolsResult r = fitAll();
    ASSERT_EQ(r.signalNoiseCurves.size(), 1);
    EXPECT_EQ(r.signalNoiseCurves.first(), QList<QPolygonF>({ expected }));
}

// Separate on, the second window moved: the first window's entries come back at position 0,
// the second's are those a full fit of the new state gives; the amplitude still covers both.
TEST_F(WindowsFitter, MovingOneWindowRecomputesOnlyIt)
{
    fitter.setTraces(noiseTraces(6));
    const int a = window(0, 2, 2, 12), b = window(2, 5, 5, 15);
    fitter.setWindowIds({ a, b });
    fitter.setSeparate(true);
    const TDInteractiveToolsResult before = fitAll();
    ASSERT_EQ(before.spectra.size(), 2);

    move(b, 3, 5, 0, 19);
    // The single-window fit has to come before the full one, which would renew the kept results
    // and leave nothing to prove.
    const TDInteractiveToolsResult dragged = fitOne(b);
    const TDInteractiveToolsResult full = fitAll();
    expectSameWindowEntries(dragged, 0, before, 0, "first window kept");
    expectSameWindowEntries(dragged, 1, full, 1, "second window recomputed");
    // Shows that the move had an effect: stale entries for the second window would otherwise go
    // unnoticed if both positions gave the same spectrum.
    EXPECT_NE(dragged.spectra.at(1), before.spectra.at(1));
    EXPECT_EQ(dragged.amplitude, full.amplitude);
    EXPECT_NE(dragged.amplitude, before.amplitude);
}

// Combined mode: a fit of the moved window takes the other windows' spectra from the store and
// gives what a full fit gives.
TEST_F(WindowsFitter, CombinedModeReusesStoredSpectra)
{
    fitter.setTraces(noiseTraces(6));
    const int a = window(0, 2, 2, 12), b = window(2, 5, 5, 15);
    fitter.setWindowIds({ a, b });
    fitAll();
    // The address, not the values, is kept: finding the same array after the drag shows that the
    // first window's spectra were left in place.
    const float *kept = fitter.cache().spectra({ a }).front().values;
    move(b, 3, 5, 0, 19);
    const TDInteractiveToolsResult dragged = fitOne(b);
    EXPECT_EQ(fitter.cache().spectra({ a }).front().values, kept);
    // Read before the next full fit, which makes the whole list the working windows again.
    EXPECT_EQ(fitter.cache().workingWindows(), QList<int>({ b }));
    const TDInteractiveToolsResult full = fitAll();
    ASSERT_EQ(spectrumSizes(dragged), QVector<int>(7, 1));
    expectSameWindowEntries(dragged, 0, full, 0, "combined");
    EXPECT_EQ(dragged.amplitude, full.amplitude);
}

// The storage of spectra passes from fit to fit: a forgotten window's spectra, a per-window fit's
// once read. Fits over windows that come, go, change length and mode give what a fitter that
// never fitted gives.
TEST_F(WindowsFitter, ReusedSpectraStorageGivesTheFreshResults)
{
    const TDTraceSet traces = noiseTraces(8);
    fitter.setTraces(traces);
    // The windows start with 20, 5 and 11 samples, so dropping, adding and reordering them puts
    // spectra into storage left by longer and shorter ones.
    const int a = window(0, 7, 0, 19), b = window(2, 5, 5, 9), c = window(1, 3, 2, 12);
    struct Step
    {
        const char *name;
        QList<int> ids;
        bool separate;
        int moved; // the window moved and fitted alone, or -1 for a full fit
    };
    // The steps build on each other, and moves last: b grows to 20 samples in the fourth step and
    // a shrinks to 6 in the sixth, so the final combined fit sees both changed windows.
    const Step steps[] = {
        { "combined, all", { a, b, c }, false, -1 },
        { "combined, the longest window gone", { b, c }, false, -1 },
        { "combined, it back first", { a, c, b }, false, -1 },
        { "combined, one window made longer", { a, c, b }, false, b },
        { "per window", { c, a }, true, -1 },
        { "per window, one window made shorter", { c, a }, true, a },
        { "combined again", { a, b }, false, -1 },
    };
    for (const Step &step : steps) {
        fitter.setWindowIds(step.ids);
        fitter.setSeparate(step.separate);
        // The window is moved after the list and mode are set and before the fit, so the fit finds
        // the new outline under the old id.
        if (step.moved == b)
            move(b, 1, 7, 0, 19);
        else if (step.moved == a)
            move(a, 2, 4, 3, 8);
        const TDInteractiveToolsResult reused = step.moved < 0 ? fitAll() : fitOne(step.moved);
        // Reads the same windows from the object manager, including earlier moves, but has no kept
        // spectra.
        TDInteractiveToolsWindowsDataFitter fresh;
        fresh.setParameters(&parameters);
        fresh.setSampleRate(Rate);
        fresh.setSampleCount(Samples);
        fresh.setTraces(traces);
        fresh.setWindowIds(step.ids);
        fresh.setSeparate(step.separate);
        const TDInteractiveToolsResult expected = fresh.fit();
        EXPECT_EQ(reused.amplitude, expected.amplitude) << step.name;
        EXPECT_EQ(reused.lowCutFrequencies, expected.lowCutFrequencies) << step.name;
        EXPECT_EQ(reused.highCutFrequencies, expected.highCutFrequencies) << step.name;
        EXPECT_EQ(reused.spectrumWidths, expected.spectrumWidths) << step.name;
        EXPECT_EQ(reused.dominantFrequencies, expected.dominantFrequencies) << step.name;
        EXPECT_EQ(reused.spectra, expected.spectra) << step.name;
        EXPECT_EQ(reused.spectrumWidthMarkers, expected.spectrumWidthMarkers) << step.name;
        EXPECT_EQ(reused.dominantFrequencyMarkers, expected.dominantFrequencyMarkers) << step.name;
        EXPECT_EQ(reused.signalNoiseCurves, expected.signalNoiseCurves) << step.name;
        EXPECT_EQ(reused.signalNoiseAverages, expected.signalNoiseAverages) << step.name;
    }
}

// A fit of one window runs over all of them when the kept results belong to another window list,
// other traces or the other mode, or when the window is not listed.
TEST_F(WindowsFitter, StaleCacheFallsBackToAFullFit)
{
    const TDTraceSet traces = noiseTraces(6);
    fitter.setTraces(traces);
    const int a = window(0, 2, 2, 12), b = window(2, 5, 5, 15), c = window(1, 4, 0, 8);
    fitter.setSeparate(true);
    struct Case
    {
        const char *name;
        std::function<void()> change;
        int changed;
    };
    // Each change is made between a full fit and a fit of one window. Window b had kept results in
    // the first three cases, so its own entries are not what forces the full fit; 999 was never in
    // the list.
    const Case cases[] = {
        { "a window added",
          [&] {
              fitter.setWindowIds({ a, b, c });
          },
          b },
        { "new traces", [&] { fitter.setTraces(noiseTraces(6)); }, b },
        { "the other mode", [&] { fitter.setSeparate(false); }, b },
        { "the changed window not listed", [] {}, 999 },
    };
    for (const Case &k : cases) {
        // Undoes what the case before changed. The full fit that follows fills the store for
        // exactly this state.
        fitter.setTraces(traces);
        fitter.setSeparate(true);
        fitter.setWindowIds({ a, b });
        fitAll();
        k.change();
        fitOne(k.changed);
        // After a single-window fit this list would hold just the changed window, as the combined
        // mode test shows; the whole list means that all were measured.
        EXPECT_EQ(fitter.cache().workingWindows(), fitter.windowIds()) << k.name;
    }
}

TEST_F(WindowsFitter, MissingWindowGivesBlankEntries)
{
    fitter.setTraces(noiseTraces(6));
    const int a = window(0, 2, 2, 12);
    // No object has the id 999. It still takes its place in the lists, so entry i keeps belonging
    // to the i-th id.
    fitter.setWindowIds({ a, 999 });
    fitter.setSeparate(true);
    const TDInteractiveToolsResult r = fitAll();
    ASSERT_EQ(spectrumSizes(r), QVector<int>(7, 2));
    EXPECT_NE(r.dominantFrequencies.at(0), blank());
    expectBlankSpectrum(r, 1, "missing window");
    // A list with one empty polygon, not an empty list, so a reader can take the first polyline
    // without asking.
    EXPECT_EQ(r.signalNoiseCurves.at(1), QList<QPolygonF>({ QPolygonF() }));
    EXPECT_EQ(r.signalNoiseAverageLines.at(1), QList<QPolygonF>({ QPolygonF() }));
    EXPECT_EQ(r.signalNoiseAverages.at(1), blank());
}

// No window list, no window on any trace or no sample interval: still one blank entry per field.
TEST_F(WindowsFitter, NothingCoveredGivesOneBlankSpectrumEntry)
{
    fitter.setTraces(noiseTraces(3));
    // The traces stand at 5, 15 and 25, while this window spans offsets 500 to 609.
    const int a = window(0, 2, 2, 12), far = window(50, 60, 2, 12);
    struct Case
    {
        const char *name;
        QList<int> ids;
        int rate;
    };
    const Case cases[] = {
        { "empty window list", {}, Rate },
        { "no window reaches a trace", { far }, Rate },
        { "sample rate 0", { a }, 0 },
    };
    for (const Case &c : cases) {
        fitter.setWindowIds(c.ids);
        fitter.setSampleRate(c.rate);
        const TDInteractiveToolsResult r = fitAll();
        ASSERT_EQ(spectrumSizes(r), QVector<int>(7, 1)) << c.name;
        expectBlankSpectrum(r, 0, c.name);
        // The amplitude falls back to 0, unlike the spectrum values, which are blank.
        EXPECT_EQ(r.amplitude, 0.0f) << c.name;
    }
}

TEST_F(WindowsFitter, SignalNoiseSplitsAtGaps)
{
    // Offset 5 is inside the window, 500 outside; identical traces give ratios near 1000.
    struct Case
    {
        const char *name;
        QVector<int> offsets;
        QList<QList<double>> traceNumbers; // of each polyline's points
    };
    // Names count positions from 0, expected points from 1. Positions 3, 4 and 5 give the pairs at
    // 4 and 5; the gap before 8 starts a new polyline, where the pair 8, 9 gives the point 9. In
    // the second case 8 has no covered neighbour, so it adds nothing.
    const Case cases[] = {
        { "covered 3, 4, 5, 8, 9",
          { 500, 500, 500, 5, 5, 5, 500, 500, 5, 5 },
          { { 4, 5 }, { 9 } } },
        // No empty polyline after a gap that no pair follows: the contents read the last
        // point of the last polyline.
        { "covered 3, 4, 8", { 500, 500, 500, 5, 5, 500, 500, 500, 5 }, { { 4 } } },
        { "one trace: one empty polyline", { 500, 5, 500 }, { {} } },
    };
    const int a = rectangle(++storedId, 0, 10, 0, 19000)->id();
    fitter.setWindowIds({ a });
    for (const Case &c : cases) {
        fitter.setTraces(
            traceSet(QVector<QVector<float>>(c.offsets.size(), noise(Samples, 7)), c.offsets));
        const TDInteractiveToolsResult r = fitAll();
        ASSERT_EQ(r.signalNoiseCurves.size(), 1) << c.name;
        const float average = r.signalNoiseAverages.first();
        QList<QList<double>> numbers;
        QList<QPolygonF> lines;
        // Collects the trace numbers of each polyline and builds the average line expected for it:
        // level at the overall average, from the polyline's first x to its last, and empty where
        // the polyline is empty.
        for (const QPolygonF &curve : r.signalNoiseCurves.first()) {
            numbers.append(QList<double>());
            for (const QPointF &p : curve)
                numbers.last().append(p.x());
            lines.append(curve.isEmpty() ? QPolygonF()
                                         : polygon({ { curve.first().x(), average },
                                                     { curve.last().x(), average } }));
        }
        EXPECT_EQ(numbers, c.traceNumbers) << c.name;
        EXPECT_EQ(r.signalNoiseAverageLines.first(), lines) << c.name;
        if (c.traceNumbers.first().isEmpty())
            EXPECT_EQ(average, blank()) << c.name;
        else
            EXPECT_NEAR(average, 1000.0f, 1.0f) << c.name;
    }
}

// The windows tool over an attribute's windows measures what the calculation writes for them.
TEST_F(WindowsFitter, SameValuesAsTheCalculation)
{
    // Without a trend the 120 Hz sine is what should dominate the spectrum, which the check of the
    // dominant frequency below relies on.
    const TDTraceSet traces = traceSet(noisySines(8, 0.0f));
    fitter.setTraces(traces);
    // A rectangle and a slanted window partly above time zero.
    const int a = window(0, 5, 2, 17);
    // Covers positions 2 to 7. The upper edge crosses time zero near offset 45.3, so the traces at
    // 25, 35 and 45 are cut at sample 0, while the one at 55 is cut at about 1153 and starts at
    // sample 2.
    TDWindowsObject *slanted =
        quadrangle(++storedId, { { 20, -3000 }, { 79, 4000 }, { 79, 19000 }, { 20, 12000 } });
    const int b = slanted->id();
    // Holds because the two windows were stored one after the other, as 101 and 102; another
    // window stored in between would shift the first number.
    const QList<int> stored = { storedId - 1, storedId };

    TDToolCalculation calculation;
    // The first list gives the windows for the spectrum, the second those for signal/noise, which
    // is why the fitter is cut down to the first window before the last comparison.
    calculation.addAttributes(stored, { stored.first() }, parameters);
    calculation.calculate(traces, Rate, Samples);

    fitter.setWindowIds({ a, b });
    const TDInteractiveToolsResult both = fitAll();
    calculation.expectSpectrumOf(both);
    // A check against a known number, since the tool and the calculation could agree on a wrong
    // one.
    EXPECT_NEAR(both.dominantFrequencies.first(), 120.0f, 5.0f);
    fitter.setWindowIds({ a });
    calculation.expectSignalNoiseOf(fitAll());
}
