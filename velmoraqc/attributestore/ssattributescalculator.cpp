#include "ssattributescalculator.h"

#include "attributesdata.h"
#include "datasettrace.h"
#include "datasetyindexfile.h"
#include "dbdataset.h"
#include "exeexecutablethread.h"
#include "exemessage.h"
#include "exesignalrequester.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "jflow.h"
#include "jsinglechannelprocedure.h"
#include "jwindowprocedure.h"
#include "qualitycoefficientparameters.h"
#include "ssattributesinspector.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssjobprogress.h"
#include "ssqualitycoefficientnormalizer.h"
#include "ssrecordobjects.h"
#include "ssrecordscomputer.h"
#include "sysinfo.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace {

enum ProcedureType { AgcProcedure = 1, DanProcedure = 2, AanProcedure = 3 };

// Runs WORK on a thread of the pool; the future tells when it is done.
std::future<void> startOn(QThreadPool *pool, std::function<void()> work)
{
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> done = task->get_future();
    pool->start([task] { (*task)(); });
    return done;
}

// The record's quality coefficients that are normalised after the records.
AttributesFormat normalisedWords(const AttributesParameters &geophysical,
                                 const AttributesFormat &recordFormat)
{
    AttributesFormat normalised;
    for (const AttributeWordParameters *p : geophysical) {
        const auto *q = dynamic_cast<const QualityCoefficientParameters *>(p);
        if (q && q->isApplyNormalization() && recordFormat.contains(p->name()))
            normalised.append(recordFormat[p->name()]);
    }
    return normalised;
}

} // namespace

struct SSAttributesCalculator::Private
{
    int objectId = -1;
    int datasetId = -1;
    bool applyProcessing = false;
    AttributesFormat format;
    JProcedures procedures;
    AttributesParameters geophysical;
    AttributesParameters technical;
    int startRow = 0;
    int rowCount = -1;
    bool readAhead = true;
    int recordsAtOnce = 0;
    bool spreadsRecords = true;
    bool inCallersTransaction = false;
    qint64 recordMemory = 0;
    const SSWindowSnapshot *windows = nullptr;
    ExeExecutableThread nested;
    JFlow flow;
    SSQualityCoefficientNormalizer normalizer;
};

// What one run holds: the datasets and their readers, the attribute computer, and the records
// read ahead. Rows are opened on the job's thread, which owns the datasets, in order; their
// traces are read, and processed, on the preparing threads of the run, a few records at once,
// each by a flow of its own. Several records are computed at once while the next ones are read
// and processed, so reading, processing and computing overlap. Records are stored in row order on
// the job's thread, so the store sees the same calls as a run without reading ahead.
class SSAttributesCalculator::Run
{
public:
    // One row on its way from the query to the store.
    struct Record
    {
        Record(const SSKeysData &keys, const AttributesData &data)
            : keys(keys)
            , data(data)
        { }
        ~Record()
        {
            if (reading.valid())
                reading.wait();
            traces.clear();
        }

        HubObject *object = nullptr; // null: the row's dataset is gone; the row is only counted
        SSKeysData keys;
        AttributesData data;
        DatasetTraceList traces;
        QString error; // why the seismogram could not be read
        int computation = -1; // the computer's ticket while the record is computed
        // While its traces are read and processed on a preparing thread: the reader and the end
        // of that work.
        std::unique_ptr<DatasetYIndexFile> reader;
        std::future<void> reading;
    };

