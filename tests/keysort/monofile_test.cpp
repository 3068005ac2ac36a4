/*
 * Exercises MonoFile on small generated files in a temporary directory. The fixture writes a
 * sample file and a matching header file, opens the samples first, then sets the format, counts,
 * scale index and header size by hand and attaches the headers last. Tests built on it compare
 * converted samples, or whole trace lists, with raw values divided by each trace's scale word. The
 * last two tests make their own MonoFile objects to check opening, positioning and the error
 * texts.
 */
#include "monofile.h"
#include "tracefixtures.h"
#include "traceheadermap.h"

#include "qtprinters.h"
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Header words: FFID (int32), SCALE (int32), OFFSET (float).
TraceHeaderMap monoMap()
{
    TraceHeaderMap map;
    const char *names[] = { "FFID", "SCALE", "OFFSET" };
    const qint16 types[] = { 4, 4, 516 };
    for (int i = 0; i < 3; ++i) {
        TraceHeaderWord w;
        w.name = QLatin1String(names[i]);
        w.type = types[i];
        map.append(w);
    }
    return map;
}

class MonoFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Opens a mono file of TRACES with SAMPLESIZE-byte samples and the given scale words.
    void prepare(const QVector<QVector<double>> &traces, int sampleSize,
                 const QVector<qint32> &scales, int scaleIndex = 1)
    {
        // The name depends on the sample size alone, so preparing twice with one size in a test
        // reuses the same paths.
        const QString data = dir.filePath(QStringLiteral("d%1.mtr").arg(sampleSize));
        ASSERT_TRUE(TraceFixtures::writeFile(data, TraceFixtures::monoBytes(traces, sampleSize)));
        QVector<QVector<qint32>> records;
        // The first word is 10 plus the trace number. QVector::value gives 0 past the end, so a
        // scale list shorter than the traces leaves the rest with scale word 0.
        for (int i = 0; i < traces.count(); ++i)
            records.append({ 10 + i, scales.value(i), 0 });
        const QString mhd = dir.filePath(QStringLiteral("d%1.mhd").arg(sampleSize));
        ASSERT_TRUE(TraceFixtures::writeFile(mhd, TraceFixtures::mhdBytes(records)));
        file.setName(data);
        ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
        file.setFormat(sampleSize * 8);
        file.setNumSmp(traces.first().count());
        file.setNumTraces(traces.count());
        file.setScale(scaleIndex);
        // Three header words of 4 bytes each, matching monoMap and the records written above.
        file.setHeaderSize(12);
        file.setDatasetHeaderPath(mhd);
        ASSERT_TRUE(file.openHeaderFile());
    }

    // Returns a copy of the samples, since the trace is local. The checks are EXPECT because
    // gtest's ASSERT macros work only in functions returning void.
    QVector<float> read(int trace)
    {
        Trace t(&map);
        EXPECT_TRUE(file.traceHeader(trace, &t));
        EXPECT_TRUE(file.traceData(trace, &t, true)) << qPrintable(file.lastError());
        return QVector<float>(t.samples, t.samples + t.sampleCount);
    }

    QTemporaryDir dir;
    TraceHeaderMap map = monoMap();
    MonoFile file;
};

TEST_F(MonoFileTest, SixteenBitSamplesAreDividedByTheScaleWord)
{
    prepare({ { 1500, -250, 3 }, { 1000, 2000, -7 } }, 2, { 1000, 10 });
    // Written as a product with the reciprocal because the comparison is exact, and dividing by
    // 1000 could round differently in the last bit.
    EXPECT_EQ(read(0),
              QVector<float>({ 1500 * (1.0f / 1000), -250 * (1.0f / 1000), 3 * (1.0f / 1000) }));
    EXPECT_EQ(read(1), QVector<float>({ 100.0f, 200.0f, -0.7f }));
}

TEST_F(MonoFileTest, EightBitSamplesAreScaledToo)
{
    prepare({ { 100, -100, 7, 0, 1 } }, 1, { 4 });
    EXPECT_EQ(read(0), QVector<float>({ 25.0f, -25.0f, 1.75f, 0.0f, 0.25f }));
}

