#ifndef TDINTERACTIVETOOLSWINDOWSDATAFITTER_H
#define TDINTERACTIVETOOLSWINDOWSDATAFITTER_H

#include "tdinteractivetoolsdatafitter.h"

#include <QList>
#include <memory>

class SSTraceWindowTable;
class TDInteractiveToolsWindowsCache;

// The fitter of the windows region: measures inside the visible attribute windows with the
// calculation's own window ranges, amplitude, spectra and signal/noise. The amplitude always
// covers every window; spectra and signal/noise are recomputed only for the window that
// changed when one did and the kept results still belong to the window list, the traces and
// the mode, and merged by position into the others' kept results.
class TDInteractiveToolsWindowsDataFitter : public TDInteractiveToolsDataFitter
{
public:
    TDInteractiveToolsWindowsDataFitter();
    ~TDInteractiveToolsWindowsDataFitter() override;

    TDInteractiveToolsResult fit() override;

    // Scene ids of the visible windows, in scene order.
    void setWindowIds(const QList<int> &ids) { m_windowIds = ids; }
    QList<int> windowIds() const { return m_windowIds; }
    // On: one spectrum fit per window; off: one over every window together.
    void setSeparate(bool separate) { m_separate = separate; }
    bool isSeparate() const { return m_separate; }
    // The window just edited, or -1: every window.
    void setChangedWindowId(int id) { m_changedWindowId = id; }
    int changedWindowId() const { return m_changedWindowId; }

    const TDInteractiveToolsWindowsCache &cache() const { return *m_cache; }

    // The window object with the scene id; null for a missing object or one of another type.
    static class TDWindowsObject *windowObject(int id);

private:
    // Lays the windows anew on the traces: their ranges replace those they had; a window that
    // is missing or no window keeps none.
    void layWindows(const QList<int> &ids, SSTraceWindowTable *table) const;
    void combinedSpectra(const SSTraceWindowTable &table, TDInteractiveToolsResult *result);
    void separateSpectra(const SSTraceWindowTable &table, bool merge,
                         TDInteractiveToolsResult *result);
    void signalNoise(const SSTraceWindowTable &table, bool merge, TDInteractiveToolsResult *result);

    QList<int> m_windowIds;
    bool m_separate = false;
    int m_changedWindowId = -1;
    std::unique_ptr<TDInteractiveToolsWindowsCache> m_cache;
};

#endif // TDINTERACTIVETOOLSWINDOWSDATAFITTER_H
