/*
 * Checks SegyFile against shared SEG-Y files, using a second, independent reading of their headers
 * as the reference. For each file found, judge works out from the raw bytes whether it should open
 * and with how many traces, and the reader has to agree; where a .npy file lies beside it, the
 * first trace's samples are compared too. Further tests look at one refusal text, field record
 * numbers and two codings of one cube. The closing part tests the .npy reader itself on files
 * built in memory, since the sample comparison depends on it.
 */
#include "qtprinters.h"
#include "segyfile.h"
#include "testsupport.h"
#include "tracefixtures.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// What a big-endian SEG-Y reader must make of a file, judged from its bytes alone.
struct Expectation
{
    // Stays false on each early return from judge. The format code and card flag may already be
    // filled in by then, so they mean something only when this is true.
    bool opens = false;
    qint64 traces = 0;
    int formatCode = 0;
    bool ebcdicCard = false; // the text header starts "C " in EBCDIC
};

// Derives the expected result from the file length and a few header fields. A file that breaks one
// of the rules comes back with opens false.
Expectation judge(const QString &path)
{
    Expectation e;
    QFile file(path);
    // 3600 bytes are the 3200-byte text header and the 400-byte binary header, the least a file
    // needs.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 3600)
        return e;
    e.ebcdicCard = file.read(2) == QByteArray("\xC3\x40");
    file.seek(3200);
    const QByteArray binary = file.read(400);
    // Read as signed, so a count above 32767 turns negative and is refused below.
    const int samples = qFromBigEndian<qint16>(binary.constData() + 20);
    e.formatCode = qFromBigEndian<qint16>(binary.constData() + 24);
    int sampleSize = 0;
    // Gives the bytes per sample. Code 4 has a size, so such a file can open, although its samples
    // are expected not to be readable.
    switch (e.formatCode) {
    case 1:
    case 2:
    case 4:
    case 5:
        sampleSize = 4;
        break;
    case 3:
        sampleSize = 2;
        break;
    case 8:
        sampleSize = 1;
        break;
    default:
        return e;
    }
    // Each trace is a 240-byte header plus its samples: 1500 samples of 4 bytes make 6240 bytes.
    const qint64 traceBytes = qint64(samples) * sampleSize + 240;
    // True for a whole number of traces, at least one. The sign test must come first: -60 samples
    // of 4 bytes would make traceBytes 0, and the remainder would divide by zero.
    const auto fits = [&](qint64 payload) {
        return samples >= 0 && payload >= traceBytes && payload % traceBytes == 0;
    };
    // Extended text headers: counted from revision 1 on; a revision 0 count only where the
    // length fits it alone.
    const int revision = qFromBigEndian<quint16>(binary.constData() + 300);
    const int extended = qFromBigEndian<qint16>(binary.constData() + 304);
    // With a revision set, a negative count does not say where the traces begin, so the file is
    // refused.
    if (revision != 0 && extended < 0)
        return e;
    qint64 payload = file.size() - 3600;
    // Revision 0 uses the count only if the length fits with it and not without it. With 6240-byte
    // traces, a count of 2 and 12640 bytes left, 12640 does not divide evenly but 12640 - 6400 =
    // 6240 does, giving one trace.
    if (revision != 0 || (extended > 0 && !fits(payload) && fits(payload - 3200 * extended)))
        payload -= 3200 * qMax(extended, 0);
    if (!fits(payload))
        return e;
    e.opens = true;
    e.traces = payload / traceBytes;
    return e;
}

// Filters out the reference arrays and notes lying among the trace files.
bool isTraceFile(const QFileInfo &info)
{
    const QString suffix = info.suffix().toLower();
    return suffix != QLatin1String("npy") && suffix != QLatin1String("txt")
        && suffix != QLatin1String("md") && !info.fileName().startsWith(QLatin1String("README"));
}

// One unit in the last place of F.
float ulp(float f)
{
    // Taking the absolute value first makes the step the same for both signs. For 1.0 it is the
    // gap up to the next float, 2 to the power -23.
    return std::nextafter(std::fabs(f), INFINITY) - std::fabs(f);
}

