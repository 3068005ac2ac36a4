#include "datasettrace.h"

#include "datasetheadervalues.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

std::atomic<int> liveTraces { 0 };

// The freed trace objects a thread keeps for the next ones it makes, at most maximumKept (about
// a quarter of a MiB); they go back to the heap when the thread ends.
class FreedTraces
{
public:
    static constexpr size_t maximumKept = 2048;

    ~FreedTraces()
    {
        gone = true;
        for (void *memory : m_kept)
            ::operator delete(memory);
    }
    void *take()
    {
        if (m_kept.empty())
            return ::operator new(sizeof(DatasetTrace));
        void *memory = m_kept.back();
        m_kept.pop_back();
        return memory;
    }
    void give(void *memory)
    {
        if (m_kept.size() < maximumKept)
            m_kept.push_back(memory);
        else
            ::operator delete(memory);
    }

    // Set once the thread's store is destroyed: traces freed later, in the thread's last
    // destructors, go straight back to the heap. Trivially destructible, so valid to the end.
    static thread_local bool gone;

private:
    std::vector<void *> m_kept;
};

thread_local bool FreedTraces::gone = false;
thread_local FreedTraces freedTraces;

} // namespace

void *DatasetTrace::operator new(size_t bytes)
{
    if (bytes != sizeof(DatasetTrace) || FreedTraces::gone)
        return ::operator new(bytes);
    return freedTraces.take();
}

void DatasetTrace::operator delete(void *memory, size_t bytes)
{
    if (!memory)
        return;
    if (bytes != sizeof(DatasetTrace) || FreedTraces::gone)
        ::operator delete(memory);
    else
        freedTraces.give(memory);
}

DatasetTrace::DatasetTrace()
{
    ++liveTraces;
}

DatasetTrace::DatasetTrace(const DatasetTrace &other)
    : m_record(other.m_record)
    , m_header(other.m_header)
    , m_samples(other.m_samples)
{
    ++liveTraces;
}

DatasetTrace::~DatasetTrace()
{
    --liveTraces;
}

int DatasetTrace::instanceCount()
{
    return liveTraces.load();
}

DatasetTrace::DatasetTrace(const char *headerData, int headerCount, const DatasetHeader &header,
                           const float *data, int dataCount)
    : m_header(header)
{
    ++liveTraces;
    if (headerData && headerCount > 0)
        m_record.append(headerData, headerCount);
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
    return m_header;
}

bool DatasetTrace::hasSlot(int i) const
{
    return i >= 0 && i < m_header.count() && (i + 1) * 4 <= m_record.size();
}

double DatasetTrace::headerValue(int i) const
{
    if (!hasSlot(i))
        return 0.0;
    return DatasetHeaderValues::slotValue(
        m_record.constData() + 4 * i,
        DatasetHeaderValues::isFloatCoding(m_header.at(i).dataCoding()));
}

double DatasetTrace::headerValue(const QString &name) const
{
    return headerValue(m_header.index(name));
}

double DatasetTrace::scaleHeaderValue(int i) const
{
    const double value = headerValue(i);
    if (!hasSlot(i))
        return value;
    const QString scalarName = m_header.at(i).scalarName();
    if (scalarName.isEmpty())
        return value;
    return DatasetHeaderValues::applyScalar(value, headerValue(scalarName));
}

double DatasetTrace::scaleHeaderValue(const QString &name) const
{
    return scaleHeaderValue(m_header.index(name));
}

void DatasetTrace::setHeaderValue(int i, double value)
{
    if (!hasSlot(i))
        return;
    char *slot = m_record.data() + 4 * i;
    if (DatasetHeaderValues::isFloatCoding(m_header.at(i).dataCoding())) {
        const float v = float(value);
        std::memcpy(slot, &v, 4);
    } else {
        const qint32 v = qint32(std::llround(value));
        std::memcpy(slot, &v, 4);
    }
}

void DatasetTrace::setHeaderValue(const QString &name, double value)
{
    setHeaderValue(m_header.index(name), value);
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
