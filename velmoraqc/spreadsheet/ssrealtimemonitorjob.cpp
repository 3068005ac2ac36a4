/*
 * Carries one field file through storing, import and attribute calculation, one stage for each
 * execute() call. Each stage leaves its results in the shared private state, where the next one
 * finds them: the storage file and converted flag for the import, the dataset id for the
 * calculation. The setters take no lock apart from setStage(), so they belong between runs;
 * interrupt() may come from another thread during one. A converted copy is synced on a separate
 * thread, which the import stage joins before it ends. The calculation can also run inside the
 * import, through a callback of the importer.
 */
#include "ssrealtimemonitorjob.h"

#include "exemessage.h"
#include "exesignalrequester.h"
#include "hubdatasetsimporter.h"
#include "hubobject.h"
#include "hubsegyfunctions.h"
#include "jprocedure.h"
#include "ssattributescalculator.h"
#include "sswindowsnapshot.h"
#include "threadofitsown.h"

#include <filesystemnamespace.h>
#include <segdfile.h>
#include <tapeconvfunction.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <future>
#include <memory>
#include <mutex>

namespace {

const qint64 copyBlock = 1 << 20;
// Bounds the search for a free name, so that a folder full of taken names ends in an error and not
// in an endless loop.
const int storageAttempts = 10000;

// The errors a stage's step reports, for the monitor's message.
class ErrorCollector : public ExeSignalRequester
{
public:
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override { take(message); }
    void setMessage(const ExeMessage &message) override { take(message); }
    void finish() override { }

    QString text() const { return m_errors.join(QLatin1Char('\n')); }

private:
    void take(const ExeMessage &message)
    {
        // The type is tested as a bit mask; messages with neither bit, such as warnings, are
        // dropped.
        if (message.type() & (ExeMessage::Error | ExeMessage::Critical))
            m_errors.append(message.message());
    }

    QStringList m_errors;
};

// A private temporary of the storage folder, removed unless kept.
class Temporary
{
public:
    explicit Temporary(const QString &folder)
    {
        // QTemporaryFile serves only to create a file with a unique name. With automatic removal
        // off, the file outlives this constructor and the destructor below takes over its removal.
        // It lies in the storage folder itself, so the later rename stays within one folder.
        QTemporaryFile file(QDir(folder).filePath(SSRealTimeMonitorJob::temporaryPrefix
                                                  + QStringLiteral("XXXXXX")));
        file.setAutoRemove(false);
        if (file.open())
            m_path = file.fileName();
        else
            m_error = file.errorString();
    }
    ~Temporary()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    Q_DISABLE_COPY(Temporary)

    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // Called once the file has its final name: with the path cleared, the destructor has nothing
    // to remove.
    void keep() { m_path.clear(); }

private:
    QString m_path;
    QString m_error;
};

// A file neither reader takes: a SEG-Y file cut within a trace waits for its rest, as does a
// SEG-D file whose traces run past its end.
SSRealTimeMonitorJob::Outcome refusalOutcome(bool segyCut, tapeconv::SegDFile::Refusal refusal)
{
    // The cut SEG-Y file goes first, whatever the SEG-D reader said, so the file counts as
    // incomplete and not as unrecognised.
    if (segyCut)
        return SSRealTimeMonitorJob::Incomplete;
    switch (refusal) {
    case tapeconv::SegDFile::Short:
        return SSRealTimeMonitorJob::IncompleteFieldFile;
    case tapeconv::SegDFile::Unreadable:
        return SSRealTimeMonitorJob::UnreadableFieldFile;
    default:
        return SSRealTimeMonitorJob::Unrecognised;
    }
}

} // namespace

const QString SSRealTimeMonitorJob::temporaryPrefix = QStringLiteral(".velmoraqc-monitor-");

