/*
 * Remembers which fit the kept results came from and recycles the storage of spectra. setFitted()
 * records the fit and serves() compares a later request with it; until the first setFitted()
 * nothing matches. Dropped spectra move from the map to a spare list that feeds the next
 * computations.
 */
#include "tdinteractivetoolswindowscache.h"

bool TDInteractiveToolsWindowsCache::serves(const QList<int> &windowIds, const TDTraceSet &traces,
                                            int sampleRate, int sampleCount, bool separate) const
{
    // The id lists must agree in order too, since results are kept by position: {3, 5} does not
    // serve {5, 3}.
    return m_fitted && m_fittedIds == windowIds && m_fittedTraces == traces
        && m_fittedRate == sampleRate && m_fittedCount == sampleCount
        && m_fittedSeparate == separate;
}

void TDInteractiveToolsWindowsCache::setFitted(const QList<int> &windowIds,
                                               const TDTraceSet &traces, int sampleRate,
                                               int sampleCount, bool separate)
{
    m_fittedIds = windowIds;
    m_fittedTraces = traces;
    m_fittedRate = sampleRate;
    m_fittedCount = sampleCount;
    m_fittedSeparate = separate;
    m_fitted = true;
}

void TDInteractiveToolsWindowsCache::dropSpectra(const QList<int> &windowIds)
{
    for (auto it = m_spectra.begin(); it != m_spectra.end();) {
        // The working windows must be set beforehand. With spectra of 1, 2 and 3 kept, 2 working
        // and 1 and 2 listed, 2 and 3 become spares and 1 stays.
        if (m_workingWindows.contains(it->first) || !windowIds.contains(it->first)) {
            m_spareSpectra.push_back(std::move(it->second));
            it = m_spectra.erase(it);
        } else {
            ++it;
        }
    }
    if (m_spareSpectra.size() > size_t(windowIds.size()))
        m_spareSpectra.resize(size_t(windowIds.size()));
}

void TDInteractiveToolsWindowsCache::storeSpectra(int windowId,
                                                  SSWindowAmplitudeCurves::Set spectra)
{
    m_spectra[windowId] = std::move(spectra);
}

SSWindowAmplitudeCurves::Set TDInteractiveToolsWindowsCache::takeSpareSpectra()
{
    if (m_spareSpectra.empty())
        return SSWindowAmplitudeCurves::Set();
    SSWindowAmplitudeCurves::Set spare = std::move(m_spareSpectra.back());
    m_spareSpectra.pop_back();
    return spare;
}

void TDInteractiveToolsWindowsCache::keepSpareSpectra(SSWindowAmplitudeCurves::Set spectra)
{
    m_spareSpectra.push_back(std::move(spectra));
}

SSWindowAmplitudeCurves::List
TDInteractiveToolsWindowsCache::spectra(const QList<int> &windowIds) const
{
    SSWindowAmplitudeCurves::List list;
    for (int id : windowIds) {
        const auto it = m_spectra.find(id);
        // A listed window without kept spectra is skipped and leaves no gap in the list.
        if (it != m_spectra.end())
            list.insert(list.end(), it->second.curves.begin(), it->second.curves.end());
    }
    return list;
}

