#include "tdinteractivetoolswindowsdatafitter.h"

#include "exeparallelloop.h"
#include "ssgeophysicalattributesthread.h"
#include "sssignalnoiserunnable.h"
#include "sstracewindowtable.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolswindowscache.h"
#include "tdobjectmanager.h"
#include "tdwindowsobject.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The entries of fresh (one per working window) put at their windows' positions in stored (one
// per listed window).
template<typename T>
QList<T> mergedByPosition(QList<T> stored, const QList<T> &fresh, const QList<int> &windowIds,
                          const QList<int> &working)
{
    for (int i = 0; i < windowIds.size() && i < stored.size(); ++i) {
        const int j = working.indexOf(windowIds.at(i));
        if (j >= 0 && j < fresh.size())
            stored[i] = fresh.at(j);
    }
    return stored;
}

// The threads of the fits: one fewer than the processors, so that the thread that measures the
// amplitude beside them has one to itself. They are kept, so that a drag step starts none.
QThreadPool *fitThreads()
{
    struct Threads : QThreadPool
    {
        Threads()
        {
            setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
            setExpiryTimeout(-1);
        }
    };
    static Threads threads;
    return &threads;
}

// The positions of the traces a window reaches, ascending.
QList<int> coveredTraces(const SSTraceWindowTable &table, int windowId)
{
    QList<int> positions;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.value().contains(windowId))
            positions.append(it.key());
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

} // namespace

TDWindowsObject *TDInteractiveToolsWindowsDataFitter::windowObject(int id)
{
    TDObjectManager *manager = TDObjectManager::instance();
    if (!manager)
        return nullptr;
    for (TDObject *object : manager->objects(TDWindowsObject::Type)) {
        if (object->id() == id)
            return static_cast<TDWindowsObject *>(object);
    }
    return nullptr;
}

TDInteractiveToolsWindowsDataFitter::TDInteractiveToolsWindowsDataFitter()
    : m_cache(new TDInteractiveToolsWindowsCache)
{ }

TDInteractiveToolsWindowsDataFitter::~TDInteractiveToolsWindowsDataFitter() = default;

TDInteractiveToolsResult TDInteractiveToolsWindowsDataFitter::fit()
{
    TDInteractiveToolsResult result;
    if (traces().isEmpty())
        return result;
    // A fit of one window merges into the others' kept results only while those belong to
    // this very window list, traces and mode.
    const bool merge = m_changedWindowId >= 0 && m_windowIds.contains(m_changedWindowId)
        && m_cache->serves(m_windowIds, traces(), sampleRate(), sampleCount(), m_separate);
    m_cache->setWorkingWindows(merge ? QList<int> { m_changedWindowId } : m_windowIds);
    m_cache->dropSpectra(m_windowIds);

    // Only the working windows are laid anew; the others' ranges still hold.
    SSTraceWindowTable &table = m_cache->table();
    if (!merge)
        table.clear();
    layWindows(m_cache->workingWindows(), &table);
    // The amplitude is one chain of additions over every window's samples, the longest part of
    // a drag step. It runs beside the spectra and signal/noise, on the processor that their
    // threads leave free. They run on this thread: run by a thread of the pool, a full fit in
    // combined mode took three to four times as long.
    const SSTraceWindowTable &laid = table;
    TDInteractiveToolsResult amplitude; // its amplitude only, made beside result
    ExeParallelLoop amplitudeLoop(1, [&](int) { computeAmplitude(laid, m_windowIds, &amplitude); });
    amplitudeLoop.start(fitThreads());
    if (m_separate)
        separateSpectra(laid, merge, &result);
    else
        combinedSpectra(laid, &result);
    signalNoise(laid, merge, &result);
    amplitudeLoop.join();
    result.amplitude = amplitude.amplitude;
    if (!merge)
        m_cache->setFitted(m_windowIds, traces(), sampleRate(), sampleCount(), m_separate);
    return result;
}

void TDInteractiveToolsWindowsDataFitter::layWindows(const QList<int> &ids,
                                                     SSTraceWindowTable *table) const
{
    for (int id : ids) {
        const TDWindowsObject *window = windowObject(id);
        table->setWindow(id, window ? SSGeophysicalAttributesThread::windowRanges(
                                 window->geometry(), traces().list(), sampleRate(),
                                 sampleCount(), fitThreads())
                                    : std::vector<std::optional<SSTraceWindow>>());
    }
}

void TDInteractiveToolsWindowsDataFitter::combinedSpectra(const SSTraceWindowTable &table,
                                                          TDInteractiveToolsResult *result)
{
    for (int id : m_cache->workingWindows())
        m_cache->storeSpectra(id,
                              SSWindowAmplitudeCurves::compute(&table, { id }, fitThreads(),
                                                               m_cache->takeSpareSpectra()));
    appendSpectrumAttributes(m_cache->spectra(m_windowIds), result);
}