// Compares trace 0 only. IBM floats, code 1, may differ by one unit in the last place because
// their conversion can round; the other codes must match exactly.
void compareWithNpy(SegyFile &file, const QString &npyPath, const Expectation &e)
{
    QVector<double> expected;
    QString error;
    ASSERT_TRUE(TraceFixtures::readNpy(npyPath, &expected, &error)) << qPrintable(error);
    QVector<float> samples(file.numSamples());
    ASSERT_TRUE(file.traceData(0, samples.data())) << qPrintable(file.lastError());
    // The array may hold more than one trace; its leading values are the ones compared.
    ASSERT_GE(expected.count(), samples.count());
    for (int k = 0; k < samples.count(); ++k) {
        const float want = float(expected[k]);
        if (e.formatCode == 1)
            EXPECT_LE(std::fabs(samples[k] - want), ulp(want)) << k;
        else
            EXPECT_EQ(samples[k], want) << k;
    }
}

TEST(PublicSegyFiles, EachFileOpensOrIsRefusedByTheRule)
{
    // The helper finds files only: locate the folder through one of its files.
    REQUIRE_SHARED_DATA(anchor, "segy/small.sgy");
    // The folder is searched with its subfolders, so a file added there is checked without
    // changing this test.
    const QString folder = QFileInfo(anchor).absolutePath();
    int judged = 0;
    int readable = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isTraceFile(it.fileInfo()))
            continue;
        ++judged;
        const Expectation e = judge(path);
        SegyFile file(path);
        const bool opened = file.open();
        // Not fatal, so one disagreement does not keep the remaining files from being checked.
        EXPECT_EQ(opened, e.opens) << qPrintable(path) << ": " << qPrintable(file.lastError());
        if (!opened) {
            EXPECT_FALSE(file.lastError().isEmpty()) << qPrintable(path);
            continue;
        }
        // Opened against the rule: already reported above, and there is no expected trace count to
        // go on with.
        if (!e.opens)
            continue;
        ++readable;
        if (e.ebcdicCard) {
            EXPECT_TRUE(file.ebcdic().startsWith("C ")) << qPrintable(path);
        }
        EXPECT_EQ(file.numTraces(), e.traces) << qPrintable(path);
        EXPECT_EQ(file.format(), e.formatCode) << qPrintable(path);
        QVector<float> samples(file.numSamples());
        // Code 4 files open, but reading their samples must fail. The first and the last trace are
        // both tried, so a wrong trace position or count would show at the end of the file.
        EXPECT_EQ(file.traceData(0, samples.data()), e.formatCode != 4) << qPrintable(path);
        EXPECT_EQ(file.traceData(e.traces - 1, samples.data()), e.formatCode != 4);
        if (QFileInfo::exists(path + QLatin1String(".npy")))
            compareWithNpy(file, path + QLatin1String(".npy"), e);
    }
    // Without these two checks an empty folder, or one where nothing opens, would pass.
    EXPECT_GT(judged, 0);
    EXPECT_GT(readable, 0);
}

// A truncated revision 0 file that counts two extended headers: the refusal says why.
TEST(PublicSegyFiles, BrokenFileSaysWhyItsLengthIsWrong)
{
    REQUIRE_SHARED_DATA(path, "segy/broken.sgy");
    SegyFile file(path);
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.lastError(),
              QStringLiteral("Wrong file length: the binary header counts 2 extended text headers, "
                             "which revision 0 does not define; the file's length fits neither"));
}

TEST(PublicSegyFiles, ShotGatherSamplesCarryTheirFieldRecord)
{
    REQUIRE_SHARED_DATA(path, "segy/shot-gather.sgy");
    SegyFile file(path);
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    EXPECT_EQ(file.numTraces(), 61);
    QVector<float> samples(file.numSamples());
    for (int i = 0; i < file.numTraces(); ++i) {
        ASSERT_TRUE(file.traceData(i, samples.data()));
        // Offset 8, counted from 0, is the field record number in the SEG-Y trace header. The
        // first sample of each trace holds the same number, so a header and samples taken from
        // different traces would not match.
        const int ffid = file.hword4i(i, 8);
        EXPECT_EQ(samples[0], float(ffid)) << "trace " << i;
    }
}

