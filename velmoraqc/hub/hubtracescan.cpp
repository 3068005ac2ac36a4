#include "hubtracescan.h"

#include "hubblockreader.h"

#include <datasetconversion.h>
#include <datasettrace.h>
#include <datasettraceheaderwriter.h>
#include <pointorder.h>

#include <QIODevice>
#include <QLineF>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Traces are read in blocks of about this size and their headers taken from memory.
const qint64 readBlockSize = 4 << 20;

// Whole part of a header value; NaN and values beyond 32 bits saturate instead of overflowing.
qint32 truncated(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (whole >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(whole);
}

// Traces ahead of the one scanned whose headers are fetched into the cache meanwhile.
const qint64 prefetchDistance = 4;

void prefetchHeader(const char *header)
{
    for (int line = 0; line < HubTraceScan::traceHeaderSize; line += 64)
        __builtin_prefetch(header + line);
    __builtin_prefetch(header + HubTraceScan::traceHeaderSize - 1);
}

} // namespace

HubTraceScan::HubTraceScan(const DatasetHeader &header)
    : m_header(header)
    , m_values(header)
    , m_slots(slotTable(header))
    , m_minimum(header.count())
    , m_maximum(header.count())
    , m_sourceX(header.index(DatasetNameSpace::toString(DatasetNameSpace::SourceXWord)))
    , m_sourceY(header.index(DatasetNameSpace::toString(DatasetNameSpace::SourceYWord)))
    , m_receiverX(header.index(DatasetNameSpace::toString(DatasetNameSpace::ReceiverXWord)))
    , m_receiverY(header.index(DatasetNameSpace::toString(DatasetNameSpace::ReceiverYWord)))
{ }

void HubTraceScan::setCancelCheck(const std::function<bool()> &isCancelled)
{
    m_isCancelled = isCancelled;
}

void HubTraceScan::setProgressReporter(const std::function<void(int)> &report)
{
    m_report = report;
}

void HubTraceScan::setTraceVisitor(const TraceVisitor &visit)
{
    m_visit = visit;
}

void HubTraceScan::setReadAhead(int blocks)
{
    m_readAhead = qMax(0, blocks);
}

QVector<HubTraceScan::Slot> HubTraceScan::slotTable(const DatasetHeader &header)
{
    QVector<Slot> table;
    table.reserve(header.count());
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &word = header.at(i);
        const int size = DatasetNameSpace::size(word.dataCoding());
        const bool inside =
            word.position() >= 0 && size > 0 && word.position() + size <= traceHeaderSize;
        table.append({ inside ? word.position() : -1, int(word.dataCoding()) });
    }
    return table;
}

void HubTraceScan::fillSlot(const Slot &slot, const char *traceHeader, char *out)
{
    const char *in = traceHeader + slot.position;
    qint32 integer = 0;
    switch (slot.coding) {
    case DatasetNameSpace::IbmFloatCoding: {
        int ibm;
        std::memcpy(&ibm, in, 4);
        DatasetNameSpace::ibmToFloat(&ibm, &integer);
        break;
    }
    case DatasetNameSpace::IeeeFloatCoding:
    case DatasetNameSpace::Integer4Coding:
        integer = qFromBigEndian<qint32>(in);
        break;
    case DatasetNameSpace::Integer2Coding:
        integer = qFromBigEndian<qint16>(in);
        break;
    case DatasetNameSpace::Integer1Coding:
        integer = qint8(*in);
        break;
    default:
        return;
    }
    std::memcpy(out, &integer, 4);
}

void HubTraceScan::fillRecord(const DatasetHeader &header, const char *traceHeader, char *record)
{
    const QVector<Slot> table = slotTable(header);
    std::memset(record, 0, size_t(4 * table.size()));
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).position >= 0)
            fillSlot(table.at(i), traceHeader, record + 4 * i);
    }
}

bool HubTraceScan::buildRecord(const char *traceHeader, char *record) const
{
    std::memset(record, 0, size_t(4 * m_slots.size()));
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_isCancelled && m_isCancelled())
            return false;
        if (m_slots.at(i).position >= 0)
            fillSlot(m_slots.at(i), traceHeader, record + 4 * i);
    }
    return true;
}

