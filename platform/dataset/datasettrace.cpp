#include "datasettrace.h"

#include "datasetheadervalues.h"
#include "datasetsampleblock_p.h"

#include <atomic>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The counts of traces made less traces deleted, one per thread, and the sum of those of the
// threads that ended. Never destroyed: traces may be deleted after static destruction.
class LiveCounts
{
public:
    static LiveCounts &instance()
    {
        static LiveCounts *counts = new LiveCounts;
        return *counts;
    }
    void enlist(const std::atomic<int> *count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_counts.push_back(count);
    }
    void retire(const std::atomic<int> *count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended += count->load(std::memory_order_relaxed);
        m_counts.erase(std::find(m_counts.begin(), m_counts.end(), count));
    }
    void addEnded(int change)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended += change;
    }
    int total()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int sum = m_ended;
        for (const std::atomic<int> *count : m_counts)
            sum += count->load(std::memory_order_relaxed);
        return sum;
    }

private:
    std::mutex m_mutex;
    std::vector<const std::atomic<int> *> m_counts;
    int m_ended = 0;
};

// A thread's count of live traces. Only its thread writes it, without a locked instruction: a
// locked increment and decrement per trace weighed on a reader handing out short traces. Plain
// data, so that reaching it costs no check whether the thread made it yet; it is enlisted with
// the thread's first trace and retired by a guard made then.
struct ThreadLiveCount
{
    std::atomic<int> count { 0 };
    bool enlisted = false;
    // Set once the count is retired: traces made or deleted later, in the thread's last
    // destructors, count with the ended threads.
    bool gone = false;
};

thread_local ThreadLiveCount threadLiveCount;

struct ThreadLiveCountGuard
{
    ~ThreadLiveCountGuard()
    {
        threadLiveCount.gone = true;
        threadLiveCount.enlisted = false;
        LiveCounts::instance().retire(&threadLiveCount.count);
    }
};

// The first trace of the thread, or one of its last after the count was retired.
void countFirstOrEndedTraces(int change)
{
    ThreadLiveCount &live = threadLiveCount;
    if (live.gone) {
        LiveCounts::instance().addEnded(change);
        return;
    }
    thread_local ThreadLiveCountGuard guard;
    LiveCounts::instance().enlist(&live.count);
    live.enlisted = true;
    live.count.store(change, std::memory_order_relaxed);
}

// In line where a trace is made or deleted.
inline void countTraces(int change)
{
    ThreadLiveCount &live = threadLiveCount;
    if (!live.enlisted)
        countFirstOrEndedTraces(change);
    else
        live.count.store(live.count.load(std::memory_order_relaxed) + change,
                         std::memory_order_relaxed);
}

// The layouts the process keeps for its traces, each known by the words it shares with the
// layouts it was copied from: the one kept is then the very layout given. Never freed, as the
// traces that refer to them may outlive static destruction; at most maximumKeptLayouts.
class KeptLayouts
{
public:
    static KeptLayouts &instance()
    {
        static KeptLayouts *layouts = new KeptLayouts;
        return *layouts;
    }

    // The layout kept for HEADER's words, kept now when there is room; null when there is none.
    const DatasetHeader *find(const DatasetHeader &header)
    {
        int count = m_count.load(std::memory_order_acquire);
        if (const DatasetHeader *kept = findFrom(0, count, header))
            return kept;
        if (count == DatasetTrace::maximumKeptLayouts)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        const int known = count;
        count = m_count.load(std::memory_order_relaxed);
        if (const DatasetHeader *kept = findFrom(known, count, header))
            return kept;
        if (count == DatasetTrace::maximumKeptLayouts)
            return nullptr;
        auto *kept = new DatasetHeader(header);
        m_layouts[count].store(kept, std::memory_order_relaxed);
        m_count.store(count + 1, std::memory_order_release);
        return kept;
    }

private:
    // Read without the lock: a slot below the count is written once, before the count passes it.
    const DatasetHeader *findFrom(int first, int last, const DatasetHeader &header) const
    {
        for (int i = first; i < last; ++i) {
            const DatasetHeader *kept = m_layouts[i].load(std::memory_order_relaxed);
            if (kept->sharesWords(header))
                return kept;
        }
        return nullptr;
    }

