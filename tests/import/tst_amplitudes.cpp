/*
 * Checks the amplitude, the minimum and maximum amplitude and the histogram that an import stores
 * with a dataset. Each test hands import() a function of trace and sample number; import() writes
 * a SEG-Y file from it, runs the importer and returns the dataset record, whose figures are
 * compared with ones worked out by hand or by a plain loop. The tests cover the thinning of long
 * files, the symmetric range, the precision of long sums and samples that are not finite.
 */
#include "importfixture.h"

#include <datasettracedatahistogram.h>
#include <dbdataset.h>
#include <hubobject.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

class AmplitudesTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        openStore(shotKeys());
    }

    // Imports traces of one shot whose samples come from the function of the trace number.
    DBDataset *import(int traces, int sampleCount, int formatCode,
                      const std::function<double(int trace, int sample)> &sample)
    {
        SegyFixture fixture;
        fixture.formatCode = formatCode;
        fixture.sampleCount = sampleCount;
        fixture.traces.reserve(traces);
        for (int t = 0; t < traces; ++t) {
            SegyTrace trace;
            // The keys are byte offsets in the trace header. The value at 8 is the same for the
            // whole file, which makes the traces one shot, while those at 12 and 80 change from
            // trace to trace.
            trace.words4 = { { 8, 1 }, { 12, t + 1 }, { 80, t } };
            trace.samples.resize(sampleCount);
            for (int k = 0; k < sampleCount; ++k)
                trace.samples[k] = sample(t, k);
            fixture.traces.append(trace);
        }
        // The counter gives each import of a test a new name, A1, A2 and so on, since a test may
        // import several datasets into one store.
        const QString name = QStringLiteral("A%1").arg(++imports);
        const QString file = writeSegy(name + ".sgy", fixture);
        HubDatasetsImporter importer;
        EXPECT_TRUE(runImport({ file }, { name }, nullptr, &importer));
        EXPECT_FALSE(importer.hasErrors());
        const int id = datasetId(name);
        return id < 0 ? nullptr : static_cast<DBDataset *>(manager->object(id)->dbObject());
    }

    static qint64 total(const DatasetTraceDataHistogram &histogram)
    {
        qint64 sum = 0;
        for (int k = 0; k < histogram.rangesCount(); ++k)
            sum += histogram.count(k);
        return sum;
    }

    int imports = 0;
};

TEST_F(AmplitudesTest, StridedTracesAndScaledCounts)
{
    struct Case
    {
        int traces;
        int read;
        int stride;
    };
    // At most 1000 traces are read, at a stride of traces / 1000 rounded down but at least 1. So
    // 2500 traces give stride 2 and traces 0, 2 and on to 1998 are read, while 1001 traces give
    // stride 1 and leave out the last one.
    const Case cases[] = { { 0, 0, 0 },       { 999, 999, 1 },   { 1000, 1000, 1 },
                           { 1001, 1000, 1 }, { 2000, 1000, 2 }, { 2500, 1000, 2 } };
    for (const Case &c : cases) {
        // The traces meant to be read hold 2 and -2, every other trace 5: the peak tells.
        DBDataset *dataset = import(c.traces, 2, 3, [&](int t, int k) {
            const bool read = c.stride > 0 && t % c.stride == 0 && t / c.stride < c.read;
            return read ? (k == 0 ? 2.0 : -2.0) : 5.0;
        });
        ASSERT_TRUE(dataset) << c.traces;
        EXPECT_EQ(dataset->maximumAmplitude(), c.read ? 2.0f : 0.0f) << c.traces;
        EXPECT_EQ(dataset->minimumAmplitude(), c.read ? -2.0f : 0.0f) << c.traces;
        EXPECT_EQ(dataset->amplitude(), c.read ? 2.0f : 0.0f) << c.traces;
        // The counts are multiplied by the stride to stand for the skipped traces: 2500 traces
        // give 1000 * 2 samples * 2 = 4000, not the 5000 samples in the file.
        EXPECT_EQ(total(dataset->histogram()), qint64(c.read) * 2 * c.stride) << c.traces;
        EXPECT_EQ(dataset->histogram().rangesCount() + 1,
                  2 * DatasetTraceDataHistogram::ranges(500, 0.0011f, FLT_MAX).size())
            << c.traces;
    }
}

TEST_F(AmplitudesTest, SymmetricBoundariesAndZeroSamples)
{
    DBDataset *dataset = import(10, 5, 5, [](int, int) { return 0.0; });
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->amplitude(), 0.0f);
    EXPECT_EQ(dataset->minimumAmplitude(), 0.0f);
    EXPECT_EQ(dataset->maximumAmplitude(), 0.0f);
    const DatasetTraceDataHistogram histogram = dataset->histogram();
    const QVector<float> b = histogram.boundaries();
    // With an even number of mirrored boundaries there is no middle one at 0, so the middle range
    // spans both signs and takes all 10 * 5 samples.
    ASSERT_EQ(b.size() % 2, 0);
    for (int i = 0; i < b.size(); ++i)
        EXPECT_EQ(b.at(i), -b.at(b.size() - 1 - i)) << i;
    // Every sample in the one range that holds 0.
    int nonEmpty = 0;
    for (int k = 0; k < histogram.rangesCount(); ++k) {
        if (histogram.count(k) > 0) {
            ++nonEmpty;
            EXPECT_EQ(histogram.count(k), 50);
            EXPECT_LE(b.at(k), 0.0f);
            EXPECT_GT(b.at(k + 1), 0.0f);
        }
    }
    EXPECT_EQ(nonEmpty, 1);
}

