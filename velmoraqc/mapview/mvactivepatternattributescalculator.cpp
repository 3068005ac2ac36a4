/*
 * Computes one attribute value per trace on a thread pool and pairs it with the trace's map
 * position. calculate() chooses the parameters and position words, sizes the result, cuts the
 * traces into blocks and waits on a semaphore until the last block is done. The blocks share one
 * Run, which they only read; through it each writes its own range of the points, so no lock is
 * needed. Run points into calculate()'s locals and its input, so calculate() must not return
 * before the blocks end.
 */
#include "mvactivepatternattributescalculator.h"

#include <attributesdata.h>
#include <datasetnamespace.h>
#include <ssgeophysicalattributesthread.h>
#include <sstechnicalattributesthread.h>

#include <QSemaphore>
#include <algorithm>
#include <memory>

namespace {

using namespace AttributesNameSpace;

// Blocks per pool thread: enough that a slow block (a busy processor) does not hold up the rest.
constexpr int BlocksPerThread = 4;

// The attribute types computed from others, with those others.
QList<AttributeType> prerequisites(int type)
{
    switch (type) {
    case SpectrumWidthAttribute:
        return { LowCutFrequencyAttribute, HighCutFrequencyAttribute };
    case QualityCoefficientAttribute:
        return { SpectrumWidthAttribute, DominantFrequencyAttribute, SignalNoiseAttribute };
    case ZeroNoiseTracesPercentAttribute:
    case TechnicalQualityCoefficientAttribute:
        return { ZeroTracesAttribute, NoiseTracesAttribute };
    default:
        return {};
    }
}

// Signal/noise compares neighbouring traces, and the quality coefficient uses it.
bool takesNeighbour(int type)
{
    return type == SignalNoiseAttribute || type == QualityCoefficientAttribute;
}

// What every block shares: the input, the run's parameters and the point header words.
struct Run
{
    // Borrowed, like points below: both stay valid because calculate() waits for the blocks that
    // use them.
    const MVActivePatternAttributesCalculator::Input *input = nullptr;
    AttributesParameters parameters;
    bool technical = false;
    bool neighbour = false;
    QString pointX, pointY;
    QVector<AttributePoint> *points = nullptr;
};

std::unique_ptr<SSAttributesThread> createThread(bool technical)
{
    // The switch that keeps the work in the calling thread is set here, while the concrete type is
    // known; the two classes name it differently.
    if (technical) {
        auto thread = std::make_unique<SSTechnicalAttributesThread>();
        thread->setWorkersInCallingThread(true);
        return thread;
    }
    auto thread = std::make_unique<SSGeophysicalAttributesThread>();
    thread->setRunnablesInCallingThread(true);
    return thread;
}

void compute(SSAttributesThread *thread, bool technical)
{
    // The casts are unchecked, so technical must be the flag the thread was created with;
    // runBlock() passes run.technical to both.
    if (technical)
        static_cast<SSTechnicalAttributesThread *>(thread)->compute();
    else
        static_cast<SSGeophysicalAttributesThread *>(thread)->compute();
}

// Traces [first, last) of the run, each in an attribute run of its own.
void runBlock(const Run &run, int first, int last)
{
    const MVActivePatternAttributesCalculator::Input &input = *run.input;
    const DatasetTraceList &traces = input.traces.list();
    const QVariant blank = AttributesData::blankValue();
    // One record and one thread object per block: they are reused from trace to trace but never
    // shared between pool threads.
    AttributesData record(input.words);
    std::unique_ptr<SSAttributesThread> thread = createThread(run.technical);
    thread->setFormat(&input.words);
    thread->setParameters(&run.parameters);
    thread->setSampleRate(input.sampleRate);
    thread->setSampleCount(input.sampleCount);
    thread->setData(&record);
    for (int i = first; i < last; ++i) {
        DatasetTraceList list;
        list.append(traces.at(i));
        // The neighbour may belong to the next block: with blocks [0, 2) and [2, 5), i = 1 also
        // reads trace 2. The last trace of the seismogram has no right neighbour and runs alone.
        if (run.neighbour && i + 1 < traces.size())
            list.append(traces.at(i + 1));
        thread->setTraces(&list);
        // A value the run does not produce stays blank rather than the previous trace's.
        for (const AttributeWordParameters *p : run.parameters)
            record.setValue(p->name(), blank);
        compute(thread.get(), run.technical);
        // The position comes from trace i even when a neighbour was in the list. The vector was
        // sized before the blocks started and is not shared, so indexing it here neither
        // reallocates nor detaches.
        const DatasetTrace *trace = traces.at(i);
        (*run.points)[i] = { float(trace->scaleHeaderValue(run.pointX)),
                             float(trace->scaleHeaderValue(run.pointY)),
                             float(record.value(input.name).toDouble()) };
    }
}

} // namespace