    // ROWS: the rows the run is to compute.
    Run(SSAttributesCalculator::Private *d, SSAttributesManager *manager, SSAttributesQuery *query,
        int rows)
        : d(d)
        , manager(manager)
        , query(query)
        , keys(manager->keysFormat())
        , data(manager->keysFormat() + manager->attributeWords(d->format))
        , objects(d->objectId)
        , inspectionFlag(AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute))
        , recordMemory(d->recordMemory > 0 ? d->recordMemory
                                           : qint64(SysInfo::totalMemory() / MemoryShare))
        , computer(&d->format, &d->geophysical, &d->technical, d->windows, computingThreads(d),
                   d->spreadsRecords && (!d->readAhead || rows < SysInfo::processorCount()))
    {
        const int preparingThreads = d->readAhead ? PreparingThreads : 1;
        preparing.setMaxThreadCount(preparingThreads);
        preparing.setExpiryTimeout(-1);
        // With processing, one flow per preparing thread. The job's own flow runs the caller's
        // procedures and is taken first; the others run copies, since a procedure keeps the
        // state of its run.
        for (int i = 1; d->applyProcessing && i < preparingThreads; ++i) {
            auto flow = std::make_unique<JFlow>();
            flow->setProcedures(d->procedures.clone());
            idleFlows.push_back(flow.get());
            copies.push_back(std::move(flow));
        }
        idleFlows.push_back(&d->flow);
        d->flow.setProcedures(d->procedures);
        for (JFlow *flow : idleFlows)
            flow->setInPlace(true);
        // The processing pool outlives the run; the CPUs the process may use can change.
        JSingleChannelProcedure::threadPool()->setMaxThreadCount(SysInfo::processorCount());
    }

    // A record dropped on a cancel or an error may still be read, processed or computed; the
    // computer waits for its own work.
    ~Run()
    {
        preparing.waitForDone();
        for (const std::unique_ptr<JFlow> &flow : copies)
            qDeleteAll(flow->procedures());
    }

    // Whether the record before the next one must be stored first: the computer holds as many
    // as it can, or the records held would take more than the memory given to records.
    bool full(int pending) const
    {
        return pending > 0
            && (pending >= computer.capacity() - 1 || (pending + 1) * recordBytes > recordMemory);
    }

    // The next row, read and processed ahead or now; null after the last row.
    std::unique_ptr<Record> take()
    {
        if (ahead.empty())
            readRow();
        if (ahead.empty())
            return nullptr;
        std::unique_ptr<Record> record = std::move(ahead.front());
        ahead.pop_front();
        finishReading(record.get());
        recordBytes = std::max(recordBytes, samplesBytes(record->traces));
        return record;
    }

    // Reads and processes the next rows on the preparing threads, unless reading ahead is off.
    // Nothing is read past a seismogram that cannot be opened: the run ends there.
    void readAhead()
    {
        if (!d->readAhead)
            return;
        while (!ended && int(ahead.size()) < aheadCount())
            readRow();
    }

    // The attributes over the record's traces and values; store() waits for them.
    void start(Record *record)
    {
        const auto *dataset = static_cast<const DBDataset *>(record->object->dbObject());
        record->computation = computer.start(&record->traces, dataset->sampleRate(),
                                             dataset->sampleCount(), &record->data);
    }

    // A stored record is let go of on a preparing thread when reading ahead: the trace objects
    // and sample blocks it frees then serve that thread's next reads from its own stores.
    void release(std::unique_ptr<Record> record)
    {
        if (!d->readAhead)
            return;
        Record *stored = record.release();
        preparing.start([stored] { delete stored; });
    }

    // False (the store's lastError()) when the record could not be written.
    bool store(Record *record)
    {
        computer.wait(record->computation);
        if (record->data.format().contains(inspectionFlag))
            record->data.setValue(inspectionFlag,
                                  SSAttributesInspector::isUnqualified(record->data,
                                                                       d->geophysical, nullptr));
        return manager->setData(record->object->objectId(), record->keys, record->data, false);
    }

