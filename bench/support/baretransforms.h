#ifndef BARETRANSFORMS_H
#define BARETRANSFORMS_H

// The reference of the attribute benchmarks: the bare FFTW transforms of the records' attribute
// windows, on one thread, or on one thread per CPU the attribute threads get, each taking whole
// records in turn.

#include "attributealgorithms.h"
#include "attributesdata.h"
#include "benchcpulimit.h"
#include "correlationsums.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "ffthelper.h"
#include "samplesums.h"
#include "ssgeophysicalattributesthread.h"
#include "ssnoisetracesthread.h"
#include "ssrecordscomputer.h"
#include "sstechnicalattributesthread.h"
#include "sstracewindowtable.h"
#include "tdobjectmanager.h"
#include "tdwindowsobject.h"

#include <QList>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <functional>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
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

// WORK(i) for every i below COUNT, on THREADS threads started here, each taking the next i when
// done with one, as independent records are best spread: nothing is shared but the count. They
// keep the CPU limit that holds for the calling thread.
template<typename Work> void benchInTurn(int threads, size_t count, Work work)
{
    std::atomic<size_t> next { 0 };
    const auto take = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    if (threads <= 1) {
        take();
        return;
    }
    std::vector<std::thread> started;
    for (int t = 0; t < threads; ++t)
        started.emplace_back(take);
    for (std::thread &thread : started)
        thread.join();
}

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
        const double cpuStart = cpuSeconds();
        part();
        cpu += cpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }

    // The process's CPU seconds, or those of CLOCK.
    static double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
    {
        timespec t {};
        clock_gettime(clock, &t);
        return double(t.tv_sec) + t.tv_nsec * 1e-9;
    }
};

// The ranges of the stored windows WINDOWIDS on the traces, as the geophysical thread lays them.
inline SSTraceWindowTable benchWindowTable(DatasetTraceList *traces, int interval, int samples,
                                           const QList<int> &windowIds)
{
    SSTraceWindowTable table;
    for (int id : windowIds) {
        auto *window = static_cast<TDWindowsObject *>(TDObjectManager::instance()->object(8, id));
        SSGeophysicalAttributesThread::windowTimes(window->geometry(), traces, interval, samples,
                                                   &table);
    }
    return table;
}

class BenchBareTransforms
{
public:
    // THREADS: the threads of runRecords.
    explicit BenchBareTransforms(int threads)
        : m_threads(std::max(threads, 1))
    { }

    // Every window range of the record's windows WINDOWIDS, zero-padded to a power of two of at
    // least twice its length, as the spectrum attributes do; on the calling thread.
    void run(DatasetTraceList *traces, int interval, int samples, const QList<int> &windowIds)
    {
        transform(benchWindowTable(traces, interval, samples, windowIds));
    }

    // The same for every record, on one thread per CPU taking whole records in turn: the most
    // the CPUs give this work, where a record's ranges shared among the threads gave less than
    // twice one thread's speed on eight.
    void runRecords(const std::vector<DatasetTraceList *> &records, int interval, int samples,
                    const QList<int> &windowIds)
    {
        benchInTurn(m_threads, records.size(),
                    [&](size_t i) { run(records[i], interval, samples, windowIds); });
    }

    // The transforms of the ranges of a table laid already, on the calling thread.
    static void transform(const SSTraceWindowTable &table)
    {
        FftHelper::RealBuffer in = FftHelper::allocReal(16384);
        FftHelper::ComplexBuffer out = FftHelper::allocComplex(16384);
        for (const QHash<int, SSTraceWindow> &windows : table) {
            for (const SSTraceWindow &range : windows) {
                const int count = range.clippedCount();
                const int nfft = FftHelper::nextPowerOfTwo(2 * count);
                std::copy(range.data + range.clippedStart(),
                          range.data + range.clippedStart() + count, in.get());
                std::fill(in.get() + count, in.get() + nfft, 0.0f);
                FftHelper::instance()->forward(nfft, in.get(), out.get());
                benchmark::DoNotOptimize(out[1][0]);
            }
        }
    }

