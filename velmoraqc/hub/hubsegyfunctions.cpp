#include "hubsegyfunctions.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QtEndian>

namespace {

const qint64 textHeaderSize = 3200;
const qint64 fileHeaderSize = 3600;

qint16 binaryField(const QByteArray &binaryHeader, int fileByte)
{
    return qFromBigEndian<qint16>(binaryHeader.constData() + (fileByte - textHeaderSize));
}

struct StandardWord
{
    DatasetNameSpace::HeaderWord word; // NoneWord: the receiver elevation
    int position;
    DatasetNameSpace::DataCoding coding;
    DatasetNameSpace::HeaderWord scalar;
    const char *comment;
};

using namespace DatasetNameSpace;

const StandardWord standardWords[] = {
    { ChannelWord, 12, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Trace number within the original field record") },
    { SampleIntervalWord, 116, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Sample interval in microseconds for this trace") },
    { FieldRecordWord, 8, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Original field record number") },
    { SampleCountWord, 114, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Number of samples in this trace") },
    { OffsetWord, 36, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject",
                        "Distance from center of the source point to the center of "
                        "the receiver group") },
    { ReceiverLineWord, 192, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver line name") },
    { ReceiverPointWord, 184, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver point number") },
    { NoneWord, 40, Integer4Coding, ElevationScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver group elevation") },
    { ReceiverXWord, 80, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver coordinate - X") },
    { ReceiverYWord, 84, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Receiver coordinate - Y") },
    { SourceLineWord, 188, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Source line name") },
    { SourcePointWord, 180, Integer4Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Source point number") },
    { CoordinateScalarWord, 70, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Scalar to be applied to all coordinates") },
    { ElevationScalarWord, 68, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Scalar to be applied to all elevations and depths") },
    { SourceDepthWord, 48, Integer4Coding, ElevationScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Source depth below surface") },
    { SourceElevationWord, 44, Integer4Coding, ElevationScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Surface elevation of source") },
    { UpholeTimeWord, 94, Integer2Coding, NoneWord,
      QT_TRANSLATE_NOOP("QObject", "Uphole time at source in milliseconds") },
    { SourceXWord, 72, Integer4Coding, CoordinateScalarWord,
      QT_TRANSLATE_NOOP("QObject", "Source coordinate - X") },
    { SourceYWord, 76, Integer4Coding, CoordinateScalarWord,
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
    default:
        return NoneCoding;
    }
}

bool readSegyLayout(QIODevice *file, HubSegyLayout *layout)
{
    const qint64 fileSize = file->size();
    if (fileSize < fileHeaderSize || !file->seek(textHeaderSize))
        return false;
    const QByteArray binaryHeader = file->read(fileHeaderSize - textHeaderSize);
    if (binaryHeader.size() != fileHeaderSize - textHeaderSize)
        return false;
    layout->sampleInterval = binaryField(binaryHeader, 3216);
    layout->sampleCount = binaryField(binaryHeader, 3220);
    layout->formatCode = binaryField(binaryHeader, 3224);
    layout->dataCoding = segyDataCoding(layout->formatCode);
    // 32768 samples or more read negative: no trace length fits such a header.
    if (layout->sampleCount < 0)
        return false;
    layout->traceSize = 240 + qint64(layout->sampleCount) * size(layout->dataCoding);
    layout->traceCount = (fileSize - fileHeaderSize) / layout->traceSize;
    return layout->traceCount * layout->traceSize == fileSize - fileHeaderSize;
}

bool isSegyFileSizeValid(QIODevice *file)
{
    HubSegyLayout layout;
    return readSegyLayout(file, &layout);
}

DatasetHeader defaultDatasetHeader()
{
    DatasetHeader header;
    for (const StandardWord &standard : standardWords) {
        DatasetHeaderWord word;
        word.setName(standard.word == NoneWord ? QStringLiteral("REC_ELEV")
                                               : toString(standard.word));
        word.setPosition(standard.position);
        word.setDataCoding(standard.coding);
        word.setComment(QCoreApplication::translate("QObject", standard.comment));
        if (standard.scalar != NoneWord)
            word.setScalarName(toString(standard.scalar));
        word.setScalar(standard.word == CoordinateScalarWord
                       || standard.word == ElevationScalarWord);
        header.append(word);
    }
    return header;
}

QList<GeoPoint> sampleList(const QList<GeoPoint> &points, int count)
{
    if (points.size() <= count)
        return points;
    const int stride = qMax(1, points.size() / qMax(1, count));
    QList<GeoPoint> sampled;
    sampled.reserve(count);
    for (int i = 0; sampled.size() < count && i < points.size(); i += stride)
        sampled.append(points.at(i));
    return sampled;
}
