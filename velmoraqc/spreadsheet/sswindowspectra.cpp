#include "sswindowspectra.h"

#include "attributealgorithms.h"
#include "ssparallelloop.h"
#include "sstracewindowtable.h"

#include <QMutexLocker>
#include <algorithm>
#include <future>

namespace {

SSWindowSpectra::Spectrum spectrumOf(const SSTraceWindow &range)
{
    SSWindowSpectra::Spectrum s;
    const int count = range.clippedCount();
    if (count <= 0)
        return s;
    float *values = nullptr;
    spectrum(range.data + range.clippedStart(), count, values, s.count);
    s.values.reset(values);
    return s;
}

} // namespace

// The making of one set: the ranges in set order, one slot per range filled by whichever thread
// takes it, then the ranges without samples dropped and the mean formed.
class SSWindowSpectra::Job
{
public:
    Job(const SSTraceWindowTable *table, const QList<int> &windowIds)
        : m_ranges(rangesOf(table, windowIds))
        , m_spectra(m_ranges.size())
        , m_loop(int(m_ranges.size()),
                 [this](int i) { m_spectra[size_t(i)] = spectrumOf(*m_ranges[size_t(i)]); })
        , m_set(m_promise.get_future().share())
    { }

    // Makes the set on the pool and the calling thread and hands it to every waiting caller.
    void run(QThreadPool *pool)
    {
        m_loop.run(pool);
        m_promise.set_value(std::make_shared<const Set>(take()));
    }
    // The set; a caller that comes while it is being made helps with the spectra left.
    std::shared_ptr<const Set> join()
    {
        m_loop.join();
        return m_set.get();
    }
    // The set made on the calling thread and the pool, for a caller that does not share it.
    Set compute(QThreadPool *pool)
    {
        m_loop.run(pool);
        return take();
    }

private:
    static std::vector<const SSTraceWindow *> rangesOf(const SSTraceWindowTable *table,
                                                       const QList<int> &windowIds)
    {
        std::vector<const SSTraceWindow *> ranges;
        for (int id : windowIds) {
            for (const QHash<int, SSTraceWindow> &traceRanges : *table) {
                const auto range = traceRanges.constFind(id);
                if (range != traceRanges.constEnd())
                    ranges.push_back(&range.value());
            }
        }
        return ranges;
    }

    Set take()
    {
        Set set;
        for (Spectrum &s : m_spectra) {
            if (s.count > 0)
                set.spectra.push_back(std::move(s));
        }
        set.average = average(set.spectra);
        return set;
    }

    std::vector<const SSTraceWindow *> m_ranges;
    List m_spectra;
    SSParallelLoop m_loop;
    std::promise<std::shared_ptr<const Set>> m_promise;
    std::shared_future<std::shared_ptr<const Set>> m_set;
};

SSWindowSpectra::SSWindowSpectra() = default;

SSWindowSpectra::~SSWindowSpectra() = default;

SSWindowSpectra::Set SSWindowSpectra::compute(const SSTraceWindowTable *table,
                                              const QList<int> &windowIds, QThreadPool *pool)
{
    return Job(table, windowIds).compute(pool);
}

SSWindowSpectra::Spectrum SSWindowSpectra::average(const List &spectra)
{
    Spectrum avg;
    for (const Spectrum &s : spectra)
        avg.count = std::max(avg.count, s.count);
    if (avg.count == 0)
        return avg;
    const int n = avg.count;
    avg.values.reset(new float[size_t(n)]());
    float *sum = avg.values.get();
    // Spectrum by spectrum, so each point still sums its values in spectrum order.
    for (const Spectrum &s : spectra) {
        if (s.count == n) {
            for (int k = 0; k < n; ++k)
                sum[k] += s.values[k];
            continue;
        }
        const double factor = double(s.count) / n;
        for (int k = 0; k < n; ++k) {
            const double p = k * factor;
            const int lo = int(p);
            const int hi = std::min(lo + 1, s.count - 1);
            sum[k] += float(s.values[lo] + (s.values[hi] - s.values[lo]) * (p - lo));
        }
    }
    const float m = float(spectra.size());
    for (int k = 0; k < n; ++k)
        sum[k] /= m;
    return avg;
}

std::shared_ptr<const SSWindowSpectra::Set>
SSWindowSpectra::spectra(const SSTraceWindowTable *table, const QList<int> &windowIds,
                         QThreadPool *pool)
{
    std::shared_ptr<Job> job;
    bool maker = false;
    {
        QMutexLocker locker(&m_mutex);
        job = m_jobs.value(windowIds);
        if (!job) {
            job = std::make_shared<Job>(table, windowIds);
            m_jobs.insert(windowIds, job);
            maker = true;
        }
    }
    if (maker)
        job->run(pool);
    return job->join();
}

void SSWindowSpectra::clear()
{
    QMutexLocker locker(&m_mutex);
    m_jobs.clear();
}
