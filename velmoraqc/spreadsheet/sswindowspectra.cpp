#include "sswindowspectra.h"

#include "attributealgorithms.h"
#include "ssparallelloop.h"
#include "sstracewindowtable.h"

#include <QMutexLocker>
#include <algorithm>

namespace {

// Points of the mean a block of the average loop forms.
constexpr int AverageBlock = 32;

int longest(const SSWindowSpectra::List &spectra)
{
    int count = 0;
    for (const SSWindowSpectra::Spectrum &s : spectra)
        count = std::max(count, s.count);
    return count;
}

// Points first .. last - 1 of the mean of the spectra on n points, into sum. Spectrum by
// spectrum, so each point sums its values in spectrum order however the points are split.
void averagePoints(const SSWindowSpectra::List &spectra, int n, int first, int last, float *sum)
{
    std::fill(sum + first, sum + last, 0.0f);
    for (const SSWindowSpectra::Spectrum &s : spectra) {
        if (s.count == n) {
            for (int k = first; k < last; ++k)
                sum[k] += s.values[k];
            continue;
        }
        const double factor = double(s.count) / n;
        for (int k = first; k < last; ++k) {
            const double p = k * factor;
            const int lo = int(p);
            const int hi = std::min(lo + 1, s.count - 1);
            sum[k] += float(s.values[lo] + (s.values[hi] - s.values[lo]) * (p - lo));
        }
    }
    const float m = float(spectra.size());
    for (int k = first; k < last; ++k)
        sum[k] /= m;
}

} // namespace

// The making of one set. The place of every spectrum in the set's storage follows from its
// range's length, so the whole set is laid out first; then each range is transformed into its
// place and each block of the mean formed by whichever thread takes it.
class SSWindowSpectra::Job
{
public:
    Job(const SSTraceWindowTable *table, const QList<int> &windowIds, Set storage)
        : m_ranges(rangesOf(table, windowIds))
        , m_set(std::move(storage))
        , m_transforms(int(m_ranges.size()), [this](int i) { transform(size_t(i)); })
        , m_average(0, nullptr)
    {
        layOut();
        const int n = m_set.average.count;
        m_average = SSParallelLoop((n + AverageBlock - 1) / AverageBlock, [this, n](int block) {
            const int first = block * AverageBlock;
            averagePoints(m_set.spectra, n, first, std::min(first + AverageBlock, n),
                          m_set.averagePoints.data());
        });
    }

    // Makes the set on the pool and the calling thread.
    void run(QThreadPool *pool)
    {
        m_transforms.run(pool);
        m_average.run(pool);
    }
    // The set; a caller that comes while it is being made helps with what is left.
    const Set &join()
    {
        m_transforms.join();
        m_average.join();
        return m_set;
    }
    // The set made on the calling thread and the pool, for a caller that does not share it.
    Set compute(QThreadPool *pool)
    {
        run(pool);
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

    // The storage and the spectra in it; ranges without samples get no spectrum.
    void layOut()
    {
        m_offsets.clear();
        size_t total = 0;
        for (const SSTraceWindow *range : m_ranges) {
            m_offsets.push_back(total);
            total += size_t(spectrumLength(range->clippedCount()));
        }
        m_set.points.resize(total);
        m_set.spectra.clear();
        for (size_t i = 0; i < m_ranges.size(); ++i) {
            const int count = spectrumLength(m_ranges[i]->clippedCount());
            if (count > 0)
                m_set.spectra.push_back({ m_set.points.data() + m_offsets[i], count });
        }
        m_set.average.count = longest(m_set.spectra);
        m_set.averagePoints.resize(size_t(m_set.average.count));
        m_set.average.values = m_set.average.count > 0 ? m_set.averagePoints.data() : nullptr;
    }

    void transform(size_t i)
    {
        const SSTraceWindow &range = *m_ranges[i];
        spectrumInto(range.data + range.clippedStart(), range.clippedCount(),
                     m_set.points.data() + m_offsets[i]);
    }

    std::vector<const SSTraceWindow *> m_ranges;
    std::vector<size_t> m_offsets; // of each range's points in the storage
    Set m_set;
    SSParallelLoop m_transforms;
    SSParallelLoop m_average;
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
    avg.count = longest(spectra);
    if (avg.count == 0)
        return avg;
    points.resize(size_t(avg.count));
    averagePoints(spectra, avg.count, 0, avg.count, points.data());
    avg.values = points.data();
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
