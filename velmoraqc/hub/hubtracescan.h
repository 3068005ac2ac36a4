#ifndef HUBTRACESCAN_H
#define HUBTRACESCAN_H

#include "hubpointmap.h"
#include "hubpointrecord.h"
#include "hubrecordbuilder.h"

#include <datasetheader.h>
#include <datasetheadervalues.h>

#include <QByteArray>
#include <QPointF>
#include <QVector>

#include <atomic>
#include <functional>
#include <vector>

class DatasetTrace;
class QIODevice;

// One pass over the trace headers of a SEG-Y file in file order: writes the dataset's
// trace-header ("mhd") records, keeps each word's minimum and maximum and collects the source,
// receiver and CDP positions. What groups traces into seismograms sees every trace through the
// trace visitor.
class HubTraceScan
{
public:
    static const int traceHeaderSize = HubRecordBuilder::traceHeaderSize;

    // HEADER must hold the source and receiver X and Y words.
    explicit HubTraceScan(const DatasetHeader &header);

    // Asked before every trace, in the scanning thread.
    void setCancelCheck(const std::function<bool()> &isCancelled);
    // Receives the share of traces scanned, 0 to 99, each value once.
    void setProgressReporter(const std::function<void(int)> &report);
    // Called once per trace, in file order, with the trace's header record and its scaled
    // source and receiver positions: on a thread of the scan's own, one call at a time, a few
    // blocks behind the records written, every call done before scan() returns.
    using TraceVisitor = std::function<void(const DatasetTrace &trace, const QPointF &source,
                                            const QPointF &receiver)>;
    void setTraceVisitor(const TraceVisitor &visit);
    // The same a block of traces at a time, with no trace object and no call per trace: COUNT
    // header records of RECORDBYTES each, one after the other, and the scaled POINTS, source and
    // receiver of each trace. Replaces the trace visitor.
    using BlockVisitor = std::function<void(const char *records, int recordBytes,
                                            const QPointF *points, qint64 count)>;
    void setBlockVisitor(const BlockVisitor &visit);
    // Called once a block's records went to the header file, with the count of records it was
    // given so far: on the scan's thread that writes them, the only one that uses the header
    // file while the scan runs.
    void setRecordsWritten(const std::function<void(qint64)> &written);
    // Threads that read the traces and build their records a few blocks ahead while the
    // scanning thread hands the traces on in file order (3 by default: two were busy for most of
    // a scan and kept it waiting, for short traces and long ones alike; a fourth only competed
    // with the others for memory); 0 does all in the scanning thread: each block read and built
    // when it is needed, its records written and its points mapped before the next.
    void setReadAhead(int threads);
    // Traces are read and handed on in blocks of about BYTES, at least one trace (4 MiB by
    // default).
    void setReadBlockSize(qint64 bytes);

    // Reads TRACECOUNT traces of TRACESIZE bytes from byte FIRSTTRACE of SEGY and appends one
    // record per trace to HEADERFILE. False when cancelled or when HEADERFILE took fewer bytes
    // than it was given (writeFailed() tells which).
    bool scan(QIODevice *segy, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
              QIODevice *headerFile);
    // Whether the last scan stopped because its records could not be written.
    bool writeFailed() const { return m_writeFailed; }

    // The layout with the minimum and maximum of every word over the scanned traces.
    DatasetHeader header() const { return m_header; }
    HubPointMap<HubPointRecord> &sourcePoints() { return m_sourcePoints; }
    HubPointMap<HubPointRecord> &receiverPoints() { return m_receiverPoints; }
    HubPointMap<double> &cdpPoints() { return m_cdpPoints; }

    // The trace-header record of one 240-byte SEG-Y trace header, as HubRecordBuilder builds it.
    static void fillRecord(const DatasetHeader &header, const char *traceHeader, char *record);

private:
    // The minimum and maximum of every slot over a run of records, both as a 32-bit integer
    // and as a float: each word's coding says which one it has. Padded to whole lanes.
    struct Range
    {
        QVector<qint32> low, high;
        QVector<float> lowFloat, highFloat;
    };
    // A coordinate word's slot and its scalar word's (-1 for none), resolved once, with the
    // codings that tell how to read them.
    struct Coordinate
    {
        int slot;
        bool floatCoding;
        int scalar;
        bool scalarFloatCoding;
    };
    // A block's records, their range and each trace's source and receiver, built piece by piece
    // on the thread that read it into arrays sized for a whole block (see sizeBlocks).
    struct BuiltBlock
    {
        QByteArray records;
        Range range;
        QVector<QPointF> points; // source, receiver of each trace
    };

