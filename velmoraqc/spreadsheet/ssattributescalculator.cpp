/*
 * Recomputes attribute records row by row and stores them in the attributes database. execute()
 * walks the selected rows in one transaction; for each row with a known object, Run reads the
 * traces, passes them through the processing flow if asked, lets two threads compute values into
 * one record, and stores it. The settings must be in place before execute(), because Run hands
 * pointers to them to the threads. After the commit, quality coefficients that ask for it are
 * normalised in a second pass. startRow() then tells how far the run came.
 */
#include "ssattributescalculator.h"

#include "attributesdata.h"
#include "datasetyindexfile.h"
#include "dbdataset.h"
#include "exeexecutablethread.h"
#include "exemessage.h"
#include "exesignalrequester.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "jflow.h"
#include "jwindowprocedure.h"
#include "qualitycoefficientparameters.h"
#include "ssattributesinspector.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssgeophysicalattributesthread.h"
#include "ssjobprogress.h"
#include "ssqualitycoefficientnormalizer.h"
#include "ssrecordobjects.h"
#include "sstechnicalattributesthread.h"

#include <QCoreApplication>
#include <memory>

namespace {

// Compared with JProcedure::type(), so the numbers must stay equal to what those procedures
// return.
enum ProcedureType { AgcProcedure = 1, DanProcedure = 2, AanProcedure = 3 };

} // namespace

struct SSAttributesCalculator::Private
{
    int objectId = -1;
    bool applyProcessing = false;
    AttributesFormat format;
    JProcedures procedures;
    AttributesParameters geophysical;
    AttributesParameters technical;
    int startRow = 0;
    int rowCount = -1;
    // Serves both the processing flow and the normaliser; each use waits for the thread to end
    // before the executor is set again.
    ExeExecutableThread nested;
    JFlow flow;
    SSQualityCoefficientNormalizer normalizer;
};

// What one run holds: the record being built, the datasets and their readers, the threads.
class SSAttributesCalculator::Run
{
public:
    Run(SSAttributesCalculator::Private *d, SSAttributesManager *manager)
        : d(d)
        , manager(manager)
        , keys(manager->keysFormat())
        , data(manager->keysFormat() + manager->attributeWords(d->format))
        , objects(d->objectId)
        , inspectionFlag(AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute))
    {
        // Both threads keep addresses inside Private, so the format and parameters must not be
        // replaced while a Run exists.
        geophysical.setFormat(&d->format);
        geophysical.setParameters(&d->geophysical);
        technical.setFormat(&d->format);
        technical.setParameters(&d->technical);
    }

    ~Run() { traces.clear(); }

    HubObject *object(const AttributesData &row)
    {
        return objects.object(row.value(QStringLiteral("ObjName")).toString(),
                              row.value(QStringLiteral("TypeId")).toInt());
    }

    // Reads, processes, computes and stores one record; false with the reason when the
    // seismogram cannot be read.
    bool process(HubObject *object, const AttributesData &row, QString *error)
    {
        // The object must be a dataset: this cast and the one in read() rely on it.
        const auto *dataset = static_cast<const DBDataset *>(object->dbObject());
        // The keys are filled before read(), which builds the seismogram query from them.
        keys.fill(row);
        if (!read(object, error))
            return false;
        if (d->applyProcessing)
            processTraces(*dataset);
        // The record starts from the stored row; compute() then works on it through a pointer.
        data.fill(row);
        compute(dataset->sampleRate(), dataset->sampleCount());
        // Checked after compute() has joined both threads, so the limits meet the new values. Only
        // the geophysical limits are applied.
        if (data.format().contains(inspectionFlag))
            data.setValue(inspectionFlag,
                          SSAttributesInspector::isUnqualified(data, d->geophysical, nullptr));
        manager->setData(object->objectId(), keys, data, false);
        traces.clear();
        return true;
    }

