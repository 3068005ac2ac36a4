/*
 * Checks that attribute values do not depend on where they are computed: in started threads or in
 * the calling thread. The fixture builds the format, parameters and synthetic traces for one
 * attribute type and the types it needs, and run() computes them with the geophysical or the
 * technical thread class. The started run is the reference, and the others must equal it without
 * tolerance. A separate test does the same for several spectrum attributes that share windows.
 * Each case creates the TDObjectManager instance before its windows and deletes it at the end.
 */
#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "attributesdata.h"
#include "attributesparameters.h"
#include "computefixtures.h"
#include "headerwordparameters.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssgeophysicalattributesthread.h"
#include "sstechnicalattributesthread.h"
#include "technicalqualitycoefficientparameters.h"

#include <gtest/gtest.h>

using namespace ComputeFixtures;
using namespace AttributesNameSpace;

namespace {

constexpr int Rate = 1000; // 1 ms
// At this rate the sample times run from 0 to 399 * 1000 = 399000, which is where the late windows
// end.
constexpr int Samples = 400;

QString nameOf(AttributeType type)
{
    return AttributesNameSpace::toString(type);
}

// The parameters of one attribute type and of the types it is computed from, over the stored
// windows 100 (early) and 101 (late).
AttributeWordParameters *createParameters(AttributeType type)
{
    // Each call returns a new object without a name. The caller names it and appends it to the
    // parameters, whose deleteAll() frees it.
    switch (type) {
    case AmplitudeAttribute: {
        auto *p = new AmplitudeParameters;
        p->setWindowIds({ 100 });
        p->setAmplitudeType(MedianAbsoluteAmplitude);
        return p;
    }
    case SpectrumWidthAttribute:
    case DominantFrequencyAttribute:
    case LowCutFrequencyAttribute:
    case HighCutFrequencyAttribute: {
        auto *p = new SpectrumParameters;
        p->setWindowIds({ 100, 101 });
        p->setMeasurementLevel(50);
        return p;
    }
    case SignalNoiseAttribute: {
        auto *p = new SignalNoiseParameters;
        p->setWindowIds({ 100 });
        return p;
    }
    case QualityCoefficientAttribute: {
        auto *p = new QualityCoefficientParameters;
        // The inputs are found by name, so these must be the names that SetUp() gives to the
        // attributes listed in withPrerequisites().
        p->setSignalNoiseName(nameOf(SignalNoiseAttribute));
        p->setSpectrumWidthName(nameOf(SpectrumWidthAttribute));
        p->setDominantFrequencyName(nameOf(DominantFrequencyAttribute));
        return p;
    }
    case AmplitudesRatioAttribute: {
        auto *p = new AmplitudesRatioParameters;
        p->setWindowIds1({ 100 });
        p->setWindowIds2({ 101 });
        p->setAmplitudeType(RmsAmplitude);
        return p;
    }
    case HeaderWordAttribute: {
        auto *p = new HeaderWordParameters;
        p->setWordName(QStringLiteral("CHAN"));
        return p;
    }
    case NoiseTracesAttribute: {
        // The leading :: picks the global class, whatever the using directives above bring in.
        auto *p = new ::NoiseTracesParameters;
        p->setFirstBreaksVelocity(1000);
        p->setAmplitudesRatio(3);
        return p;
    }
    case TechnicalQualityCoefficientAttribute: {
        auto *p = new ::TechnicalQualityCoefficientParameters;
        p->setZeroAndNoiseTracesAcceptablePercent(40);
        p->setSequentialNoiseTracesAcceptablePercent(30);
        return p;
    }
    // Of the types tested, ZeroTracesAttribute and ZeroNoiseTracesPercentAttribute end up here;
    // they need no more than a name.
    default:
        return new AttributeWordParameters;
    }
}

// Lists the inputs before the type computed from them, with the type itself last. A new derived
// type needs a case here, or its inputs are absent from the format and the parameters.
QList<AttributeType> withPrerequisites(AttributeType type)
{
    switch (type) {
    case QualityCoefficientAttribute:
        return { SpectrumWidthAttribute, DominantFrequencyAttribute, SignalNoiseAttribute, type };
    case ZeroNoiseTracesPercentAttribute:
    case TechnicalQualityCoefficientAttribute:
        return { ZeroTracesAttribute, NoiseTracesAttribute, type };
    default:
        return { type };
    }
}

// Relies on the order of the enum: a type placed on the wrong side of ZeroTracesAttribute would be
// run by the wrong thread class.
bool isTechnical(AttributeType type)
{
    return type >= ZeroTracesAttribute;
}

// Loud early samples over quiet late ones, a sine in noise; every third trace silent, so the
// technical tests flag some.
void addTraces(Traces &traces)
{
    for (int t = 0; t < 7; ++t) {
        QVector<float> x = noise(Samples, unsigned(t + 1), 0.2);
        const QVector<float> s = sine(Samples, 40.0 + t, 0.001, t % 3 ? 2.0 : 0.0);
        // Traces 0, 3 and 6 become all zeros. In the others the sine has amplitude 2 and is
        // tripled before sample 200, so its amplitude is 6 in window 100 and 2 in window 101.
        for (int i = 0; i < Samples; ++i)
            x[i] = t % 3 ? x[i] + s[i] * (i < 200 ? 3.0f : 1.0f) : 0.0f;
        traces.add(x, 600 + 10 * t, 100 + t);
    }
}

// StartAndWait starts the thread and waits for it. Compute calls compute() directly with the
// switch for workers or runnables off, and ComputeInCallingThread does so with it on. A failure
// message prints the way as its number, 1 or 2.
enum class Way { StartAndWait, Compute, ComputeInCallingThread };

class SynchronousCompute : public ::testing::TestWithParam<AttributeType>
{
protected:
    void SetUp() override
    {
        TDObjectManager::createInstance();
        // Sample 199 at 199000 is the last of the early window and sample 200 the first of the
        // late one, just where addTraces() changes the loudness.
        rectangle(100, 0, 2000, 0, 199000);
        rectangle(101, 0, 2000, 200000, 399000);
        // The word and the parameters of a type are added in the same pass and carry the same
        // name, which ties them together.
        for (AttributeType type : withPrerequisites(GetParam())) {
            format.append(AttributeWord::fromType(type));
            AttributeWordParameters *p = createParameters(type);
            p->setName(nameOf(type));
            parameters.append(p);
        }
        addTraces(traces);
    }
    void TearDown() override
    {
        TDObjectManager::deleteInstance();
        parameters.deleteAll();
    }