struct SSRealTimeMonitorJob::Private
{
    Stage stage = Store;
    QString source;
    QString storageFolder;
    qint64 allowance = 0;
    QString storageFile;
    QString temporary;
    bool converted = false;
    qint64 stored = 0;
    int objectType = 8;
    int projectId = -1;
    QString datasetName;
    int datasetId = -1;
    AttributesFormat format;
    AttributesParameters geophysical;
    AttributesParameters technical;
    JProcedures procedures;
    bool applyProcessing = false;
    std::unique_ptr<SSWindowSnapshot> windows;
    bool calculatesInImport = false;
    std::function<void()> calculationStarted;
    bool calculated = false;
    Outcome calculation = Succeeded;
    Outcome outcome = Succeeded;
    QString error;
    // The copy's block, kept from file to file: a fresh one costs its page faults every time.
    QByteArray block;
    // The converted copy's sync: the reason it failed, empty when it did not.
    std::future<QString> sync;
    // Indexed by Stage, so a further stage needs a further element.
    Qt::HANDLE threads[3] = { nullptr, nullptr, nullptr };

    // A standard mutex, which ThreadSanitizer follows (it does not see into Qt's).
    std::mutex runningLock;
    // Not owned: it points to an importer or calculator on the stack of import() or calculate(),
    // and is reset before that object goes.
    ExeAbstractExecutor *running = nullptr;
    bool interrupted = false;
};

SSRealTimeMonitorJob::SSRealTimeMonitorJob()
    : d(new Private)
{ }

SSRealTimeMonitorJob::~SSRealTimeMonitorJob()
{
    deleteCalculationInputs();
    delete d;
}

void SSRealTimeMonitorJob::setStage(Stage stage)
{
    // Clears an earlier interruption, which would otherwise cancel the next executor as soon as it
    // is registered. So this is called before each run, and an interrupt() that comes after it
    // still counts, even before execute() begins.
    std::lock_guard<std::mutex> locker(d->runningLock);
    d->stage = stage;
    d->interrupted = false;
}

SSRealTimeMonitorJob::Stage SSRealTimeMonitorJob::stage() const
{
    return d->stage;
}

void SSRealTimeMonitorJob::setSource(const QString &source)
{
    d->source = source;
}

QString SSRealTimeMonitorJob::source() const
{
    return d->source;
}

void SSRealTimeMonitorJob::setStorageFolder(const QString &folder)
{
    d->storageFolder = folder;
}

void SSRealTimeMonitorJob::setByteAllowance(qint64 bytes)
{
    d->allowance = bytes;
}

void SSRealTimeMonitorJob::setStorageFile(const QString &file)
{
    d->storageFile = file;
}

QString SSRealTimeMonitorJob::storageFile() const
{
    return d->storageFile;
}

QString SSRealTimeMonitorJob::temporaryFile() const
{
    return d->temporary;
}

bool SSRealTimeMonitorJob::isSyncing() const
{
    // The future stays valid until waitForSync() takes its result, even when the disk work has
    // already ended.
    return d->sync.valid();
}

bool SSRealTimeMonitorJob::waitForSync()
{
    if (!d->sync.valid())
        return true;
    // Blocks until the sync ends and leaves the future invalid, so a second call returns true at
    // once.
    const QString error = d->sync.get();
    // Written only on failure, so that a good sync leaves the import's own error text in place.
    if (!error.isEmpty())
        d->error = error;
    return error.isEmpty();
}

void SSRealTimeMonitorJob::startSync(const QString &file)
{
    d->sync = onThreadOfItsOwn<QString>([file] { return FileSystemNameSpace::syncToDisk(file); });
}

bool SSRealTimeMonitorJob::isConverted() const
{
    return d->converted;
}

void SSRealTimeMonitorJob::setConverted(bool converted)
{
    d->converted = converted;
}

qint64 SSRealTimeMonitorJob::storedBytes() const
{
    return d->stored;
}

void SSRealTimeMonitorJob::setObjectType(int type)
{
    d->objectType = type;
}

void SSRealTimeMonitorJob::setProjectId(int id)
{
    d->projectId = id;
}