private:
    // Records computed at once while reading ahead; one at a time without, on the calling thread
    // unless it is spread.
    static int computingThreads(const SSAttributesCalculator::Private *d)
    {
        if (!d->readAhead)
            return d->spreadsRecords ? 1 : 0;
        return d->recordsAtOnce > 0 ? d->recordsAtOnce : SysInfo::processorCount();
    }

    // The rows read ahead: one more than there are preparing threads, so that a thread done with
    // one row finds the next one waiting; fewer when the records held, these and those being
    // computed, would take more than the memory given to records (the biggest record so far
    // tells their size), but always one.
    int aheadCount() const
    {
        const int most = preparing.maxThreadCount() + 1;
        if (recordBytes == 0)
            return most;
        return int(
            std::clamp<qint64>(recordMemory / recordBytes - qint64(computer.capacity()), 1, most));
    }

    static qint64 samplesBytes(const DatasetTraceList &traces)
    {
        qint64 bytes = 0;
        for (const DatasetTrace *trace : traces)
            bytes += trace ? qint64(trace->dataCount()) * qint64(sizeof(float)) : 0;
        return bytes;
    }

    // One thread reading a record at a time kept the computing threads waiting for traces, and
    // one processing a record at a time left CPUs idle at the end of each procedure, which waits
    // for its slowest run of traces, and while the flow copies the traces for the AGC. Three
    // records at once overlap those parts; four gained nothing more.
    static const int PreparingThreads = 3;
    // By default the records held may take a quarter of the memory.
    static const int MemoryShare = 4;

    void readRow()
    {
        if (ended || !query->next()) {
            ended = true;
            return;
        }
        const AttributesData &row = query->current();
        auto record = std::make_unique<Record>(keys, data);
        record->object = objects.object(row.value(QStringLiteral("ObjName")).toString(),
                                        row.value(QStringLiteral("TypeId")).toInt());
        if (record->object) {
            record->keys.fill(row);
            if (read(record.get()))
                record->data.fill(row);
            else
                ended = true;
        }
        ahead.push_back(std::move(record));
    }

    // Opens the seismogram, a missing sort index built first as the import does, and reads and
    // processes its traces, on a preparing thread when reading ahead.
    bool read(Record *record)
    {
        HubObject *object = record->object;
        const QString query = manager->seismogramQuery(object->objectId(), record->keys);
        std::unique_ptr<DatasetYIndexFile> reader = idleReader();
        reader->setDatasetId(object->objectId());
        bool needBuild = false;
        const bool ok = reader->open(query, &needBuild) && (!needBuild || reader->buildIndexes())
            && reader->execute();
        const auto *dataset = static_cast<const DBDataset *>(object->dbObject());
        const int sampleRate = dataset->sampleRate();
        const float amplitude = dataset->amplitude();
        if (ok && d->readAhead) {
            DatasetYIndexFile *open = reader.get();
            record->reader = std::move(reader);
            record->reading = startOn(&preparing, [this, record, open, sampleRate, amplitude] {
                record->traces = open->traces();
                open->close();
                process(&record->traces, sampleRate, amplitude);
            });
        } else {
            if (ok)
                record->traces = reader->traces();
            reader->close();
            idle.push_back(std::move(reader));
            if (ok)
                process(&record->traces, sampleRate, amplitude);
        }
        if (!ok)
            record->error =
                QCoreApplication::translate("SSAttributesCalculator",
                                            "Failed: cannot read seismogram '%1' of %2 '%3'.")
                    .arg(query, object->typeName(RussianNameSpace::Genitive, 1), object->name());
        return ok;
    }

    // Runs the job over the traces, in place, with a flow no other thread runs now; its
    // procedures take the sample interval and amplitude of the traces' dataset.
    void process(DatasetTraceList *traces, int sampleRate, float amplitude)
    {
        if (!d->applyProcessing)
            return;
        JFlow *flow = takeFlow();
        for (JProcedure *procedure : flow->procedures()) {
            const int type = procedure->type();
            if (type == AgcProcedure || type == DanProcedure) {
                if (auto *window = dynamic_cast<JWindowProcedure *>(procedure))
                    window->setSampleInterval(sampleRate);
            }
            if (type == AgcProcedure || type == DanProcedure || type == AanProcedure) {
                if (auto *control = dynamic_cast<JAmplitudesControlProcedure *>(procedure))
                    control->setAmplitude(amplitude);
            }
        }
        flow->setTraces(traces);
        flow->execute(nullptr);
        QMutexLocker locker(&flowsLock);
        idleFlows.push_back(flow);
    }

    JFlow *takeFlow()
    {
        QMutexLocker locker(&flowsLock);
        JFlow *flow = idleFlows.back();
        idleFlows.pop_back();
        return flow;
    }

    std::unique_ptr<DatasetYIndexFile> idleReader()
    {
        if (idle.empty())
            return std::make_unique<DatasetYIndexFile>();
        std::unique_ptr<DatasetYIndexFile> reader = std::move(idle.back());
        idle.pop_back();
        return reader;
    }

    void finishReading(Record *record)
    {
        if (!record->reader)
            return;
        record->reading.get();
        idle.push_back(std::move(record->reader));
    }

    SSAttributesCalculator::Private *d;
    SSAttributesManager *manager;
    SSAttributesQuery *query;
    const SSKeysData keys;
    const AttributesData data;
    SSRecordObjects objects;
    const QString inspectionFlag;
    const qint64 recordMemory;
    // Each record on one computing thread; a run of fewer records than processors, or one record
    // at a time, spreads each record over the pools of its attribute threads instead, unless told
    // not to.
    SSRecordsComputer computer;
    qint64 recordBytes = 0; // the samples of the biggest record taken so far
    // The run's own readers, one per seismogram being read: the dataset's reader serves the GUI
    // thread's views, and one reader is never used from two threads at once.
    std::vector<std::unique_ptr<DatasetYIndexFile>> idle;
    // The flows beside the job's own, over copies of its procedures, which the run owns.
    std::vector<std::unique_ptr<JFlow>> copies;
    QMutex flowsLock;
    std::vector<JFlow *> idleFlows; // under the lock; the job's own flow at the back at first
    QThreadPool preparing;
    std::deque<std::unique_ptr<Record>> ahead; // the rows read ahead, in row order
    bool ended = false;
};

