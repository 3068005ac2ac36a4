#ifndef SSWINDOWAMPLITUDECURVES_H
#define SSWINDOWAMPLITUDECURVES_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <memory>
#include <vector>

class QThreadPool;
class SSTraceWindowTable;

// The amplitude-frequency curves of the ranges of a list of windows on one seismogram and their
// mean. The four frequency attributes of a seismogram usually name the same windows: the curves
// are made once per id list, by the first runnable that asks, and shared while the window table
// stays. The points of a seismogram's curves are kept for the next one, so a calculation does
// not allocate (and fault in) megabytes of fresh memory per seismogram.
class SSWindowAmplitudeCurves
{
public:
    // count points held elsewhere (by the set the curve belongs to).
    struct Curve
    {
        const float *values = nullptr;
        int count = 0;
    };
    using List = std::vector<Curve>;
    // The curves of the ranges of some windows and their mean, with the storage of their points.
    struct Set
    {
        Set() = default;
        Set(Set &&) = default;
        Set &operator=(Set &&) = default;
        Set(const Set &) = delete;
        Set &operator=(const Set &) = delete;

        List curves;
        Curve average;
        std::vector<float> points;
        std::vector<float> averagePoints;
    };

    SSWindowAmplitudeCurves();
    ~SSWindowAmplitudeCurves();

    // The curves of every range of the listed windows, in id order, clipped to their traces;
    // ranges with no sample inside their trace give none. The ranges are transformed on the
    // pool's threads and the calling one (on the calling one only without a pool).
    static Set compute(const SSTraceWindowTable *table, const QList<int> &windowIds,
                       QThreadPool *pool = nullptr);
    // The same with the points in STORAGE, the storage of a set no longer read, where it has
    // room for them.
    static Set compute(const SSTraceWindowTable *table, const QList<int> &windowIds,
                       QThreadPool *pool, Set storage);
    // The mean of the curves on the longest one's points, written into points; shorter ones are
    // stretched by linear interpolation. No curves give none.
    static Curve average(const List &curves, std::vector<float> &points);

    // compute() once per id list; callers asking for a list being made help to make it and
    // then share it. Made without a pool, the set of a list that keepCurves() has not named
    // holds the mean only, with no curves.
    std::shared_ptr<const Set> curves(const SSTraceWindowTable *table, const QList<int> &windowIds,
                                      QThreadPool *pool = nullptr);
    // The set of the list is to hold every curve, for a caller that reads them; before the
    // first curves() of the list.
    void keepCurves(const QList<int> &windowIds);
    // Forgets every list (the table changes) and which lists keep their curves; the storage of
    // the sets nobody holds any more is kept for the next lists.
    void clear();

private:
    class Job;

    QMutex m_mutex;
    QHash<QList<int>, std::shared_ptr<Job>> m_jobs;
    QSet<QList<int>> m_kept;
    std::vector<Set> m_spare;
};

#endif // SSWINDOWAMPLITUDECURVES_H