TEST_F(AmplitudesTest, RangeIsSymmetricAboutTheLargestAbsoluteSample)
{
    // Even traces hold -3 and odd ones 2, four samples of each, so the root mean square is sqrt(52
    // / 8), about 2.55. The maximum is 3 though no sample is above 2, because the range mirrors
    // the largest magnitude.
    DBDataset *dataset = import(4, 2, 1, [](int t, int) { return t % 2 ? 2.0 : -3.0; });
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->minimumAmplitude(), -3.0f);
    EXPECT_EQ(dataset->maximumAmplitude(), 3.0f);
    EXPECT_FLOAT_EQ(dataset->amplitude(), float(std::sqrt((4 * 9.0 + 4 * 4.0) / 8)));
}

// More than 2^24 squares of 1: a single-precision sum would stop at 2^24.
TEST_F(AmplitudesTest, LongSumStaysExact)
{
    // A thousand traces are still read at stride 1, so all 20,000,000 samples enter the sum, more
    // than 2^24 = 16,777,216.
    DBDataset *dataset = import(1000, 20000, 8, [](int, int) { return 1.0; });
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->amplitude(), 1.0f);
    EXPECT_EQ(dataset->maximumAmplitude(), 1.0f);
    EXPECT_EQ(total(dataset->histogram()), qint64(1000) * 20000);
}

// A dead channel recorded as NaN or infinity must not make the whole dataset's amplitude,
// range and histogram infinite: such samples are left out of all three.
TEST_F(AmplitudesTest, NonFiniteSamplesAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : { nan, inf, -inf }) {
        // Three traces of four samples; the middle trace holds the bad value twice.
        DBDataset *dataset = import(3, 4, 5, [&](int t, int k) {
            return t == 1 && k < 2 ? bad : (k % 2 ? 3.0 : -3.0);
        });
        ASSERT_TRUE(dataset) << bad;
        EXPECT_EQ(dataset->amplitude(), 3.0f) << bad;
        EXPECT_EQ(dataset->minimumAmplitude(), -3.0f) << bad;
        EXPECT_EQ(dataset->maximumAmplitude(), 3.0f) << bad;
        // 12 samples less the 2 bad ones. The others are 3 or -3, so their root mean square is
        // exactly 3; dividing by 12 instead of 10 would give about 2.74.
        EXPECT_EQ(total(dataset->histogram()), 10) << bad;
    }
}

// The amplitude, range and histogram are those of the finite samples taken one by one in file
// order, whatever their mix: magnitudes far apart, both zeros, subnormals, the largest sample
// negative, bad samples at either end of a trace and in runs.
TEST_F(AmplitudesTest, SameAsTheFiniteSamplesTakenOneByOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto value = [&](int t, int k) {
        // Sets the peak: elsewhere the finite magnitudes stay below 15 * 2^19, about 7.9 million,
        // so this one sample decides the range.
        if (t == 20 && k == 30)
            return -1.0e8;
        switch ((t * 7 + k * 3) % 11) {
        case 0:
            return nan;
        case 1:
            return k % 2 ? inf : -inf;
        case 2:
            return -0.0;
        case 3:
            return 1.0e-40;
        default:
            return std::ldexp((k % 2 ? -1.0 : 1.0) * (1.0 + t * 0.37 + k * 0.011),
                              (t + k) % 40 - 20);
        }
    };
    const int traces = 37;
    const int samples = 53;
    DBDataset *dataset = import(traces, samples, 5, value);
    ASSERT_TRUE(dataset);
    // Takes its boundaries from the dataset, so the comparison at the end is about the counts and
    // not about where the ranges lie.
    DatasetTraceDataHistogram expected(dataset->histogram().boundaries());
    double sumOfSquares = 0.0;
    double peak = 0.0;
    int used = 0;
    for (int t = 0; t < traces; ++t) {
        for (int k = 0; k < samples; ++k) {
            // Narrowed to float first, as format 5 stores 4-byte floats. The squares are then
            // summed as double in file order, because the amplitude is compared for exact
            // equality.
            const float v = float(value(t, k));
            if (!std::isfinite(v))
                continue;
            sumOfSquares += double(v) * double(v);
            peak = std::max(peak, std::fabs(double(v)));
            expected.upCount(v);
            ++used;
        }
    }
    EXPECT_EQ(dataset->amplitude(), float(std::sqrt(sumOfSquares / used)));
    EXPECT_EQ(dataset->maximumAmplitude(), 1.0e8f);
    EXPECT_EQ(dataset->minimumAmplitude(), -1.0e8f);
    EXPECT_EQ(float(peak), 1.0e8f);
    EXPECT_TRUE(dataset->histogram() == expected);
}
