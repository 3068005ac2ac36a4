/*
 * Runs the zero-trace and noise-trace tests that the enabled attributes need and derives the other
 * values from their results. compute() first finds which words are in use, then hands the traces
 * and sampling to the needed workers, runs them, and only afterwards reads their counts and flags.
 * The workers are members reused from one seismogram to the next, so their inputs are set again on
 * each call.
 */
#include "sstechnicalattributesthread.h"

#include "attributesdata.h"
#include "attributesnamespace.h"
#include "attributesparameters.h"
#include "datasettracelist.h"
#include "exeparallelloop.h"
#include "fuzzycompare.h"
#include "noisetracesparameters.h"
#include "ssdeadtracesthread.h"
#include "ssnoisetracesthread.h"
#include "technicalqualitycoefficientparameters.h"

#include <QThreadPool>

#include <algorithm>

namespace {

using namespace AttributesNameSpace;

QString nameOf(AttributeType type)
{
    return AttributesNameSpace::toString(type);
}

} // namespace

struct SSTechnicalAttributesThread::Private
{
    SSDeadTracesThread dead;
    SSNoiseTracesThread noise;
    // The two trace tests side by side, on threads that outlive the seismogram (runOn()).
    QThreadPool pool;
    bool workersInCallingThread = false;
};

SSTechnicalAttributesThread::SSTechnicalAttributesThread()
    : d(new Private)
{
    d->pool.setMaxThreadCount(2);
}

SSTechnicalAttributesThread::~SSTechnicalAttributesThread()
{
    delete d;
}

int SSTechnicalAttributesThread::longestRun(const QVector<bool> &flags)
{
    int longest = 0, current = 0;
    for (bool flag : flags) {
        // Flags 1, 1, 0, 1 make current 1, 2, 0, 1, so the longest run is 2.
        current = flag ? current + 1 : 0;
        longest = std::max(longest, current);
    }
    return longest;
}

void SSTechnicalAttributesThread::setWorkersInCallingThread(bool on)
{
    d->workersInCallingThread = on;
}

void SSTechnicalAttributesThread::setFiniteTraces(const std::vector<std::optional<bool>> *finite)
{
    d->dead.setFiniteTraces(finite);
}

void SSTechnicalAttributesThread::run()
{
    runOn(d->workersInCallingThread ? nullptr : &d->pool, [this] { compute(); });
}

void SSTechnicalAttributesThread::compute()
{
    if (!parameters() || !traces())
        return;
    const AttributesParameters &all = *parameters();
    auto inUse = [&all](AttributeType type) {
        // A word missing from the parameters counts as not in use.
        const AttributeWordParameters *p = all.value(nameOf(type));
        return p && p->isEnabled();
    };
    const bool zero = inUse(ZeroTracesAttribute), noise = inUse(NoiseTracesAttribute);
    const bool percent = inUse(ZeroNoiseTracesPercentAttribute);
    const bool quality = inUse(TechnicalQualityCoefficientAttribute);

    // The noise count needs its parameters and a window that can be placed; without them the
    // values that depend on it are blank.
    auto *noiseParameters =
        dynamic_cast<::NoiseTracesParameters *>(all.value(nameOf(NoiseTracesAttribute)));
    const bool noiseFormed =
        noiseParameters && noiseParameters->firstBreakVelocity() > 0 && sampleRate() > 0;

    QList<SSTechnicalAttributeThread *> started;
    // The percentage and the quality coefficient need this count even when the zero-trace
    // attribute itself is off.
    if (zero || percent || quality) {
        d->dead.setParameters(all.value(nameOf(ZeroTracesAttribute)));
        started.append(&d->dead);
    }
    if ((noise || percent || quality) && noiseParameters) {
        d->noise.setParameters(noiseParameters);
        started.append(&d->noise);
    }
    // Every input must be set before the loop below, which may run both workers at once.
    for (SSTechnicalAttributeThread *worker : qAsConst(started)) {
        worker->setTraces(traces());
        worker->setSampleCount(sampleCount());
        worker->setSampleRate(sampleRate());
    }
    ExeParallelLoop::run(d->workersInCallingThread ? nullptr : &d->pool, started.size(),
                         [&started](int i) { started.at(i)->compute(); });

    const int n = traces()->size();
    const QVariant blank = AttributesData::blankValue();
    // Percent of the traces per trace; no traces give no percentage.
    const float step = n > 0 ? float(100.0 / n) : 0.0f;
    // A worker not started still holds its earlier count. That count reaches no written value:
    // zero, percent and quality each start the dead-trace test, and without noise parameters
    // noiseFormed is false and blanks are written.
    const int zeroCount = d->dead.count(), noiseCount = d->noise.count();
    if (zero)
        writeValue(nameOf(ZeroTracesAttribute), zeroCount);
    if (noise)
        writeValue(nameOf(NoiseTracesAttribute), noiseFormed ? QVariant(noiseCount) : blank);
    const bool percentFormed = noiseFormed && n > 0;
    const float p = (zeroCount + noiseCount) * step;
    if (percent)
        writeValue(nameOf(ZeroNoiseTracesPercentAttribute), percentFormed ? QVariant(p) : blank);
    if (quality) {
        auto *q = dynamic_cast<const ::TechnicalQualityCoefficientParameters *>(
            all.value(nameOf(TechnicalQualityCoefficientAttribute)));
        // Returning here keeps q from being dereferenced when the parameters are absent or of
        // another type.
        if (!percentFormed || !q) {
            writeValue(nameOf(TechnicalQualityCoefficientAttribute), blank);
            return;
        }
        // Both limits must hold: the share of zero and noise traces, and the longest run of noise
        // traces as a share of all traces. A run of 3 in 200 traces counts as 1.5 percent.
        const bool good = !fuzzyMore(p, q->zeroAndNoiseTracesAcceptablePercent())
            && !fuzzyMore(longestRun(d->noise.flags()) * step,
                          q->sequentialNoiseTracesAcceptablePercent());
        writeValue(nameOf(TechnicalQualityCoefficientAttribute), good);
    }
}
