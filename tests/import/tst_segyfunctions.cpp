/*
 * Tests how a SEG-Y file is judged and described from its headers, and the tables the import
 * relies on. Small files are built in memory with chosen sample count, format code and length,
 * then passed to the size check and the layout reader, which have to agree. Further tests pin the
 * format code map, the words of the standard trace header layout and the choice of evenly spaced
 * sample points.
 */
#include <hubsegyfunctions.h>

#include <QBuffer>
#include <gtest/gtest.h>

using namespace DatasetNameSpace;

namespace {

// A file of a text header, a binary header with the three fields the import reads, and
// TRAILING further bytes.
QByteArray segyBytes(qint16 samples, qint16 formatCode, qint64 trailing)
{
    // The traces start at 3600, after 3200 bytes of text header and 400 of binary header. All
    // bytes not set below stay zero, which also means revision 0 and no extended text headers.
    QByteArray bytes(int(3600 + trailing), '\0');
    // SEG-Y numbers are big-endian, so the high byte goes first; the cast to unsigned keeps the
    // bits of a negative value, -2 becoming 0xFF 0xFE.
    const auto put = [&bytes](int at, qint16 value) {
        bytes[at] = char(quint16(value) >> 8);
        bytes[at + 1] = char(value & 0xFF);
    };
    // The interval is fixed at 2000 microseconds; the layout test below expects this number back.
    put(3216, 2000);
    put(3220, samples);
    put(3224, formatCode);
    return bytes;
}

// The bytes are taken by value because QBuffer needs a modifiable array that lives as long as it
// does.
bool sizeValid(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return isSegyFileSizeValid(&buffer);
}

} // namespace

