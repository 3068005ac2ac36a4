#include "hubdatasetsimporter_p.h"

#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "threadofitsown.h"

#include <attributesfile.h>
#include <dbdataset.h>
#include <ssattributesmanager.h>

#include <QDir>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using AmplitudeSample = HubDatasetsImporterPrivate::AmplitudeSample;
using IndexBuild = HubDatasetsImporterPrivate::IndexBuild;

const QString attributesFileExtension = QStringLiteral("baf");
const int maximumAmplitudeTraces = 1000;

} // namespace

QString HubDatasetsImporter::attributesFileName() const
{
    return QStringLiteral("%1.%2").arg(objectName(), attributesFileExtension);
}

// One row per seismogram of the file in work, in one transaction. It needs the scan's seismogram
// table alone, so it is filled while the indexes and point files are built, and its step only
// reports it; a failure or a cancel shows there too.
int HubDatasetsImporter::fillAttributesTable()
{
    HubObject *object = d->createdObjects.at(d->currentIndex);
    auto *dataset = dynamic_cast<HubDataset *>(object);
    AttributesFile *file = dataset ? dataset->attributesFile() : nullptr;
    if (file) {
        file->setFileName(QDir(d->folderPath).absoluteFilePath(attributesFileName()));
        file->setFormat(d->recordFormat);
    }
    if (!file || !file->open())
        return Failed;

    SSAttributesManager *store = SSAttributesManager::instance(QString());
    store->beginTransaction();
    const QList<SSKeysData> keys = d->seismograms->sortedKeys();
    const HubSeismogramTable &seismograms = *d->seismograms;
    const int recordSize = d->recordSize;
    const int written = store->insertRecords(
        object->objectId(), keys.size(),
        [&](int k) {
            const SSKeysData &key = keys.at(k);
            return SSAttributesManager::NewRecord { key, seismograms.records().value(key),
                                                    k * recordSize,
                                                    seismograms.queries().value(key) };
        },
        [this] { return isCancelled(); });
    if (written < 0) {
        // The dataset is dropped: none of its rows stays.
        store->rollbackTransaction();
        file->close();
        d->attributesUnwritten = true;
        return Failed;
    }
    if (written < keys.size()) {
        store->commitTransaction(false, false);
        file->close();
        return Cancelled;
    }
    // One commit for the rows and what the work writes to them.
    rowsWritten(object->objectId());
    store->commitTransaction(d->refreshesTable, true);
    file->close();
    d->attributeRows = keys.size();
    return Done;
}

// The work reads the rows' seismograms by their keys alone, through the first sort index, once
// its files are written whole: their commit to the disk, and the other build (of more keys, the
// slower), go on beside the work and the rows' commit, as the point files do. Whether the builds
// succeeded is asked later, as ever; a failed one fails the import, and drops the dataset with
// what the work wrote, after the work.
void HubDatasetsImporter::rowsWritten(int objectId)
{
    if (!d->rowsWritten)
        return;
    if (!d->builds.empty()) {
        IndexBuild &first = d->builds.front();
        // A build that found no thread of its own runs only when waited for, telling then.
        if (first.built.valid()
            && first.built.wait_for(std::chrono::seconds(0)) == std::future_status::deferred)
            first.built.wait();
        if (first.readable.valid())
            first.readable.wait();
    }
    d->rowsWritten(objectId);
}

int HubDatasetsImporter::buildAttributesTable()
{
    beginStep(tr("Attributes table building..."));
    if (d->attributesTable == Failed)
        return fail((d->attributesUnwritten ? tr("Failed: cannot write attributes file '%1'.")
                                            : tr("Failed: cannot open attributes file '%1'."))
                        .arg(attributesFileName()));
    // Asked once here as the filling asked before each row.
    if (d->attributesTable == Cancelled || (d->attributeRows > 0 && isCancelled()))
        return cancel();
    int reported = -1;
    for (int k = 0; k < d->attributeRows; ++k)
        reportStepProgress(&reported, k + 1, d->attributeRows);
    return Done;
}