SSAttributesCalculator::SSAttributesCalculator()
    : d(new Private)
{ }

SSAttributesCalculator::~SSAttributesCalculator()
{
    delete d;
}

void SSAttributesCalculator::setObjectId(int id)
{
    d->objectId = id;
}

void SSAttributesCalculator::setDatasetId(int id)
{
    d->datasetId = id;
}

void SSAttributesCalculator::setApplyProcessing(bool apply)
{
    d->applyProcessing = apply;
}

void SSAttributesCalculator::setFormat(const AttributesFormat &format)
{
    d->format = format;
}

void SSAttributesCalculator::setParameters(const AttributesParameters &parameters,
                                           AttributesNameSpace::FormatType type)
{
    if (type == AttributesNameSpace::GeophysicalFormat)
        d->geophysical = parameters;
    else if (type == AttributesNameSpace::TechnicalFormat)
        d->technical = parameters;
}

void SSAttributesCalculator::setProcedures(const JProcedures &procedures)
{
    d->procedures = procedures;
}

void SSAttributesCalculator::setStartRow(int row)
{
    d->startRow = row;
}

void SSAttributesCalculator::setRowCount(int count)
{
    d->rowCount = count;
}

void SSAttributesCalculator::setWindowSnapshot(const SSWindowSnapshot *snapshot)
{
    d->windows = snapshot;
}

void SSAttributesCalculator::setRecordsAtOnce(int count)
{
    d->recordsAtOnce = count;
}

void SSAttributesCalculator::setSpreadsRecords(bool spreads)
{
    d->spreadsRecords = spreads;
}

void SSAttributesCalculator::setInCallersTransaction(bool inTransaction)
{
    d->inCallersTransaction = inTransaction;
}

bool SSAttributesCalculator::normalises(const AttributesParameters &geophysical,
                                        const AttributesFormat &recordFormat)
{
    return !normalisedWords(geophysical, recordFormat).isEmpty();
}

void SSAttributesCalculator::setRecordMemory(qint64 bytes)
{
    d->recordMemory = bytes;
}