TEST(SegySizeCheck, TableOfSizes)
{
    struct Case
    {
        const char *what;
        qint16 samples;
        qint16 code;
        qint64 trailing;
        bool valid;
    };
    // A trace is 240 header bytes plus samples times sample size: 1000 samples make 4240 bytes at
    // four bytes each and 2240 at two, and 100 one-byte samples make 340. The bytes after the
    // headers must be a whole number of traces, zero included. An unknown code counts as size 0,
    // so 240 bytes pass and 4240 do not. A negative sample count fails whatever the length.
    const Case cases[] = {
        { "headers only", 1000, 1, 0, true },
        { "three IBM traces", 1000, 1, 3 * 4240, true },
        { "one byte short", 1000, 1, 3 * 4240 - 1, false },
        { "one byte over", 1000, 1, 3 * 4240 + 1, false },
        { "2-byte integers", 1000, 3, 2 * 2240, true },
        { "2-byte integers judged as 4-byte", 1000, 3, 2 * 4240, false },
        { "1-byte code 6", 100, 6, 340, true },
        { "1-byte code 8", 100, 8, 2 * 340, true },
        { "no samples, whole headers", 0, 1, 2 * 240, true },
        { "no samples, half a header", 0, 1, 120, false },
        { "unknown code judged with no sample bytes", 1000, 7, 240, true },
        { "unknown code, IBM-sized traces", 1000, 7, 4240, false },
        { "samples read negative", -2, 1, 0, false },
        { "samples read negative, traces of the absolute size", -1000, 1, 4240, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(sizeValid(segyBytes(c.samples, c.code, c.trailing)), c.valid) << c.what;
}

TEST(SegySizeCheck, ShortFileIsNotTouchedAndReadPositionEndsAfterHeaders)
{
    // One byte less than the two headers need. The position staying at 0 shows that the length is
    // checked before anything is read.
    QByteArray shortBytes(3599, '\0');
    QBuffer shortBuffer(&shortBytes);
    shortBuffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(isSegyFileSizeValid(&shortBuffer));
    EXPECT_EQ(shortBuffer.pos(), 0);

    // Ten 4-byte samples and a header make one trace of 280 bytes. A caller can read on from the
    // first trace, since the position is left at 3600.
    QByteArray bytes = segyBytes(10, 5, 280);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(isSegyFileSizeValid(&buffer));
    EXPECT_EQ(buffer.pos(), 3600);
}

TEST(SegySizeCheck, LayoutKeepsTheNumbersInSixtyFourBits)
{
    // Code 3 has two-byte samples, so the single trace is 240 + 1000 * 2 = 2240 bytes.
    QByteArray bytes = segyBytes(1000, 3, 2240);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    HubSegyLayout layout;
    ASSERT_TRUE(readSegyLayout(&buffer, &layout));
    EXPECT_EQ(layout.sampleInterval, 2000);
    EXPECT_EQ(layout.sampleCount, 1000);
    EXPECT_EQ(layout.dataCoding, Integer2Coding);
    EXPECT_EQ(layout.traceSize, 2240);
    EXPECT_EQ(layout.traceCount, 1);
}

TEST(SegySizeCheck, FormatCodeMap)
{
    // Codes outside the supported ones, negative and large values among them, must map to
    // NoneCoding rather than to a default sample type. Codes 6 and 8 share the one-byte coding.
    const QVector<QPair<int, DataCoding>> map = {
        { 1, IbmFloatCoding }, { 2, Integer4Coding }, { 3, Integer2Coding }, { 5, IeeeFloatCoding },
        { 6, Integer1Coding }, { 8, Integer1Coding }, { 0, NoneCoding },     { 4, NoneCoding },
        { 7, NoneCoding },     { 16, NoneCoding },    { -1, NoneCoding },
    };
    for (const auto &entry : map)
        EXPECT_EQ(segyDataCoding(entry.first), entry.second) << entry.first;
}

TEST(StandardLayout, WordsInTableOrder)
{
    // Positions count from zero within the trace header. A word with a scalarName is scaled by the
    // word of that name, and the scalar flag marks the scalar words themselves.
    struct Expected
    {
        QString name;
        int position;
        DataCoding coding;
        QString scalarName;
        bool scalar;
        const char *comment;
    };
    const QString coordinates = toString(CoordinateScalarWord);
    const QString elevations = toString(ElevationScalarWord);
    const Expected expected[] = {
        { toString(ChannelWord),
          12,
          Integer4Coding,
          {},
          false,
          "Trace number within the original field record" },
        { toString(SampleIntervalWord),
          116,
          Integer2Coding,
          {},
          false,
          "Sample interval in microseconds for this trace" },
        { toString(FieldRecordWord), 8, Integer4Coding, {}, false, "Original field record number" },
        { toString(SampleCountWord),
          114,
          Integer2Coding,
          {},
          false,
          "Number of samples in this trace" },
        { toString(OffsetWord),
          36,
          Integer4Coding,
          {},
          false,
          "Distance from center of the source point to the center of the receiver group" },
        { toString(ReceiverLineWord), 192, Integer4Coding, {}, false, "Receiver line name" },
        { toString(ReceiverPointWord), 184, Integer4Coding, {}, false, "Receiver point number" },
        { "REC_ELEV", 40, Integer4Coding, elevations, false, "Receiver group elevation" },
        { toString(ReceiverXWord), 80, Integer4Coding, coordinates, false,
          "Receiver coordinate - X" },
        { toString(ReceiverYWord), 84, Integer4Coding, coordinates, false,
          "Receiver coordinate - Y" },
        { toString(SourceLineWord), 188, Integer4Coding, {}, false, "Source line name" },
        { toString(SourcePointWord), 180, Integer4Coding, {}, false, "Source point number" },
        { coordinates, 70, Integer2Coding, {}, true, "Scalar to be applied to all coordinates" },
        { elevations,
          68,
          Integer2Coding,
          {},
          true,
          "Scalar to be applied to all elevations and depths" },
        { toString(SourceDepthWord), 48, Integer4Coding, elevations, false,
          "Source depth below surface" },
        { toString(SourceElevationWord), 44, Integer4Coding, elevations, false,
          "Surface elevation of source" },
        { toString(UpholeTimeWord),
          94,
          Integer2Coding,
          {},
          false,
          "Uphole time at source in milliseconds" },
        { toString(SourceXWord), 72, Integer4Coding, coordinates, false, "Source coordinate - X" },
        { toString(SourceYWord), 76, Integer4Coding, coordinates, false, "Source coordinate - Y" },
    };
    const DatasetHeader header = defaultDatasetHeader();
    // A fatal check, because the loop indexes the expected table by the header's own count and
    // would run past its end if the header were longer.
    ASSERT_EQ(header.count(), int(sizeof expected / sizeof expected[0]));
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &word = header.at(i);
        const Expected &e = expected[i];
        EXPECT_FALSE(word.name().isEmpty()) << i;
        EXPECT_EQ(word.name(), e.name) << i;
        EXPECT_EQ(word.position(), e.position) << i;
        EXPECT_EQ(word.dataCoding(), e.coding) << i;
        EXPECT_EQ(word.scalarName(), e.scalarName) << i;
        EXPECT_EQ(word.isScalar(), e.scalar) << i;
        EXPECT_EQ(word.comment(), QString::fromLatin1(e.comment)) << i;
        EXPECT_FALSE(word.isCustom()) << i;
    }
    // A new value on every call.
    DatasetHeader changed = defaultDatasetHeader();
    // Writing to one returned header must not reach the next one returned; a shared table changed
    // here would make the comparison below fail.
    changed[0].setPosition(0);
    EXPECT_EQ(defaultDatasetHeader(), header);
}

TEST(SampleList, StridedPicks)
{
    struct Case
    {
        int size;
        int count;
        QVector<int> picked;
    };
    // The stride is the whole-number quotient of size and count: 10 / 3 gives 3 and picks 0, 3, 6,
    // while 7 / 3 gives 2 and leaves the tail 5, 6 out. A list shorter than the count is taken
    // whole.
    const Case cases[] = {
        { 10, 3, { 0, 3, 6 } }, { 7, 3, { 0, 2, 4 } }, { 3, 5, { 0, 1, 2 } },
        { 0, 3, {} },           { 7, 1, { 0 } },       { 5, 5, { 0, 1, 2, 3, 4 } },
    };
    for (const Case &c : cases) {
        // Each point's x is its index in the list, so the picked coordinates read back directly as
        // the picked indices.
        QList<GeoPoint> points;
        for (int i = 0; i < c.size; ++i)
            points.append(GeoPoint(QPointF(i, -i)));
        QVector<int> picked;
        for (const GeoPoint &point : sampleList(points, c.count))
            picked.append(int(point.coordinate().x()));
        EXPECT_EQ(picked, c.picked) << c.size << " / " << c.count;
        EXPECT_EQ(points.size(), c.size);
    }
}

TEST(SegySizeCheck, ExtendedTextHeadersComeBeforeTheTraces)
{
    const struct
    {
        const char *what;
        quint16 revision;
        qint16 extended;
        qint64 trailing;
        qint64 traces; // -1: invalid
        // A piece of the message expected on refusal, not the whole of it.
        const char *refusal;
    } cases[] = {
        { "two counted and present", 0x0100, 2, 2 * 3200 + 2 * 4240, 2, "" },
        { "two counted, none present", 0x0100, 2, 3 * 4240, -1, "Wrong file length" },
        { "more counted than the file holds", 0x0100, 3, 2 * 3200, -1, "Wrong file length" },
        { "revision 0 leaves the count unread", 0, 2, 3 * 4240, 3, "" },
        { "revision 0 takes the count where only it fits", 0, 2, 2 * 3200 + 2 * 4240, 2, "" },
        { "revision 0 fitting neither", 0, 2, 3200 + 2 * 4240, -1,
          "Wrong file length: the binary header counts 2 extended text headers, which revision 0 "
          "does not define; the file's length fits neither" },
        { "variable count", 0x0100, -1, 3 * 4240, -1, "(count -1) is not supported" },
    };
    for (const auto &c : cases) {
        QByteArray bytes = segyBytes(1000, 1, c.trailing);
        // Revision and extended header count sit at bytes 3500 and 3504 of the file, in the binary
        // header, again high byte first.
        bytes[3500] = char(c.revision >> 8);
        bytes[3501] = char(c.revision & 0xFF);
        bytes[3504] = char(quint16(c.extended) >> 8);
        bytes[3505] = char(c.extended & 0xFF);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        HubSegyLayout layout;
        QString refusal;
        EXPECT_EQ(readSegyLayout(&buffer, &layout, &refusal), c.traces >= 0) << c.what;
        EXPECT_TRUE(refusal.contains(QLatin1String(c.refusal))) << c.what << qPrintable(refusal);
        EXPECT_EQ(sizeValid(bytes), c.traces >= 0) << c.what;
        if (c.traces >= 0) {
            EXPECT_EQ(layout.traceCount, c.traces) << c.what;
            // Whatever is not traces lies before them: in the first case 14880 - 2 * 4240 + 3600 =
            // 10000, which is 3600 plus two headers of 3200.
            EXPECT_EQ(layout.firstTraceOffset, c.trailing - c.traces * 4240 + 3600) << c.what;
        }
    }
}
