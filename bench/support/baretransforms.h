#ifndef BARETRANSFORMS_H
#define BARETRANSFORMS_H

// What the attribute benchmarks run beside their bare floor and reference (BenchBareFloor): the
// attribute threads as the calculation runs them, the times of each part, and the records as the
// floor takes them.

#include "attributesdata.h"
#include "benchbarefloor.h"
#include "benchcpuclock.h"
#include "benchcpulimit.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "ssgeophysicalattributesthread.h"
#include "ssrecordscomputer.h"
#include "sstechnicalattributesthread.h"
#include "sstracewindowtable.h"
#include "tdobjectmanager.h"
#include "tdwindowsobject.h"

#include <QList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <initializer_list>
#include <vector>

// Both attribute threads at once over one record, as the calculation runs them; returns when
// both are done.
inline void runAttributeThreads(SSGeophysicalAttributesThread &geophysical,
                                SSTechnicalAttributesThread &technical, DatasetTraceList *traces,
                                int interval, int samples, AttributesData *record)
{
    for (SSAttributesThread *thread :
         std::initializer_list<SSAttributesThread *> { &geophysical, &technical }) {
        thread->setTraces(traces);
        thread->setSampleRate(interval);
        thread->setSampleCount(samples);
        thread->setData(record);
        thread->start();
    }
    geophysical.wait();
    technical.wait();
}

// The attributes of records several at once, as the calculation computes them (SSRecordsComputer):
// each record by a pair of attribute threads on one of THREADS computing threads, waited for in
// the order started.
class BenchRecordsAtOnce
{
public:
    BenchRecordsAtOnce(const AttributesFormat *format, const AttributesParameters *geophysical,
                       const AttributesParameters *technical, int threads)
        : m_computer(format, geophysical, technical, nullptr, threads, false)
    { }

    // The values of every record into a record of RECORDFORMAT.
    void run(const std::vector<DatasetTraceList *> &records, int interval, int samples,
             const AttributesFormat &recordFormat)
    {
        std::vector<AttributesData> data;
        data.reserve(records.size());
        std::vector<int> tickets;
        const size_t held = size_t(m_computer.capacity());
        for (size_t i = 0; i < records.size(); ++i) {
            if (i >= held)
                m_computer.wait(tickets[i - held]);
            data.emplace_back(recordFormat);
            tickets.push_back(m_computer.start(records[i], interval, samples, &data.back()));
        }
        for (size_t i = records.size() - std::min(held, records.size()); i < records.size(); ++i)
            m_computer.wait(tickets[i]);
        if (!data.empty())
            benchmark::DoNotOptimize(data.back().value(0));
    }

private:
    SSRecordsComputer m_computer;
};

// Wall and process CPU seconds of one part of a benchmark, summed over its rounds. On a shared
// machine the CPU seconds still compare core for core when the wall times are disturbed.
struct BenchPartTimes
{
    double wall = 0;
    double cpu = 0;

    // Runs PART and adds its times.
    template<typename Part> void time(Part part)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = benchCpuSeconds();
        part();
        cpu += benchCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
};

// A record's traces as the bare floor takes them: their samples and offsets, read here, untimed.
inline BenchBareRecord benchBareRecord(const DatasetTraceList &traces)
{
    const QString offset = DatasetNameSpace::toString(DatasetNameSpace::OffsetWord);
    BenchBareRecord record;
    for (const DatasetTrace *trace : traces) {
        record.traces.push_back(trace->data());
        record.offsets.push_back(trace->headerValue(offset));
    }
    return record;
}

// The bare records of RECORDS, and pointers to them for the floor's runs.
struct BenchBareRecords
{
    explicit BenchBareRecords(const std::vector<DatasetTraceList *> &records)
    {
        for (const DatasetTraceList *traces : records)
            held.push_back(benchBareRecord(*traces));
        for (const BenchBareRecord &record : held)
            pointers.push_back(&record);
    }

    std::vector<BenchBareRecord> held;
    std::vector<const BenchBareRecord *> pointers;
};

// The samples the program lays the stored windows WINDOWIDS over on TRACES, for the check of the
// bare floor's laying against the program's.
inline qint64 programWindowSamples(DatasetTraceList *traces, int interval, int samples,
                                   const QList<int> &windowIds)
{
    SSTraceWindowTable table;
    for (int id : windowIds) {
        auto *window = static_cast<TDWindowsObject *>(TDObjectManager::instance()->object(8, id));
        SSGeophysicalAttributesThread::windowTimes(window->geometry(), traces, interval, samples,
                                                   &table);
    }
    qint64 total = 0;
    for (const QHash<int, SSTraceWindow> &windows : table) {
        for (const SSTraceWindow &range : windows)
            total += range.clippedCount();
    }
    return total;
}

#endif // BARETRANSFORMS_H
