/*
 * Assigns geometry to a generated SEG-Y file from a real set of SPS text files and reads the
 * result back byte by byte. The texts are imported with column formats built here, the SEG-Y file
 * gets two field records of 282 channels, and the executor joins the two through record and
 * channel numbers. The expected coordinates come from receiverAt, which cuts them out of the
 * receiver text without the importer, so a wrong column in the import shows up as a difference.
 */
#include "recordingrequester.h"
#include "spssfixture.h"
#include "tracefixtures.h"

#include <hubsegyfunctions.h>
#include <hubsps.h>
#include <spsnamespace.h>
#include <spssassigngeometryexecutor.h>
#include <testsupport.h>

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// Word, first column (from 0) and end column of each field the formats read. The crew writes
// line names as text ("LINE_001"): the line words read the digits of the name.
using Field = std::tuple<int, int, int>;

AsciiColumnFormat columns(std::initializer_list<Field> fields)
{
    AsciiColumnFormat format;
    for (const Field &field : fields)
        format.addWord(AsciiColumnWord(SpsNameSpace::realWordName(std::get<0>(field)),
                                       std::get<1>(field), std::get<2>(field)));
    return format;
}

// Receiver and source texts share one layout and differ in the line word alone. The end column is
// excluded: PointNumber from 17 to 25 is the 8 characters that receiverAt takes with mid(17, 8).
AsciiColumnFormat pointColumns(int lineWord)
{
    using namespace SpsNameSpace;
    return columns({ { lineWord, 6, 9 },
                     { PointNumber, 17, 25 },
                     { Easting, 46, 55 },
                     { Northing, 55, 65 },
                     { SurfaceElevation, 65, 71 } });
}

// Easting and northing of a receiver point, read straight from the RPS text.
QPair<double, double> receiverAt(const QString &rps, int point)
{
    QFile file(rps);
    file.open(QIODevice::ReadOnly);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // The slices repeat the ranges of pointColumns, 46 to 55 and 55 to 65, and have to change
        // together with them. The first matching record wins.
        if (line.startsWith('R') && line.mid(17, 8).trimmed().toInt() == point)
            return { line.mid(46, 9).trimmed().toDouble(), line.mid(55, 10).trimmed().toDouble() };
    }
    // Zeros mean that the point was not found.
    return { 0, 0 };
}

} // namespace

class RealDataTest : public SpsSSFixture
{
};

TEST_F(RealDataTest, Line001ChannelsGetTheirReceivers)
{
    REQUIRE_SHARED_DATA(rps, "sps/Line_001.RPS");
    REQUIRE_SHARED_DATA(sps, "sps/Line_001.SPS");
    REQUIRE_SHARED_DATA(xps, "sps/Line_001.XPS");
    using namespace SpsNameSpace;
    HubSps *set = importSpsFiles(QStringLiteral("Line_001"), { rps }, { sps }, { xps },
                                 pointColumns(ReceiverLine), pointColumns(SourceLine),
                                 columns({ { FieldRecordNumber, 7, 11 },
                                           { SourceLine, 18, 21 },
                                           { PointNumber, 29, 37 },
                                           { FromChannel, 38, 42 },
                                           { ToChannel, 42, 46 },
                                           { ReceiverLine, 52, 55 },
                                           { FromReceiver, 63, 71 },
                                           { ToReceiver, 71, 79 } }));
    ASSERT_NE(set, nullptr);

    // Field records 231 and 232, channels 1 to 282, coordinates to a tenth of a metre.
    TraceFixtures::SegyFixture segy;
    segy.sampleCount = 4;
    for (int record : { 231, 232 }) {
        for (int channel = 1; channel <= 282; ++channel) {
            TraceFixtures::SegyTrace trace;
            // The indexes are byte offsets from 0 in the trace header: field record at 8, channel
            // at 12, coordinate scalar at 70. In SEG-Y a negative scalar is a divisor, so -10 asks
            // for coordinates in tenths.
            trace.words4[8] = record;
            trace.words4[12] = channel;
            trace.words2[70] = -10;
            trace.samples = { 0, 1, 2, 3 };
            segy.traces << trace;
        }
    }
    const QString path = workFile(QStringLiteral("line_001.sgy"));
    ASSERT_TRUE(segy.write(path));
    SpsSSAssignGeometryExecutor executor;
    executor.setObjectId(set->objectId());
    executor.setFileNames({ path });
    executor.setHeaderWords(defaultDatasetHeader());
    RecordingRequester requester;
    ASSERT_TRUE(executor.execute(&requester));
    EXPECT_TRUE(requester.texts(ExeMessage::Warning | ExeMessage::Error).isEmpty())
        << qPrintable(requester.texts().join('\n'));

    QFile out(workFile(QStringLiteral("line_001~.sgy")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // SEG-Y puts 3600 bytes of file headers before the traces. Each of the 564 traces takes a
    // 240-byte header and 4 samples of 4 bytes, which makes 147984 bytes in all.
    ASSERT_EQ(bytes.size(), 3600 + 2 * 282 * (240 + 16));
    // First and last channel of both records, with traces counted from 0: trace 282 is channel 1
    // of record 232. Receivers go up by one per channel, 561 to 842, and the second record starts
    // two receivers further on, at 563.
    const struct
    {
        int trace, receiver;
    } cases[] = { { 0, 561 }, { 281, 842 }, { 282, 563 }, { 563, 844 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trace);
        const char *header = bytes.constData() + 3600 + c.trace * (240 + 16);
        const QPair<double, double> expected = receiverAt(rps, c.receiver);
        EXPECT_EQ(qFromBigEndian<qint32>(header + 184), c.receiver);
        // Scales to tenths and rounds to the nearest whole number as the header should hold it:
        // 500020.26 becomes 5000203.
        EXPECT_EQ(qFromBigEndian<qint32>(header + 80),
                  qint32(std::floor(expected.first * 10 + 0.5)));
        EXPECT_EQ(qFromBigEndian<qint32>(header + 84),
                  qint32(std::floor(expected.second * 10 + 0.5)));
        EXPECT_EQ(qFromBigEndian<qint32>(header + 192), 1);
    }
}