TEST_F(MonoFileTest, FourByteSamplesIgnoreTheScaleWord)
{
    prepare({ { 1.5, -2.25, 1e6 } }, 4, { 1000 });
    EXPECT_EQ(read(0), QVector<float>({ 1.5f, -2.25f, 1e6f }));
}

TEST_F(MonoFileTest, MissingOrZeroScaleLeavesSamplesUnscaled)
{
    // A zero scale word, a negative index, and an index beyond the three header words.
    const struct
    {
        qint32 scale;
        int scaleIndex;
    } cases[] = { { 0, 1 }, { 1000, -1 }, { 1000, 7 } };
    for (const auto &c : cases) {
        prepare({ { 12, -30 } }, 2, { c.scale }, c.scaleIndex);
        EXPECT_EQ(read(0), QVector<float>({ 12.0f, -30.0f })) << c.scale << " " << c.scaleIndex;
    }
}

TEST_F(MonoFileTest, ListsReadHeadersAndScaledSamples)
{
    prepare({ { 10, 20 }, { 30, 40 }, { 50, 60 } }, 2, { 10, 1, 2 });
    // Starts at trace 1 and takes two. Trace 1 has FFID 11 and scale 1, so 40 stays 40; trace 2
    // has scale 2, so 50 becomes 25.
    TraceList list = file.traceList(1, 2, map);
    list.autoDelete = true;
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[0]->wordValue(0), 11.0);
    EXPECT_EQ(list[0]->samples[1], 40.0f);
    EXPECT_EQ(list[1]->samples[0], 25.0f);
    // Two traces from trace 2 would pass the end of three, and the result is empty, not a shorter
    // list.
    EXPECT_TRUE(file.traceList(2, 2, map).isEmpty());
}

TEST_F(MonoFileTest, FloatReadsFailSinceMonoKeepsNoFormatCode)
{
    prepare({ { 1, 2 } }, 4, { 1 });
    // Still 0 although prepare called setFormat(32).
    EXPECT_EQ(file.format(), 0);
    float out[2];
    EXPECT_FALSE(file.traceData(0, out));
    QByteArray raw(8, '\0');
    EXPECT_TRUE(file.traceData(0, raw.data(), true));
    EXPECT_FALSE(file.traceData(1, raw.data(), true));
}

TEST_F(MonoFileTest, OpenComesBeforeTheSizes)
{
    const QString path = dir.filePath("early.mtr");
    ASSERT_TRUE(
        TraceFixtures::writeFile(path, TraceFixtures::monoBytes({ { 1, 2 }, { 3, 4 } }, 2)));
    MonoFile early(path);
    ASSERT_TRUE(early.open());
    EXPECT_EQ(early.traceLength(), 0);
    EXPECT_EQ(early.size(), 8);
    EXPECT_EQ(early.getType(), QStringLiteral("mono"));
    EXPECT_EQ(early.fileExt(), QStringLiteral("mtr"));
    EXPECT_EQ(early.passportExt(), QStringLiteral("mps"));
    early.setFormat(16);
    early.setNumSmp(2);
    early.setNumTraces(2);
    // The position of a trace follows the current sizes although traceLength was fixed at open.
    QByteArray raw(4, '\0');
    // Trace 1 starts at byte 4, after two samples of 2 bytes, so its first value is 3.
    ASSERT_TRUE(early.traceData(1, raw.data(), true));
    EXPECT_EQ(qFromLittleEndian<qint16>(raw.constData()), 3);
    // Moves the device to the start, so the read below gets trace 0's first sample although it
    // names trace 1.
    ASSERT_TRUE(early.at(0));
    ASSERT_TRUE(early.traceData(1, raw.data(), false)); // no seek: reads where the device stands
    EXPECT_EQ(qFromLittleEndian<qint16>(raw.constData()), 1);
}

TEST_F(MonoFileTest, MissingAndEmptyFiles)
{
    MonoFile missing(dir.filePath("none.mtr"));
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(missing.lastError(),
              QStringLiteral("Cannot open file %1").arg(dir.filePath("none.mtr")));
    const QString empty = dir.filePath("empty.mtr");
    ASSERT_TRUE(TraceFixtures::writeFile(empty, QByteArray()));
    MonoFile zero(empty);
    EXPECT_FALSE(zero.open());
    EXPECT_EQ(zero.lastError(), QStringLiteral("The size of file is zero."));
}

} // namespace