    // The spectra of the ranges of a table laid already as the spectrum attributes form them:
    // each range less its mean, tapered, transformed and its magnitudes taken (spectrumInto),
    // then added to a mean of the spectra; on the calling thread.
    static void spectra(const SSTraceWindowTable &table)
    {
        thread_local std::vector<float> curve, mean;
        std::fill(mean.begin(), mean.end(), 0.0f);
        for (const QHash<int, SSTraceWindow> &windows : table) {
            for (const SSTraceWindow &range : windows) {
                const int count = range.clippedCount();
                const int points = spectrumLength(count);
                curve.resize(size_t(points));
                if (mean.size() < curve.size())
                    mean.resize(curve.size());
                spectrumInto(range.data + range.clippedStart(), count, curve.data());
                for (int k = 0; k < points; ++k)
                    mean[size_t(k)] += curve[size_t(k)];
            }
        }
        benchmark::DoNotOptimize(mean.data());
    }

private:
    int m_threads;
};

// The floor that the amplitude sums set: those sums alone over the same samples of a record. The
// RMS amplitude of all its windows, the amplitudes ratio's two sums, and the noise traces' sums of
// squares over the samples before the predicted first breaks; the three go to three threads when
// there are as many.
class BenchSumsFloor
{
public:
    // WINDOWIDS: the stored windows of the amplitude, NUMERATOR and DENOMINATOR those of the
    // ratio; VELOCITY: the first-break velocity of the noise traces.
    BenchSumsFloor(int threads, const QList<int> &windowIds, const QList<int> &numerator,
                   const QList<int> &denominator, double velocity)
        : m_threads(std::min(std::max(threads, 1), 3))
        , m_windowIds(windowIds)
        , m_numerator(numerator)
        , m_denominator(denominator)
        , m_velocity(velocity)
    {
        m_pool.setMaxThreadCount(m_threads);
    }

    void run(DatasetTraceList *traces, int interval, int samples)
    {
        sum(benchWindowTable(traces, interval, samples, m_windowIds), traces, interval, samples);
    }

    // The sums over the ranges of a table laid already.
    void sum(const SSTraceWindowTable &table, DatasetTraceList *traces, int interval, int samples)
    {
        const QList<int> all = SSGeophysicalAttributesThread::windowObjectIds(m_windowIds);
        const QList<int> numerator = SSGeophysicalAttributesThread::windowObjectIds(m_numerator);
        const QList<int> denominator =
            SSGeophysicalAttributesThread::windowObjectIds(m_denominator);
        const std::function<void()> parts[] = {
            [&] {
                bool ok = false;
                benchmark::DoNotOptimize(SSGeophysicalAttributesThread::windows(
                    AttributesNameSpace::RmsAmplitude, &table, &all, &ok));
            },
            [&] {
                const QList<int> *const lists[2] = { &denominator, &numerator };
                float values[2];
                bool ok[2];
                SSGeophysicalAttributesThread::windows(AttributesNameSpace::RmsAmplitude, &table,
                                                       lists, values, ok);
                benchmark::DoNotOptimize(values[0]);
            },
            [&] { benchmark::DoNotOptimize(noiseSquares(traces, interval, samples)); },
        };
        if (m_threads == 1) {
            for (const std::function<void()> &part : parts)
                part();
            return;
        }
        QSemaphore finished;
        for (const std::function<void()> &part : parts) {
            m_pool.start([&part, &finished] {
                part();
                finished.release();
            });
        }
        finished.acquire(3);
    }

private:
    double noiseSquares(DatasetTraceList *traces, int interval, int samples) const
    {
        const QString offset = DatasetNameSpace::toString(DatasetNameSpace::OffsetWord);
        double sum = 0.0;
        for (const DatasetTrace *trace : qAsConst(*traces)) {
            const int end = SSNoiseTracesThread::noiseWindowEnd(trace->headerValue(offset),
                                                                m_velocity, interval, samples);
            SampleSums squares(SampleSums::Squares);
            squares.add(trace->data(), end);
            sum += squares.sum();
        }
        return sum;
    }

    int m_threads;
    QList<int> m_windowIds, m_numerator, m_denominator;
    double m_velocity;
    QThreadPool m_pool;
};

// The signal/noise ratio's arithmetic at the least: each range of the windows centred once, as
// the ratio centres it, then the direct correlation sums of every neighbouring pair of ranges of
// one window over the lags up to MAXLAG each way, on one thread.
class BenchCorrelationSums
{
public:
    BenchCorrelationSums(const QList<int> &windowIds, int maxLag)
        : m_windowIds(SSGeophysicalAttributesThread::windowObjectIds(windowIds))
        , m_maxLag(maxLag)
    { }

