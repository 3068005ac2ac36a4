#include "sswindowamplitudecurves.h"

#include "attributealgorithms.h"
#include "exeparallelloop.h"
#include "sstracewindowtable.h"

#include <QMutexLocker>
#include <algorithm>
#include <atomic>

namespace {

// Points of the mean a block of average() forms.
constexpr int AverageBlock = 256;
// Ranges transformed by one task: neighbouring traces in one window, whose means are summed
// side by side.
constexpr int RangesPerTask = 8;

int longest(const SSWindowAmplitudeCurves::List &curves)
{
    int count = 0;
    for (const SSWindowAmplitudeCurves::Curve &s : curves)
        count = std::max(count, s.count);
    return count;
}

// Adds points first .. first + size - 1 of curve s, stretched onto n points, to sum[0 .. size).
void addCurve(const SSWindowAmplitudeCurves::Curve &s, int n, int first, int size, float *sum)
{
    if (s.count == n) {
        const float *values = s.values + first;
        for (int k = 0; k < size; ++k)
            sum[k] += values[k];
        return;
    }
    const double factor = double(s.count) / n;
    for (int k = 0; k < size; ++k) {
        const double p = (first + k) * factor;
        const int lo = int(p);
        const int hi = std::min(lo + 1, s.count - 1);
        sum[k] += float(s.values[lo] + (s.values[hi] - s.values[lo]) * (p - lo));
    }
}

// Points first .. last - 1 (at most AverageBlock) of the mean of the curves on n points, into
// sum. Curve by curve, so each point sums its values in curve order however the points
// are split.
void averageBlock(const SSWindowAmplitudeCurves::List &curves, int n, int first, int last,
                  float *sum)
{
    float block[AverageBlock] = {};
    for (const SSWindowAmplitudeCurves::Curve &s : curves)
        addCurve(s, n, first, last - first, block);
    const float m = float(curves.size());
    for (int k = first; k < last; ++k)
        sum[k] = block[k - first] / m;
}

} // namespace

// The making of one set. The place of every curve in the set's storage follows from its
// range's length, so the whole set is laid out first; then each task of ranges is transformed
// into its place by whichever thread takes it. The mean sums the curves in their order: as soon as
// the tasks up to one are done, a thread that has just done one of them adds their curves while
// its own are still in its core's cache. A set of the mean only, made on one thread, whose tasks
// come in order and are added at once, has room for the curves of one task, which each task
// reuses: a seismogram's curves took megabytes written once and read once, and several
// seismograms computed at once spent a sixth of their time waiting on that memory. Such a set
// adds each curve of the mean's length to the mean as it is made, without writing it: the same
// additions in the same order, one pass over the points fewer.
class SSWindowAmplitudeCurves::Job
{
public:
    // MEANONLY: the set keeps the mean only, made on one thread.
    Job(const SSTraceWindowTable *table, const QList<int> &windowIds, Set storage, bool meanOnly)
        : m_ranges(rangesOf(table, windowIds))
        , m_meanOnly(meanOnly)
        , m_set(std::move(storage))
        , m_transforms(tasks(), [this](int task) {
            transform(size_t(task) * RangesPerTask);
            addToMean(task);
        })
    {
        layOut();
    }