    std::mutex m_mutex;
    std::atomic<const DatasetHeader *> m_layouts[DatasetTrace::maximumKeptLayouts] = {};
    std::atomic<int> m_count { 0 };
};

// The layout kept for HEADER, or null. Each thread remembers the one it found last, so that a
// reader's traces find theirs without looking.
const DatasetHeader *keptLayout(const DatasetHeader &header)
{
    thread_local const DatasetHeader *last = nullptr;
    if (last && last->sharesWords(header))
        return last;
    const DatasetHeader *kept = KeptLayouts::instance().find(header);
    if (kept)
        last = kept;
    return kept;
}

} // namespace

void *DatasetTrace::operator new(size_t bytes)
{
    return DatasetTraceMemory::take(bytes, 0)->object();
}

void DatasetTrace::operator delete(void *memory)
{
    if (memory)
        DatasetTraceMemory::of(memory)->partEnded();
}

inline DatasetTrace::DatasetTrace(const char *headerData, int headerCount,
                                  const DatasetHeader *kept, const DatasetHeader &header)
    : m_layout(kept)
    , m_record(headerData && headerCount > 0 ? headerCount : 0)
{
    if (!m_layout) {
        m_own.reset(new DatasetHeader(header));
        m_layout = m_own.get();
    }
    if (!m_record.isEmpty())
        std::memcpy(m_record.data(), headerData, size_t(headerCount));
}

inline DatasetTrace::DatasetTrace(const DatasetHeader *kept, int bytes, DatasetTraceMemory *memory)
    : m_layout(kept)
    , m_samples(memory)
    , m_record(bytes)
{ }

void DatasetTrace::makeRun(int count, const char *records, int recordBytes,
                           const DatasetHeader &header, int samples, DatasetTrace **traces,
                           float **samplesOut)
{
    if (count <= 0)
        return;
    const DatasetHeader *kept = keptLayout(header);
    if (samples <= 0) {
        for (int k = 0; k < count; ++k)
            traces[k] = new DatasetTrace(records + qint64(k) * recordBytes, recordBytes, kept, header);
    } else if (kept && recordBytes > 0 && recordBytes <= inlineRecordBytes) {
        // The usual run, its checks made once. A record is copied as a whole inline record where
        // the run holds that many bytes from it on: a copy of constant length is made in line,
        // where one of the record's length is a call for every trace, and the bytes past the
        // record are never read as the trace's. The last ones are copied by their length.
        const int whole = count - (inlineRecordBytes + recordBytes - 1) / recordBytes;
        DatasetTraceMemory::takeRun(count, samples, [&](int k, DatasetTraceMemory *memory) {
            const char *record = records + qint64(k) * recordBytes;
            auto *trace = ::new (memory->object()) DatasetTrace(kept, recordBytes, memory);
            if (k <= whole)
                std::memcpy(trace->m_record.data(), record, size_t(inlineRecordBytes));
            else
                std::memcpy(trace->m_record.data(), record, size_t(recordBytes));
            traces[k] = trace;
            samplesOut[k] = trace->m_samples.m_block->samples();
        });
    } else {
        DatasetTraceMemory::takeRun(count, samples, [&](int k, DatasetTraceMemory *memory) {
            const char *record = records + qint64(k) * recordBytes;
            traces[k] = ::new (memory->object()) DatasetTrace(record, recordBytes, kept, header);
            samplesOut[k] = traces[k]->m_samples.placeIn(memory);
        });
    }
    countTraces(count);
}

inline bool DatasetTrace::endsWithItsMemory() const
{
    return !m_own && m_record.capacity() == inlineRecordBytes && m_samples.endsWith(this);
}

void DatasetTrace::deleteTraces(const QList<DatasetTrace *> &traces)
{
    // What the destructor would do is done by letting the memory go whole where the members hold
    // nothing else.
    const int ended = DatasetTraceMemory::endRun(
        traces, [](const DatasetTrace *trace) { return trace->endsWithItsMemory(); },
        [](DatasetTrace *trace) { delete trace; });
    countTraces(-ended);
}

DatasetTrace::DatasetTrace()
{
    countTraces(1);
}

