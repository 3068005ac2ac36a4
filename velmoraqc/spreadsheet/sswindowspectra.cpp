#include "sswindowspectra.h"

#include "attributealgorithms.h"
#include "sstracewindowtable.h"

#include <QMutexLocker>
#include <algorithm>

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

SSWindowSpectra::Set SSWindowSpectra::compute(const SSTraceWindowTable *table,
                                              const QList<int> &windowIds)
{
    Set set;
    List &result = set.spectra;
    for (int id : windowIds) {
        for (const QHash<int, SSTraceWindow> &ranges : *table) {
            const auto range = ranges.constFind(id);
            if (range == ranges.constEnd())
                continue;
            Spectrum s = spectrumOf(range.value());
            if (s.count > 0)
                result.push_back(std::move(s));
        }
    }
    set.average = average(result);
    return set;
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
SSWindowSpectra::spectra(const SSTraceWindowTable *table, const QList<int> &windowIds)
{
    std::promise<std::shared_ptr<const Set>> promise;
    std::shared_future<std::shared_ptr<const Set>> future;
    {
        QMutexLocker locker(&m_mutex);
        const auto found = m_sets.constFind(windowIds);
        if (found != m_sets.constEnd()) {
            future = found.value();
            locker.unlock();
            return future.get();
        }
        future = promise.get_future().share();
        m_sets.insert(windowIds, future);
    }
    promise.set_value(std::make_shared<const Set>(compute(table, windowIds)));
    return future.get();
}

void SSWindowSpectra::clear()
{
    QMutexLocker locker(&m_mutex);
    m_sets.clear();
}