    // The scan proper, each block built in a place of BLOCKS (grown to as many as it needs).
    bool scanBlocks(QIODevice *segy, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
                    QIODevice *headerFile, std::vector<BuiltBlock> *blocks);
    // Sizes the first PLACES of BUILT that a scan of TRACECOUNT traces in blocks of BLOCKTRACES
    // uses.
    void sizeBlocks(std::vector<BuiltBlock> *built, qint64 places, qint64 blockTraces,
                    qint64 traceCount) const;
    // The places of the last scan, for the next one (none at first). New places cost a scan of
    // short traces about a fifth of its time on a virtual machine whose page tables the host
    // shadows: each page is faulted in, written first, and read first by the kernel when its
    // records go to the header file, each a first touch that costs microseconds there. Kept,
    // the places cost none of that again.
    static std::vector<BuiltBlock> takeKeptPlaces();
    // Keeps PLACES for the next scan, unless they hold more than a few blocks' worth of memory
    // or another scan, run meanwhile, kept its own.
    static void keepPlaces(std::vector<BuiltBlock> *places);
    static std::vector<BuiltBlock> &keptPlaces();
    // Builds the records of COUNT traces that start at trace FIRST of the block.
    void buildBlock(qint64 first, const char *traces, qint64 count, qint64 traceSize,
                    BuiltBlock *block) const;
    void startRange(Range *range) const;
    void updateRange(const char *records, qint64 count, Range *range) const;
    void mergeRange(const Range &from, Range *into) const;
    // The range of the first record alone: a NaN there stays, as in a scan from its values.
    void seedRange(const char *record, Range *range) const;
    // Into the layout's words; no range gives them 0.
    void storeRange(const Range *range);
    Coordinate coordinate(int word) const;
    // The scaled point of the coordinates X and Y of a record.
    static QPointF scaledPoint(const char *record, const Coordinate &x, const Coordinate &y);
    // Whether two records hold the same bits in the slots the source is scaled from.
    bool sameSourceSlots(const char *record, const char *other) const;
    // The unscaled header coordinates X and Y of a record of BYTES.
    HubPointRecord originalPoint(const char *record, int bytes, int x, int y) const;
    void addSource(const char *record, int bytes, const QPointF &source);
    // The receivers, the midpoints, and the sources with the visits of a block's first COUNT
    // traces, each in file order.
    void addReceivers(const BuiltBlock &block, qint64 count);
    void addCdps(const BuiltBlock &block, qint64 count);
    void visitTraces(const BuiltBlock &block, qint64 count);
    // Appends the first KEPT of the block's COUNT records to HEADERFILE and reports WRITTEN
    // records written; sets FAILED when the file took fewer bytes.
    void writeRecords(const BuiltBlock &block, qint64 kept, qint64 count, qint64 written,
                      QIODevice *headerFile, std::atomic<bool> *failed) const;
    // The traces of a block of COUNT before the first the cancel check stops at.
    qint64 tracesBeforeCancel(qint64 count) const;

    DatasetHeader m_header;
    DatasetHeaderValues m_values;
    HubRecordBuilder m_records;
    QVector<bool> m_floatCoding; // by slot
    int m_lanes; // slots padded to whole lanes of the range
    int m_sourceX, m_sourceY, m_receiverX, m_receiverY;
    Coordinate m_coordinates[4]; // source X and Y, receiver X and Y
    // The slots of the source's coordinates and scalars, a coordinate's own standing in for a
    // scalar it lacks: four at any rate, so that their comparison takes no loop.
    int m_sourceSlots[4];
    std::function<bool()> m_isCancelled;
    std::function<void(int)> m_report;
    BlockVisitor m_visit;
    std::function<void(qint64)> m_written;
    int m_readAhead = 3;
    qint64 m_readBlockSize;
    bool m_writeFailed = false;
    HubPointMap<HubPointRecord> m_sourcePoints;
    QPointF m_lastSource; // of the trace before, while m_sourcePoints holds any
    HubPointMap<HubPointRecord> m_receiverPoints;
    HubPointMap<double> m_cdpPoints;
};

#endif // HUBTRACESCAN_H
