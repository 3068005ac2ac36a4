#ifndef BARETRANSFORMS_H
#define BARETRANSFORMS_H

// The reference of the attribute benchmarks: the bare FFTW transforms of a record's attribute
// windows, spread over as many threads as the attribute threads get, on as many CPUs.

#include "datasettracelist.h"
#include "ffthelper.h"
#include "attributesdata.h"
#include "ssgeophysicalattributesthread.h"
#include "sstechnicalattributesthread.h"
#include "sstracewindowtable.h"
#include "sysinfo.h"
#include "tdobjectmanager.h"
#include "tdwindowsobject.h"

#include <QList>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <sched.h>
#include <vector>

// Confines the calling thread, and every thread it starts while the limit holds, to the first
// CPUS of the CPUs it may run on; 0 leaves it alone. The old set comes back at destruction.
class BenchCpuLimit
{
public:
    explicit BenchCpuLimit(int cpus)
    {
        CPU_ZERO(&m_saved);
        if (cpus <= 0 || sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
            return;
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu) {
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &limited);
                ++taken;
            }
        }
        m_limited = sched_setaffinity(0, sizeof limited, &limited) == 0;
    }
    ~BenchCpuLimit()
    {
        if (m_limited)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    BenchCpuLimit(const BenchCpuLimit &) = delete;
    BenchCpuLimit &operator=(const BenchCpuLimit &) = delete;

    // The threads the attribute threads run their runnables on: their pool's size.
    static int attributeThreads() { return SysInfo::processorCount(); }

private:
    cpu_set_t m_saved;
    bool m_limited = false;
};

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

    static double cpuSeconds()
    {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + t.tv_nsec * 1e-9;
    }
};

class BenchBareTransforms
{
public:
    explicit BenchBareTransforms(int threads)
        : m_threads(std::max(threads, 1))
    {
        m_pool.setMaxThreadCount(m_threads);
    }

    // Every window range of the record's windows WINDOWIDS, zero-padded to a power of two of at
    // least twice its length, as the spectrum attributes do.
    void run(DatasetTraceList *traces, int interval, int samples, const QList<int> &windowIds)
    {
        SSTraceWindowTable table;
        for (int id : windowIds) {
            auto *window =
                static_cast<TDWindowsObject *>(TDObjectManager::instance()->object(8, id));
            SSGeophysicalAttributesThread::windowTimes(window, traces, interval, samples, &table);
        }
        std::vector<const SSTraceWindow *> ranges;
        for (const QHash<int, SSTraceWindow> &windows : qAsConst(table)) {
            for (const SSTraceWindow &range : windows)
                ranges.push_back(&range);
        }
        std::atomic<size_t> next { 0 };
        const auto work = [&ranges, &next] {
            FftHelper::RealBuffer in = FftHelper::allocReal(16384);
            FftHelper::ComplexBuffer out = FftHelper::allocComplex(16384);
            for (size_t i = next++; i < ranges.size(); i = next++) {
                const SSTraceWindow &range = *ranges[i];
                const int count = range.clippedCount();
                const int nfft = FftHelper::nextPowerOfTwo(2 * count);
                std::copy(range.data + range.clippedStart(),
                          range.data + range.clippedStart() + count, in.get());
                std::fill(in.get() + count, in.get() + nfft, 0.0f);
                FftHelper::instance()->forward(nfft, in.get(), out.get());
                benchmark::DoNotOptimize(out[1][0]);
            }
        };
        if (m_threads == 1) {
            work();
            return;
        }
        // Waited for by count, not with waitForDone, which would end the pool's threads.
        QSemaphore finished;
        for (int t = 0; t < m_threads; ++t) {
            m_pool.start([&work, &finished] {
                work();
                finished.release();
            });
        }
        finished.acquire(m_threads);
    }

private:
    int m_threads;
    QThreadPool m_pool;
};

#endif // BARETRANSFORMS_H
