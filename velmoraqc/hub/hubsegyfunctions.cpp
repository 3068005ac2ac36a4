/*
 * Works out the trace layout of a SEG-Y file, builds the trace-header word list of a dataset and
 * thins out point lists. The layout questions share two steps in a fixed order: readBinaryHeader()
 * takes the numbers and the sample coding from the binary header, then fitTraces() sets them
 * against the file's size. The callers differ in whether the stricter rules of the trace reader
 * apply and in what they make of a refusal. Both dataset headers come from one table,
 * standardWords, read with one or the other column of positions.
 */
#include "hubsegyfunctions.h"

#include <segyfileheader.h>

#include <QCoreApplication>
#include <QIODevice>

#include <climits>

namespace {

struct StandardWord
{
    // The word id also picks the name: datasetHeader() takes it from toString(), or from
    // receiverElevationWordName for NoneWord.
    DatasetNameSpace::HeaderWord word; // NoneWord: the receiver elevation
    // Counted from 0, as the SEG-Y standard counts from 1: the trace number in bytes 13 to 16
    // stands here as 12.
    int position;
    int fieldPosition; // where tapeConv's "FairFieldExport" layout writes it; -1: nowhere
    DatasetNameSpace::DataCoding coding;
    // The word whose value scales this one; NoneWord when there is none. It ends up in the dataset
    // header as a name.
    DatasetNameSpace::HeaderWord scalar;
    // Kept untranslated, since the table is static; datasetHeader() translates it under the
    // "QObject" context, which must match the one in QT_TRANSLATE_NOOP.
    const char *comment;
};

using namespace DatasetNameSpace;

// The order of the rows is the order of the words in the dataset header. A new row needs both
// positions, with -1 when the field layout has no place for the word.
const StandardWord standardWords[] = {
    { ChannelWord, 12, 12, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Trace number within the original field record") },
    { SampleIntervalWord, 116, 116, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Sample interval in microseconds for this trace") },
    { FieldRecordWord, 8, 8, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Original field record number") },
    { SampleCountWord, 114, 114, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Number of samples in this trace") },
    { OffsetWord, 36, -1, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject",
                        "Distance from center of the source point to the center of "
                        "the receiver group") },
    { ReceiverLineWord, 192, 58, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver line name") },
    { ReceiverPointWord, 184, 62, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver point number") },
    { NoneWord, 40, 76, Integer4Coding, ElevationScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver group elevation") },
    { ReceiverXWord, 80, 68, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver coordinate - X") },
    { ReceiverYWord, 84, 72, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver coordinate - Y") },
    { SourceLineWord, 188, 32, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Source line name") },
    { SourcePointWord, 180, 36, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Source point number") },
    { CoordinateScalarWord, 70, 138, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Scalar to be applied to all coordinates") },
    { ElevationScalarWord, 68, 136, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Scalar to be applied to all elevations and depths") },
    { SourceDepthWord, 48, -1, Integer4Coding, ElevationScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Source depth below surface") },
    { SourceElevationWord, 44, 50, Integer4Coding, ElevationScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Surface elevation of source") },
    { UpholeTimeWord, 94, -1, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Uphole time at source in milliseconds") },
    { SourceXWord, 72, 42, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Source coordinate - X") },
    { SourceYWord, 76, 46, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Source coordinate - Y") },
};

} // namespace

DatasetNameSpace::DataCoding segyDataCoding(int formatCode)
{
    switch (formatCode) {
    case 1:
        return IbmFloatCoding;
    case 2:
        return Integer4Coding;
    case 3:
        return Integer2Coding;
    case 5:
        return IeeeFloatCoding;
    case 6:
    case 8:
        return Integer1Coding;
    // Code 4, fixed point with gain, ends here too, as do 0 and negative codes.
    default:
        return NoneCoding;
    }
}

namespace {

// The binary header into BINARYHEADER and LAYOUT's numbers and the first trace's offset as the
// header gives it; the file is left at byte 3600. READER: also what the trace reader refuses in
// the header, or cannot convert.
bool readBinaryHeader(QIODevice *file, QByteArray &binaryHeader, HubSegyLayout *layout,
                      QString *refusal, bool reader)
{
    using namespace SegyFileHeader;
    // Tested before the seek, so that a short file is refused as too short and not with a read
    // error of the device.
    if (file->size() < fileHeaderBytes) {
        *refusal = tooShort();
        return false;
    }
    // A failed seek leaves BINARYHEADER as the caller passed it, which is empty, so the size test
    // below catches a failed seek and a short read alike.
    if (file->seek(textHeaderBytes))
        binaryHeader = file->read(binaryHeaderBytes);
    if (binaryHeader.size() != binaryHeaderBytes) {
        *refusal = withDeviceReason(
            QCoreApplication::translate("HubSegyFunctions", "Cannot read binary header."), file);
        return false;
    }
    const char *binary = binaryHeader.constData();
    layout->sampleInterval = qint16(field(binary, sampleIntervalField));
    // The cast keeps 16 bits with their sign: a count of 40000 becomes -25536, which fitTraces()
    // turns down.
    layout->sampleCount = qint16(field(binary, sampleCountField));
    layout->formatCode = qint16(field(binary, formatField));
    layout->dataCoding = segyDataCoding(layout->formatCode);
    // A first value from the header alone; fitTraces() replaces it once the trace size is known.
    layout->firstTraceOffset = firstTraceOffset(binary);
    if (!reader) {
        *refusal = extendedHeadersRefusal(binary);
    } else {
        // The import reads samples as floats: a code without conversion cannot be imported.
        *refusal = conversionRefusal(layout->formatCode);
        // The format code comes first: the header is judged by the reader's rules only when the
        // samples can be converted, so one reason is given and not two.
        if (refusal->isEmpty())
            *refusal = readerRefusal(binary);
    }
    // The text is the verdict: empty means accepted. REFUSAL must therefore not be null here, and
    // LAYOUT holds the header's numbers even when the answer is false.
    return refusal->isEmpty();
}

// The trace size and count from the file's size, and where the first trace starts.
bool fitTraces(qint64 fileSize, const QByteArray &binaryHeader, HubSegyLayout *layout,
               QString *refusal)
{
    using namespace SegyFileHeader;
    const char *binary = binaryHeader.constData();
    // 32768 samples or more read negative: no trace length fits such a header.
    if (layout->sampleCount < 0) {
        *refusal = wrongLength(binary);
        return false;
    }
    // With 1000 samples of 4 bytes this is 240 + 4000 = 4240. The 240 header bytes keep the
    // divisor below above zero even for a header that gives no samples.
    layout->traceSize = traceHeaderBytes + qint64(layout->sampleCount) * size(layout->dataCoding);
    // Needs the trace size just computed, and must be settled before the payload is measured from
    // it.
    layout->firstTraceOffset = firstTraceOffset(binary, fileSize, layout->traceSize);
    const qint64 payload = fileSize - layout->firstTraceOffset;
    // A file of 46000 bytes with its first trace at 3600 has a payload of 42400, which makes 10
    // traces of 4240. A first trace beyond the end of the file gives a negative payload and counts
    // as no traces.
    layout->traceCount = payload < 0 ? 0 : payload / layout->traceSize;
    // Multiplying back finds a remainder: a payload of 42401 still divides to 10, but 10 x 4240 is
    // one byte short. A payload of 0 passes, as a file with headers and no traces.
    if (payload < 0 || layout->traceCount * layout->traceSize != payload) {
        *refusal = wrongLength(binary);
        return false;
    }
    return true;
}

} // namespace

bool readSegyLayout(QIODevice *file, HubSegyLayout *layout, QString *refusal)
{
    // Collected here because REFUSAL may be null, while the two steps write to theirs
    // unconditionally.
    QString reason;
    QByteArray binaryHeader;
    // The second step relies on the header read by the first, so it must not run when that one
    // fails.
    const bool read = readBinaryHeader(file, binaryHeader, layout, &reason, false)
        && fitTraces(file->size(), binaryHeader, layout, &reason);
    // Written on success as well, where it clears the caller's text.
    if (refusal)
        *refusal = reason;
    return read;
}

// Unlike readSegyLayout(), this passes REFUSAL straight on, so it must not be null.
bool readImportableSegyLayout(QIODevice *file, HubSegyLayout *layout, QString *refusal)
{
    QByteArray binaryHeader;
    if (!readBinaryHeader(file, binaryHeader, layout, refusal, true)
        || !fitTraces(file->size(), binaryHeader, layout, refusal))
        return false;
    // Checked last, as the count is known only after fitTraces(). INT_MAX is 2147483647; a count
    // above it would not fit an int.
    if (layout->traceCount > INT_MAX) {
        *refusal =
            QCoreApplication::translate("HubSegyFunctions", "More than %n traces", nullptr, INT_MAX);
        return false;
    }
    return true;
}

// Judges by the plain rules, without those of the trace reader, and drops the reason.
bool isSegyFileSizeValid(QIODevice *file)
{
    HubSegyLayout layout;
    return readSegyLayout(file, &layout);
}

bool isIncompleteSegyFile(QIODevice *file)
{
    HubSegyLayout layout;
    QByteArray binaryHeader;
    QString refusal;
    // Without a readable header and positive numbers the length proves nothing, so such a file is
    // not called incomplete. That includes a file too short for its headers.
    if (!readBinaryHeader(file, binaryHeader, &layout, &refusal, true)
        || layout.sampleInterval <= 0 || layout.sampleCount <= 0)
        return false;
    // The sample count is positive here, so a refusal can only come from the length. With traces
    // of 4240 bytes from byte 3600, a file of 45000 bytes holds 9 traces and a piece of the tenth,
    // and the answer is true; one that ends right after a trace gives false.
    return !fitTraces(file->size(), binaryHeader, &layout, &refusal);
}

namespace {

// Makes one dataset word from each row of the table; FIELDFILE only chooses the column of
// positions.
DatasetHeader datasetHeader(bool fieldFile)
{
    DatasetHeader header;
    for (const StandardWord &standard : standardWords) {
        DatasetHeaderWord word;
        word.setName(standard.word == NoneWord ? QString::fromLatin1(receiverElevationWordName)
                                               : toString(standard.word));
        // For a word without a place in the field layout this passes on the -1 of the table.
        word.setPosition(fieldFile ? standard.fieldPosition : standard.position);
        word.setDataCoding(standard.coding);
        word.setComment(QCoreApplication::translate("QObject", standard.comment));
        // The scalar is referred to by name, so it must be spelled as the scalar word's own name,
        // which comes from the same toString().
        if (standard.scalar != NoneWord)
            word.setScalarName(toString(standard.scalar));
        // Marks the two words that are scalars themselves, as opposed to the words that name one.
        word.setScalar(standard.word == CoordinateScalarWord
                       || standard.word == ElevationScalarWord);
        header.append(word);
    }
    return header;
}

} // namespace

DatasetHeader defaultDatasetHeader()
{
    return datasetHeader(false);
}

DatasetHeader fieldFileDatasetHeader()
{
    return datasetHeader(true);
}

QVector<int> samplePositions(int size, int count)
{
    // Rounded down: 10 points with a COUNT of 3 give a stride of 3 and the positions 0, 3 and 6.
    // The inner qMax() avoids a division by zero for a COUNT of 0, which gives an empty list.
    const int stride = size <= count ? 1 : qMax(1, size / qMax(1, count));
    QVector<int> positions;
    positions.reserve(qMin(size, count));
    // The rounding can leave more positions than asked for, so the count ends the loop too: 10
    // points with a COUNT of 4 have stride 2 and stop after 0, 2, 4 and 6, leaving out 8.
    for (int i = 0; positions.size() < count && i < size; i += stride)
        positions.append(i);
    return positions;
}

QList<GeoPoint> sampleList(const QList<GeoPoint> &points, int count)
{
    // A list short enough is returned whole, without going through the positions.
    if (points.size() <= count)
        return points;
    QList<GeoPoint> sampled;
    for (const int i : samplePositions(points.size(), count))
        sampled.append(points.at(i));
    return sampled;
}
