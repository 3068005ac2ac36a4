#ifndef SSWINDOWSPECTRA_H
#define SSWINDOWSPECTRA_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <memory>
#include <vector>

class QThreadPool;
class SSTraceWindowTable;

// The amplitude spectra of the ranges of a list of windows on one seismogram and their mean. The
// four spectrum attributes of a seismogram usually name the same windows: the spectra are made
// once per id list, by the first runnable that asks, and shared while the window table stays.
// The points of a seismogram's spectra are kept for the next one, so a calculation does not
// allocate (and fault in) megabytes of fresh memory per seismogram.
class SSWindowSpectra
{
public:
    // count points held elsewhere (by the set the spectrum belongs to).
    struct Spectrum
    {
        const float *values = nullptr;
        int count = 0;
    };
    using List = std::vector<Spectrum>;
    // The spectra of the ranges of some windows and their mean, with the storage of their points.
    struct Set
    {
        Set() = default;
        Set(Set &&) = default;
        Set &operator=(Set &&) = default;
        Set(const Set &) = delete;
        Set &operator=(const Set &) = delete;

        List spectra;
        Spectrum average;
        std::vector<float> points;
        std::vector<float> averagePoints;
    };

    SSWindowSpectra();
    ~SSWindowSpectra();

    // The spectra of every range of the listed windows, in id order, clipped to their traces;
    // ranges with no sample inside their trace give none. The ranges are transformed on the
    // pool's threads and the calling one (on the calling one only without a pool).
    static Set compute(const SSTraceWindowTable *table, const QList<int> &windowIds,
                       QThreadPool *pool = nullptr);
    // The mean of the spectra on the longest one's points, written into points; shorter ones are
    // stretched by linear interpolation. No spectra give none.
    static Spectrum average(const List &spectra, std::vector<float> &points);

    // compute() once per id list; callers asking for a list being made help to make it and
    // then share it.
    std::shared_ptr<const Set> spectra(const SSTraceWindowTable *table, const QList<int> &windowIds,
                                       QThreadPool *pool = nullptr);
    // Forgets every list (the table changes); the storage of the sets nobody holds any more is
    // kept for the next lists.
    void clear();

private:
    class Job;

    QMutex m_mutex;
    QHash<QList<int>, std::shared_ptr<Job>> m_jobs;
    std::vector<Set> m_spare;
};

#endif // SSWINDOWSPECTRA_H
