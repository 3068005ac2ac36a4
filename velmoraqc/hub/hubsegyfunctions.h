#ifndef HUBSEGYFUNCTIONS_H
#define HUBSEGYFUNCTIONS_H

#include <datasetheader.h>
#include <datasetnamespace.h>
#include <geopoint.h>

#include <QList>
#include <QVector>

class QIODevice;

// The numbers of a SEG-Y binary header that the import uses, and what follows from them.
struct HubSegyLayout
{
    qint16 sampleInterval = 0;
    qint16 sampleCount = 0;
    qint16 formatCode = 0;
    DatasetNameSpace::DataCoding dataCoding = DatasetNameSpace::NoneCoding;
    qint64 traceSize = 0; // 240 + samples x sample size
    qint64 traceCount = 0;
    qint64 firstTraceOffset = 3600; // after the extended text headers
};

// SEG-Y data sample format code to the coding of the samples; unknown codes give NoneCoding.
DatasetNameSpace::DataCoding segyDataCoding(int formatCode);

// Reads the binary header of the file (size at least 3600 bytes) and leaves the file at byte
// 3600. False when the file is shorter, the header cannot be read, the extended text headers
// cannot be counted, the samples per trace read negative or the traces after them are not a
// whole number of trace sizes. The header is big-endian. REFUSAL, when given, says why.
bool readSegyLayout(QIODevice *file, HubSegyLayout *layout, QString *refusal = nullptr);

// The same for a file to import: also false, in the trace reader's words and before its length
// is judged, for what the reader refuses (format code, extended text headers, no samples), and
// for more traces than a dataset counts.
bool readImportableSegyLayout(QIODevice *file, HubSegyLayout *layout, QString *refusal);

// True when the file size fits what its binary header promises.
bool isSegyFileSizeValid(QIODevice *file);

// True when the binary header describes traces the reader takes (a readable format code, samples
// per trace and an interval) but the file does not end after a whole trace: a SEG-Y file still
// being written, or cut short.
bool isIncompleteSegyFile(QIODevice *file);

// Name of the receiver elevation word, which has no standard word id of its own.
inline constexpr char receiverElevationWordName[] = "REC_ELEV";

// The standard trace-header layout of a new dataset.
DatasetHeader defaultDatasetHeader();
// The same words where tapeConv writes them (its built-in output layout "FairFieldExport"):
// OFFSET, the source depth and the uphole time have no place there and read 0.
DatasetHeader fieldFileDatasetHeader();

// At most COUNT points of the list, taken at a regular stride from the first one.
QList<GeoPoint> sampleList(const QList<GeoPoint> &points, int count);
// The positions sampleList() takes from a list of SIZE points.
QVector<int> samplePositions(int size, int count);

#endif // HUBSEGYFUNCTIONS_H
