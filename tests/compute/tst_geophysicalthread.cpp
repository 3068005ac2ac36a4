#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "attributealgorithms.h"
#include "attributesdata.h"
#include "attributesparameters.h"
#include "computefixtures.h"
#include "headerwordparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssgeophysicalattributesthread.h"
#include "sssignalnoiserunnable.h"
#include "ssspectrumattributerunnable.h"
#include "sstracewindow.h"
#include "sstracewindowtable.h"
#include "sswindowamplitudecurves.h"

#include <QMap>
#include <QSemaphore>
#include <QThreadPool>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

using namespace ComputeFixtures;
using AttributesNameSpace::AttributeType;

namespace {

constexpr int Rate = 1000; // 1 ms
constexpr int Samples = 200;

// Counts how often each stored window is laid on the traces.
class CountingThread : public SSGeophysicalAttributesThread
{
public:
    QMap<int, int> laid; // stored window id -> times

protected:
    void addWindow(const SSWindowGeometry &window) override
    {
        ++laid[window.parentId];
        SSGeophysicalAttributesThread::addWindow(window);
    }
};

// A format, its parameters and a record, and a geophysical thread to run over traces.
class GeophysicalThread : public ::testing::Test
{
protected:
    void SetUp() override { TDObjectManager::createInstance(); }
    void TearDown() override
    {
        TDObjectManager::deleteInstance();
        parameters.deleteAll();
    }

    template<typename P> P *add(const QString &name, AttributeType type)
    {
        format.append(AttributeWord(name, 2, name, QString(), type));
        auto *p = new P;
        p->setName(name);
        parameters.append(p);
        return p;
    }

    AmplitudeParameters *amplitude(const QString &name, const QList<int> &windows, int type = 1)
    {
        auto *p = add<AmplitudeParameters>(name, AttributesNameSpace::AmplitudeAttribute);
        p->setWindowIds(windows);
        p->setAmplitudeType(AttributesNameSpace::AmplitudeType(type));
        return p;
    }

    AmplitudesRatioParameters *ratio(const QString &name, const QList<int> &numerator,
                                     const QList<int> &denominator, int kind = 1)
    {
        auto *p =
            add<AmplitudesRatioParameters>(name, AttributesNameSpace::AmplitudesRatioAttribute);
        p->setWindowIds1(numerator);
        p->setWindowIds2(denominator);
        p->setAmplitudeType(AttributesNameSpace::RmsAmplitude);
        p->setAmplitudesRatioType(AttributesNameSpace::AmplitudesRatioType(kind));
        return p;
    }

    SpectrumParameters *spectrum(const QString &name, AttributeType type, const QList<int> &windows,
                                 int algorithm = 1)
    {
        auto *p = add<SpectrumParameters>(name, type);
        p->setWindowIds(windows);
        p->setAlgorithmType(SpectrumParameters::AlgorithmType(algorithm));
        p->setApplySmoothingWindowLength(false);
        p->setMeasurementLevel(50);
        return p;
    }

    // Runs the thread; the record starts with the given values, blank elsewhere.
    void run(DatasetTraceList *traces, const QMap<QString, QVariant> &before = {})
    {
        record = AttributesData(format);
        for (auto it = before.begin(); it != before.end(); ++it)
            record.setValue(it.key(), it.value());
        thread.setFormat(&format);
        thread.setParameters(&parameters);
        thread.setTraces(traces);
        thread.setSampleRate(Rate);
        thread.setSampleCount(Samples);
        thread.setData(&record);
        thread.start();
        ASSERT_TRUE(thread.wait(60000));
    }

    bool isBlank(const QString &name) const { return AttributesData::isBlank(record.value(name)); }
    double value(const QString &name) const { return record.value(name).toDouble(); }