void SSRealTimeMonitorJob::setDatasetName(const QString &name)
{
    d->datasetName = name;
}

void SSRealTimeMonitorJob::setDatasetId(int id)
{
    d->datasetId = id;
}

int SSRealTimeMonitorJob::datasetId() const
{
    return d->datasetId;
}

void SSRealTimeMonitorJob::setCalculation(const AttributesFormat &format,
                                          const AttributesParameters &geophysical,
                                          const AttributesParameters &technical,
                                          const JProcedures &procedures, bool applyProcessing,
                                          SSWindowSnapshot *windows)
{
    // Frees the previous inputs first. The lists passed in must therefore hold new objects, not
    // the ones already held here, and the same goes for the snapshot, since reset() deletes the
    // old one.
    deleteCalculationInputs();
    d->windows.reset(windows);
    d->format = format;
    d->geophysical = geophysical;
    d->technical = technical;
    d->procedures = procedures;
    d->applyProcessing = applyProcessing;
}

void SSRealTimeMonitorJob::setCalculatesInImport(bool calculates,
                                                 const std::function<void()> &started)
{
    d->calculatesInImport = calculates;
    d->calculationStarted = started;
}

bool SSRealTimeMonitorJob::hasCalculated() const
{
    return d->calculated;
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::calculation() const
{
    // Tells something only when hasCalculated() is true; otherwise it is the initial value or that
    // of an earlier file.
    return d->calculation;
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::outcome() const
{
    return d->outcome;
}

QString SSRealTimeMonitorJob::error() const
{
    return d->error;
}

Qt::HANDLE SSRealTimeMonitorJob::stageThread(Stage stage) const
{
    return d->threads[stage];
}

void SSRealTimeMonitorJob::interrupt()
{
    // The flag and the cancellation share one lock with setRunning(). Either the executor is
    // already registered and is cancelled here, or it registers later and finds the flag set.
    std::lock_guard<std::mutex> locker(d->runningLock);
    d->interrupted = true;
    if (d->running)
        d->running->setCancelled(true);
}

bool SSRealTimeMonitorJob::execute(ExeSignalRequester *)
{
    d->threads[d->stage] = QThread::currentThreadId();
    d->error.clear();
    switch (d->stage) {
    case Store:
        d->outcome = store();
        break;
    case Import:
        // Reset for each import, so that a calculation of the previous file is not taken for this
        // one's.
        d->calculated = false;
        d->outcome = import();
        // Waited for even when the import failed or was interrupted, so no sync outlives the
        // stage. A failed sync overrides the import's outcome. A file that was copied has no sync
        // to wait for and passes at once.
        if (!waitForSync())
            d->outcome = SyncFailed;
        // Deleted even if the import did not calculate, so a Calculate stage that follows needs
        // setCalculation() again.
        deleteCalculationInputs();
        break;
    case Calculate:
        d->outcome = calculate();
        deleteCalculationInputs();
        break;
    }
    // False also stands for an interruption; outcome() tells the cases apart.
    return d->outcome == Succeeded;
}

QString SSRealTimeMonitorJob::storageName(const QString &fileName, bool converted, int attempt)
{
    const QString name = converted ? fileName + QStringLiteral(".sgy") : fileName;
    if (attempt <= 1)
        return name;
    // For "a.segd", converted, attempt 1 gives "a.segd.sgy" and attempt 2 "a.segd_2.sgy". A name
    // without a dot, or with its only dot in front, gets the tag at its end: "shot" becomes
    // "shot_2".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString tag = QStringLiteral("_%1").arg(attempt);
    return dot > 0 ? name.left(dot) + tag + name.mid(dot) : name + tag;
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::store()
{
    // Cleared first, so a run that fails early does not leave the previous file's results behind.
    d->stored = 0;
    d->storageFile.clear();
    d->temporary.clear();
    d->converted = false;
    QFile file(d->source);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Failed, file.errorString());
    const bool segy = isSegyFileSizeValid(&file);
    // Only noted here: the SEG-D reader still gets its try, and the note matters only if that
    // fails too.
    const bool incomplete = !segy && isIncompleteSegyFile(&file);
    file.close();
    if (!segy) {
        tapeconv::SegDFile fieldFile;
        const bool loaded = fieldFile.loadFile(d->source);
        const QString reason = fieldFile.lastError();
        fieldFile.close();
        if (!loaded)
            return fail(refusalOutcome(incomplete, fieldFile.refusal()), reason);
        d->converted = true;
    }
    // Created only after the file is recognised, so a refused file leaves nothing in the storage
    // folder. Every return from here to keep() removes it again.
    Temporary temporary(d->storageFolder);
    d->temporary = temporary.path();
    if (temporary.path().isEmpty())
        return fail(Failed, temporary.error());
    if (d->converted) {
        QString reason;
        if (!tapeConvUnsynced(d->source, temporary.path(), &reason))
            return fail(ConversionFailed, reason);
        // The converted size is known only now, so the limit is checked after the work; a plain
        // copy is checked before it. A size equal to the allowance passes.
        if (QFileInfo(temporary.path()).size() > d->allowance)
            return fail(LimitExceeded, QString());
    } else {
        if (file.size() > d->allowance)
            return fail(LimitExceeded, QString());
        const Outcome copied = copyToTemporary(temporary.path());
        if (copied != Succeeded)
            return copied;
    }
    // Read before the rename, after which the temporary's path names nothing.
    const qint64 size = QFileInfo(temporary.path()).size();
    const Outcome placed = placeInStorage(temporary.path());
    if (placed != Succeeded)
        return placed;
    temporary.keep();
    d->stored = size;
    // Synced beside the import: the conversion's own sync took a third of the store stage.
    if (d->converted)
        startSync(d->storageFile);
    return Succeeded;
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::copyToTemporary(const QString &temporary)
{
    QFile in(d->source);
    QFile out(temporary);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(Failed, in.errorString());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(Failed, out.errorString());
    d->block.resize(copyBlock);
    for (;;) {
        const qint64 length = in.read(d->block.data(), copyBlock);
        // A negative length is a read error, zero the end of the file.
        if (length < 0)
            return fail(Failed, in.errorString());
        if (length == 0)
            break;
        // A short write, as on a full disk, counts as a failure too.
        if (out.write(d->block.constData(), length) != length)
            return fail(Failed, out.errorString());
    }
    // Some file systems report a failed write only at the close.
    out.close();
    return out.error() == QFile::NoError ? Succeeded : fail(Failed, out.errorString());
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::placeInStorage(const QString &temporary)
{
    const QDir folder(d->storageFolder);
    const QString fileName = QFileInfo(d->source).fileName();
    // A rename never replaces a file: a name taken meanwhile is passed over.
    for (int attempt = 1; attempt <= storageAttempts; ++attempt) {
        const QString target = folder.filePath(storageName(fileName, d->converted, attempt));
        if (QFileInfo::exists(target))
            continue;
        QFile file(temporary);
        if (file.rename(target)) {
            d->storageFile = target;
            return Succeeded;
        }
        // If the target exists now, another writer took the name between the check and the rename,
        // and the next number is tried. If it does not, the rename failed for a reason another
        // name would hardly cure, so the search ends.
        if (!QFileInfo::exists(target))
            return fail(Failed, file.errorString());
    }
    return fail(Failed, QCoreApplication::translate("SSRealTimeMonitor", "No free storage name."));
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::import()
{
    HubDatasetsImporter importer;
    importer.setFileNames({ d->storageFile });
    importer.setObjectNames({ d->datasetName });
    importer.setObjectType(d->objectType);
    importer.setParentId(d->projectId);
    importer.setHeader(d->converted ? fieldFileDatasetHeader() : defaultDatasetHeader());
    // The table shows the file once, after the calculation.
    importer.setRefreshesTable(false);
    // The importer calls this back from within its execute(). The dataset id must be set first,
    // because calculate() reads it from the shared state.
    if (d->calculatesInImport)
        importer.setRowsWritten([this](int datasetId) {
            d->datasetId = datasetId;
            calculateInImport();
        });
    ErrorCollector errors;
    setRunning(&importer);
    const bool whole = importer.execute(&errors);
    setRunning(nullptr);
    // A run that did not end whole counts as interrupted, whatever errors it reported; they are
    // looked at only after a whole run.
    if (!whole)
        return Interrupted;
    const QVector<HubObject *> created = importer.createdObjects();
    if (importer.hasErrors() || created.isEmpty())
        return fail(Failed, errors.text());
    // Needed when no callback has set it, so that a separate Calculate stage finds the dataset.
    d->datasetId = created.first()->objectId();
    // Opened here, so that the GUI thread only announces it: the opening reads three point
    // files' formats.
    created.first()->open();
    return Succeeded;
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::calculate(bool inImport)
{
    SSAttributesCalculator calculator;
    calculator.setObjectId(d->projectId);
    calculator.setDatasetId(d->datasetId);
    calculator.setFormat(d->format);
    calculator.setParameters(d->geophysical, AttributesNameSpace::GeophysicalFormat);
    calculator.setParameters(d->technical, AttributesNameSpace::TechnicalFormat);
    calculator.setProcedures(d->procedures);
    calculator.setApplyProcessing(d->applyProcessing);
    calculator.setWindowSnapshot(d->windows.get());
    // A shot's record is read and computed on this thread, which lives as long as the monitor:
    // pools started and joined for it alone cost more than they save (its attributes 12.5 ms that
    // way, 8.5 ms so, on a loaded machine), and the trace memory this thread let go of for the
    // last shot serves the next one, which a reading thread of the run took new every time.
    calculator.setSpreadsRecords(false);
    calculator.setReadAhead(false);
    calculator.setInCallersTransaction(inImport);
    ErrorCollector errors;
    // Within an import this takes the importer's place as the target of interrupt(), and the reset
    // after the run does not put the importer back. A stop that came earlier cancels the
    // calculator right here.
    setRunning(&calculator);
    const bool calculated = calculator.execute(&errors);
    setRunning(nullptr);
    // Asked before the result, so that a cancelled run is not reported as a failure.
    if (calculator.isCancelled())
        return Interrupted;
    return calculated ? Succeeded : fail(Failed, errors.text());
}

// Beside the point files and amplitudes the import still writes and reads. A stop from here on
// cancels the calculation alone and lets the import end: the file is left imported, as when the
// calculation came in its own stage.
void SSRealTimeMonitorJob::calculateInImport()
{
    // Recorded here because execute() notes only the stage it was started for, which is Import.
    d->threads[Calculate] = QThread::currentThreadId();
    if (d->calculationStarted)
        d->calculationStarted();
    // Kept apart from the import's outcome: a failed calculation leaves the import able to
    // succeed, with the calculation's message in error() unless a later failure replaces it.
    d->calculation = calculate(true);
    d->calculated = true;
}

SSRealTimeMonitorJob::Outcome SSRealTimeMonitorJob::fail(Outcome outcome, const QString &error)
{
    d->error = error;
    return outcome;
}

void SSRealTimeMonitorJob::deleteCalculationInputs()
{
    qDeleteAll(d->geophysical);
    qDeleteAll(d->technical);
    qDeleteAll(d->procedures);
    // qDeleteAll() leaves the dangling pointers in the list; clearing them lets this method run
    // again, as it does from the destructor.
    d->geophysical.clear();
    d->technical.clear();
    d->procedures.clear();
}

void SSRealTimeMonitorJob::setRunning(ExeAbstractExecutor *executor)
{
    std::lock_guard<std::mutex> locker(d->runningLock);
    d->running = executor;
    // Catches an interrupt() that came while nothing was registered.
    if (executor && d->interrupted)
        executor->setCancelled(true);
}
