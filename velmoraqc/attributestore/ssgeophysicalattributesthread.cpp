#include "ssgeophysicalattributesthread.h"

#include "amplitudesratioparameters.h"
#include "attributealgorithms.h"
#include "attributesdata.h"
#include "attributesformat.h"
#include "attributesparameters.h"
#include "datasettracelist.h"
#include "datasetwordreader.h"
#include "exeparallelloop.h"
#include "fuzzycompare.h"
#include "headerwordparameters.h"
#include "qualitycoefficientparameters.h"
#include "samplesums.h"
#include "ssamplituderunnable.h"
#include "ssamplitudesratiorunnable.h"
#include "ssdominantfrequencyrunnable.h"
#include "sshighcutfrequencyrunnable.h"
#include "sslowcutfrequencyrunnable.h"
#include "sssignalnoiserunnable.h"
#include "ssspectrumwidthrunnable.h"
#include "sstracewindowtable.h"
#include "sswindowamplitudecurves.h"
#include "sswindowgeometry.h"
#include "sswindowsnapshot.h"
#include "sysinfo.h"
#include "windowsparameters.h"

#include <QLineF>
#include <QPolygonF>
#include <QSet>
#include <QThreadPool>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

namespace {

// Positions this close to a whole sample are that sample: the crossings come out of line
// intersections and must not lose a vertex that lies exactly on a sample.
constexpr double SampleSnap = 1e-6;
// Traces whose samples one task of the finiteness test reads.
constexpr int TracesPerTest = 32;

double snapped(double position)
{
    const double nearest = std::round(position);
    return std::fabs(position - nearest) < SampleSnap ? nearest : position;
}

// The windows of the run on this thread, when it reads a snapshot.
thread_local const SSWindowSnapshot *threadSnapshot = nullptr;

// The window opened for a stored window: from the run's snapshot, else as the trace display has
// it now.
std::optional<SSWindowGeometry> openedWindow(int windowId)
{
    std::optional<SSWindowSnapshot> now;
    const SSWindowSnapshot *windows = threadSnapshot ? threadSnapshot : &now.emplace();
    const SSWindowGeometry *window = windows->window(windowId);
    return window ? std::make_optional(*window) : std::nullopt;
}

// Traces one task lays a window on.
constexpr int TracesPerLayout = 64;

// The range of the quadrangle with the closed outline POLYGON on the trace at X along the
// window's limitation word, whose samples start at DATA.
std::optional<SSTraceWindow> quadrangleRange(const QPolygonF &polygon, double x, const float *data,
                                             int sampleRate, int sampleCount)
{
    const QLineF vertical(x, -sampleRate, x, (sampleCount + 1.0) * sampleRate);
    // A quadrangle's crossings and the trace's ends fit without an allocation.
    QVarLengthArray<double, 16> positions;
    auto addCrossing = [&](const QLineF &line) {
        QPointF crossing;
        if (vertical.intersects(line, &crossing) == QLineF::BoundedIntersection)
            positions.append(snapped(crossing.y() / sampleRate));
    };
    for (int k = 0; k + 1 < polygon.size(); ++k) {
        const QPointF &p = polygon.at(k);
        addCrossing(QLineF(p, polygon.at(k + 1)));
        // A vertex on the trace, also at the end of an edge that runs along it.
        if (fuzzyCompare(p.x(), x))
            addCrossing(QLineF(p.x() - 10, p.y(), p.x() + 10, p.y()));
    }
    // A quadrangle reaching past an end of the trace has one crossing only; the end it holds
    // bounds the range, so the window keeps every sample it covers.
    if (polygon.containsPoint(vertical.p1(), Qt::OddEvenFill))
        positions.append(0.0);
    if (polygon.containsPoint(vertical.p2(), Qt::OddEvenFill))
        positions.append(sampleCount - 1.0);
    if (positions.isEmpty())
        return std::nullopt;
    const auto [lowest, highest] = std::minmax_element(positions.begin(), positions.end());
    const int first = int(std::ceil(*lowest));
    const int last = int(std::floor(*highest));
    if (first > last)
        return std::nullopt;
    return SSTraceWindow { data, sampleCount, first, last - first + 1 };
}

// The range of the moveout curve on the trace at X along the window's limitation word, whose
// samples start at DATA; the curve's velocity is > 0.
std::optional<SSTraceWindow> moveoutRange(const SSWindowGeometry &curve, double x,
                                          const float *data, int sampleRate, int sampleCount)
{
    const double v = curve.waveVelocity, t0 = curve.timeZero;
    const int half = int(curve.timeWindowSize * 0.5 / sampleRate);
    if (!fuzzyLess(curve.minimumLimitation, x) || !fuzzyLess(x, curve.maximumLimitation))
        return std::nullopt;
    const int centre = qRound(std::sqrt((x / v) * (x / v) + t0 * t0) / sampleRate);
    return SSTraceWindow { data, sampleCount, centre - half, 2 * half + 1 };
}

// What the windows of one limitation word are laid by: each trace's place along the word (its
// absolute value) and its samples, read through the const calls, so that a trace list the
// processing flow shares is not detached.
struct TracePlaces
{
    TracePlaces(const DatasetTraceList &traces, int limitationType)
    {
        DatasetWordReader limitation(SSAttributesThread::headerWordName(limitationType));
        for (const DatasetTrace *trace : traces) {
            positions.push_back(std::fabs(limitation.value(*trace)));
            samples.push_back(trace->data());
        }
    }

