#include "hubtracescan.h"

#include "hubblockreader.h"
#include "hubsidework.h"

#include <datasettrace.h>
#include <ibmconversion.h>
#include <pointorder.h>
#include <sysinfo.h>

#include <QIODevice>
#include <QLineF>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

namespace {

// Traces are handed on in blocks of about this size by default, the records of a few built at
// once.
const qint64 defaultReadBlockSize = 4 << 20;

// Blocks the point maps and the visits may lag behind the block whose records are written: a
// block whose side work took longer is made up for by the next ones, and the writing thread
// seldom waits for a wake-up.
const int sideWorkLag = 3;

// The most memory a scan's places are kept with for the next scan: those of 75-sample traces
// hold about 7 MiB, those of the shortest traces of many words more than this.
const qint64 keptPlacesBytes = 16 << 20;
std::mutex keptPlacesMutex;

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

// Slots compared at once in a record's range: one vector of AVX2, two of the baseline's.
const int rangeLanes = 8;
typedef qint32 RangeIntegers __attribute__((vector_size(4 * rangeLanes)));
typedef float RangeFloats __attribute__((vector_size(4 * rangeLanes)));

// The minimum and maximum of the LANES slots (whole vectors) of COUNT records of RECORDSIZE
// bytes into LOW, HIGH, LOWFLOAT and HIGHFLOAT, both as 32-bit integers and as floats. A value
// below the minimum replaces it and one above the maximum replaces it, as the scan of trace
// after trace from the first one's values does: a NaN replaces nothing, and of values that
// compare equal the first one stays.
VELMORA_ARRAY_DISPATCH void updateLanes(const char *records, qint64 count, int recordSize,
                                        int lanes, qint32 *lowest, qint32 *highest,
                                        float *lowestFloat, float *highestFloat)
{
    for (int lane = 0; lane < lanes; lane += rangeLanes) {
        RangeIntegers low, high;
        RangeFloats lowFloat, highFloat;
        std::memcpy(&low, lowest + lane, sizeof low);
        std::memcpy(&high, highest + lane, sizeof high);
        std::memcpy(&lowFloat, lowestFloat + lane, sizeof lowFloat);
        std::memcpy(&highFloat, highestFloat + lane, sizeof highFloat);
        // Lane by lane the comparisons of one value at a time: false for a NaN.
        for (qint64 k = 0; k < count; ++k) {
            RangeIntegers integers;
            RangeFloats floats;
            std::memcpy(&integers, records + k * recordSize + 4 * lane, sizeof integers);
            std::memcpy(&floats, records + k * recordSize + 4 * lane, sizeof floats);
            low = integers < low ? integers : low;
            high = integers > high ? integers : high;
            lowFloat = floats < lowFloat ? floats : lowFloat;
            highFloat = floats > highFloat ? floats : highFloat;
        }
        std::memcpy(lowest + lane, &low, sizeof low);
        std::memcpy(highest + lane, &high, sizeof high);
        std::memcpy(lowestFloat + lane, &lowFloat, sizeof lowFloat);
        std::memcpy(highestFloat + lane, &highFloat, sizeof highFloat);
    }
}

// The share of TRACECOUNT traces that TRACES are, as progress reports it.
int scannedShare(qint64 traces, qint64 traceCount)
{
    return qRound(99.0 * double(traces) / double(traceCount));
}

// The first count of traces scanned after SCANNED whose share differs from PERCENT; -1 when no
// later count changes it. The share only grows with the traces, so the count is found by halving.
qint64 nextProgressStep(qint64 scanned, qint64 traceCount, int percent)
{
    qint64 low = scanned + 1;
    qint64 high = traceCount;
    if (low > high || scannedShare(high, traceCount) == percent)
        return -1;
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (scannedShare(middle, traceCount) != percent)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

HubTraceScan::HubTraceScan(const DatasetHeader &header)
    : m_header(header)
    , m_values(header)
    , m_records(header)
    , m_lanes((header.count() + rangeLanes - 1) / rangeLanes * rangeLanes)
    , m_sourceX(header.index(DatasetNameSpace::toString(DatasetNameSpace::SourceXWord)))
    , m_sourceY(header.index(DatasetNameSpace::toString(DatasetNameSpace::SourceYWord)))
    , m_receiverX(header.index(DatasetNameSpace::toString(DatasetNameSpace::ReceiverXWord)))
    , m_receiverY(header.index(DatasetNameSpace::toString(DatasetNameSpace::ReceiverYWord)))
    , m_coordinates { coordinate(m_sourceX), coordinate(m_sourceY), coordinate(m_receiverX),
                      coordinate(m_receiverY) }
    , m_readBlockSize(defaultReadBlockSize)
{
    m_floatCoding.reserve(header.count());
    for (int i = 0; i < header.count(); ++i)
        m_floatCoding.append(DatasetHeaderValues::isFloatCoding(header.at(i).dataCoding()));
    for (int i = 0; i < 2; ++i) {
        const Coordinate &c = m_coordinates[i];
        m_sourceSlots[2 * i] = qMax(0, c.slot);
        m_sourceSlots[2 * i + 1] = c.scalar >= 0 ? c.scalar : qMax(0, c.slot);
    }
}

HubTraceScan::Coordinate HubTraceScan::coordinate(int word) const
{
    if (word < 0)
        return { -1, false, -1, false };
    const auto floatCoding = [this](int i) {
        return DatasetHeaderValues::isFloatCoding(m_header.at(i).dataCoding());
    };
    const int scalar = DatasetHeaderValues::scalarIndex(m_header, word);
    return { word, floatCoding(word), scalar, scalar >= 0 && floatCoding(scalar) };
}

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
    if (!visit) {
        m_visit = nullptr;
        return;
    }
    // One trace object carries every record in turn.
    auto trace = std::make_shared<DatasetTrace>(nullptr, 0, m_header);
    m_visit = [visit, trace](const char *records, int recordBytes, const QPointF *points,
                             qint64 count) {
        for (qint64 k = 0; k < count; ++k) {
            trace->setHeaderData(records + k * recordBytes, recordBytes);
            visit(*trace, points[2 * k], points[2 * k + 1]);
        }
    };
}

void HubTraceScan::setBlockVisitor(const BlockVisitor &visit)
{
    m_visit = visit;
}

void HubTraceScan::setRecordsWritten(const std::function<void(qint64)> &written)
{
    m_written = written;
}

void HubTraceScan::setReadAhead(int threads)
{
    m_readAhead = qMax(0, threads);
}

void HubTraceScan::setReadBlockSize(qint64 bytes)
{
    m_readBlockSize = bytes;
}

void HubTraceScan::fillRecord(const DatasetHeader &header, const char *traceHeader, char *record)
{
    HubRecordBuilder(header).buildOne(traceHeader, record);
}

void HubTraceScan::buildBlock(qint64 first, const char *traces, qint64 count, qint64 traceSize,
                              BuiltBlock *block) const
{
    const int recordSize = m_records.recordSize();
    if (first == 0)
        startRange(&block->range);
    // The range reads whole lanes, so the last record is followed by the rest of its last lane,
    // which holds the pieces the builder writes past it too.
    char *records = block->records.data() + first * recordSize;
    std::memset(records + count * recordSize, 0, size_t(4 * m_lanes - recordSize));
    m_records.build(traces, count, traceSize, records);
    updateRange(records, count, &block->range);
    // The coordinates too, so that the caller's thread is left with the maps alone.
    QPointF *points = block->points.data() + 2 * first;
    for (qint64 k = 0; k < count; ++k) {
        const char *record = records + k * recordSize;
        // The traces of a shot follow one another with its source: the same bits scale alike.
        points[2 * k] = k > 0 && sameSourceSlots(record, record - recordSize)
            ? points[2 * k - 2]
            : scaledPoint(record, m_coordinates[0], m_coordinates[1]);
        points[2 * k + 1] = scaledPoint(record, m_coordinates[2], m_coordinates[3]);
    }
}

void HubTraceScan::sizeBlocks(std::vector<BuiltBlock> *built, qint64 places, qint64 blockTraces,
                              qint64 traceCount) const
{
    // Once, before the first block: grown piece by piece, the arrays were copied on the way
    // whenever the allocator kept them in its heap instead of mappings of their own, which
    // depends on what the process freed before. Their pages are faulted in here at once, for
    // about half of what faulting them in one by one as they were first written cost: that was
    // a tenth of a short-trace scan.
    const auto sized = [](auto *array, int size) {
        array->reserve(size);
        SysInfo::populateMemory(array->data(), size_t(size) * sizeof(*array->data()));
        array->resize(size);
    };
    const qint64 traces = qMin(blockTraces, traceCount);
    const qint64 blocks = traces > 0 ? (traceCount + traces - 1) / traces : 0;
    for (qint64 i = 0; i < qMin(places, blocks); ++i) {
        BuiltBlock &block = (*built)[size_t(i)];
        // The range reads whole lanes, the last record's too.
        sized(&block.records,
              int(traces * m_records.recordSize()) + 4 * m_lanes - m_records.recordSize());
        sized(&block.points, int(2 * traces));
    }
}

// What DatasetHeaderValues::scaledValue() gives, with no look-up or bounds test per value: a
// record holds a slot for every word of the layout. Inline, as the next one, since the reading
// threads, which the rest of the scan waits on, ask for it twice a trace.
inline QPointF HubTraceScan::scaledPoint(const char *record, const Coordinate &x,
                                         const Coordinate &y)
{
    const auto scaled = [record](const Coordinate &c) {
        if (c.slot < 0)
            return 0.0;
        const double value = DatasetHeaderValues::slotValue(record + 4 * c.slot, c.floatCoding);
        if (c.scalar < 0)
            return value;
        return DatasetHeaderValues::applyScalar(
            value, DatasetHeaderValues::slotValue(record + 4 * c.scalar, c.scalarFloatCoding));
    };
    return QPointF(scaled(x), scaled(y));
}

inline bool HubTraceScan::sameSourceSlots(const char *record, const char *other) const
{
    const auto differs = [&](int i) {
        quint32 a, b;
        std::memcpy(&a, record + 4 * m_sourceSlots[i], 4);
        std::memcpy(&b, other + 4 * m_sourceSlots[i], 4);
        return a ^ b;
    };
    return (differs(0) | differs(1) | differs(2) | differs(3)) == 0;
}

void HubTraceScan::startRange(Range *range) const
{
    range->low.fill(std::numeric_limits<qint32>::max(), m_lanes);
    range->high.fill(std::numeric_limits<qint32>::min(), m_lanes);
    range->lowFloat.fill(std::numeric_limits<float>::infinity(), m_lanes);
    range->highFloat.fill(-std::numeric_limits<float>::infinity(), m_lanes);
}

void HubTraceScan::updateRange(const char *records, qint64 count, Range *range) const
{
    updateLanes(records, count, m_records.recordSize(), m_lanes, range->low.data(),
                range->high.data(), range->lowFloat.data(), range->highFloat.data());
}

void HubTraceScan::seedRange(const char *record, Range *range) const
{
    startRange(range);
    for (int i = 0; i < m_floatCoding.size(); ++i) {
        std::memcpy(&range->low[i], record + 4 * i, 4);
        std::memcpy(&range->lowFloat[i], record + 4 * i, 4);
        range->high[i] = range->low.at(i);
        range->highFloat[i] = range->lowFloat.at(i);
    }
}

void HubTraceScan::storeRange(const Range *range)
{
    for (int i = 0; i < m_floatCoding.size(); ++i) {
        const bool floatCoding = m_floatCoding.at(i);
        m_header[i].setMinimum(!range            ? 0.0
                                   : floatCoding ? double(range->lowFloat.at(i))
                                                 : double(range->low.at(i)));
        m_header[i].setMaximum(!range            ? 0.0
                                   : floatCoding ? double(range->highFloat.at(i))
                                                 : double(range->high.at(i)));
    }
}

void HubTraceScan::mergeRange(const Range &from, Range *into) const
{
    for (int i = 0; i < m_lanes; ++i) {
        if (from.low.at(i) < into->low.at(i))
            into->low[i] = from.low.at(i);
        if (from.high.at(i) > into->high.at(i))
            into->high[i] = from.high.at(i);
        if (from.lowFloat.at(i) < into->lowFloat.at(i))
            into->lowFloat[i] = from.lowFloat.at(i);
        if (from.highFloat.at(i) > into->highFloat.at(i))
            into->highFloat[i] = from.highFloat.at(i);
    }
}

HubPointRecord HubTraceScan::originalPoint(const char *record, int bytes, int x, int y) const
{
    const auto whole = [&](int i) { return truncated(m_values.value(record, bytes, i)); };
    return { whole(x), whole(y), -1 };
}

void HubTraceScan::addSource(const char *record, int bytes, const QPointF &source)
{
    // The traces of a shot follow one another: a source the same to the bit as the last one is
    // in the map already, and the search is saved.
    const bool lastSource =
        !m_sourcePoints.isEmpty() && std::memcmp(&source, &m_lastSource, sizeof(QPointF)) == 0;
    if (!lastSource)
        m_sourcePoints.insertWith(
            source, [&] { return originalPoint(record, bytes, m_sourceX, m_sourceY); });
    m_lastSource = source;
}

void HubTraceScan::addReceivers(const BuiltBlock &block, qint64 count)
{
    const int bytes = m_records.recordSize();
    for (qint64 k = 0; k < count; ++k) {
        const char *record = block.records.constData() + k * bytes;
        m_receiverPoints.insertWith(block.points.at(int(2 * k + 1)), [&] {
            return originalPoint(record, bytes, m_receiverX, m_receiverY);
        });
    }
}

void HubTraceScan::addCdps(const BuiltBlock &block, qint64 count)
{
    for (qint64 k = 0; k < count; ++k) {
        const QPointF &source = block.points.at(int(2 * k));
        const QPointF &receiver = block.points.at(int(2 * k + 1));
        const QPointF midpoint(source.x() + (receiver.x() - source.x()) * 0.5,
                               source.y() + (receiver.y() - source.y()) * 0.5);
        m_cdpPoints.insertWith(midpoint, [&] { return QLineF(source, midpoint).length(); });
    }
}

void HubTraceScan::visitTraces(const BuiltBlock &block, qint64 count)
{
    const int bytes = m_records.recordSize();
    for (qint64 k = 0; k < count; ++k)
        addSource(block.records.constData() + k * bytes, bytes, block.points.at(int(2 * k)));
    if (m_visit)
        m_visit(block.records.constData(), bytes, block.points.constData(), count);
}

void HubTraceScan::writeRecords(const BuiltBlock &block, qint64 kept, qint64 count,
                                qint64 written, QIODevice *headerFile,
                                std::atomic<bool> *failed) const
{
    // Nothing goes after a write that failed, as if the scan had stopped there.
    if (*failed)
        return;
    const qint64 bytes = kept * m_records.recordSize();
    // A cancelled scan fails for that alone, whatever the write of its last records gave.
    if (headerFile->write(block.records.constData(), bytes) != bytes && kept == count)
        *failed = true;
    else if (m_written)
        m_written(written);
}

qint64 HubTraceScan::tracesBeforeCancel(qint64 count) const
{
    if (!m_isCancelled)
        return count;
    for (qint64 k = 0; k < count; ++k) {
        if (m_isCancelled())
            return k;
    }
    return count;
}

std::vector<HubTraceScan::BuiltBlock> &HubTraceScan::keptPlaces()
{
    static std::vector<BuiltBlock> places;
    return places;
}

std::vector<HubTraceScan::BuiltBlock> HubTraceScan::takeKeptPlaces()
{
    std::vector<BuiltBlock> places;
    std::lock_guard<std::mutex> lock(keptPlacesMutex);
    places.swap(keptPlaces());
    return places;
}

void HubTraceScan::keepPlaces(std::vector<BuiltBlock> *places)
{
    qint64 bytes = 0;
    for (const BuiltBlock &block : *places)
        bytes += block.records.capacity() + qint64(sizeof(QPointF)) * block.points.capacity();
    if (bytes > keptPlacesBytes)
        return;
    std::lock_guard<std::mutex> lock(keptPlacesMutex);
    if (keptPlaces().empty())
        keptPlaces().swap(*places);
}

bool HubTraceScan::scan(QIODevice *segy, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
                        QIODevice *headerFile)
{
    std::vector<BuiltBlock> places = takeKeptPlaces();
    const bool done = scanBlocks(segy, firstTrace, traceSize, traceCount, headerFile, &places);
    keepPlaces(&places);
    return done;
}

bool HubTraceScan::scanBlocks(QIODevice *segy, qint64 firstTrace, qint64 traceSize,
                              qint64 traceCount, QIODevice *headerFile,
                              std::vector<BuiltBlock> *blocks)
{
    m_sourcePoints.clear();
    m_receiverPoints.clear();
    m_cdpPoints.clear();
    m_writeFailed = false;
    // Made before the reader: its threads build into them until it is gone. Beside the places
    // the reader keeps in use, those of the blocks whose side work (below) is still under way.
    const qint64 places = HubBlockReader::blocksInUse(m_readAhead) + sideWorkLag;
    if (qint64(blocks->size()) < places)
        blocks->resize(size_t(places));
    std::vector<BuiltBlock> &built = *blocks;
    sizeBlocks(&built, places, HubBlockReader::blockTraces(m_readBlockSize, traceSize),
               traceCount);
    HubBlockReader reader(segy, firstTrace, traceSize, traceCount, m_readBlockSize, m_readAhead,
                          [&](qint64 index, qint64 first, const char *data, qint64 traces) {
                              buildBlock(first, data, traces, traceSize,
                                         &built[size_t(index % places)]);
                          });
    // The records are written and the three point maps (the visits with the sources) filled on
    // threads of their own, block by block, while this one hands on the next blocks: the
    // writes wait on the file system and the maps' look-ups on memory, and each took about as
    // long as the rest of the block's work. Declared after the places, so that their work is
    // done before the places go.
    const bool sideThreads = m_readAhead > 0;
    HubSideWork writer(sideThreads), receivers(sideThreads), cdps(sideThreads),
        traces(sideThreads);
    std::atomic<bool> failed(false);
    Range range;
    int percent = -1;
    qint64 nextStep = nextProgressStep(0, traceCount, percent);
    qint64 scanned = 0;
    qint64 count = 0;
    bool cancelled = false;
    for (qint64 index = 0; !cancelled && !failed && reader.next(&count); ++index) {
        const BuiltBlock &block = built[size_t(index % places)];
        // Asked before every trace, so that what a cancel leaves is what it left trace by trace.
        const qint64 kept = tracesBeforeCancel(count);
        cancelled = kept < count;
        scanned += kept;
        writer.start([this, headerFile, &block, kept, count, scanned, &failed] {
            writeRecords(block, kept, count, scanned, headerFile, &failed);
        });
        for (; nextStep > 0 && nextStep <= scanned;
             nextStep = nextProgressStep(nextStep, traceCount, percent)) {
            percent = scannedShare(nextStep, traceCount);
            if (m_report)
                m_report(percent);
        }
        receivers.start([this, &block, count] { addReceivers(block, count); });
        cdps.start([this, &block, count] { addCdps(block, count); });
        traces.start([this, &block, kept] { visitTraces(block, kept); });
        // Once the next block is asked for, the reader may fill the place of the block
        // sideWorkLag before this one again.
        for (HubSideWork *side : { &writer, &receivers, &cdps, &traces })
            side->wait(sideWorkLag);
        if (index == 0)
            seedRange(block.records.constData(), &range);
        mergeRange(block.range, &range);
    }
    for (HubSideWork *side : { &writer, &receivers, &cdps, &traces })
        side->wait();
    m_writeFailed = failed;
    if (cancelled || m_writeFailed)
        return false;
    storeRange(scanned > 0 ? &range : nullptr);
    return true;
}
