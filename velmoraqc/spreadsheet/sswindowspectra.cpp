#include "sswindowspectra.h"

#include "attributealgorithms.h"
#include "sstracewindowtable.h"

#include <QMutexLocker>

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

SSWindowSpectra::List SSWindowSpectra::compute(const SSTraceWindowTable *table,
                                               const QList<int> &windowIds)
{
    List result;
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
    return result;
}

std::shared_ptr<const SSWindowSpectra::List>
SSWindowSpectra::spectra(const SSTraceWindowTable *table, const QList<int> &windowIds)
{
    std::promise<std::shared_ptr<const List>> promise;
    std::shared_future<std::shared_ptr<const List>> future;
    {
        QMutexLocker locker(&m_mutex);
        const auto found = m_lists.constFind(windowIds);
        if (found != m_lists.constEnd()) {
            future = found.value();
            locker.unlock();
            return future.get();
        }
        future = promise.get_future().share();
        m_lists.insert(windowIds, future);
    }
    promise.set_value(std::make_shared<const List>(compute(table, windowIds)));
    return future.get();
}

void SSWindowSpectra::clear()
{
    QMutexLocker locker(&m_mutex);
    m_lists.clear();
}