DatasetTrace::DatasetTrace(const DatasetTrace &other)
    : m_own(other.m_own ? new DatasetHeader(*other.m_own) : nullptr)
    , m_layout(m_own ? m_own.get() : other.m_layout)
    , m_samples(other.m_samples)
    , m_record(other.m_record)
{
    countTraces(1);
}

DatasetTrace &DatasetTrace::operator=(const DatasetTrace &other)
{
    if (this == &other)
        return *this;
    m_record = other.m_record;
    m_own.reset(other.m_own ? new DatasetHeader(*other.m_own) : nullptr);
    m_layout = m_own ? m_own.get() : other.m_layout;
    m_samples = other.m_samples;
    return *this;
}

const DatasetHeader &DatasetTrace::noLayout()
{
    // Never destroyed: traces may outlive static destruction.
    static const DatasetHeader *none = new DatasetHeader;
    return *none;
}

DatasetTrace::~DatasetTrace()
{
    countTraces(-1);
    // Its own block held by the trace alone ends with it: its memory is let go whole.
    m_samples.dropOwnBlock(this);
}

int DatasetTrace::instanceCount()
{
    return LiveCounts::instance().total();
}

long long DatasetTrace::keptBytes()
{
    return DatasetTraceMemory::keptBytes();
}

DatasetTrace::DatasetTrace(const char *headerData, int headerCount, const DatasetHeader &header,
                           const float *data, int dataCount)
    : DatasetTrace(headerData, headerCount, keptLayout(header), header)
{
    countTraces(1);
    if (data && dataCount > 0)
        setData(data, dataCount);
}

const char *DatasetTrace::headerData() const
{
    return m_record.constData();
}

int DatasetTrace::headerCount() const
{
    return m_record.size();
}

void DatasetTrace::setHeaderData(const char *data, int count)
{
    m_record.resize(qMax(0, count));
    if (count > 0)
        std::memcpy(m_record.data(), data, size_t(count));
}

DatasetHeader DatasetTrace::header() const
{
    return layout();
}

bool DatasetTrace::hasSlot(int i) const
{
    return i >= 0 && i < layout().count() && (i + 1) * 4 <= m_record.size();
}

double DatasetTrace::headerValue(int i) const
{
    if (!hasSlot(i))
        return 0.0;
    return DatasetHeaderValues::slotValue(
        m_record.constData() + 4 * i,
        DatasetHeaderValues::isFloatCoding(layout().at(i).dataCoding()));
}

double DatasetTrace::headerValue(const QString &name) const
{
    return headerValue(layout().index(name));
}

double DatasetTrace::scaleHeaderValue(int i) const
{
    const double value = headerValue(i);
    if (!hasSlot(i))
        return value;
    const QString scalarName = layout().at(i).scalarName();
    if (scalarName.isEmpty())
        return value;
    return DatasetHeaderValues::applyScalar(value, headerValue(scalarName));
}

double DatasetTrace::scaleHeaderValue(const QString &name) const
{
    return scaleHeaderValue(layout().index(name));
}

void DatasetTrace::setHeaderValue(int i, double value)
{
    if (!hasSlot(i))
        return;
    char *slot = m_record.data() + 4 * i;
    if (DatasetHeaderValues::isFloatCoding(layout().at(i).dataCoding())) {
        const float v = float(value);
        std::memcpy(slot, &v, 4);
    } else {
        const qint32 v = qint32(std::llround(value));
        std::memcpy(slot, &v, 4);
    }
}

void DatasetTrace::setHeaderValue(const QString &name, double value)
{
    setHeaderValue(layout().index(name), value);
}

float *DatasetTrace::data()
{
    return m_samples.data();
}

const float *DatasetTrace::data() const
{
    return m_samples.constData();
}

int DatasetTrace::dataCount() const
{
    return m_samples.count();
}

float DatasetTrace::dataValue(int i) const
{
    return i >= 0 && i < m_samples.count() ? m_samples.constData()[i] : 0.0f;
}

void DatasetTrace::setData(const float *data, int count)
{
    m_samples.assign(data, count);
}

float *DatasetTrace::resizeData(int count)
{
    return m_samples.resize(count);
}

DatasetTrace *DatasetTrace::clone() const
{
    return new DatasetTrace(*this);
}