namespace {

// Boundaries symmetric about zero: the library's positive ranges mirrored below them.
QVector<float> amplitudeBoundaries()
{
    const QVector<float> positive = DatasetTraceDataHistogram::ranges(500, 0.0011f, FLT_MAX);
    QVector<float> boundaries;
    boundaries.reserve(2 * positive.size());
    for (int i = positive.size() - 1; i >= 0; --i)
        boundaries.append(-positive.at(i));
    boundaries += positive;
    return boundaries;
}

QString strideQuery(int count, int stride)
{
    QStringList numbers;
    numbers.reserve(count);
    for (int i = 0; i < count; ++i)
        numbers.append(QString::number(qint64(i) * stride));
    return QStringLiteral("# ") + numbers.join(QStringLiteral(", "));
}

// The largest magnitude of finite VALUES, 0 for none: the bits of a finite value's magnitude
// order as the magnitudes do, and their maximum needs no branch, so the loop is vectorised.
float largestMagnitude(const float *values, size_t count)
{
    quint32 largest = 0;
    for (size_t i = 0; i < count; ++i) {
        quint32 bits;
        std::memcpy(&bits, values + i, sizeof bits);
        largest = qMax(largest, bits & 0x7fffffffu);
    }
    float magnitude;
    std::memcpy(&magnitude, &largest, sizeof magnitude);
    return magnitude;
}

// Counts the finite samples of a trace and adds them to the sample; FINITE holds them meanwhile.
// Only finite samples count: one NaN or infinite sample in a field file (a dead channel) would
// otherwise make the dataset's amplitude, range and histogram infinite.
void addTrace(const DatasetTrace &trace, int sampleCount, std::vector<float> *finite,
              AmplitudeSample *sample)
{
    const int samples = qMax(0, qMin(sampleCount, trace.dataCount()));
    finite->resize(size_t(samples));
    const float *data = trace.data();
    float *kept = finite->data();
    size_t count = 0;
    for (int j = 0; j < samples; ++j) {
        const float v = data[j];
        // Written either way and kept only when finite: no branch on the samples.
        kept[count] = v;
        count += std::isfinite(v);
    }
    sample->squares.add(kept, int(count));
    sample->peak = qMax(sample->peak, double(largestMagnitude(kept, count)));
    sample->histogram.upCount(kept, int(count));
}

// At most a thousand traces spread evenly over the dataset, their counts scaled by the stride to
// stand for every trace.
AmplitudeSample readAmplitudes(int datasetId, int traceCount, int sampleCount,
                               const std::function<bool()> &cancelled)
{
    AmplitudeSample sample;
    sample.histogram = DatasetTraceDataHistogram(amplitudeBoundaries());
    if (traceCount <= 0)
        return sample;
    const int count = qMin(traceCount, maximumAmplitudeTraces);
    const int stride = traceCount / count;
    sample.query = strideQuery(count, stride);
    DatasetYIndexFile index(datasetId);
    if (!index.open(sample.query) || !index.execute()) {
        index.close();
        sample.result = AmplitudeSample::Unreadable;
        return sample;
    }
    std::vector<float> finite;
    for (int i = 0; i < count; ++i) {
        if (cancelled()) {
            index.close();
            sample.result = AmplitudeSample::Cancelled;
            return sample;
        }
        std::unique_ptr<DatasetTrace> trace(index.nextTrace());
        if (trace && trace->data())
            addTrace(*trace, sampleCount, &finite, &sample);
    }
    index.close();
    sample.traces = count;
    for (int k = 0; k < sample.histogram.rangesCount(); ++k)
        sample.histogram.setCount(k, sample.histogram.count(k) * stride);
    return sample;
}

} // namespace

// The sample reads the SEG-Y file and the trace-header file through a trace list, not the sort
// indexes, and nothing of the steps between: so it is read on a thread of its own beside them, and
// its step only stores it.
void HubDatasetsImporter::startAmplitudes()
{
    const int datasetId = d->createdObjects.at(d->currentIndex)->objectId();
    const int traceCount = d->traceCount;
    const int sampleCount = d->sampleCount;
    d->amplitudes = onThreadOfItsOwn<AmplitudeSample>([=] {
        return readAmplitudes(datasetId, traceCount, sampleCount, [this] { return isCancelled(); });
    });
}

int HubDatasetsImporter::calculateAmplitudes()
{
    beginStep(tr("Amplitudes calculation..."));
    const AmplitudeSample sample = d->amplitudes.get();
    if (sample.result == AmplitudeSample::Unreadable)
        return fail(tr("Failed: cannot open index '%1'.").arg(sample.query));
    // Asked once here as the read asked before each trace.
    if (sample.result == AmplitudeSample::Cancelled || (d->traceCount > 0 && isCancelled()))
        return cancel();
    int reported = -1;
    for (int i = 0; i < sample.traces; ++i)
        reportStepProgress(&reported, i + 1, sample.traces);
    HubObject *object = d->createdObjects.at(d->currentIndex);
    auto *record = static_cast<DBDataset *>(object->dbObject());
    record->setAmplitude(sample.squares.count() > 0
                             ? float(std::sqrt(sample.squares.sum() / sample.squares.count()))
                             : 0.0f);
    record->setAmplitudeRange(float(-sample.peak), float(sample.peak));
    record->setHistogram(sample.histogram);
    HubObjectManager::instance()->updateObject(object->objectId());
    return Done;
}