void HubTraceScan::updateRange(const DatasetTrace &trace, bool first)
{
    const char *record = trace.headerData();
    const int bytes = trace.headerCount();
    for (int i = 0; i < m_slots.size(); ++i) {
        const double v = m_values.value(record, bytes, i);
        if (first) {
            m_minimum[i] = v;
            m_maximum[i] = v;
        } else if (v < m_minimum.at(i)) {
            m_minimum[i] = v;
        } else if (v > m_maximum.at(i)) {
            m_maximum[i] = v;
        }
    }
}

void HubTraceScan::addPoints(const DatasetTrace &trace, QPointF *source, QPointF *receiver)
{
    const char *record = trace.headerData();
    const int bytes = trace.headerCount();
    const auto scaled = [&](int i) { return m_values.scaledValue(record, bytes, i); };
    const auto whole = [&](int i) { return truncated(m_values.value(record, bytes, i)); };
    *source = QPointF(scaled(m_sourceX), scaled(m_sourceY));
    *receiver = QPointF(scaled(m_receiverX), scaled(m_receiverY));
    // The traces of a shot follow one another: a source the same to the bit as the last one is
    // in the map already, and the search is saved.
    const bool lastSource =
        !m_sourcePoints.isEmpty() && std::memcmp(source, &m_lastSource, sizeof(QPointF)) == 0;
    const auto original = [&](int x, int y) {
        return [&, x, y] { return HubPointRecord { whole(x), whole(y), -1 }; };
    };
    if (!lastSource)
        m_sourcePoints.insertWith(*source, original(m_sourceX, m_sourceY));
    m_lastSource = *source;
    m_receiverPoints.insertWith(*receiver, original(m_receiverX, m_receiverY));
    const QPointF midpoint(source->x() + (receiver->x() - source->x()) * 0.5,
                           source->y() + (receiver->y() - source->y()) * 0.5);
    m_cdpPoints.insertWith(midpoint, [&] { return QLineF(*source, midpoint).length(); });
}

bool HubTraceScan::scan(QIODevice *segy, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
                        QIODevice *headerFile)
{
    m_sourcePoints.clear();
    m_receiverPoints.clear();
    m_cdpPoints.clear();
    m_minimum.fill(0.0);
    m_maximum.fill(0.0);
    DatasetTraceHeaderWriter writer(headerFile);
    const int recordSize = 4 * m_slots.size();
    QByteArray record(recordSize, '\0');
    int reported = -1;
    HubBlockReader reader(segy, firstTrace, traceSize, traceCount, readBlockSize, m_readAhead);
    QByteArray block;
    qint64 count = 0;
    for (qint64 first = 0; reader.next(&block, &count); first += count) {
        for (qint64 k = 0; k < count; ++k) {
            const qint64 t = first + k;
            // The headers lie a trace apart, too far for the hardware to guess: the loads of a
            // trace header waited on memory in the profile, so those of a later one are asked now.
            if (k + prefetchDistance < count)
                prefetchHeader(block.constData() + (k + prefetchDistance) * traceSize);
            if (!buildRecord(block.constData() + k * traceSize, record.data()))
                return false;
            DatasetTrace trace(record.constData(), recordSize, m_header);
            updateRange(trace, t == 0);
            QPointF source, receiver;
            addPoints(trace, &source, &receiver);
            if (m_visit)
                m_visit(trace, source, receiver);
            writer.write(&trace, -1);
            const int percent = qRound(99.0 * double(t + 1) / double(traceCount));
            if (percent != reported && m_report)
                m_report(percent);
            reported = percent;
        }
    }
    // A file without traces has empty ranges, not those of a file scanned before.
    for (int i = 0; i < m_slots.size(); ++i) {
        m_header[i].setMinimum(m_minimum.at(i));
        m_header[i].setMaximum(m_maximum.at(i));
    }
    return true;
}