    AttributesFormat format;
    AttributesParameters parameters;
    AttributesData record;
    CountingThread thread;
};

// Traces whose samples 0 .. 49 hold 2 and -2, 50 .. 99 zeros, 100 .. 199 ones.
void addBlockTraces(Traces &traces, int count)
{
    for (int t = 0; t < count; ++t) {
        QVector<float> x(Samples, 1.0f);
        for (int i = 0; i < 100; ++i)
            x[i] = i < 50 ? (i % 2 ? -2.0f : 2.0f) : 0.0f;
        traces.add(x, 10 * (t + 1), 100 + t);
    }
}

} // namespace

TEST_F(GeophysicalThread, AmplitudesAndRatios)
{
    rectangle(100, 0, 1000, 0, 49000); // the loud samples
    rectangle(101, 0, 1000, 50000, 99000); // zeros
    rectangle(103, 0, 1000, 100000, 199000); // ones
    amplitude("loud", { 100 });
    amplitude("not opened", { 102 });
    amplitude("mean", { 100, 101 }, 3);
    ratio("zero denominator", { 100 }, { 101 });
    ratio("empty numerator", { 102 }, { 100 });
    ratio("plain", { 100 }, { 103 });
    ratio("decibels of equal", { 100 }, { 100 }, 2);
    ratio("decibels of zero numerator", { 101 }, { 100 }, 2);
    ratio("decibels of 100", { 100 }, { 103 }, 2);
    amplitude("disabled", { 100 })->setEnabled(false);
    Traces traces;
    addBlockTraces(traces, 3);
    run(&traces, { { "disabled", 123.0 } });

    struct Case
    {
        const char *name;
        bool blank;
        double value;
    };
    const Case cases[] = {
        { "loud", false, 2 },
        { "not opened", true, 0 },
        { "mean", false, 1 },
        { "zero denominator", true, 0 },
        { "empty numerator", true, 0 },
        { "plain", false, 2 },
        { "decibels of equal", false, 0 },
        { "decibels of zero numerator", true, 0 },
        { "decibels of 100", false, 10 * std::log10(2.0) },
        { "disabled", false, 123 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isBlank(c.name), c.blank) << c.name;
        if (!c.blank) {
            EXPECT_NEAR(value(c.name), c.value, 1e-5) << c.name;
        }
    }
}