    void run(const SSTraceWindowTable &table) const
    {
        // Each thread centres into its own store: the centred ranges of a trace in one half, of
        // the trace before in the other.
        thread_local Store store;
        const size_t windows = size_t(m_windowIds.size());
        store.centred.resize(2 * windows);
        store.counts.assign(2 * windows, 0);
        int previousTrace = -2;
        for (auto trace = table.cbegin(); trace != table.cend(); ++trace) {
            const size_t mine = size_t(trace.key() % 2) * windows;
            const size_t before = windows - mine;
            const bool neighbour = previousTrace + 1 == trace.key();
            for (size_t w = 0; w < windows; ++w) {
                const auto range = trace->constFind(m_windowIds.at(int(w)));
                int &count = store.counts[mine + w];
                count = range == trace->cend() ? 0 : range->count;
                if (count == 0)
                    continue;
                store.centre(*range, &store.centred[mine + w]);
                if (neighbour && store.counts[before + w] > 0)
                    benchmark::DoNotOptimize(largestCorrelationSum(
                        store.centred[before + w].data(), store.counts[before + w],
                        store.centred[mine + w].data(), count, m_maxLag));
            }
            previousTrace = trace.key();
        }
    }

private:
    struct Store
    {
        std::vector<std::vector<float>> centred;
        std::vector<int> counts;
        std::vector<float> outside;

        void centre(const SSTraceWindow &range, std::vector<float> *into)
        {
            into->resize(size_t(range.count));
            const float *x = range.samples(outside);
            float *out = into->data();
            double energy = 0;
            centreSeries(1, &x, &range.count, &out, &energy);
            benchmark::DoNotOptimize(energy);
        }
    };

    QList<int> m_windowIds;
    int m_maxLag;
};

// The work floor of a record: the arithmetic its attributes are made of, done bare, which one CPU
// has to do one after another whatever the attribute threads do. The test of every sample for
// infinities and NaNs, the spectra as the spectrum attributes form them, the running sums, and the
// signal/noise ratio's centring and correlation sums of its windows; on one thread per CPU taking
// whole records in turn.
class BenchWorkFloor
{
public:
    // THREADS: the threads; the rest as BenchSumsFloor and BenchCorrelationSums take them.
    BenchWorkFloor(int threads, const QList<int> &windowIds, const QList<int> &numerator,
                   const QList<int> &denominator, double velocity, int maxLag)
        : m_threads(threads)
        , m_windowIds(windowIds)
        , m_sums(1, windowIds, numerator, denominator, velocity)
        , m_correlations(windowIds, maxLag)
    { }

    // The CPU seconds of each of its steps, summed over the records of runRecords on one thread.
    struct Breakdown
    {
        double finite = 0, windows = 0, spectra = 0, sums = 0, correlations = 0;
    };

    // With BREAKDOWN, on one thread only, each step's time is added there.
    void runRecords(const std::vector<DatasetTraceList *> &records, int interval, int samples,
                    Breakdown *breakdown = nullptr)
    {
        Q_ASSERT(!breakdown || m_threads <= 1);
        benchInTurn(m_threads, records.size(), [&](size_t i) {
            Breakdown none;
            Breakdown &times = breakdown ? *breakdown : none;
            StepTimer timer(breakdown != nullptr);
            for (const DatasetTrace *trace : qAsConst(*records[i]))
                benchmark::DoNotOptimize(isFiniteSignal(trace->data(), samples));
            timer.next(&times.finite);
            const SSTraceWindowTable table =
                benchWindowTable(records[i], interval, samples, m_windowIds);
            timer.next(&times.windows);
            BenchBareTransforms::spectra(table);
            timer.next(&times.spectra);
            m_sums.sum(table, records[i], interval, samples);
            timer.next(&times.sums);
            m_correlations.run(table);
            timer.next(&times.correlations);
        });
    }

private:
    // The thread's CPU seconds from one step's start to the next's, when asked for.
    class StepTimer
    {
    public:
        explicit StepTimer(bool on)
            : m_on(on)
            , m_last(on ? seconds() : 0)
        { }
        void next(double *step)
        {
            if (!m_on)
                return;
            const double now = seconds();
            *step += now - m_last;
            m_last = now;
        }

    private:
        static double seconds() { return BenchPartTimes::cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
        bool m_on;
        double m_last;
    };

    int m_threads;
    QList<int> m_windowIds;
    BenchSumsFloor m_sums;
    BenchCorrelationSums m_correlations;
};

#endif // BARETRANSFORMS_H