    std::vector<double> positions;
    std::vector<const float *> samples;
};

// The ranges of the window on the traces at PLACES (SSGeophysicalAttributesThread::windowRanges).
std::vector<std::optional<SSTraceWindow>> rangesAt(const SSWindowGeometry &window,
                                                   const TracePlaces &places, int sampleRate,
                                                   int sampleCount, QThreadPool *pool)
{
    const int count = int(places.positions.size());
    std::vector<std::optional<SSTraceWindow>> ranges(places.positions.size());
    QPolygonF outline(window.vertices);
    if (!outline.isEmpty())
        outline.append(outline.first());
    std::function<std::optional<SSTraceWindow>(double, const float *)> rangeOn;
    if (sampleRate > 0 && window.kind == WindowNameSpace::Quadrangle && !outline.isEmpty())
        rangeOn = [&](double x, const float *data) {
            return quadrangleRange(outline, x, data, sampleRate, sampleCount);
        };
    else if (sampleRate > 0 && window.kind == WindowNameSpace::MoveoutCurve
             && window.waveVelocity > 0)
        rangeOn = [&](double x, const float *data) {
            return moveoutRange(window, x, data, sampleRate, sampleCount);
        };
    if (!rangeOn)
        return ranges;
    ExeParallelLoop::run(pool, (count + TracesPerLayout - 1) / TracesPerLayout, [&](int task) {
        const int end = std::min(count, (task + 1) * TracesPerLayout);
        for (int i = task * TracesPerLayout; i < end; ++i)
            ranges[size_t(i)] = rangeOn(places.positions[size_t(i)], places.samples[size_t(i)]);
    });
    return ranges;
}

// Asks memory for the samples of RANGES, ranges on one trace, ahead of their use. Each line of
// samples is asked for once: asked again while on its way, it cost more than it saved.
void prefetchSamples(const std::vector<const SSTraceWindow *> &onTrace)
{
    constexpr int LineSamples = 64 / int(sizeof(float));
    QVarLengthArray<const SSTraceWindow *, 32> ranges(int(onTrace.size()));
    std::copy(onTrace.begin(), onTrace.end(), ranges.begin());
    std::sort(ranges.begin(), ranges.end(), [](const SSTraceWindow *a, const SSTraceWindow *b) {
        return a->clippedStart() < b->clippedStart();
    });
    int asked = 0; // the samples before it are on their way
    for (const SSTraceWindow *range : ranges) {
        const int end = range->clippedStart() + range->clippedCount();
        for (int i = std::max(asked, range->clippedStart()); i < end; i += LineSamples)
            __builtin_prefetch(range->data + i);
        asked = std::max(asked, end);
    }
}

// Calls use(range) for the ranges of the listed windows, in table order. The ranges of each trace
// are found, and their samples asked of memory, one trace ahead: every trace lies apart in
// memory, and the processor's own prefetching would start anew at each one. The sums over
// 5,000,000 samples of 2,000 traces took 1.4-1.7 ms so against 1.8-2.2 ms.
template<typename Use>
void forWindowRanges(const SSTraceWindowTable *table, const QList<int> *windowIds, Use use)
{
    std::vector<const SSTraceWindow *> current, next;
    const auto gather = [windowIds](const QHash<int, SSTraceWindow> &ranges,
                                    std::vector<const SSTraceWindow *> *found) {
        for (int id : *windowIds) {
            const auto range = ranges.constFind(id);
            if (range != ranges.constEnd())
                found->push_back(&*range);
        }
        prefetchSamples(*found);
    };
    auto entry = table->cbegin();
    if (entry != table->cend())
        gather(*entry, &current);
    while (entry != table->cend()) {
        next.clear();
        if (++entry != table->cend())
            gather(*entry, &next);
        for (const SSTraceWindow *range : current)
            use(*range);
        current.swap(next);
    }
}

// Calls use(samples, count) for the samples of the listed windows, in table order.
template<typename Use>
void forWindowSamples(const SSTraceWindowTable *table, const QList<int> *windowIds, Use use)
{
    std::vector<float> buffer;
    forWindowRanges(table, windowIds,
                    [&](const SSTraceWindow &range) { use(range.samples(buffer), range.count); });
}

// The windows of the traces whose samples are not all finite (a damaged trace of a field file)
// leave the table: one such trace would blank, or spoil, every value of the seismogram it
// reaches, which then comes from the finite traces. The technical attributes count it as a zero
// trace. The traces are tested on the pool: every runnable waits for this test, which reads
// every sample of the seismogram.
void dropNonFiniteTraces(SSTraceWindowTable *table, const DatasetTraceList *traces, int sampleCount,
                         QThreadPool *pool, std::vector<std::optional<bool>> *tested)
{
    const QList<int> keys = table->keys();
    std::unique_ptr<bool[]> finite(new bool[size_t(keys.size())]);
    const int chunks = (keys.size() + TracesPerTest - 1) / TracesPerTest;
    ExeParallelLoop::run(pool, chunks, [&](int chunk) {
        const int last = std::min(keys.size(), (chunk + 1) * TracesPerTest);
        for (int i = chunk * TracesPerTest; i < last; ++i) {
            const DatasetTrace *trace = traces->at(keys.at(i));
            finite[size_t(i)] = isFiniteSignal(trace->data(), sampleCount);
        }
    });
    for (int i = 0; i < keys.size(); ++i) {
        (*tested)[size_t(keys.at(i))] = finite[size_t(i)];
        if (!finite[size_t(i)])
            table->remove(keys.at(i));
    }
}

template<typename Runnable> Runnable *intervalRunnable(float sampleInterval)
{
    auto *runnable = new Runnable;
    runnable->setSampleInterval(sampleInterval);
    return runnable;
}

// The runnable of a word type with its windows; null for a word computed elsewhere or
// parameters of another kind than the word needs.
SSGeophysicalAttributeRunnable *createRunnable(int wordType, const AttributeWordParameters *p,
                                               float sampleInterval)
{
    using namespace AttributesNameSpace;
    if (wordType == AmplitudesRatioAttribute) {
        if (p->type() != AttributesNameSpace::AmplitudesRatioKind)
            return nullptr;
        const auto *rp = static_cast<const ::AmplitudesRatioParameters *>(p);
        auto *ratio = new SSAmplitudesRatioRunnable;
        ratio->setWindowIds(SSGeophysicalAttributesThread::windowObjectIds(rp->windowIds1()));
        ratio->setWindowIds2(SSGeophysicalAttributesThread::windowObjectIds(rp->windowIds2()));
        return ratio;
    }
    SSGeophysicalAttributeRunnable *runnable = nullptr;
    ParametersType needed = NoneKind;
    switch (wordType) {
    case AmplitudeAttribute:
        runnable = new SSAmplitudeRunnable;
        needed = AttributesNameSpace::AmplitudeKind;
        break;
    case LowCutFrequencyAttribute:
        runnable = intervalRunnable<SSLowCutFrequencyRunnable>(sampleInterval);
        needed = AttributesNameSpace::SpectrumKind;
        break;
    case HighCutFrequencyAttribute:
        runnable = intervalRunnable<SSHighCutFrequencyRunnable>(sampleInterval);
        needed = AttributesNameSpace::SpectrumKind;
        break;
    case SpectrumWidthAttribute:
        runnable = intervalRunnable<SSSpectrumWidthRunnable>(sampleInterval);
        needed = AttributesNameSpace::SpectrumKind;
        break;
    case DominantFrequencyAttribute:
        runnable = intervalRunnable<SSDominantFrequencyRunnable>(sampleInterval);
        needed = AttributesNameSpace::SpectrumKind;
        break;
    case SignalNoiseAttribute:
        runnable = intervalRunnable<SSSignalNoiseRunnable>(sampleInterval);
        needed = AttributesNameSpace::SignalNoiseKind;
        break;
    default:
        return nullptr;
    }
    if (p->type() != needed) {
        delete runnable;
        return nullptr;
    }
    runnable->setWindowIds(SSGeophysicalAttributesThread::windowObjectIds(
        static_cast<const ::WindowsParameters *>(p)->windowIds()));
    return runnable;
}

} // namespace