MVActivePatternAttributesCalculator::MVActivePatternAttributesCalculator() = default;

MVActivePatternAttributesCalculator::~MVActivePatternAttributesCalculator()
{
    m_pool.waitForDone();
}

AttributesParameters MVActivePatternAttributesCalculator::runParameters(const Input &input,
                                                                        bool *technical)
{
    // The type selects the prerequisites, while the lists are searched by name. A name in the
    // geophysical list is taken from there even if the technical list has it too; a name in
    // neither sets technical and yields an empty list.
    const int type = input.words[input.name].type();
    *technical = !input.geophysical.contains(input.name);
    const AttributesParameters &all = *technical ? input.technical : input.geophysical;
    AttributesParameters parameters;
    if (!input.words.contains(input.name) || !all.contains(input.name))
        return parameters;
    for (AttributeType needed : prerequisites(type)) {
        // A prerequisite that the chosen list lacks is left out, and the run goes on without it.
        if (AttributeWordParameters *p = all.value(AttributesNameSpace::toString(needed)))
            parameters.append(p);
    }
    // Last, after what it is computed from: a zero/noise percentage gives zero traces, noise
    // traces, then itself.
    parameters.append(all.value(input.name));
    return parameters;
}

QString MVActivePatternAttributesCalculator::labelText(const QString &head,
                                                       const SSKeysFormat &keysFormat,
                                                       const SSKeysData &keys)
{
    QString text = head;
    for (int i = 0; i < keysFormat.size(); ++i) {
        const AttributeWord &word = keysFormat.at(i);
        // Key i is formatted by word i, so both lists must have the same order. The two-argument
        // arg() replaces both places in one pass, so a name containing %2 is not expanded again.
        text += QStringLiteral(", %1: '%2'")
                    .arg(word.name(),
                         AttributesNameSpace::valueToStringL(word.dataCoding(), keys.value(i), 3));
    }
    return text;
}

MVActivePatternAttributesCalculator::Result
MVActivePatternAttributesCalculator::calculate(const Input &input)
{
    Result result;
    // Set before the early returns, so a result without points still has its label.
    result.label = labelText(input.labelHead, input.keysFormat, input.keys);
    Run run;
    run.input = &input;
    run.parameters = runParameters(input, &run.technical);
    if (run.parameters.isEmpty())
        return result;
    // From here the result counts as calculated, even for an empty trace set, which gives no
    // points and a null centre.
    result.calculated = true;
    const DatasetTraceList &traces = input.traces.list();
    const int n = traces.size();
    if (n == 0)
        return result;

    using DatasetNameSpace::toString;
    const QString receiverX = toString(DatasetNameSpace::ReceiverXWord);
    const QString receiverY = toString(DatasetNameSpace::ReceiverYWord);
    const QString sourceX = toString(DatasetNameSpace::SourceXWord);
    const QString sourceY = toString(DatasetNameSpace::SourceYWord);
    // Points and centre use opposite ends of the trace. The end shared by the gather is read from
    // the first trace only.
    run.pointX = input.receiverKeys ? sourceX : receiverX;
    run.pointY = input.receiverKeys ? sourceY : receiverY;
    const DatasetTrace *first = traces.first();
    result.centre = input.receiverKeys
        ? QPointF(first->scaleHeaderValue(receiverX), first->scaleHeaderValue(receiverY))
        : QPointF(first->scaleHeaderValue(sourceX), first->scaleHeaderValue(sourceY));
    run.neighbour = takesNeighbour(input.words[input.name].type());
    result.points.resize(n);
    run.points = &result.points;

    // At least one thread is assumed, and there are never more blocks than traces, so no block is
    // empty: 8 threads give 32 blocks for 1000 traces, but 20 for 20 traces.
    const int blocks = std::min(n, std::max(1, m_pool.maxThreadCount()) * BlocksPerThread);
    QSemaphore finished;
    for (int b = 0; b < blocks; ++b) {
        // Each block ends where the next begins, so no trace is skipped or done twice: 10 traces
        // in 4 blocks split at 0, 2, 5, 7 and 10. The product is taken in 64 bits, as n * b could
        // overflow an int.
        const int firstTrace = int(qint64(n) * b / blocks);
        const int lastTrace = int(qint64(n) * (b + 1) / blocks);
        m_pool.start([&run, &finished, firstTrace, lastTrace] {
            runBlock(run, firstTrace, lastTrace);
            finished.release();
        });
    }
    // The semaphore starts at 0 and each block releases one, so this returns only after the last
    // block has written its points.
    finished.acquire(blocks);
    return result;
}
