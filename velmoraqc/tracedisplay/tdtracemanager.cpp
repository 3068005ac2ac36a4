/*
 * Holds the one seismogram on display: it reads the traces of a dataset for a query, sorts them
 * and hands them out raw or processed. Loads go through requestLoad(), which runs them one after
 * another and has each announce itself with changed(). Processing is put off: new parameters
 * merely mark the kept result as stale, and traces() computes it again when next asked. The work
 * runs on a thread, but the caller waits for its end.
 */
#include "tdtracemanager.h"

#include "busycursor.h"
#include "datasetnamespace.h"
#include "datasetyindexfile.h"
#include "dbdataset.h"
#include "exeexecutablethread.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jdanprocedure.h"
#include "jflow.h"
#include "ssattributesmanager.h"
#include "tdtracesort.h"

#include <QCursor>
#include <QGuiApplication>
#include <optional>

namespace {
TDTraceManager *theInstance = nullptr;

struct LoadRequest
{
    int datasetId;
    QString query;
};
} // namespace

struct TDTraceManager::Private
{
    int datasetId = -1;
    QString query;
    // Not owned. Null until a load finds a line or survey, and the getters then give 0 or an empty
    // header.
    DBDataset *dataset = nullptr;
    TDTraceSet raw;
    TDTraceSet processed;
    int processingKind = RawTraces;
    // Set when the processed traces no longer match the raw ones or the parameters of the current
    // kind.
    bool stale = false;
    bool applySort = true;
    QString firstSortWord = DatasetNameSpace::toString(DatasetNameSpace::ChannelWord);
    QString secondSortWord;
    JAgcProcedureParameters agc;
    JDanProcedureParameters dan;
    // Owned: the procedures are deleted when a new job leaves them out, and with the manager.
    JProcedures job;
    JFlow flow;
    ExeExecutableThread thread;
    bool loading = false;
    // Holds one waiting request; a newer one replaces it.
    std::optional<LoadRequest> pending;
};

TDTraceManager::TDTraceManager()
    : d(new Private)
{
    d->thread.setExecutor(&d->flow);
    HubObjectManager *objects = HubObjectManager::instance();
    connect(objects, &HubObjectManager::objectUpdated, this, &TDTraceManager::objectUpdated);
    connect(objects, &HubObjectManager::objectRemoved, this, &TDTraceManager::objectRemoved);
}

TDTraceManager::~TDTraceManager()
{
    // The thread has to be finished before the procedures it may be running are deleted.
    d->thread.wait();
    qDeleteAll(d->job);
}

TDTraceManager *TDTraceManager::instance()
{
    if (!theInstance)
        theInstance = new TDTraceManager;
    return theInstance;
}

void TDTraceManager::deleteInstance()
{
    delete theInstance;
    theInstance = nullptr;
}

QString TDTraceManager::noneWordName()
{
    return tr("None");
}

int TDTraceManager::processingKind() const
{
    return d->processingKind;
}

int TDTraceManager::datasetId() const
{
    return d->datasetId;
}

QString TDTraceManager::query() const
{
    return d->query;
}

float TDTraceManager::amplitude() const
{
    return d->dataset ? d->dataset->amplitude() : 0.0f;
}

float TDTraceManager::minimumAmplitude() const
{
    return d->dataset ? d->dataset->minimumAmplitude() : 0.0f;
}

float TDTraceManager::maximumAmplitude() const
{
    return d->dataset ? d->dataset->maximumAmplitude() : 0.0f;
}

int TDTraceManager::sampleRate() const
{
    return d->dataset ? d->dataset->sampleRate() : 0;
}

int TDTraceManager::sampleCount() const
{
    return d->dataset ? d->dataset->sampleCount() : 0;
}

DatasetHeader TDTraceManager::header() const
{
    return d->dataset ? d->dataset->header() : DatasetHeader();
}

void TDTraceManager::setApplySort(bool apply)
{
    // Sorting is done while loading and the unsorted order is not kept, so a change needs a new
    // load. The setters of the sort words just store them; set the words first and call this last.
    d->applySort = apply;
    requestLoad(d->datasetId, d->query);
}