void TDInteractiveToolsWindowsDataFitter::separateSpectra(const SSTraceWindowTable &table,
                                                          bool merge,
                                                          TDInteractiveToolsResult *result)
{
    const QList<int> working = m_cache->workingWindows();
    TDInteractiveToolsResult fresh;
    for (int id : working) {
        SSWindowAmplitudeCurves::Set spectra = SSWindowAmplitudeCurves::compute(
            &table, { id }, fitThreads(), m_cache->takeSpareSpectra());
        appendSpectrumAttributes(spectra.curves, &fresh);
        m_cache->keepSpareSpectra(std::move(spectra));
    }
    TDInteractiveToolsResult &stored = m_cache->storedResult();
    const auto merged = [&](const auto &kept, const auto &made) {
        return merge ? mergedByPosition(kept, made, m_windowIds, working) : made;
    };
    result->lowCutFrequencies = merged(stored.lowCutFrequencies, fresh.lowCutFrequencies);
    result->highCutFrequencies = merged(stored.highCutFrequencies, fresh.highCutFrequencies);
    result->spectrumWidths = merged(stored.spectrumWidths, fresh.spectrumWidths);
    result->dominantFrequencies = merged(stored.dominantFrequencies, fresh.dominantFrequencies);
    result->spectra = merged(stored.spectra, fresh.spectra);
    result->spectrumWidthMarkers = merged(stored.spectrumWidthMarkers, fresh.spectrumWidthMarkers);
    result->dominantFrequencyMarkers =
        merged(stored.dominantFrequencyMarkers, fresh.dominantFrequencyMarkers);
    stored.lowCutFrequencies = result->lowCutFrequencies;
    stored.highCutFrequencies = result->highCutFrequencies;
    stored.spectrumWidths = result->spectrumWidths;
    stored.dominantFrequencies = result->dominantFrequencies;
    stored.spectra = result->spectra;
    stored.spectrumWidthMarkers = result->spectrumWidthMarkers;
    stored.dominantFrequencyMarkers = result->dominantFrequencyMarkers;
}

void TDInteractiveToolsWindowsDataFitter::signalNoise(const SSTraceWindowTable &table, bool merge,
                                                      TDInteractiveToolsResult *result)
{
    const QList<int> working = m_cache->workingWindows();
    // Pairs of neighbouring traces per working window; measured on the pool in chunks of
    // neighbouring traces as the calculation measures them, gathered in order.
    struct Pair
    {
        int window = 0; // index into working
        int traceNumber = 0; // of the first trace, from 1
        bool breaks = false; // a gap in the covered traces comes before it
    };
    std::vector<Pair> pairs;
    std::vector<SSSignalNoiseRunnable::WindowPair> windowPairs;
    std::vector<int> chunkStarts;
    for (int w = 0; w < working.size(); ++w) {
        const int id = working.at(w);
        const QList<int> positions = coveredTraces(table, id);
        bool gap = false;
        for (int k = 0; k + 1 < positions.size(); ++k) {
            const int p = positions.at(k), q = positions.at(k + 1);
            if (q != p + 1) {
                gap = true;
                continue;
            }
            if (pairs.size() % SSSignalNoiseRunnable::TracesPerChunk == 0)
                chunkStarts.push_back(int(pairs.size()));
            pairs.push_back({ w, p + 1, gap });
            windowPairs.emplace_back(&table.find(p)->find(id).value(),
                                     &table.find(q)->find(id).value());
            gap = false;
        }
    }
    chunkStarts.push_back(int(pairs.size()));
    std::vector<float> ratios(pairs.size());
    std::unique_ptr<bool[]> formed(new bool[pairs.size()]);
    SSSignalNoiseRunnable::measurePairs(windowPairs, chunkStarts, sampleInterval(),
                                        timeShiftLimit(), fitThreads(), ratios.data(),
                                        formed.get());

    TDInteractiveToolsResult fresh;
    size_t i = 0;
    for (int w = 0; w < working.size(); ++w) {
        QList<QPolygonF> curves { QPolygonF() };
        float sum = 0.0f;
        int count = 0;
        for (; i < pairs.size() && pairs[i].window == w; ++i) {
            if (pairs[i].breaks && !curves.last().isEmpty())
                curves.append(QPolygonF());
            if (!formed[i])
                continue;
            curves.last().append(QPointF(pairs[i].traceNumber, ratios[i]));
            sum += ratios[i];
            ++count;
        }
        const float average = count > 0 ? sum / count : blankValue();
        QList<QPolygonF> lines;
        for (const QPolygonF &curve : qAsConst(curves)) {
            QPolygonF line;
            if (!curve.isEmpty())
                line << QPointF(curve.first().x(), average) << QPointF(curve.last().x(), average);
            lines.append(line);
        }
        fresh.signalNoiseCurves.append(curves);
        fresh.signalNoiseAverageLines.append(lines);
        fresh.signalNoiseAverages.append(average);
    }
    TDInteractiveToolsResult &stored = m_cache->storedResult();
    const auto merged = [&](const auto &kept, const auto &made) {
        return merge ? mergedByPosition(kept, made, m_windowIds, working) : made;
    };
    stored.signalNoiseCurves = result->signalNoiseCurves =
        merged(stored.signalNoiseCurves, fresh.signalNoiseCurves);
    stored.signalNoiseAverageLines = result->signalNoiseAverageLines =
        merged(stored.signalNoiseAverageLines, fresh.signalNoiseAverageLines);
    stored.signalNoiseAverages = result->signalNoiseAverages =
        merged(stored.signalNoiseAverages, fresh.signalNoiseAverages);
}