TEST_F(GeophysicalThread, WindowUsedTwiceIsLaidOnce)
{
    rectangle(100, 0, 1000, 0, 49000); // the loud samples
    rectangle(101, 0, 1000, 50000, 99000); // zeros
    rectangle(102, 0, 1000, 100000, 199000); // ones
    amplitude("loud and zeros", { 100, 101 });
    amplitude("zeros and loud", { 101, 100 });
    ratio("loud over loud", { 100 }, { 100 });
    spectrum("low", AttributesNameSpace::LowCutFrequencyAttribute, { 100 });
    spectrum("high", AttributesNameSpace::HighCutFrequencyAttribute, { 100 });
    amplitude("disabled", { 102 })->setEnabled(false);
    amplitude("not opened", { 103 });
    Traces traces;
    addBlockTraces(traces, 3);
    run(&traces);

    EXPECT_EQ(thread.laid, (QMap<int, int> { { 100, 1 }, { 101, 1 } }));
    EXPECT_NEAR(value("loud and zeros"), std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(value("zeros and loud"), std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(value("loud over loud"), 1.0, 1e-6);
    EXPECT_FALSE(isBlank("low"));
    EXPECT_FALSE(isBlank("high"));

    // The next seismogram lays them afresh, again once each.
    run(&traces);
    EXPECT_EQ(thread.laid, (QMap<int, int> { { 100, 2 }, { 101, 2 } }));
}

TEST_F(GeophysicalThread, HeaderWords)
{
    add<AttributeWordParameters>("OFFSET", AttributesNameSpace::HeaderWordAttribute);
    add<HeaderWordParameters>("channel", AttributesNameSpace::HeaderWordAttribute)
        ->setWordName("CHAN");
    add<HeaderWordParameters>("no word", AttributesNameSpace::HeaderWordAttribute);
    Traces traces;
    addBlockTraces(traces, 2);
    run(&traces);
    EXPECT_DOUBLE_EQ(value("OFFSET"), 10);
    EXPECT_DOUBLE_EQ(value("channel"), 100);
    EXPECT_TRUE(isBlank("no word"));

    Traces none;
    run(&none);
    EXPECT_TRUE(isBlank("OFFSET"));
    EXPECT_TRUE(isBlank("channel"));
    run(nullptr); // no trace list set at all
    EXPECT_TRUE(isBlank("OFFSET"));
}

// After processing, the calculation's trace list shares its data with the flow's output. The
// threads must only read it: a list detached in one thread while others read it hands them a
// half-copied array of trace pointers.
TEST_F(GeophysicalThread, SharedTraceListIsOnlyRead)
{
    rectangle(100, 0, 1000, 0, 49000);
    add<AttributeWordParameters>("OFFSET", AttributesNameSpace::HeaderWordAttribute);
    amplitude("loud", { 100 });
    spectrum("low", AttributesNameSpace::LowCutFrequencyAttribute, { 100 });
    Traces traces;
    addBlockTraces(traces, 3);
    const DatasetTraceList flowOutput = traces;
    run(&traces);
    EXPECT_TRUE(traces.isSharedWith(flowOutput));
    EXPECT_DOUBLE_EQ(value("OFFSET"), 10);
    EXPECT_NEAR(value("loud"), 2, 1e-5);
}

// Traces whose samples the processing flow's output shares are read where they lie: laying the
// windows on them and testing their samples copies none of them (a copy made there also raced
// with the technical thread reading the same traces).
TEST_F(GeophysicalThread, SharedSamplesAreReadInPlace)
{
    rectangle(100, 0, 1000, 0, 49000);
    amplitude("loud", { 100 });
    Traces traces;
    addBlockTraces(traces, 3);
    const ComputeFixtures::SharingCopies flowOutput(traces);
    run(&traces);
    EXPECT_TRUE(flowOutput.shared(traces));
    EXPECT_NEAR(value("loud"), 2, 1e-5);
}

// A calculated record tells that its traces lie outside every window its enabled attributes use
// only by blank amplitudes over all of those windows: a ratio is blank for a zero denominator
// too, and a record without amplitudes cannot tell.
TEST_F(GeophysicalThread, BlankAmplitudesOverEveryWindowInUseTellTheRecordLiesOutside)
{
    struct Case
    {
        const char *what;
        std::function<void()> attributes;
        bool outside;
    };
    const Case cases[] = {
        { "amplitudes of two far windows",
          [&] {
              amplitude("far", { 110 });
              amplitude("far later", { 111 });
          },
          true },
        { "one amplitude on the traces",
          [&] {
              amplitude("far", { 110 });
              amplitude("loud", { 100 });
          },
          false },
        { "a ratio over far windows the amplitudes take in",
          [&] {
              amplitude("far", { 110, 111 });
              ratio("far ratio", { 110 }, { 111 });
          },
          true },
        { "a ratio blank for its zero denominator",
          [&] {
              amplitude("far", { 110 });
              ratio("zero denominator", { 100 }, { 101 });
          },
          false },
        { "only ratios",
          [&] { ratio("far ratio", { 110 }, { 111 }); },
          false },
        { "a disabled amplitude on the traces",
          [&] {
              amplitude("loud", { 100 })->setEnabled(false);
              amplitude("far", { 110 });
          },
          true },
        { "no windowed attribute",
          [&] { add<AttributeWordParameters>("OFFSET", AttributesNameSpace::HeaderWordAttribute); },
          false },
    };
    rectangle(100, 0, 1000, 0, 49000); // the loud samples
    rectangle(101, 0, 1000, 50000, 99000); // zeros
    rectangle(110, 5000, 6000, 0, 49000); // offsets no trace has
    rectangle(111, 5000, 6000, 50000, 99000);
    Traces traces;
    addBlockTraces(traces, 3);
    for (const Case &c : cases) {
        format.clear();
        parameters.deleteAll();
        c.attributes();
        run(&traces);
        EXPECT_EQ(SSGeophysicalAttributesThread::outsideEveryWindow(
                      parameters, [this](const QString &name) { return isBlank(name); }),
                  c.outside)
            << c.what;
    }
}

TEST_F(GeophysicalThread, EmptyTraceListGivesBlanks)
{
    rectangle(100, 0, 1000, 0, 49000);
    amplitude("amplitude", { 100 });
    ratio("ratio", { 100 }, { 100 });
    spectrum("dominant", AttributesNameSpace::DominantFrequencyAttribute, { 100 });
    spectrum("low", AttributesNameSpace::LowCutFrequencyAttribute, { 100 });
    add<SignalNoiseParameters>("s/n", AttributesNameSpace::SignalNoiseAttribute)
        ->setWindowIds({ 100 });
    Traces none;
    const QMap<QString, QVariant> old {
        { "amplitude", 5.0 }, { "ratio", 5.0 }, { "dominant", 5.0 }, { "low", 5.0 }, { "s/n", 5.0 }
    };
    run(&none, old);
    for (const QString &name : old.keys())
        EXPECT_TRUE(isBlank(name)) << qPrintable(name);
}

TEST_F(GeophysicalThread, QualityCoefficient)
{
    auto *q =
        add<QualityCoefficientParameters>("Q", AttributesNameSpace::QualityCoefficientAttribute);
    q->setSignalNoiseName("s");
    q->setSpectrumWidthName("w");
    q->setDominantFrequencyName("f");
    for (const char *input : { "s", "w", "f" })
        format.append(AttributeWord(input, 2, input, QString(), 0));
    q->setSignalNoiseDivider(2);
    q->setSpectrumWidthDivider(10);
    q->setDominantFrequencyDivider(40);
    Traces traces;
    addBlockTraces(traces, 1);
    const QVariant blank = AttributesData::blankValue();
    struct Case
    {
        const char *name;
        QVariant s, w, f;
        float divider;
        bool blank;
        double value;
    };
    const Case cases[] = {
        { "previous values of the record", 4.0, 50.0, 20.0, 10, false, 5 + 2 + 0.5 },
        { "blank signal/noise", blank, 50.0, 20.0, 10, true, 0 },
        { "blank width", 4.0, blank, 20.0, 10, true, 0 },
        { "blank frequency", 4.0, 50.0, blank, 10, true, 0 },
        { "zero divider", 4.0, 50.0, 20.0, 0, true, 0 },
    };
    for (const Case &c : cases) {
        q->setSpectrumWidthDivider(c.divider);
        run(&traces, { { "s", c.s }, { "w", c.w }, { "f", c.f } });
        EXPECT_EQ(isBlank("Q"), c.blank) << c.name;
        if (!c.blank) {
            EXPECT_NEAR(value("Q"), c.value, 1e-5) << c.name;
        }
    }
}

TEST_F(GeophysicalThread, SpectrumAttributesOfWindowsOfDifferentLength)
{
    // A slanted window: longer on later traces, so the spectra have different lengths.
    quadrangle(100, { { 0, 0 }, { 100, 0 }, { 100, 199000 }, { 0, 60000 } });
    Traces traces;
    for (int t = 0; t < 10; ++t)
        traces.add(sine(Samples, 50.0, 0.001, 1.0 + t), 10 * t + 5);
    for (int algorithm : { 1, 0 }) {
        const QString suffix = QString::number(algorithm);
        spectrum("dominant" + suffix, AttributesNameSpace::DominantFrequencyAttribute, { 100 },
                 algorithm);
        spectrum("low" + suffix, AttributesNameSpace::LowCutFrequencyAttribute, { 100 }, algorithm);
        spectrum("high" + suffix, AttributesNameSpace::HighCutFrequencyAttribute, { 100 },
                 algorithm);
        spectrum("width" + suffix, AttributesNameSpace::SpectrumWidthAttribute, { 100 }, algorithm)
            ->setApplySmoothingWindowLength(true);
        spectrum("unopened" + suffix, AttributesNameSpace::DominantFrequencyAttribute, { 5 },
                 algorithm);
    }
    run(&traces);
    for (const QString suffix : { "1", "0" }) {
        EXPECT_NEAR(value("dominant" + suffix), 50.0, 0.5) << qPrintable(suffix);
        // Windows of 60 to 200 ms: the peak is some hertz wide, centred on the sine.
        EXPECT_NEAR(value("low" + suffix), 50.0, 8.0) << qPrintable(suffix);
        EXPECT_NEAR(value("high" + suffix), 50.0, 8.0) << qPrintable(suffix);
        EXPECT_NEAR((value("low" + suffix) + value("high" + suffix)) / 2, 50.0, 1.0)
            << qPrintable(suffix);
        EXPECT_LT(value("low" + suffix), value("high" + suffix)) << qPrintable(suffix);
        EXPECT_GT(value("width" + suffix), 0.0) << qPrintable(suffix);
        EXPECT_LT(value("width" + suffix), 20.0) << qPrintable(suffix);
        EXPECT_TRUE(isBlank("unopened" + suffix)) << qPrintable(suffix);
    }
}

// One damaged trace (a sample that is not finite, as a field file may hold) leaves the values of
// the seismogram to its finite traces instead of blanking or spoiling them.
TEST_F(GeophysicalThread, ValuesComeFromTheFiniteTraces)
{
    rectangle(100, 0, 1000, 0, 199000);
    const QStringList names { "rms", "median", "dominant", "width" };
    amplitude(names[0], { 100 });
    amplitude(names[1], { 100 }, 2);
    spectrum(names[2], AttributesNameSpace::DominantFrequencyAttribute, { 100 });
    spectrum(names[3], AttributesNameSpace::SpectrumWidthAttribute, { 100 });
    const auto addFinite = [](Traces &traces) {
        for (int t = 0; t < 4; ++t)
            traces.add(sine(Samples, 50.0 + 5 * t, 0.001, 1.0 + t), 10 * t + 5);
    };
    Traces finite;
    addFinite(finite);
    run(&finite);
    const AttributesData expected = record;
    for (const QString &name : names)
        ASSERT_FALSE(AttributesData::isBlank(expected.value(name))) << qPrintable(name);
    const struct
    {
        const char *name;
        float value;
        int at;
    } damages[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN(), 20 },
        { "infinity first", std::numeric_limits<float>::infinity(), 0 },
        { "minus infinity last", -std::numeric_limits<float>::infinity(), Samples - 1 },
    };
    for (const auto &damage : damages) {
        SCOPED_TRACE(damage.name);
        Traces traces;
        addFinite(traces);
        QVector<float> damaged = sine(Samples, 80.0, 0.001, 9.0);
        damaged[damage.at] = damage.value;
        traces.insert(2, makeTrace(damaged, 17));
        run(&traces);
        for (const QString &name : names)
            EXPECT_DOUBLE_EQ(value(name), expected.value(name).toDouble()) << qPrintable(name);
    }
}

TEST_F(GeophysicalThread, SignalNoiseOfNeighbours)
{
    rectangle(100, 0, 1000, 0, 199000);
    rectangle(101, 25, 1000, 0, 199000); // traces from offset 25 on
    add<SignalNoiseParameters>("all", AttributesNameSpace::SignalNoiseAttribute)
        ->setWindowIds({ 100 });
    add<SignalNoiseParameters>("gapped", AttributesNameSpace::SignalNoiseAttribute)
        ->setWindowIds({ 101 });
    Traces traces;
    const QVector<float> signal = noise(Samples, 1);
    // The gapped window reaches traces 0, 2 and 3 (trace 1 lies at offset 10).
    for (int t = 0; t < 4; ++t)
        traces.add(signal, t == 1 ? 10 : 30 + t);
    run(&traces);
    EXPECT_NEAR(value("all"), 1000.0, 1.0); // identical traces
    EXPECT_NEAR(value("gapped"), 1000.0, 1.0); // traces 2 and 3 form its one pair

    // Traces 0 and 2 with ranges and 1 without form no pair.
    Traces gapped;
    gapped.add(signal, 30);
    gapped.add(signal, 10);
    gapped.add(signal, 30);
    run(&gapped);
    EXPECT_TRUE(isBlank("gapped"));

    Traces one;
    one.add(signal, 30);
    run(&one);
    EXPECT_TRUE(isBlank("all"));
}

// A thread lays its windows over the next seismogram in the table of the last one: each
// seismogram still gets, bit for bit, the values a thread new to it gives, after seismograms of
// more traces, of fewer, and with windows that reach other traces.
TEST_F(GeophysicalThread, ReusedThreadGivesEachSeismogramItsOwnValues)
{
    rectangle(100, 0, 1000, 0, 99000);
    rectangle(101, 25, 45, 100000, 199000); // the traces at offsets 25 to 45 only
    amplitude("rms", { 100, 101 });
    ratio("ratio", { 100 }, { 101 });
    spectrum("dominant", AttributesNameSpace::DominantFrequencyAttribute, { 100, 101 });
    spectrum("width", AttributesNameSpace::SpectrumWidthAttribute, { 101 });
    add<SignalNoiseParameters>("signal/noise", AttributesNameSpace::SignalNoiseAttribute)
        ->setWindowIds({ 100, 101 });
    const auto seismogram = [](int traces, int firstOffset) {
        auto *list = new Traces;
        for (int t = 0; t < traces; ++t)
            list->add(sine(Samples, 40.0 + 7 * t, 0.001, 1.0 + 0.5 * t), firstOffset + 5 * t);
        return std::unique_ptr<Traces>(list);
    };
    std::vector<std::unique_ptr<Traces>> seismograms;
    seismograms.push_back(seismogram(8, 10));
    seismograms.push_back(seismogram(3, 30));
    seismograms.push_back(seismogram(6, 40));
    seismograms.push_back(seismogram(8, 10));
    for (const std::unique_ptr<Traces> &traces : seismograms) {
        SCOPED_TRACE(traces->size());
        CountingThread fresh;
        AttributesData expected(format);
        fresh.setFormat(&format);
        fresh.setParameters(&parameters);
        fresh.setTraces(traces.get());
        fresh.setSampleRate(Rate);
        fresh.setSampleCount(Samples);
        fresh.setData(&expected);
        fresh.start();
        ASSERT_TRUE(fresh.wait(60000));
        run(traces.get());
        for (const AttributeWord &word : format) {
            EXPECT_EQ(record.value(word.name()), expected.value(word.name()))
                << qPrintable(word.name());
        }
    }
}

// The mean over the pairs, measured on the pool, is the plain per-pair one in trace order, bit for
// bit, for windows of one length on every trace, of lengths that change from trace to trace, with
// gaps between the traces reached, and reaching past either end of the traces.
TEST_F(GeophysicalThread, SignalNoiseIsTheMeanOfThePlainPairComparisons)
{
    struct Case
    {
        const char *name;
        std::function<TDWindowsObject *()> window;
        int traces;
    };
    const auto polygon = [](const QVector<QPointF> &points) {
        return [points] { return quadrangle(100, points); };
    };
    const Case cases[] = {
        { "one length", polygon({ { 0, 20000 }, { 1e6, 20000 }, { 1e6, 150000 }, { 0, 150000 } }),
          40 },
        { "sloping", polygon({ { 0, 10000 }, { 400, 60000 }, { 400, 190000 }, { 0, 120000 } }),
          40 },
        { "gapped", polygon({ { 15, 0 }, { 300, 0 }, { 300, 199000 }, { 15, 199000 } }), 30 },
        // 60 ms long at t0 5 ms: the near traces' windows begin before their first sample.
        { "before the traces", [] { return moveout(100, 0.002, 5000, 60000, 0, 1e6); }, 40 },
        // At 2000 m/s the far traces' windows end after their last sample.
        { "after the traces", [] { return moveout(100, 0.002, 150000, 60000, 0, 1e6); }, 40 },
    };
    for (const Case &c : cases) {
        parameters.deleteAll();
        format = AttributesFormat();
        TDObjectManager::deleteInstance();
        TDObjectManager::createInstance();
        TDWindowsObject *window = c.window();
        add<SignalNoiseParameters>("sn", AttributesNameSpace::SignalNoiseAttribute)
            ->setWindowIds({ 100 });
        Traces traces;
        const QVector<float> signal = noise(Samples, 5);
        for (int t = 0; t < c.traces; ++t) {
            QVector<float> x = noise(Samples, unsigned(10 + t), 0.5);
            for (int i = 0; i < Samples; ++i)
                x[i] += signal[i];
            // Every fourth trace lies outside the gapped window.
            traces.add(x, t % 4 == 3 ? 10 : 10 * t + 20);
        }
        run(&traces);

        SSTraceWindowTable table;
        SSGeophysicalAttributesThread::windowTimes(window->geometry(), &traces, Rate, Samples, &table);
        float sum = 0.0f;
        int pairs = 0, outside = 0;
        for (int t = 0; t + 1 < c.traces; ++t) {
            if (!table.contains(t) || !table.contains(t + 1))
                continue;
            outside += table[t][window->id()].isInsideTrace() ? 0 : 1;
            bool ok = false;
            const float v = SSSignalNoiseRunnable::signalNoiseOfWindows(
                table[t][window->id()], table[t + 1][window->id()], Rate / 1000000.0f, 0.01f, &ok);
            if (ok) {
                sum += v;
                ++pairs;
            }
        }
        ASSERT_GT(pairs, 10) << c.name;
        if (QByteArray(c.name).endsWith("the traces")) {
            EXPECT_GT(outside, 0) << c.name;
        }
        const float expected = sum / pairs, actual = record.value("sn").toFloat();
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
            << c.name << ": " << actual << " against " << expected;
    }
}

TEST(SignalNoiseOfWindows, ShorterSeriesCentredInZeros)
{
    const QVector<float> a = noise(40, 3), b = noise(40, 4);
    const SSTraceWindow shorter { a.constData(), 40, 5, 10 };
    const SSTraceWindow longer { b.constData(), 40, 3, 14 };
    std::vector<float> padded(14, 0.0f);
    std::copy(a.constData() + 5, a.constData() + 15, padded.begin() + 2);
    for (float shift : { 0.0f, 0.003f }) {
        bool ok = false, okDirect = false;
        const float v =
            SSSignalNoiseRunnable::signalNoiseOfWindows(shorter, longer, 0.001f, shift, &ok);
        const float direct =
            signalNoise(padded.data(), 14, b.constData() + 3, 14, 0.001f, shift, &okDirect);
        EXPECT_TRUE(ok);
        EXPECT_EQ(ok, okDirect);
        EXPECT_FLOAT_EQ(v, direct) << shift;
    }
    // A window that begins before the trace is padded with zeros before the comparison.
    const SSTraceWindow early { a.constData(), 40, -4, 10 };
    std::vector<float> zeros(10, 0.0f);
    std::copy(a.constData(), a.constData() + 6, zeros.begin() + 4);
    bool ok = false, okDirect = false;
    const SSTraceWindow other { b.constData(), 40, 0, 10 };
    EXPECT_FLOAT_EQ(SSSignalNoiseRunnable::signalNoiseOfWindows(early, other, 0.001f, 0, &ok),
                    signalNoise(zeros.data(), 10, b.constData(), 10, 0.001f, 0, &okDirect));
}

TEST_F(GeophysicalThread, BusyGlobalPoolDoesNotDelayTheThread)
{
    rectangle(100, 0, 1000, 0, 49000);
    amplitude("loud", { 100 });
    QSemaphore release;
    QSemaphore started;
    // Long work on the global pool: it blocks until the thread has finished.
    QThreadPool::globalInstance()->start([&] {
        started.release();
        release.acquire();
    });
    started.acquire();
    Traces traces;
    addBlockTraces(traces, 2);
    run(&traces);
    EXPECT_NEAR(value("loud"), 2.0, 1e-6);
    EXPECT_EQ(release.available(), 0);
    release.release();
    QThreadPool::globalInstance()->waitForDone();
}

TEST(CurveAveraging, ShorterCurvesStretchedOntoTheLongest)
{
    const std::vector<float> longer { 0, 2, 4, 6 };
    const std::vector<float> shorter { 0, 4 }; // read at 0, 0.5, 1 and 1.5: 0, 2, 4, 4
    const SSWindowAmplitudeCurves::List curves { { longer.data(), int(longer.size()) },
                                                 { shorter.data(), int(shorter.size()) } };
    std::vector<float> points;
    const SSWindowAmplitudeCurves::Curve avg = SSWindowAmplitudeCurves::average(curves, points);
    ASSERT_EQ(avg.count, 4);
    const float expected[] = { 0, 2, 4, 5 };
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(avg.values[k], expected[k]) << k;
    EXPECT_EQ(SSWindowAmplitudeCurves::average({}, points).count, 0);
}

// The mean of a set made on a pool, its curves transformed and added in whatever order the
// threads finish, is the mean of its curves in their order, bit for bit: curves of two lengths,
// ranges with no sample inside their trace, and many more ranges than one task takes, so that
// tasks end together and out of order; made again and again on pools of a few and of many
// threads. So is the mean of a set that keeps the mean only, its curves added as they are made.
TEST(CurveAveraging, MeanOfASetIsItsCurvesMeanInOrder)
{
    constexpr int Traces = 400;
    std::vector<QVector<float>> samples;
    SSTraceWindowTable table;
    for (int t = 0; t < Traces; ++t) {
        samples.push_back(noise(Samples, unsigned(t + 1)));
        const float *x = samples.back().constData();
        // Window 1: 40 samples, or 100 (a spectrum twice as long) on every fifth trace.
        table.insertWindow(t, 1, { x, Samples, 20, t % 5 == 0 ? 100 : 40 });
        // Window 2 lies past the end of every seventh trace: no curve there.
        table.insertWindow(t, 2, { x, Samples, t % 7 == 0 ? Samples + 5 : 130, 50 });
    }
    std::vector<float> points;
    const SSWindowAmplitudeCurves::Set alone = SSWindowAmplitudeCurves::compute(&table, { 1, 2 });
    ASSERT_EQ(alone.curves.size(), size_t(2 * Traces - (Traces + 6) / 7));
    const SSWindowAmplitudeCurves::Curve mean =
        SSWindowAmplitudeCurves::average(alone.curves, points);
    ASSERT_EQ(alone.average.count, mean.count);
    EXPECT_EQ(std::memcmp(alone.average.values, mean.values, sizeof(float) * size_t(mean.count)),
              0);
    SSWindowAmplitudeCurves shared;
    const std::shared_ptr<const SSWindowAmplitudeCurves::Set> meanOnly =
        shared.curves(&table, { 1, 2 });
    EXPECT_TRUE(meanOnly->curves.empty());
    ASSERT_EQ(meanOnly->average.count, mean.count);
    EXPECT_EQ(
        std::memcmp(meanOnly->average.values, mean.values, sizeof(float) * size_t(mean.count)), 0);
    for (int threads : { 4, 8 }) {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        for (int round = 0; round < 500; ++round) {
            const SSWindowAmplitudeCurves::Set set =
                SSWindowAmplitudeCurves::compute(&table, { 1, 2 }, &pool);
            ASSERT_EQ(set.average.count, mean.count);
            ASSERT_EQ(
                std::memcmp(set.average.values, mean.values, sizeof(float) * size_t(mean.count)), 0)
                << threads << " threads, round " << round;
        }
    }
}