    // Makes the set on the pool and the calling thread.
    void run(QThreadPool *pool) { m_transforms.run(pool); }
    // The set; a caller that comes while it is being made helps with what is left.
    const Set &join()
    {
        m_transforms.join();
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

    // The storage and the curves in it; ranges without samples get no curve.
    void layOut()
    {
        m_offsets.clear();
        m_counts.clear();
        size_t total = 0;
        int most = 0;
        m_curveCount = 0;
        for (const SSTraceWindow *range : m_ranges) {
            m_offsets.push_back(total);
            m_counts.push_back(spectrumLength(range->clippedCount()));
            total += size_t(m_counts.back());
            most = std::max(most, m_counts.back());
            m_curveCount += m_counts.back() > 0 ? 1 : 0;
        }
        if (m_meanOnly) {
            for (size_t i = 0; i < m_offsets.size(); ++i)
                m_offsets[i] = i % RangesPerTask * size_t(most);
            total = RangesPerTask * size_t(most);
        }
        m_set.points.resize(total);
        m_set.curves.clear();
        for (size_t i = 0; !m_meanOnly && i < m_ranges.size(); ++i) {
            if (const Curve c = curve(i); c.count > 0)
                m_set.curves.push_back(c);
        }
        m_set.average.count = most;
        // The mean's sums, divided when the last task has added its curves.
        m_set.averagePoints.assign(size_t(m_set.average.count), 0.0f);
        m_set.average.values = m_set.average.count > 0 ? m_set.averagePoints.data() : nullptr;
        m_done.reset(new std::atomic<bool>[size_t(tasks())]());
        m_nextToAdd = 0;
    }

    int tasks() const { return int(m_ranges.size() + RangesPerTask - 1) / RangesPerTask; }

    // Marks the task done and adds what can be added. One thread at a time adds; a thread that
    // finds another one adding leaves its task to that one instead of waiting for it. Waiting
    // threads took no transforms, and a thread that lost its processor while it added held up
    // all the others.
    void addToMean(int task)
    {
        m_done[size_t(task)].store(true, std::memory_order_release);
        if (m_requests.fetch_add(1, std::memory_order_acq_rel) > 0)
            return;
        for (int seen = 1; seen > 0;) {
            addDoneTasks();
            // Once more when tasks were done meanwhile.
            seen = m_requests.fetch_sub(seen, std::memory_order_acq_rel) - seen;
        }
    }

    // The curves of the tasks done from the first one not in the mean on, in task order; the
    // mean divided once the last one is in.
    void addDoneTasks()
    {
        const int n = m_set.average.count;
        float *sum = m_set.averagePoints.data();
        for (; m_nextToAdd < tasks() && m_done[size_t(m_nextToAdd)].load(std::memory_order_acquire);
             ++m_nextToAdd) {
            const size_t first = size_t(m_nextToAdd) * RangesPerTask;
            const size_t last = std::min(first + RangesPerTask, m_ranges.size());
            for (size_t i = first; !m_meanOnly && i < last; ++i) {
                if (const Curve c = curve(i); c.count > 0)
                    addCurve(c, n, 0, n, sum);
            }
            if (m_nextToAdd + 1 == tasks()) {
                const float m = float(m_curveCount);
                for (int k = 0; k < n; ++k)
                    sum[k] /= m;
            }
        }
    }

    // The ranges of one task from FIRST on.
    void transform(size_t first)
    {
        if (m_meanOnly) {
            transformIntoMean(first);
            return;
        }
        const float *x[RangesPerTask];
        int n[RangesPerTask];
        float *s[RangesPerTask];
        const int count = int(std::min(m_ranges.size() - first, size_t(RangesPerTask)));
        for (int k = 0; k < count; ++k) {
            x[k] = samples(first + size_t(k));
            n[k] = m_ranges[first + size_t(k)]->clippedCount();
            s[k] = points(first + size_t(k));
        }
        spectraInto(count, x, n, s);
    }

    // The same for a set of the mean only, whose tasks run in order on one thread: each curve
    // added to the mean's sums as it is made, in the order the tasks add them.
    void transformIntoMean(size_t first)
    {
        const int n = m_set.average.count;
        float *sum = m_set.averagePoints.data();
        const size_t last = std::min(first + RangesPerTask, m_ranges.size());
        for (size_t i = first; i < last; ++i) {
            const Curve c = curve(i);
            if (c.count == n) {
                addSpectrumInto(samples(i), m_ranges[i]->clippedCount(), sum);
            } else if (c.count > 0) {
                spectrumInto(samples(i), m_ranges[i]->clippedCount(), points(i));
                addCurve(c, n, 0, n, sum);
            }
        }
    }

    const float *samples(size_t i) const { return m_ranges[i]->data + m_ranges[i]->clippedStart(); }
    float *points(size_t i) { return m_set.points.data() + m_offsets[i]; }
    // Range i's curve in the storage laid out; no points for a range without samples.
    Curve curve(size_t i) { return { points(i), m_counts[i] }; }

    std::vector<const SSTraceWindow *> m_ranges;
    const bool m_meanOnly;
    std::vector<size_t> m_offsets; // of each range's points in the storage
    std::vector<int> m_counts; // of each range's points
    int m_curveCount = 0; // the ranges with points
    Set m_set;
    std::unique_ptr<std::atomic<bool>[]> m_done; // per task
    // Tasks done that the adding thread has not yet looked for; the one that raises it from
    // zero adds.
    std::atomic<int> m_requests { 0 };
    // The first task whose curves are not in the mean, the adding thread's.
    int m_nextToAdd = 0;
    ExeParallelLoop m_transforms;
};

SSWindowAmplitudeCurves::SSWindowAmplitudeCurves() = default;

SSWindowAmplitudeCurves::~SSWindowAmplitudeCurves() = default;

SSWindowAmplitudeCurves::Set SSWindowAmplitudeCurves::compute(const SSTraceWindowTable *table,
                                                              const QList<int> &windowIds,
                                                              QThreadPool *pool)
{
    return compute(table, windowIds, pool, Set());
}

SSWindowAmplitudeCurves::Set SSWindowAmplitudeCurves::compute(const SSTraceWindowTable *table,
                                                              const QList<int> &windowIds,
                                                              QThreadPool *pool, Set storage)
{
    return Job(table, windowIds, std::move(storage), false).compute(pool);
}

SSWindowAmplitudeCurves::Curve SSWindowAmplitudeCurves::average(const List &curves,
                                                                std::vector<float> &points)
{
    Curve avg;
    avg.count = longest(curves);
    if (avg.count == 0)
        return avg;
    points.resize(size_t(avg.count));
    for (int first = 0; first < avg.count; first += AverageBlock)
        averageBlock(curves, avg.count, first, std::min(first + AverageBlock, avg.count),
                     points.data());
    avg.values = points.data();
    return avg;
}

std::shared_ptr<const SSWindowAmplitudeCurves::Set>
SSWindowAmplitudeCurves::curves(const SSTraceWindowTable *table, const QList<int> &windowIds,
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
            const bool meanOnly = !pool && !m_kept.contains(windowIds);
            job = std::make_shared<Job>(table, windowIds, std::move(storage), meanOnly);
            m_jobs.insert(windowIds, job);
            maker = true;
        }
    }
    if (maker)
        job->run(pool);
    // The set lives as long as its job: the caller's pointer keeps both.
    return std::shared_ptr<const Set>(job, &job->join());
}

void SSWindowAmplitudeCurves::keepCurves(const QList<int> &windowIds)
{
    QMutexLocker locker(&m_mutex);
    m_kept.insert(windowIds);
}

void SSWindowAmplitudeCurves::clear()
{
    QMutexLocker locker(&m_mutex);
    m_kept.clear();
    for (const std::shared_ptr<Job> &job : qAsConst(m_jobs)) {
        if (job.use_count() == 1)
            m_spare.push_back(job->release());
    }
    m_jobs.clear();
}
