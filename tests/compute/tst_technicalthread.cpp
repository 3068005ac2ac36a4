#include "attributesdata.h"
#include "attributesparameters.h"
#include "computefixtures.h"
#include "noisetracesparameters.h"
#include "ssnoisetracesthread.h"
#include "sstechnicalattributesthread.h"
#include "technicalqualitycoefficientparameters.h"

#include <gtest/gtest.h>

using AttributesNameSpace::AttributeType;
using AttributesNameSpace::NoiseTracesAttribute;
using AttributesNameSpace::TechnicalQualityCoefficientAttribute;
using AttributesNameSpace::ZeroNoiseTracesPercentAttribute;
using AttributesNameSpace::ZeroTracesAttribute;
using ComputeFixtures::Traces;

namespace {

constexpr int Rate = 1000; // 1 ms: 1000 samples per second
constexpr int Samples = 1000;

QString nameOf(AttributeType type)
{
    return AttributesNameSpace::toString(type);
}

class TechnicalThread : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (AttributeType type :
             { ZeroTracesAttribute, NoiseTracesAttribute, ZeroNoiseTracesPercentAttribute,
               TechnicalQualityCoefficientAttribute })
            format.append(AttributeWord::fromType(type));
        zero = add<AttributeWordParameters>(ZeroTracesAttribute);
        noise = add<::NoiseTracesParameters>(NoiseTracesAttribute);
        percent = add<AttributeWordParameters>(ZeroNoiseTracesPercentAttribute);
        quality =
            add<::TechnicalQualityCoefficientParameters>(TechnicalQualityCoefficientAttribute);
        // First breaks at offset / 1000 m/s: 100 m gives 0.1 s, the window end 0.
        noise->setFirstBreaksVelocity(1000);
        noise->setAmplitudesRatio(3);
        quality->setZeroAndNoiseTracesAcceptablePercent(40);
        quality->setSequentialNoiseTracesAcceptablePercent(30);
    }
    void TearDown() override { parameters.deleteAll(); }

    template<typename P> P *add(AttributeType type)
    {
        auto *p = new P;
        p->setName(nameOf(type));
        parameters.append(p);
        return p;
    }

    void run(DatasetTraceList *traces, int sampleRate = Rate)
    {
        record = AttributesData(format);
        thread.setParameters(&parameters);
        thread.setTraces(traces);
        thread.setSampleRate(sampleRate);
        thread.setSampleCount(Samples);
        thread.setData(&record);
        thread.start();
        ASSERT_TRUE(thread.wait(60000));
    }

    QVariant value(AttributeType type) const { return record.value(nameOf(type)); }
    bool isBlank(AttributeType type) const { return AttributesData::isBlank(value(type)); }

    AttributesFormat format;
    AttributesParameters parameters;
    AttributeWordParameters *zero, *percent;
    ::NoiseTracesParameters *noise;
    ::TechnicalQualityCoefficientParameters *quality;
    AttributesData record;
    SSTechnicalAttributesThread thread;
};

// A trace of quiet samples (amplitude 1) at an offset of 600 m: first break at 0.6 s, noise
// window 0 .. 499. A noisy trace is ten times louder there; a damaged one is quiet but for an
// infinity in the window (i) or a NaN after it (N).
void addTraces(Traces &traces, const QString &kinds)
{
    for (QChar kind : kinds) {
        QVector<float> x(Samples, kind == '0' ? 0.0f : 1.0f);
        if (kind == 'n') {
            for (int i = 0; i < 500; ++i)
                x[i] = 10.0f;
        }
        if (kind == 'i')
            x[10] = qInf();
        if (kind == 'N')
            x[900] = qQNaN();
        traces.add(x, traces.size() % 2 ? -600 : 600);
    }
}

} // namespace