private:
    // The seismogram's traces; a missing sort index is built first, as the import does.
    bool read(HubObject *object, QString *error)
    {
        DatasetYIndexFile *file = static_cast<HubDataset *>(object)->yIndexFile();
        const QString query = manager->seismogramQuery(object->objectId(), keys);
        bool needBuild = false;
        // The && chain stops at the first failure: indexes are built only if open() asked for
        // them, and execute() runs only with usable indexes.
        const bool ok = file->open(query, &needBuild) && (!needBuild || file->buildIndexes())
            && file->execute();
        // The traces are taken before close(), which runs on success and failure alike.
        if (ok)
            traces = file->traces();
        file->close();
        if (!ok)
            *error =
                QCoreApplication::translate("SSAttributesCalculator",
                                            "Failed: cannot read seismogram '%1' of %2 '%3'.")
                    .arg(query, object->typeName(RussianNameSpace::Genitive, 1), object->name());
        return ok;
    }

    void processTraces(const DBDataset &dataset)
    {
        for (JProcedure *procedure : qAsConst(d->procedures)) {
            const int type = procedure->type();
            // These two types get the sample interval as well as the amplitude; AanProcedure gets
            // the amplitude alone. The values differ between datasets, so they are set again for
            // each record.
            if (type == AgcProcedure || type == DanProcedure) {
                if (auto *window = dynamic_cast<JWindowProcedure *>(procedure))
                    window->setSampleInterval(dataset.sampleRate());
            }
            if (type == AgcProcedure || type == DanProcedure || type == AanProcedure) {
                if (auto *control = dynamic_cast<JAmplitudesControlProcedure *>(procedure))
                    control->setAmplitude(dataset.amplitude());
            }
        }
        d->flow.setProcedures(d->procedures);
        d->flow.setTraces(&traces);
        d->nested.setExecutor(&d->flow);
        d->nested.start(QThread::InheritPriority);
        // Waiting here makes the flow a synchronous step: its output must be complete before it
        // replaces the input traces.
        d->nested.wait();
        traces.clear();
        traces = d->flow.outputTraces();
    }

    // Both threads at once over the same traces and record.
    void compute(int sampleRate, int sampleCount)
    {
        for (SSAttributesThread *thread :
             std::initializer_list<SSAttributesThread *> { &geophysical, &technical }) {
            thread->setTraces(&traces);
            thread->setSampleRate(sampleRate);
            thread->setSampleCount(sampleCount);
            thread->setData(&data);
            thread->start(QThread::InheritPriority);
        }
        // Both joins must come before the record is inspected or stored, and before the traces are
        // cleared.
        geophysical.wait();
        technical.wait();
    }

    SSAttributesCalculator::Private *d;
    SSAttributesManager *manager;
    SSKeysData keys;
    AttributesData data;
    SSRecordObjects objects;
    DatasetTraceList traces;
    SSGeophysicalAttributesThread geophysical;
    SSTechnicalAttributesThread technical;
    const QString inspectionFlag;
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
    // A type other than these two is ignored and leaves both sets as they were.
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

int SSAttributesCalculator::startRow() const
{
    return d->startRow;
}

bool SSAttributesCalculator::execute(ExeSignalRequester *requester)
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    SSJobProgress progress(requester, manager->recordCount(false));
    // Starts from the rows done earlier, so a resumed run carries its percentage on.
    progress.begin(d->startRow);
    Run run(d, manager);
    manager->beginTransaction();
    std::unique_ptr<SSAttributesQuery> query(
        manager->select(d->format, d->startRow, d->rowCount, false, false));
    while (query->next()) {
        // Cancelling keeps the rows done so far: they are committed, and startRow() points to the
        // first one not done. Started at 10 and cancelled after three rows, it gives 13. The
        // normalisation below is then left to the run that reaches the end.
        if (isCancelled()) {
            query.reset();
            manager->commitTransaction(false, false);
            return true;
        }
        const AttributesData &row = query->current();
        if (HubObject *object = run.object(row)) {
            QString error;
            if (!run.process(object, row, &error)) {
                // The query is dropped before the commit, so that no statement is still reading
                // when the transaction ends. The failed row is not counted in startRow, so the
                // next run begins with it.
                query.reset();
                manager->commitTransaction(false, false);
                if (requester)
                    requester->setMessage(ExeMessage(ExeMessage::Error, error));
                return false;
            }
        }
        // Rows without an object are counted too, since startRow is a position in the selection.
        progress.setDone(++d->startRow);
    }
    query.reset();
    manager->commitTransaction(false, false);

    AttributesFormat normalised;
    const AttributesFormat recordFormat = manager->attributeWords(d->format);
    for (const AttributeWordParameters *p : qAsConst(d->geophysical)) {
        const auto *q = dynamic_cast<const QualityCoefficientParameters *>(p);
        // dynamic_cast gives null for a null record or another kind, and q is tested first, so p
        // is not used then.
        if (q && q->isApplyNormalization() && recordFormat.contains(p->name()))
            normalised.append(recordFormat[p->name()]);
    }
    // Runs after the commit because the normaliser works on another thread, whose own connection
    // would not see uncommitted records.
    if (!normalised.isEmpty()) {
        d->normalizer.setObjectId(HubObjectManager::instance(QString())->currentProjectId());
        d->normalizer.setFormat(normalised);
        d->normalizer.setParameters(d->geophysical);
        d->nested.setExecutor(&d->normalizer);
        d->nested.start(QThread::InheritPriority);
        d->nested.wait();
    }
    progress.report(100);
    return true;
}