    // Serves both thread classes, which share these setters. The thread gets addresses, so
    // everything must be set before it starts and stay alive until it has finished. Each run fills
    // a record of its own, so no value can come from an earlier run.
    template<typename Thread> AttributesData run(Thread &thread, Way way)
    {
        AttributesData record(format);
        thread.setFormat(&format);
        thread.setParameters(&parameters);
        thread.setTraces(&traces);
        thread.setSampleRate(Rate);
        thread.setSampleCount(Samples);
        thread.setData(&record);
        if (way == Way::StartAndWait) {
            thread.start();
            EXPECT_TRUE(thread.wait(60000));
        } else {
            thread.compute();
        }
        return record;
    }

    // Picks the thread class for the type and sets its switch, which has a different name in the
    // two classes. A new thread object is used for each run.
    AttributesData run(Way way)
    {
        if (isTechnical(GetParam())) {
            SSTechnicalAttributesThread thread;
            thread.setWorkersInCallingThread(way == Way::ComputeInCallingThread);
            return run(thread, way);
        }
        SSGeophysicalAttributesThread thread;
        thread.setRunnablesInCallingThread(way == Way::ComputeInCallingThread);
        return run(thread, way);
    }

    AttributesFormat format;
    AttributesParameters parameters;
    Traces traces;
};

} // namespace

TEST_P(SynchronousCompute, EqualsTheThreadsRun)
{
    const AttributesData reference = run(Way::StartAndWait);
    const QString name = nameOf(GetParam());
    // Two blank values would compare equal, so without this check the test could pass with nothing
    // computed.
    ASSERT_FALSE(AttributesData::isBlank(reference.value(name))) << qPrintable(name);
    for (Way way : { Way::Compute, Way::ComputeInCallingThread }) {
        const AttributesData record = run(way);
        // The format also holds the prerequisites, so a difference in an input is reported under
        // its own name.
        for (const AttributeWord &word : format)
            EXPECT_EQ(record.value(word.name()), reference.value(word.name()))
                << qPrintable(word.name()) << " way " << int(way);
    }
}