struct SSGeophysicalAttributesThread::Private
{
    SSTraceWindowTable table;
    // The windows laid over the seismogram under way (scene ids).
    QSet<int> laid;
    // The places of its traces by limitation type.
    std::map<int, TracePlaces> places;
    std::vector<std::optional<bool>> finite;
    SSWindowAmplitudeCurves curves;
    // The runnables run here and the thread waits for its own runnables only, so other work on
    // the global pool neither delays nor is counted into a seismogram.
    QThreadPool pool;
    const SSWindowSnapshot *snapshot = nullptr;
    bool runnablesInCallingThread = false;

    // The pool the seismogram's work runs on; none when it runs in the calling thread.
    QThreadPool *workers() { return runnablesInCallingThread ? nullptr : &pool; }
};

SSGeophysicalAttributesThread::SSGeophysicalAttributesThread()
    : d(new Private)
{
    // As many threads as the CPUs the process may run on, not as the machine has.
    d->pool.setMaxThreadCount(SysInfo::processorCount());
}

SSGeophysicalAttributesThread::~SSGeophysicalAttributesThread()
{
    d->pool.waitForDone();
    delete d;
}

void SSGeophysicalAttributesThread::setWindowSnapshot(const SSWindowSnapshot *snapshot)
{
    d->snapshot = snapshot;
}

