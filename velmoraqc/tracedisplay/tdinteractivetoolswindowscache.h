#ifndef TDINTERACTIVETOOLSWINDOWSCACHE_H
#define TDINTERACTIVETOOLSWINDOWSCACHE_H

#include "sstracewindowtable.h"
#include "sswindowamplitudecurves.h"
#include "tdinteractivetoolsresult.h"
#include "tdtraceset.h"

#include <QList>
#include <map>
#include <vector>

// What the windows fitter keeps from one fit to the next, so that dragging one window
// recomputes only that window: the per-window results by position in the window list, the
// spectra of each window's traces from the fits over all windows together, the ranges of every
// window on the traces, and the window list, traces, sampling and mode the kept results belong
// to.
class TDInteractiveToolsWindowsCache
{
public:
    // Whether the kept results belong to these windows, traces and mode, so a fit of one of
    // the windows may merge into them.
    bool serves(const QList<int> &windowIds, const TDTraceSet &traces, int sampleRate,
                int sampleCount, bool separate) const;
    // The results are now those of a fit over every one of the windows.
    void setFitted(const QList<int> &windowIds, const TDTraceSet &traces, int sampleRate,
                   int sampleCount, bool separate);

    // The ranges of the windows on the traces; they point into the traces of the last fit.
    SSTraceWindowTable &table() { return m_table; }

    QList<int> workingWindows() const { return m_workingWindows; }
    void setWorkingWindows(const QList<int> &ids) { m_workingWindows = ids; }

    const TDInteractiveToolsResult &storedResult() const { return m_storedResult; }
    TDInteractiveToolsResult &storedResult() { return m_storedResult; }

    // Forgets the spectra of the working windows and of windows no longer listed. Their storage
    // is kept for the spectra made next, that of one set per listed window at most: the spectra
    // of a window over thousands of traces take megabytes, and memory fresh from the system
    // made a fit over all windows three times as long.
    void dropSpectra(const QList<int> &windowIds);
    void storeSpectra(int windowId, SSWindowAmplitudeCurves::Set spectra);
    // The storage of forgotten spectra, or none, for new ones; spectra no longer read give their
    // storage back.
    SSWindowAmplitudeCurves::Set takeSpareSpectra();
    void keepSpareSpectra(SSWindowAmplitudeCurves::Set spectra);
    // The kept spectra of the listed windows, in list order; valid while they are kept.
    SSWindowAmplitudeCurves::List spectra(const QList<int> &windowIds) const;

private:
    QList<int> m_workingWindows;
    TDInteractiveToolsResult m_storedResult;
    std::map<int, SSWindowAmplitudeCurves::Set> m_spectra;
    std::vector<SSWindowAmplitudeCurves::Set> m_spareSpectra;
    SSTraceWindowTable m_table;
    QList<int> m_fittedIds;
    TDTraceSet m_fittedTraces;
    int m_fittedRate = 0;
    int m_fittedCount = 0;
    bool m_fittedSeparate = false;
    bool m_fitted = false;
};

#endif // TDINTERACTIVETOOLSWINDOWSCACHE_H