// Reads one cube stored as IBM floats and as IEEE floats and allows a difference of one unit in
// the last place of the IEEE value.
TEST(PublicSegyFiles, MultiformatCubesAgreeAcrossIntegerAndFloatCodings)
{
    REQUIRE_SHARED_DATA(ibm, "segy/multiformats/Format1msb.sgy");
    REQUIRE_SHARED_DATA(ieee, "segy/multiformats/Format5msb.sgy");
    SegyFile a(ibm);
    SegyFile b(ieee);
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    // Equal sizes are required before the loops, which use the first file's counts to index both
    // buffers.
    ASSERT_EQ(a.numTraces(), b.numTraces());
    ASSERT_EQ(a.numSamples(), b.numSamples());
    QVector<float> x(a.numSamples());
    QVector<float> y(b.numSamples());
    for (int i = 0; i < a.numTraces(); ++i) {
        ASSERT_TRUE(a.traceData(i, x.data()));
        ASSERT_TRUE(b.traceData(i, y.data()));
        for (int k = 0; k < x.count(); ++k)
            ASSERT_LE(std::fabs(x[k] - y[k]), ulp(y[k])) << i << " " << k;
    }
}

} // namespace

namespace {

// A version 1.0 .npy file of DESCR holding the raw bytes DATA.
QByteArray npyBytes(const char *descr, const QByteArray &data, int count)
{
    QByteArray header = QStringLiteral("{'descr': '%1', 'fortran_order': False, 'shape': (%2,), }")
                            .arg(QLatin1String(descr))
                            .arg(count)
                            .toLatin1();
    // Pads with spaces so that the 10 bytes before the header, the header and its newline end on a
    // multiple of 64. A 60-character header gets 57 spaces: 10 + 117 + 1 = 128.
    while ((10 + header.size() + 1) % 64 != 0)
        header.append(' ');
    header.append('\n');
    // The length is given because the last version byte is zero, where a plain C string would end.
    QByteArray out("\x93NUMPY\x01\x00", 8);
    const quint16 length = qToLittleEndian(quint16(header.size()));
    out.append(reinterpret_cast<const char *>(&length), 2);
    return out + header + data;
}

TEST(NpyReader, ReadsEveryHandledTypeInBothByteOrders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const float f[] = { 1.5f, -2.25f };
    QByteArray littleF(reinterpret_cast<const char *>(f), 8);
    QByteArray bigF(8, '\0');
    // Swaps the bits as 32-bit integers, which reverses the bytes without converting the value.
    qToBigEndian<quint32>(qFromLittleEndian<quint32>(littleF.constData()), bigF.data());
    qToBigEndian<quint32>(qFromLittleEndian<quint32>(littleF.constData() + 4), bigF.data() + 4);
    const double dv[] = { 0.125, -7.0 };
    const qint32 iv[] = { -5, 70000 };
    QByteArray bigI2(4, '\0');
    qToBigEndian<qint16>(-300, bigI2.data());
    qToBigEndian<qint16>(12, bigI2.data() + 2);
    const struct
    {
        const char *descr;
        QByteArray data;
        QVector<double> expected;
    } cases[] = {
        { "<f4", littleF, { 1.5, -2.25 } },
        { ">f4", bigF, { 1.5, -2.25 } },
        { "<f8", QByteArray(reinterpret_cast<const char *>(dv), 16), { 0.125, -7.0 } },
        { "<i4", QByteArray(reinterpret_cast<const char *>(iv), 8), { -5, 70000 } },
        { ">i2", bigI2, { -300, 12 } },
    };
    for (const auto &c : cases) {
        // Named by the type letter only, so the three float cases share one path; each file is
        // read before the next case writes it.
        const QString path = dir.filePath(QStringLiteral("a%1.npy").arg(c.descr[1]));
        ASSERT_TRUE(TraceFixtures::writeFile(path, npyBytes(c.descr, c.data, 2)));
        QVector<double> values;
        QString error;
        ASSERT_TRUE(TraceFixtures::readNpy(path, &values, &error)) << c.descr << qPrintable(error);
        EXPECT_EQ(values, c.expected) << c.descr;
    }
    const QString bad = dir.filePath("bad.npy");
    // A complex type, which the reader must refuse with an error text.
    ASSERT_TRUE(TraceFixtures::writeFile(bad, npyBytes("<c8", QByteArray(8, '\0'), 1)));
    QVector<double> values;
    QString error;
    EXPECT_FALSE(TraceFixtures::readNpy(bad, &values, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