void SSGeophysicalAttributesThread::setRunnablesInCallingThread(bool on)
{
    d->runnablesInCallingThread = on;
}

const std::vector<std::optional<bool>> &SSGeophysicalAttributesThread::finiteTraces() const
{
    return d->finite;
}

void SSGeophysicalAttributesThread::run()
{
    runOn(d->workers(), [this] { compute(); });
}

void SSGeophysicalAttributesThread::compute()
{
    // Without copies of its own the seismogram reads the opened windows once, not on each of
    // the dozens of look-ups of its windows and runnables.
    std::optional<SSWindowSnapshot> opened;
    threadSnapshot = d->snapshot ? d->snapshot : &opened.emplace();
    // The last seismogram's table is laid over again: its ranges are written in place, so that a
    // seismogram of as many traces allocates nothing for them (a table made anew allocated some
    // 3,000 times for 480 traces and four windows).
    d->laid.clear();
    d->places.clear();
    usedWindowIds();
    d->table.keepOnly(d->laid);
    d->finite.assign(traces() ? size_t(traces()->size()) : 0, std::nullopt);
    if (traces())
        dropNonFiniteTraces(&d->table, traces(), sampleCount(), d->workers(), &d->finite);
    calculate();
    threadSnapshot = nullptr;
    d->curves.clear();
}

void SSGeophysicalAttributesThread::usedWindowIds()
{
    if (!parameters())
        return;
    QSet<int> handled;
    const AttributesParameters all = *parameters();
    for (const AttributeWordParameters *p : all) {
        if (!p->isEnabled())
            continue;
        for (int id : parameterWindowIds(p)) {
            if (handled.contains(id))
                continue;
            handled.insert(id);
            if (const std::optional<SSWindowGeometry> window = openedWindow(id))
                addWindow(*window);
        }
    }
}

void SSGeophysicalAttributesThread::addWindow(const SSWindowGeometry &window)
{
    if (!traces())
        return;
    // The traces' places are read once per seismogram and limitation word, not once per window:
    // each read visits every trace's header.
    const int type = window.limitationType;
    auto places = d->places.find(type);
    if (places == d->places.end())
        places = d->places.emplace(type, TracePlaces(*traces(), type)).first;
    d->table.setWindow(window.id,
                       rangesAt(window, places->second, sampleRate(), sampleCount(), nullptr));
    d->laid.insert(window.id);
}

