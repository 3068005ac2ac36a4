#include "sswindowspectra.h"

#include "attributealgorithms.h"
#include "ssparallelloop.h"
#include "sstracewindowtable.h"

#include <QMutexLocker>
#include <algorithm>
#include <future>

// The making of one set: the ranges in set order, each transformed into its own place of the
// set's storage by whichever thread takes it, then the ranges without samples dropped and the
// mean formed.
class SSWindowSpectra::Job
{
public:
    Job(const SSTraceWindowTable *table, const QList<int> &windowIds, Set storage)
        : m_ranges(rangesOf(table, windowIds))
        , m_set(std::move(storage))
        , m_loop(int(m_ranges.size()), [this](int i) { transform(size_t(i)); })
        , m_ready(m_readyPromise.get_future().share())
    {
        m_offsets.reserve(m_ranges.size() + 1);
        m_offsets.push_back(0);
        for (const SSTraceWindow *range : m_ranges)
            m_offsets.push_back(m_offsets.back() + spectrumLength(range->clippedCount()));
        m_set.points.resize(m_offsets.back());
    }

    // Makes the set on the pool and the calling thread and lets every waiting caller read it.
    void run(QThreadPool *pool)
    {
        m_loop.run(pool);
        finish();
        m_readyPromise.set_value();
    }
    // The set; a caller that comes while it is being made helps with the spectra left.
    const Set &join()
    {
        m_loop.join();
        m_ready.wait();
        return m_set;
    }
    // The set made on the calling thread and the pool, for a caller that does not share it.
    Set compute(QThreadPool *pool)
    {
        m_loop.run(pool);
        finish();
        return std::move(m_set);
    }
    // The storage of the set, once nobody reads it.
    Set release() { return std::move(m_set); }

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

    void transform(size_t i)
    {
        const SSTraceWindow &range = *m_ranges[i];
        spectrumInto(range.data + range.clippedStart(), range.clippedCount(),
                     m_set.points.data() + m_offsets[i]);
    }

    void finish()
    {
        m_set.spectra.clear();
        for (size_t i = 0; i < m_ranges.size(); ++i) {
            const int count = int(m_offsets[i + 1] - m_offsets[i]);
            if (count > 0)
                m_set.spectra.push_back({ m_set.points.data() + m_offsets[i], count });
        }
        m_set.average = average(m_set.spectra, m_set.averagePoints);
    }

    std::vector<const SSTraceWindow *> m_ranges;
    std::vector<size_t> m_offsets; // of each range's points, and the end
    Set m_set;
    SSParallelLoop m_loop;
    std::promise<void> m_readyPromise;
    std::shared_future<void> m_ready;
};

SSWindowSpectra::SSWindowSpectra() = default;

SSWindowSpectra::~SSWindowSpectra() = default;

SSWindowSpectra::Set SSWindowSpectra::compute(const SSTraceWindowTable *table,
                                              const QList<int> &windowIds, QThreadPool *pool)
{
    return Job(table, windowIds, Set()).compute(pool);
}

SSWindowSpectra::Spectrum SSWindowSpectra::average(const List &spectra, std::vector<float> &points)
{
    Spectrum avg;
    for (const Spectrum &s : spectra)
        avg.count = std::max(avg.count, s.count);
    if (avg.count == 0)
        return avg;
    const int n = avg.count;
    points.assign(size_t(n), 0.0f);
    float *sum = points.data();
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
    avg.values = sum;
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
            Set storage;
            if (!m_spare.empty()) {
                storage = std::move(m_spare.back());
                m_spare.pop_back();
            }
            job = std::make_shared<Job>(table, windowIds, std::move(storage));
            m_jobs.insert(windowIds, job);
            maker = true;
        }
    }
    if (maker)
        job->run(pool);
    // The set lives as long as its job: the caller's pointer keeps both.
    return std::shared_ptr<const Set>(job, &job->join());
}

void SSWindowSpectra::clear()
{
    QMutexLocker locker(&m_mutex);
    for (const std::shared_ptr<Job> &job : qAsConst(m_jobs)) {
        if (job.use_count() == 1)
            m_spare.push_back(job->release());
    }
    m_jobs.clear();
}