// Each type listed becomes a test of its own. One that needs special parameters or inputs must
// also be known to createParameters() and withPrerequisites().
INSTANTIATE_TEST_SUITE_P(EveryComputedType, SynchronousCompute,
                         ::testing::Values(AmplitudeAttribute, SpectrumWidthAttribute,
                                           DominantFrequencyAttribute, LowCutFrequencyAttribute,
                                           HighCutFrequencyAttribute, SignalNoiseAttribute,
                                           QualityCoefficientAttribute, AmplitudesRatioAttribute,
                                           HeaderWordAttribute, ZeroTracesAttribute,
                                           NoiseTracesAttribute, ZeroNoiseTracesPercentAttribute,
                                           TechnicalQualityCoefficientAttribute));

// Computed on one thread, a window list whose curves only feed their mean keeps the curves of a
// few ranges at a time; a list that averages the values keeps them all. Either way the values
// equal those of the threads' run, bit for bit: a slanted window gives curves of many lengths
// over more traces than one task of ranges takes, and the traces beyond its end give none.
TEST(SynchronousCurves, MeanOnlyAndEveryCurveEqualTheThreadsRun)
{
    // Entry i is the algorithm of types[i] in window 100, so each list has four entries. Two lists
    // are uniform and two mix the algorithms within the same window.
    const struct
    {
        QList<int> algorithms; // of the attributes over window 100, in order
    } cases[] = { { { 1, 1, 1, 1 } }, { { 0, 0, 0, 0 } }, { { 1, 0, 1, 0 } }, { { 0, 1, 1, 1 } } };
    const AttributeType types[] = { DominantFrequencyAttribute, LowCutFrequencyAttribute,
                                    HighCutFrequencyAttribute, SpectrumWidthAttribute };
    for (const auto &c : cases) {
        TDObjectManager::createInstance();
        // The lower edge falls from 60000 at offset 0 to 399000 at offset 200. The trace at offset
        // 5 gets about 68 ms of window, the one at 105 about 238 ms. Traces 20 to 29, at offsets
        // 205 to 295, lie outside.
        quadrangle(100, { { 0, 0 }, { 200, 0 }, { 200, 399000 }, { 0, 60000 } });
        rectangle(101, 0, 1000, 200000, 399000);
        AttributesFormat format;
        AttributesParameters parameters;
        for (int i = 0; i < c.algorithms.size(); ++i) {
            for (int window : { 100, 101 }) {
                // Gives eight distinct names, from a0w100 to a3w101; the results are looked up by
                // them.
                const QString name = QStringLiteral("a%1w%2").arg(i).arg(window);
                format.append(AttributeWord(name, 2, name, QString(), types[i]));
                auto *p = new SpectrumParameters;
                p->setName(name);
                p->setWindowIds({ window });
                p->setAlgorithmType(window == 100 ? SpectrumParameters::AlgorithmType(c.algorithms[i])
                                                  : SpectrumParameters::SpectrumsAveraging);
                p->setMeasurementLevel(50);
                parameters.append(p);
            }
        }
        Traces traces;
        // Frequency and amplitude vary from trace to trace, so the curves differ and one that is
        // left out or used twice would shift the mean.
        for (int t = 0; t < 30; ++t) {
            QVector<float> x = noise(Samples, unsigned(t + 1), 0.2);
            const QVector<float> s = sine(Samples, 30.0 + t, 0.001, 1.0 + t % 4);
            for (int i = 0; i < Samples; ++i)
                x[i] += s[i];
            traces.add(x, 10 * t + 5);
        }
        AttributesData records[2] = { AttributesData(format), AttributesData(format) };
        // Both rounds use start(), so they differ in the switch alone. Record 0 is the reference,
        // record 1 has the runnables in the calling thread.
        for (int k = 0; k < 2; ++k) {
            SSGeophysicalAttributesThread thread;
            thread.setRunnablesInCallingThread(k == 1);
            thread.setFormat(&format);
            thread.setParameters(&parameters);
            thread.setTraces(&traces);
            thread.setSampleRate(Rate);
            thread.setSampleCount(Samples);
            thread.setData(&records[k]);
            thread.start();
            EXPECT_TRUE(thread.wait(60000));
        }
        for (const AttributeWord &word : format) {
            EXPECT_FALSE(AttributesData::isBlank(records[0].value(word.name())))
                << qPrintable(word.name());
            EXPECT_EQ(records[1].value(word.name()), records[0].value(word.name()))
                << qPrintable(word.name()) << " algorithms " << c.algorithms[0] << c.algorithms[1]
                << c.algorithms[2] << c.algorithms[3];
        }
        // There is no fixture here, so each case frees its parameters and the manager itself
        // before the next one creates windows 100 and 101 again.
        parameters.deleteAll();
        TDObjectManager::deleteInstance();
    }
}