void SSGeophysicalAttributesThread::windowTimes(const SSWindowGeometry &window,
                                                DatasetTraceList *traces, int sampleRate,
                                                int sampleCount, SSTraceWindowTable *table)
{
    if (!traces || !table)
        return;
    table->setWindow(window.id, windowRanges(window, *traces, sampleRate, sampleCount, nullptr));
}

std::vector<std::optional<SSTraceWindow>>
SSGeophysicalAttributesThread::windowRanges(const SSWindowGeometry &window,
                                            const DatasetTraceList &traces, int sampleRate,
                                            int sampleCount, QThreadPool *pool)
{
    return rangesAt(window, TracePlaces(traces, window.limitationType), sampleRate, sampleCount,
                    pool);
}

QList<int> SSGeophysicalAttributesThread::parameterWindowIds(const AttributeWordParameters *p)
{
    switch (p->type()) {
    case AttributesNameSpace::WindowsKind:
    case AttributesNameSpace::AmplitudeKind:
    case AttributesNameSpace::SpectrumKind:
    case AttributesNameSpace::SignalNoiseKind:
        return static_cast<const WindowsParameters *>(p)->windowIds();
    case AttributesNameSpace::AmplitudesRatioKind: {
        const auto *ratio = static_cast<const AmplitudesRatioParameters *>(p);
        return ratio->windowIds1() + ratio->windowIds2();
    }
    default:
        return QList<int>();
    }
}

bool SSGeophysicalAttributesThread::outsideEveryWindow(
    const AttributesParameters &parameters, const std::function<bool(const QString &name)> &blank)
{
    QSet<int> used;
    QSet<int> empty;
    for (const AttributeWordParameters *p : parameters) {
        if (!p || !p->isEnabled())
            continue;
        const QList<int> ids = parameterWindowIds(p);
        used.unite(QSet<int>(ids.begin(), ids.end()));
        if (p->type() == AttributesNameSpace::AmplitudeKind && blank(p->name()))
            empty.unite(QSet<int>(ids.begin(), ids.end()));
    }
    return !used.isEmpty() && empty.contains(used);
}

QList<int> SSGeophysicalAttributesThread::usedLimitationTypes(const AttributesParameters &parameters)
{
    QList<int> types;
    for (const AttributeWordParameters *p : parameters) {
        if (!p || !p->isEnabled())
            continue;
        for (int id : parameterWindowIds(p)) {
            const std::optional<SSWindowGeometry> window = openedWindow(id);
            if (window && !types.contains(window->limitationType))
                types.append(window->limitationType);
        }
    }
    return types;
}

QList<int> SSGeophysicalAttributesThread::windowObjectIds(const QList<int> &windowIds)
{
    QList<int> ids;
    for (int id : windowIds) {
        if (const std::optional<SSWindowGeometry> window = openedWindow(id))
            ids.append(window->id);
    }
    return ids;
}

float SSGeophysicalAttributesThread::windows(AttributesNameSpace::AmplitudeType type,
                                             const SSTraceWindowTable *table,
                                             const QList<int> *windowIds, bool *ok)
{
    // The sums run over the samples in table order; only the median needs the samples gathered.
    SampleSums sums(type == AttributesNameSpace::RmsAmplitude ? SampleSums::Squares
                                                              : SampleSums::Absolutes);
    size_t total = 0;
    std::vector<float> absolute;
    forWindowSamples(table, windowIds, [&](const float *x, int count) {
        total += size_t(count);
        switch (int(type)) {
        case 1:
        case 3:
            sums.add(x, count);
            break;
        case 2:
            for (int i = 0; i < count; ++i)
                absolute.push_back(std::fabs(x[i]));
            break;
        }
    });
    *ok = total > 0;
    if (total == 0)
        return 0.0f;
    switch (int(type)) {
    case 1: // root mean square
        return float(std::sqrt(sums.sum() / double(total)));
    case 2: // median of the absolute values; the upper middle one for an even count
        std::nth_element(absolute.begin(), absolute.begin() + total / 2, absolute.end());
        return absolute[total / 2];
    case 3: // mean of the absolute values
        return float(sums.sum() / double(total));
    default:
        return 0.0f;
    }
}