void SSAttributesCalculator::setReadAhead(bool readAhead)
{
    d->readAhead = readAhead;
}

int SSAttributesCalculator::startRow() const
{
    return d->startRow;
}

bool SSAttributesCalculator::execute(ExeSignalRequester *requester)
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    const bool oneDataset = d->datasetId >= 0;
    const int total =
        oneDataset ? manager->objectRecordCount(d->datasetId) : manager->recordCount(false);
    SSJobProgress progress(requester, total);
    progress.begin(d->startRow);
    const auto fail = [requester](const QString &error) {
        if (requester)
            requester->setMessage(ExeMessage(ExeMessage::Error, error));
        return false;
    };
    if (!d->inCallersTransaction && !manager->beginTransaction())
        return fail(manager->lastError());
    const int firstRow = d->startRow;
    std::unique_ptr<SSAttributesQuery> query(
        oneDataset ? manager->records(d->format, d->datasetId, d->startRow, d->rowCount)
                   : manager->select(d->format, d->startRow, d->rowCount, false, false));
    // Ends the run with the rows stored so far: false, with the failure reported, after a
    // failure. A failed commit stores none of the run's rows, which it then starts from again.
    const auto finish = [&](const QString &failure) {
        query.reset();
        if (!d->inCallersTransaction && !manager->commitTransaction(false, false)) {
            d->startRow = firstRow;
            return fail(manager->lastError());
        }
        return failure.isEmpty() || fail(failure);
    };
    // The rows before, still computed while the next one starts, in row order; declared before
    // the run, whose end waits for their threads.
    std::deque<std::unique_ptr<Run::Record>> pending;
    const int rows = total - d->startRow;
    Run run(d, manager, query.get(), d->rowCount > 0 ? std::min(rows, d->rowCount) : rows);
    QString storeError; // set when a record could not be written; startRow() stays on it
    const auto complete = [&] {
        if (pending.empty())
            return;
        if (pending.front()->object && !run.store(pending.front().get())) {
            storeError = manager->lastError();
            return;
        }
        run.release(std::move(pending.front()));
        pending.pop_front();
        progress.setDone(++d->startRow);
    };
    // The rows still computed, stored in order as a run without reading ahead stores them: up
    // to a cancel, which it notices after each row, or a row the store refuses; false then.
    const auto completeAll = [&] {
        for (; !isCancelled() && storeError.isEmpty(); complete()) {
            if (pending.empty())
                return true;
        }
        return false;
    };
    for (;;) {
        // The records being computed and those read ahead are dropped here: they are read again
        // on resume.
        if (isCancelled())
            return finish(QString());
        std::unique_ptr<Run::Record> record = run.take();
        if (!record)
            break;
        if (!record->error.isEmpty())
            return finish(completeAll() ? record->error : storeError);
        if (record->object)
            run.start(record.get());
        run.readAhead();
        // The pair of threads a record takes is free once the record that had it is stored.
        while (storeError.isEmpty() && run.full(int(pending.size())))
            complete();
        if (!storeError.isEmpty())
            return finish(storeError);
        pending.push_back(std::move(record));
        if (!d->readAhead)
            complete();
    }
    // A cursor that fails ends the rows early, as a seismogram that cannot be read does.
    const bool stored = completeAll();
    if (!finish(stored ? query->lastError() : storeError))
        return false;
    if (!stored)
        return true;

    const AttributesFormat normalised =
        normalisedWords(d->geophysical, manager->attributeWords(d->format));
    if (!normalised.isEmpty()) {
        d->normalizer.setObjectId(HubObjectManager::instance(QString())->currentProjectId());
        d->normalizer.setDatasetId(d->datasetId);
        d->normalizer.setFormat(normalised);
        d->normalizer.setParameters(d->geophysical);
        d->nested.setExecutor(&d->normalizer);
        d->nested.start(QThread::InheritPriority);
        d->nested.wait();
    }
    progress.report(100);
    return true;
}
