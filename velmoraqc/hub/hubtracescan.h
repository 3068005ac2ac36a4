#ifndef HUBTRACESCAN_H
#define HUBTRACESCAN_H

#include "hubpointmap.h"
#include "hubpointrecord.h"

#include <datasetheader.h>
#include <datasetheadervalues.h>

#include <QByteArray>
#include <QPointF>
#include <QVector>

#include <functional>

class DatasetTrace;
class QIODevice;

// One pass over the trace headers of a SEG-Y file in file order: writes the dataset's
// trace-header ("mhd") records, keeps each word's minimum and maximum and collects the source,
// receiver and CDP positions. What groups traces into seismograms sees every trace through the
// trace visitor.
class HubTraceScan
{
public:
    static const int traceHeaderSize = 240;

    // HEADER must hold the source and receiver X and Y words.
    explicit HubTraceScan(const DatasetHeader &header);

    // Asked before every word of every trace.
    void setCancelCheck(const std::function<bool()> &isCancelled);
    // Receives the share of traces scanned, 0 to 99, each value once.
    void setProgressReporter(const std::function<void(int)> &report);
    // Called once per trace, in file order, with the trace's header record and its scaled
    // source and receiver positions.
    using TraceVisitor = std::function<void(const DatasetTrace &trace, const QPointF &source,
                                            const QPointF &receiver)>;
    void setTraceVisitor(const TraceVisitor &visit);
    // Blocks of traces read ahead on a reader thread while the scan works (2 by default); 0
    // reads each block in the scanning thread when it is needed.
    void setReadAhead(int blocks);

    // Reads TRACECOUNT traces of TRACESIZE bytes from byte FIRSTTRACE of SEGY and appends one
    // record per trace to HEADERFILE. False when cancelled.
    bool scan(QIODevice *segy, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
              QIODevice *headerFile);

    // The layout with the minimum and maximum of every word over the scanned traces.
    DatasetHeader header() const { return m_header; }
    HubPointMap<HubPointRecord> &sourcePoints() { return m_sourcePoints; }
    HubPointMap<HubPointRecord> &receiverPoints() { return m_receiverPoints; }
    HubPointMap<double> &cdpPoints() { return m_cdpPoints; }

    // The trace-header record of one 240-byte SEG-Y trace header: one 4-byte host-order slot
    // per word. IBM floats become IEEE floats; 1- and 2-byte integers are sign-extended to the
    // whole slot, so the value lies in its low bytes and a 32-bit read gives it too. Slots of
    // words without a position, with no known coding or reaching past the header stay zero.
    static void fillRecord(const DatasetHeader &header, const char *traceHeader, char *record);

private:
    struct Slot
    {
        int position;
        int coding;
    };
    static QVector<Slot> slotTable(const DatasetHeader &header);
    static void fillSlot(const Slot &slot, const char *traceHeader, char *out);
    bool buildRecord(const char *traceHeader, char *record) const;
    void updateRange(const DatasetTrace &trace, bool first);
    void addPoints(const DatasetTrace &trace, QPointF *source, QPointF *receiver);

    DatasetHeader m_header;
    DatasetHeaderValues m_values;
    QVector<Slot> m_slots;
    QVector<double> m_minimum;
    QVector<double> m_maximum;
    int m_sourceX, m_sourceY, m_receiverX, m_receiverY;
    std::function<bool()> m_isCancelled;
    std::function<void(int)> m_report;
    TraceVisitor m_visit;
    int m_readAhead = 2;
    HubPointMap<HubPointRecord> m_sourcePoints;
    QPointF m_lastSource; // of the trace before, while m_sourcePoints holds any
    HubPointMap<HubPointRecord> m_receiverPoints;
    HubPointMap<double> m_cdpPoints;
};

#endif // HUBTRACESCAN_H