TEST(NoiseTraces, WindowEnds)
{
    struct Case
    {
        const char *name;
        double offset, velocity;
        int rate, end;
    };
    const Case cases[] = {
        { "0.6 s less 0.1 s", 600, 1000, 1000, 500 },
        { "negative offset by its absolute value", -600, 1000, 1000, 500 },
        { "first break before 0.1 s", 50, 1000, 1000, 0 },
        { "first break past the trace end", 5000, 1000, 1000, Samples - 1 },
        { "2 ms samples", 600, 1000, 2000, 250 },
        { "velocity 0", 600, 0, 1000, -1 },
        { "sample interval 0", 600, 1000, 0, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(SSNoiseTracesThread::noiseWindowEnd(c.offset, c.velocity, c.rate, Samples), c.end)
            << c.name;
}

TEST(NoiseTraces, LongestRun)
{
    struct Case
    {
        QVector<bool> flags;
        int run;
    };
    const Case cases[] = {
        { { true, true, false, true, true, true }, 3 },
        { { false, true, true, true }, 3 },
        { { false, false }, 0 },
        { {}, 0 },
        { { true }, 1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(SSTechnicalAttributesThread::longestRun(c.flags), c.run);
}

TEST_F(TechnicalThread, CountsPercentAndQuality)
{
    struct Case
    {
        const char *kinds; // q quiet, n noisy, 0 zero, i and N damaged
        int zeros, noisy;
        float percent;
        bool good;
    };
    const Case cases[] = {
        { "qqqqqqqqqn", 0, 1, 10, true },
        { "nnqnnnqqqq", 0, 5, 50, false }, // too many
        { "qnnnqqqqqq", 0, 3, 30, true }, // run of 3 is 30 %: not more than allowed
        { "qqqqqqnnnn", 0, 4, 40, false }, // run of 4 that reaches the last trace
        { "00qqqqqqqq", 2, 0, 20, true },
        // A damaged trace counts as a zero trace and leaves the seismogram's mean alone.
        { "qqqqqqqqni", 1, 1, 20, true },
        { "qqqqqqqqqN", 1, 0, 10, true },
    };
    // Noisy traces raise the seismogram's mean: with half of them noisy a noisy trace is
    // sqrt(2) times the mean, a quiet one at most 1 / sqrt(0.8) times.
    noise->setAmplitudesRatio(1.25f);
    for (const Case &c : cases) {
        Traces traces;
        addTraces(traces, c.kinds);
        run(&traces);
        EXPECT_EQ(value(ZeroTracesAttribute).toInt(), c.zeros) << c.kinds;
        EXPECT_EQ(value(NoiseTracesAttribute).toInt(), c.noisy) << c.kinds;
        EXPECT_FLOAT_EQ(value(ZeroNoiseTracesPercentAttribute).toFloat(), c.percent) << c.kinds;
        EXPECT_EQ(value(TechnicalQualityCoefficientAttribute).toBool(), c.good) << c.kinds;
        EXPECT_EQ(value(TechnicalQualityCoefficientAttribute).type(), QVariant::Bool);
    }
}

TEST_F(TechnicalThread, ZeroTraceThatIsAlsoNoisyCountsTwice)
{
    noise->setAmplitudesRatio(-1); // every trace with a noise window is noisy
    Traces traces;
    addTraces(traces, "0qqq");
    run(&traces);
    EXPECT_EQ(value(ZeroTracesAttribute).toInt(), 1);
    EXPECT_EQ(value(NoiseTracesAttribute).toInt(), 4);
    EXPECT_FLOAT_EQ(value(ZeroNoiseTracesPercentAttribute).toFloat(), 125.0f);
}

// Traces whose samples the processing flow's output shares are tested where they lie.
TEST_F(TechnicalThread, SharedSamplesAreReadInPlace)
{
    Traces traces;
    addTraces(traces, "0qqn");
    const ComputeFixtures::SharingCopies flowOutput(traces);
    run(&traces);
    EXPECT_TRUE(flowOutput.shared(traces));
    EXPECT_EQ(value(ZeroTracesAttribute).toInt(), 1);
}

// Where the geophysical thread has tested traces for samples that are not finite, its results
// count; the traces it did not test are tested, and results for another seismogram (a list of
// another length) are not taken.
TEST_F(TechnicalThread, FinitenessTestedAlreadyIsTaken)
{
    struct Case
    {
        const char *name;
        const char *kinds;
        std::vector<std::optional<bool>> finite;
        int zeros;
    };
    const Case cases[] = {
        { "tested", "qqN", { true, false, true }, 1 },
        { "trace 2 untested", "qqN", { true, true, std::nullopt }, 1 },
        { "of another list", "qqN", { true, true }, 1 },
        { "every trace tested finite", "0qq", { true, true, true }, 1 },
    };
    for (const Case &c : cases) {
        Traces traces;
        addTraces(traces, c.kinds);
        thread.setFiniteTraces(&c.finite);
        run(&traces);
        EXPECT_EQ(value(ZeroTracesAttribute).toInt(), c.zeros) << c.name;
    }
    thread.setFiniteTraces(nullptr);
}

TEST_F(TechnicalThread, OnlyTheAttributesInUse)
{
    noise->setEnabled(false);
    percent->setEnabled(false);
    quality->setEnabled(false);
    Traces traces;
    addTraces(traces, "0n");
    run(&traces);
    EXPECT_EQ(value(ZeroTracesAttribute).toInt(), 1);
    // Not in use: not written, the record keeps its blank.
    EXPECT_TRUE(isBlank(NoiseTracesAttribute));
    EXPECT_TRUE(isBlank(ZeroNoiseTracesPercentAttribute));
    EXPECT_TRUE(isBlank(TechnicalQualityCoefficientAttribute));
}

TEST_F(TechnicalThread, ValuesThatCannotBeFormed)
{
    struct Case
    {
        const char *name;
        float velocity;
        int rate;
        const char *kinds;
    };
    const Case cases[] = {
        { "first-break velocity 0", 0, Rate, "qn" },
        { "sample interval 0", 1000, 0, "qn" },
        { "no traces", 1000, Rate, "" },
    };
    for (const Case &c : cases) {
        noise->setFirstBreaksVelocity(c.velocity);
        Traces traces;
        addTraces(traces, c.kinds);
        run(&traces, c.rate);
        EXPECT_TRUE(isBlank(ZeroNoiseTracesPercentAttribute)) << c.name;
        EXPECT_TRUE(isBlank(TechnicalQualityCoefficientAttribute)) << c.name;
        EXPECT_EQ(value(ZeroTracesAttribute).toInt(), 0) << c.name;
        if (*c.kinds) {
            EXPECT_TRUE(isBlank(NoiseTracesAttribute)) << c.name;
        }
    }
}