void SSGeophysicalAttributesThread::windows(AttributesNameSpace::AmplitudeType type,
                                            const SSTraceWindowTable *table,
                                            const QList<int> *const windowIds[2], float values[2],
                                            bool ok[2])
{
    for (int k = 0; k < 2; ++k)
        values[k] = windows(type, table, windowIds[k], &ok[k]);
}

void SSGeophysicalAttributesThread::calculate()
{
    if (!parameters() || !format())
        return;
    const std::vector<std::unique_ptr<SSGeophysicalAttributeRunnable>> runnables =
        createRunnables();
    writeHeaderWords();
    // The runnables are taken in turn by whichever thread is free, this one among them, rather
    // than handed each to a pool thread that may wait long for a processor on a busy machine.
    ExeParallelLoop::run(d->workers(), int(runnables.size()),
                         [&runnables](int i) { runnables[size_t(i)]->run(); });
    writeQualityCoefficients();
}

std::vector<std::unique_ptr<SSGeophysicalAttributeRunnable>>
SSGeophysicalAttributesThread::createRunnables()
{
    // The amplitude sums run on one thread from start to end; taken first, they end no later
    // than the work that all threads share.
    std::vector<std::unique_ptr<SSGeophysicalAttributeRunnable>> runnables, shared;
    const float sampleInterval = sampleRate() / 1000000.0f;
    const AttributesParameters all = *parameters();
    for (AttributeWordParameters *p : all) {
        if (!p->isEnabled())
            continue;
        std::unique_ptr<SSGeophysicalAttributeRunnable> runnable(
            createRunnable((*format())[p->name()].type(), p, sampleInterval));
        if (!runnable)
            continue;
        runnable->setParameters(p);
        runnable->setWindows(&d->table);
        runnable->setData(data());
        runnable->setPool(d->workers());
        if (auto *frequency = dynamic_cast<SSSpectrumAttributeRunnable *>(runnable.get()))
            frequency->setCurves(&d->curves);
        const bool oneThread = p->type() == AttributesNameSpace::AmplitudeKind
            || p->type() == AttributesNameSpace::AmplitudesRatioKind;
        (oneThread ? runnables : shared).push_back(std::move(runnable));
    }
    std::move(shared.begin(), shared.end(), std::back_inserter(runnables));
    return runnables;
}

void SSGeophysicalAttributesThread::writeHeaderWords()
{
    const AttributesParameters all = *parameters();
    for (const AttributeWordParameters *p : all) {
        if (!p->isEnabled()
            || (*format())[p->name()].type() != AttributesNameSpace::HeaderWordAttribute)
            continue;
        QString word;
        if (p->type() == AttributesNameSpace::WordKind)
            word = p->name(); // the column is named after its header word
        else if (p->type() == AttributesNameSpace::HeaderWordKind)
            word = static_cast<const HeaderWordParameters *>(p)->wordName();
        else
            continue;
        // Read through const calls only: the list may be shared (the processing flow keeps its
        // output), and a detach here would hand the technical thread a half-copied array.
        const DatasetTraceList *list = traces();
        const bool known = list && !list->isEmpty() && !word.isEmpty();
        writeValue(p->name(),
                   known ? list->constFirst()->scaleHeaderValue(word)
                         : AttributesData::blankValue().toDouble());
    }
}

void SSGeophysicalAttributesThread::writeQualityCoefficients()
{
    const AttributesParameters all = *parameters();
    for (const AttributeWordParameters *p : all) {
        if (!p->isEnabled() || p->type() != AttributesNameSpace::QualityCoefficientKind)
            continue;
        const auto *q = static_cast<const QualityCoefficientParameters *>(p);
        const float s = data()->value(q->signalNoiseName()).toFloat();
        const float w = data()->value(q->spectrumWidthName()).toFloat();
        const float f = data()->value(q->dominantFrequencyName()).toFloat();
        float value = blankValue();
        if (!fuzzyCompare(s, blankValue()) && !fuzzyCompare(w, blankValue())
            && !fuzzyCompare(f, blankValue()))
            value =
                float(double(w) / q->spectrumWidthDivider() + double(s) / q->signalNoiseDivider()
                      + double(f) / q->dominantFrequencyDivider());
        // A zero divider gives a value that is not finite: written blank.
        writeValue(p->name(), value);
    }
}