bool TDTraceManager::applySort() const
{
    return d->applySort;
}

void TDTraceManager::setFirstSortHeaderWordName(const QString &name)
{
    d->firstSortWord = name;
}

QString TDTraceManager::firstSortHeaderWordName() const
{
    return d->firstSortWord;
}

void TDTraceManager::setSecondSortHeaderWordName(const QString &name)
{
    d->secondSortWord = name;
}

QString TDTraceManager::secondSortHeaderWordName() const
{
    return d->secondSortWord;
}

JAgcProcedureParameters TDTraceManager::agcParameters() const
{
    return d->agc;
}

void TDTraceManager::setAgcParameters(const JAgcProcedureParameters &parameters)
{
    d->agc = parameters;
    markStaleFor(Agc);
}

JDanProcedureParameters TDTraceManager::danParameters() const
{
    return d->dan;
}

void TDTraceManager::setDanParameters(const JDanProcedureParameters &parameters)
{
    d->dan = parameters;
    markStaleFor(Dan);
}

JProcedures TDTraceManager::procedures() const
{
    return d->job;
}

void TDTraceManager::setProcedures(const JProcedures &procedures)
{
    // A procedure handed back in the new job stays alive.
    for (JProcedure *procedure : qAsConst(d->job)) {
        if (!procedures.contains(procedure))
            delete procedure;
    }
    d->job = procedures;
    // Marked even if the same procedures come back, since their parameters may have been edited in
    // place.
    markStaleFor(UserJob);
}

bool TDTraceManager::isLoading() const
{
    return d->loading;
}

void TDTraceManager::markStaleFor(int kind)
{
    // Other kinds need no mark: asking for one changes the current kind, which makes traces()
    // compute anyway.
    if (d->processingKind == kind)
        d->stale = true;
}

void TDTraceManager::activateSeismogram(int datasetId, SSKeysData keys)
{
    const QString query =
        datasetId < 0 ? QString()
                      : SSAttributesManager::instance(QString())->seismogramQuery(datasetId, keys);
    requestLoad(datasetId, query);
}

void TDTraceManager::objectUpdated(int id)
{
    // The test for a negative id matters because -1 is also the stored value for no dataset.
    if (id >= 0 && id == d->datasetId)
        requestLoad(d->datasetId, d->query);
}

void TDTraceManager::objectRemoved(int id)
{
    // Loading id -1 empties the traces and drops the pointer to the removed dataset's record.
    if (id >= 0 && id == d->datasetId)
        requestLoad(-1, d->query);
}

void TDTraceManager::requestLoad(int datasetId, const QString &query)
{
    // The index build processes events, so a request can arrive from inside a load; it runs
    // once that load has announced its seismogram.
    d->pending = LoadRequest { datasetId, query };
    if (d->loading)
        return;
    while (d->pending) {
        const LoadRequest request = *d->pending;
        // Cleared before the load, so that a request arriving during it is seen by the next round.
        // Of two that arrive, the later one runs.
        d->pending.reset();
        // Set here and not on request, so a load under way keeps its own id.
        d->datasetId = request.datasetId;
        loadSeismogram(request.query);
    }
}

void TDTraceManager::loadSeismogram(const QString &query)
{
    d->loading = true;
    d->query = query;
    d->dataset = nullptr;
    // Only the manager's share goes: holders keep drawing the previous traces until they
    // take the new ones.
    d->raw = TDTraceSet();
    d->processed = TDTraceSet();
    readTraces(query);
    // The processed set was just emptied; without the mark traces() would return it as the valid
    // result for an unchanged kind.
    d->stale = true;
    // Loading still counts as running here, so a slot that asks for another seismogram leaves a
    // waiting request instead of nesting a load.
    emit changed();
    d->loading = false;
}

void TDTraceManager::readTraces(const QString &query)
{
    HubObject *object = d->datasetId < 0 ? nullptr : HubObjectManager::instance()->object(d->datasetId);
    DBObject *record = object ? object->dbObject() : nullptr;
    auto *dataset = dynamic_cast<HubDataset *>(object);
    if (!record || !dataset
        || (record->type() != DBNameSpace::Line && record->type() != DBNameSpace::Survey))
        return;
    // Set before the file is opened: if that fails, the sample rate and amplitudes are available
    // although there are no traces.
    d->dataset = static_cast<DBDataset *>(record);
    DatasetYIndexFile *reader = dataset->yIndexFile();
    reader->setExtractHeaderOnly(false);
    bool needBuild = false;
    if (!reader->open(query, &needBuild))
        return;
    if (needBuild) {
        // The same reader may serve several loads; the unique connection keeps its progress from
        // being reported more than once per step.
        connect(reader, &DatasetYIndexFile::progressChanged, this,
                &TDTraceManager::indexProgressChanged, Qt::UniqueConnection);
        emit buildIndexesStarted();
        reader->buildIndexes();
        emit buildIndexesFinished();
    }
    BusyCursor busy(Qt::WaitCursor);
    if (reader->execute()) {
        const DatasetTraceList traces = reader->traces();
        // An empty second word, or the "None" older documents hold, means no second key.
        const QString second = d->secondSortWord == noneWordName() ? QString() : d->secondSortWord;
        d->raw = TDTraceSet(d->applySort ? tdSortTraces(traces, d->firstSortWord, second) : traces);
    }
    reader->close();
}

int TDTraceManager::traceCount() const
{
    return d->raw.count();
}

TDTraceSet TDTraceManager::traces(int kind)
{
    if (kind == RawTraces) {
        // Forgetting the processed kind means that the next request for one computes it afresh, so
        // parameters changed meanwhile are not missed.
        d->processingKind = RawTraces;
        return d->raw;
    }
    if (kind == d->processingKind && !d->stale)
        return d->processed;
    // The old result is released before the new one is computed, so the manager does not hold
    // both.
    d->processed = TDTraceSet();
    d->stale = false;
    d->processingKind = kind;
    // A kind outside this range leaves the set empty.
    if (kind >= Agc && kind <= UserJob)
        d->processed = process(kind);
    return d->processed;
}

TDTraceSet TDTraceManager::rawTraces() const
{
    return d->raw;
}

TDTraceSet TDTraceManager::process(int kind)
{
    BusyCursor busy(Qt::WaitCursor);
    const int interval = sampleRate();
    const float amplitudeValue = amplitude();
    JProcedures job;
    if (kind == Agc) {
        auto *agc = new JAgcProcedure;
        agc->agcParameters()->setOperatorsLength(d->agc.operatorsLength());
        job.append(agc);
    } else if (kind == Dan) {
        auto *dan = new JDanProcedure;
        dan->danParameters()->setOperatorsLength(d->dan.operatorsLength());
        job.append(dan);
    } else if (kind == Aan) {
        job.append(new JAanProcedure);
    }
    // Procedures created here are deleted at the end; those of the user's job stay with the
    // manager.
    const bool own = kind != UserJob;
    if (!own)
        job = d->job;
    // Each procedure gets the dataset's values its kind uses; a filter gets none.
    for (JProcedure *procedure : qAsConst(job)) {
        const int type = procedure->type();
        // The type test is what makes the casts valid. AAN gets the amplitude but no sample
        // interval.
        if (type == JProcedure::AgcType || type == JProcedure::DanType)
            static_cast<JWindowProcedure *>(procedure)->setSampleInterval(interval);
        if (type == JProcedure::AgcType || type == JProcedure::DanType
            || type == JProcedure::AanType)
            static_cast<JAmplitudesControlProcedure *>(procedure)->setAmplitude(amplitudeValue);
    }
    d->flow.setProcedures(job);
    // The flow gets a pointer to the manager's own list, so the raw traces must not change until
    // the wait below is over.
    d->flow.setTraces(&d->raw.list());
    d->thread.start();
    d->thread.wait();
    // Taken before the flow is reset, and after the wait, when the output is complete.
    TDTraceSet result(d->flow.outputTraces());
    // The flow keeps no pointer to traces or procedures that may die before its next run.
    d->flow.setTraces(nullptr);
    d->flow.setProcedures(JProcedures());
    if (own)
        qDeleteAll(job);
    return result;
}
