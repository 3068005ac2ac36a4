/*
 * Takes the files that arrive in a folder through three stages, storing a copy, importing it as a
 * dataset and calculating its attributes, one file at a time on a worker thread. File-system
 * events and a repeated listing feed a table of known files; one found complete is queued, and the
 * queue's head becomes the current work. From there control circles: a stage is launched, its exit
 * comes back through the event queue, and its outcome launches the next stage or ends the file and
 * takes the next. A journal keeps how far each file came, so that a later start can resume it. A
 * refused file lets monitoring go on, but a failed one stops it.
 */
#include "ssrealtimemonitor.h"

#include "exeworkerthread.h"
#include "hubobjectmanager.h"
#include "hubsegyfunctions.h"
#include "objectname.h"
#include "ssattributescalculator.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssrealtimemonitorjob.h"
#include "ssrealtimemonitorjournal.h"
#include "sswindowsnapshot.h"
#include "sstable.h"
#include "tdtracemanager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(monitorLog, "velmoraqc.monitor")

const quint32 watchedEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MODIFY | IN_CREATE;
// The limit, in UTF-8 bytes, up to which datasetName() lengthens a taken name with underscores.
const int datasetNameBytes = 200;
const int defaultTickInterval = 500;
// Later than any real due time, so that qMin() in evaluate() takes the first window it meets;
// still there after a pass, it means no window is open.
const qint64 noneDue = std::numeric_limits<qint64>::max();

using Journal = SSRealTimeMonitorJournal;
using Job = SSRealTimeMonitorJob;

// Also false for a file that cannot be opened, which the callers then treat as one to convert.
bool isSegyFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isSegyFileSizeValid(&file);
}

// In the unit of the monitor's clock, as start() subtracts one from the other.
qint64 modifiedTime(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

// What the monitor knows of a file of the folder.
struct SSRealTimeMonitor::KnownFile
{
    // Only Watching and Unrecognised files are evaluated. Unrecognised ones wait for a change of
    // size or time, Queued ones are waiting or in work, and Settled ones are left alone until the
    // next start() builds the table anew.
    enum Kind { Watching, Unrecognised, Queued, Settled };

    Kind kind = Watching;
    // No real file has the size -1, so the first evaluate() of a new entry sees a change and opens
    // its stability window.
    qint64 size = -1;
    qint64 modified = -1;
    qint64 since = 0; // when size and time were last seen to change
    // Chooses the rule in evaluate(): the writer's close when set, the stability window when not.
    bool notified = false; // the file system reported writes
    bool closed = false; // ... and the writer's close after the last of them
    // Size and time as found at the close. If the file differs from them later, writing has gone
    // on and the next close is awaited.
    qint64 closedSize = -1;
    qint64 closedModified = -1;
};

// One file on its way: the stage it starts (or goes on) with and what earlier stages left.
struct SSRealTimeMonitor::Work
{
    QString source;
    int stage = Job::Store;
    QString storage;
    bool converted = false;
    // The converted copy's sync runs beside the import: the copy is recorded stored once synced.
    bool syncing = false;
    // Stays -1 until the import has made the dataset, or resumedWork() finds it made earlier.
    int datasetId = -1;
};

struct SSRealTimeMonitorPrivate
{
    SSRealTimeMonitoringParameters parameters;
    std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    int tickInterval = defaultTickInterval;
    int timerId = -1;
    // A look at the folder when the next file seen changing ends its stability window.
    int stableTimerId = -1;
    // The earliest end of an open window: reset by each tick() and lowered by evaluate().
    qint64 nextStable = 0;
    bool running = false;
    bool notificationsEnabled = true;
    int inotify = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QString folder; // the watched folder, absolute, as listed

    QHash<QString, SSRealTimeMonitor::KnownFile> known;
    QList<SSRealTimeMonitor::Work> queue;
    QStringList pending;
    // Lets start() act on the very list pendingFiles() returned last, rather than on a new one
    // that might differ.
    bool pendingListed = false;
    // Counted from start(), to be taken off the maximum storage size at each store.
    qint64 storedBytes = 0;

    Journal journal;
    // Declared before the worker and so destroyed after it. The monitor reads a run's results only
    // after waitForIdle().
    Job job;
    // Lives as long as the monitor: a stage starts without a thread start.
    ExeWorkerThread worker;
    bool busy = false;
    SSRealTimeMonitor::Work current;
    int launches = 0; // tells a stage's late news from the stage in work
    int ignoredExits = 0; // the exits of runs already handled by stopAndWait
    bool halting = false; // in stopAndWait: a failure is recorded, not reported
};

SSRealTimeMonitor::SSRealTimeMonitor(QObject *parent)
    : QObject(parent)
    , d(new SSRealTimeMonitorPrivate)
{
    // Queued, so the slot runs on the monitor's thread. The news can therefore still be under way
    // when stopAndWait() has already handled the run, which is what ignoredExits allows for.
    connect(&d->worker, &ExeWorkerThread::exited, this, &SSRealTimeMonitor::stageFinished,
            Qt::QueuedConnection);
}

SSRealTimeMonitor::~SSRealTimeMonitor()
{
    // The worker uses the job inside d, so it must be idle before d goes.
    stopAndWait();
    delete d;
}

SSRealTimeMonitoringParameters SSRealTimeMonitor::parameters() const
{
    return d->parameters;
}

// The watched folder is fixed at start(), while the storage path, size limit and object type are
// read afresh at the launches that need them.
void SSRealTimeMonitor::setParameters(const SSRealTimeMonitoringParameters &parameters)
{
    d->parameters = parameters;
}

bool SSRealTimeMonitor::isRunning() const
{
    return d->running;
}

// Can stay true after stop(), which leaves the stage in work running.
bool SSRealTimeMonitor::isBusy() const
{
    return d->busy;
}

// Must give milliseconds since the epoch, because start() compares it with the files' modification
// times.
void SSRealTimeMonitor::setClock(const std::function<qint64()> &clock)
{
    d->clock = clock;
}

// Read at start(). With 0 or less neither the periodic timer nor the one for stability windows is
// made.
void SSRealTimeMonitor::setTickInterval(int milliseconds)
{
    d->tickInterval = milliseconds;
}

void SSRealTimeMonitor::setNotificationsEnabled(bool enabled)
{
    d->notificationsEnabled = enabled;
}

// False while running means that the folder is only polled.
bool SSRealTimeMonitor::isWatching() const
{
    return d->notifier != nullptr;
}

const SSRealTimeMonitorJob *SSRealTimeMonitor::job() const
{
    return &d->job;
}

// Follows the parameters as they are now; d->folder keeps the one taken at start().
QString SSRealTimeMonitor::folder() const
{
    return QDir(d->parameters.monitoringPath()).absolutePath();
}

// Lies beside the attributes file and differs in the last suffix only: for "survey.a.db" it is
// "survey.a.rtm".
QString SSRealTimeMonitor::journalFileName() const
{
    const QFileInfo attributes(SSAttributesManager::instance(QString())->fileName());
    return attributes.dir().filePath(attributes.completeBaseName() + QStringLiteral(".rtm"));
}

// Lists what a start could take up: files whose journal entry stops short of the end, and files
// that came to a known folder while nothing watched it.
QStringList SSRealTimeMonitor::pendingFiles()
{
    d->journal.setFileName(journalFileName());
    d->journal.load();
    const QString watched = folder();
    const bool knownFolder = d->journal.knowsFolder(watched);
    QFileInfoList files =
        QDir(watched).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // Oldest first, which is also the order in which start() queues them.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    d->pending.clear();
    for (const QFileInfo &file : qAsConst(files)) {
        const QString path = file.absoluteFilePath();
        const Journal::Entry *entry = d->journal.entry(path);
        // Done, Skipped and Unrecognised entries need no further work and are not offered.
        const bool unfinished = entry
            && (entry->state == Journal::Stored || entry->state == Journal::Imported
                || entry->state == Journal::Failed);
        // The file still in work after a stop goes on by itself.
        const bool inWork = d->busy && path == d->current.source;
        // A file without an entry counts only in a folder the journal knows. In a folder new to
        // it, such a file was simply there before: with 300 old files and no entries, the first
        // list is empty.
        if (!inWork && (unfinished || (!entry && knownFolder)))
            d->pending.append(path);
    }
    d->pendingListed = true;
    return d->pending;
}

// Decides the fate of each file already in the folder before watching begins: pending ones are
// queued or skipped, those with an entry follow it, untouched ones are skipped, and recently
// changed ones stay Watching.
void SSRealTimeMonitor::start(bool takePending)
{
    if (d->running)
        return;
    if (!d->pendingListed)
        pendingFiles();
    d->pendingListed = false;
    d->folder = folder();
    d->known.clear();
    d->queue.clear();
    d->storedBytes = 0;
    // The temporary of a file still in work from before a stop is no leftover; that earlier
    // start removed the leftovers already.
    if (!d->busy)
        removeLeftovers();
    // Once the folder is recorded, files that arrive while the monitor is stopped count as pending
    // next time.
    const bool knownFolder = d->journal.knowsFolder(d->folder);
    if (!knownFolder)
        d->journal.recordFolder(d->folder);
    const qint64 now = d->clock();
    QList<Journal::Entry> skipped;
    const QFileInfoList files =
        QDir(d->folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        KnownFile &known = d->known[path];
        known.size = file.size();
        known.modified = modifiedTime(file);
        known.since = now;
        const Journal::Entry *entry = d->journal.entry(path);
        // Left to the loop below, which keeps the order by age that this unsorted listing lacks.
        if (d->pending.contains(path))
            continue;
        // The size and time are those of the refusal, not of now. A file that changed while the
        // monitor was stopped thus differs at the first evaluate() and gets another look.
        if (entry && entry->state == Journal::Unrecognised) {
            known.kind = KnownFile::Unrecognised;
            known.size = entry->size;
            known.modified = entry->modified;
        } else if (entry) {
            known.kind = KnownFile::Settled;
        } else if (now - known.modified >= stableMilliseconds) {
            // Untouched for a whole window, the file was there before and is not arriving. One
            // changed more recently may still be being written, so it keeps the kind Watching.
            skipped.append(settle(path, false));
        }
    }
    for (const QString &path : qAsConst(d->pending)) {
        if (takePending)
            queue(resumedWork(path));
        else
            skipped.append(settle(path, false));
    }
    recordEntries(skipped);
    // Otherwise the next tick would take the file still in work for a new one and queue it a
    // second time.
    if (d->busy)
        d->known[d->current.source].kind = KnownFile::Queued;
    d->pending.clear();
    d->running = true;
    // A file that slips in between the listing above and the watch is found by the next tick().
    startWatching();
    if (d->tickInterval > 0)
        d->timerId = startTimer(d->tickInterval, Qt::PreciseTimer);
    // The calls of takeNext() made by queue() above did nothing, as running was still false; this
    // one gets the queue going.
    takeNext();
}

// Leaves the stage in work alone, and its file still goes through its later stages. Queued files
// are dropped; one without a journal entry is listed by pendingFiles() next time, since start()
// recorded the folder.
void SSRealTimeMonitor::stop()
{
    d->running = false;
    for (int *id : { &d->timerId, &d->stableTimerId }) {
        if (*id >= 0)
            killTimer(*id);
        *id = -1;
    }
    stopWatching();
    d->queue.clear();
}

void SSRealTimeMonitor::stopAndWait()
{
    stop();
    if (!d->busy)
        return;
    // The stage may finish before it notices the interruption, so finishStage() must be ready for
    // any outcome here, success included.
    d->job.interrupt();
    d->worker.waitForIdle();
    // The exit of this run is still in the event queue. Uncounted, it would be taken for the exit
    // of a run launched after a quick restart.
    ++d->ignoredExits;
    d->halting = true;
    finishStage(true);
    d->halting = false;
}

// Begins at the Store stage, whatever the journal says of the file.
void SSRealTimeMonitor::processFile(const QString &path)
{
    Work work;
    work.source = path;
    queue(work);
}

// Both timers lead to a tick. Qt timers repeat, so the one for the stability window is killed here
// to fire once.
void SSRealTimeMonitor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == d->stableTimerId) {
        killTimer(d->stableTimerId);
        d->stableTimerId = -1;
    }
    tick();
}

void SSRealTimeMonitor::tick()
{
    if (!d->running)
        return;
    const QStringList names = QDir(d->folder).entryList(QDir::Files | QDir::NoDotAndDotDot,
                                                         QDir::NoSort);
    const QString prefix = d->folder + QLatin1Char('/');
    // Worked out anew in each pass from the files still waiting.
    d->nextStable = noneDue;
    for (const QString &name : names) {
        const QString path = prefix + name;
        auto it = d->known.find(path);
        if (it == d->known.end()) {
            it = d->known.insert(path, KnownFile());
            it->since = d->clock();
        }
        // Queued and Settled files are passed over, so later writes to them start nothing.
        if (it->kind == KnownFile::Watching || it->kind == KnownFile::Unrecognised)
            evaluate(path, &it.value());
    }
    // The window of a file seen changing ends between two ticks: it is looked at again right
    // then, not up to a tick later.
    if (d->stableTimerId >= 0)
        killTimer(d->stableTimerId);
    d->stableTimerId = -1;
    // A window that ran out during this pass gives 0, since a timer cannot have a negative
    // interval. running is asked again because evaluate() can emit stageChanged(), and a connected
    // slot may call stop().
    if (d->running && d->tickInterval > 0 && d->nextStable != noneDue)
        d->stableTimerId =
            startTimer(int(qMax<qint64>(0, d->nextStable - d->clock())), Qt::PreciseTimer);
}

void SSRealTimeMonitor::startWatching()
{
    if (!d->notificationsEnabled)
        return;
    // Non-blocking, so that readNotifications() can read until nothing is left without hanging the
    // thread. When this fails the ticks alone find the files.
    d->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (d->inotify < 0)
        return;
    if (inotify_add_watch(d->inotify, QFile::encodeName(d->folder).constData(), watchedEvents)
        < 0) {
        qCWarning(monitorLog, "%s: no file-system notifications; polling only",
                  qPrintable(d->folder));
        ::close(d->inotify);
        d->inotify = -1;
        return;
    }
    d->notifier = std::make_unique<QSocketNotifier>(d->inotify, QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this,
            &SSRealTimeMonitor::readNotifications);
}

void SSRealTimeMonitor::stopWatching()
{
    // The notifier must go before its descriptor is closed, or it would watch a number that may
    // soon belong to another file.
    d->notifier.reset();
    if (d->inotify >= 0)
        ::close(d->inotify);
    d->inotify = -1;
}

void SSRealTimeMonitor::readNotifications()
{
    // Aligned for inotify_event, because the events are read in place through a cast pointer.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(d->inotify, buffer, sizeof buffer);
        // An empty queue gives -1 on the non-blocking descriptor, which is the normal way out.
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Events vary in length: a fixed header, then len bytes of padded name. With a header
            // of 16 bytes and a len of 16 the next event starts 32 bytes on. Stepping here also
            // moves past events skipped below.
            at += ssize_t(sizeof(inotify_event)) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Writes or closes were lost: every file waiting falls back to the poll rule.
                for (KnownFile &file : d->known)
                    file.notified = false;
                continue;
            }
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            // An event for the folder itself has no name. Names with a leading dot are left out,
            // as the listing in tick() leaves them out too.
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('.')))
                fileEvent(d->folder + QLatin1Char('/') + name, event->mask);
        }
    }
}

void SSRealTimeMonitor::fileEvent(const QString &path, quint32 mask)
{
    // Tested for each event, as an earlier one of the same batch may have led to a stop.
    if (!d->running || (mask & IN_ISDIR))
        return;
    auto it = d->known.find(path);
    if (it == d->known.end()) {
        it = d->known.insert(path, KnownFile());
        it->since = d->clock();
    }
    KnownFile &file = it.value();
    if (file.kind != KnownFile::Watching && file.kind != KnownFile::Unrecognised)
        return;
    file.notified = true;
    // Each event sets this anew: create, write, close gives false, false, true, and another write
    // makes it false again. A file moved in counts as closed at once, since a rename brings it
    // whole.
    file.closed = mask & (IN_CLOSE_WRITE | IN_MOVED_TO);
    if (!file.closed)
        return;
    const QFileInfo info(path);
    file.closedSize = info.size();
    file.closedModified = modifiedTime(info);
    evaluate(path, &file);
}

// Decides whether a file is complete and queues it if so. A file with notifications must be closed
// and unchanged since the close; any other must have kept size and time for stableMilliseconds.
void SSRealTimeMonitor::evaluate(const QString &path, KnownFile *file)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const qint64 size = info.size();
    const qint64 modified = modifiedTime(info);
    const bool changed = size != file->size || modified != file->modified;
    if (changed) {
        file->size = size;
        file->modified = modified;
        // Any change opens the window anew. With a window of 2000 and a change seen at 10000, a
        // look at 11500 still waits and one at 12000 passes, if nothing changed in between.
        file->since = d->clock();
    }
    // A refused file goes back to Watching only on a change; without this test it would be refused
    // again at each tick.
    if (file->kind == KnownFile::Unrecognised) {
        if (!changed)
            return;
        file->kind = KnownFile::Watching;
    }
    const bool complete = file->notified
        ? file->closed && size == file->closedSize && modified == file->closedModified
        : !changed && d->clock() - file->since >= stableMilliseconds;
    if (!complete) {
        // A file with notifications waits for its close and not for a time, so it needs no timer.
        if (!file->notified)
            d->nextStable = qMin(d->nextStable, file->since + stableMilliseconds);
        return;
    }
    // A file that cannot be read yet waits.
    QFile readable(path);
    if (!readable.open(QIODevice::ReadOnly))
        return;
    processFile(path);
}

void SSRealTimeMonitor::queue(const Work &work)
{
    // Set before anything is launched, so that no later tick or event queues the same path again.
    d->known[work.source].kind = KnownFile::Queued;
    d->queue.append(work);
    takeNext();
}

void SSRealTimeMonitor::takeNext()
{
    // Does nothing while a file is in work, so it may be called after any change of the queue or
    // of busy.
    if (!d->running || d->busy || d->queue.isEmpty())
        return;
    d->current = d->queue.takeFirst();
    d->busy = true;
    launch(d->current.stage);
}

// Finds the latest stage whose inputs still exist. A Failed entry is treated alike: if its copy
// was stored whole but the import failed, the file goes on from the import.
SSRealTimeMonitor::Work SSRealTimeMonitor::resumedWork(const QString &path) const
{
    Work work;
    work.source = path;
    const Journal::Entry *entry = d->journal.entry(path);
    if (!entry || entry->storage.isEmpty())
        return work;
    const QFileInfo storage(entry->storage);
    // The entry holds the size of the complete copy. One that is gone or of another size is not
    // used, and the file starts again from Store.
    if (!storage.exists() || storage.size() != entry->size)
        return work;
    work.storage = entry->storage;
    work.converted = !isSegyFile(path);
    work.stage = Job::Import;
    // The dataset may have been removed since; the copy is then imported again.
    if (entry->datasetId >= 0 && HubObjectManager::instance(QString())->object(entry->datasetId)) {
        work.datasetId = entry->datasetId;
        work.stage = Job::Calculate;
    }
    return work;
}

void SSRealTimeMonitor::launch(int stage)
{
    const Work &work = d->current;
    const QString name = QFileInfo(work.source).fileName();
    // The stage is named before its inputs are gathered: their time is the stage's own.
    const int launched = ++d->launches;
    // The job is reused for each stage, so a setting left by the previous file's import must be
    // cleared.
    d->job.setCalculatesInImport(false);
    switch (stage) {
    case Job::Store:
        emit stageChanged((isSegyFile(work.source) ? SSRealTimeMonitor::tr("Importing '%1'...")
                                                   : SSRealTimeMonitor::tr("Converting '%1'..."))
                              .arg(name));
        d->job.setStorageFolder(d->parameters.storagePath());
        // With a maximum of 1000 and 700 bytes stored since start(), this file may take 300.
        d->job.setByteAllowance(d->parameters.storageMaximumSize() - d->storedBytes);
        break;
    case Job::Import:
        emit stageChanged(SSRealTimeMonitor::tr("Importing '%1'...").arg(name));
        d->job.setDatasetName(datasetName(work.source));
        // The calculation goes on from the written rows, beside the import's point files, unless
        // it processes the traces (processing needs the amplitudes the import computes last) or
        // normalises (on a thread of its own, which would wait for the rows' transaction).
        if (calculatesInImport()) {
            setCalculationInputs();
            d->job.setCalculatesInImport(true, [this, launched, name] {
                QMetaObject::invokeMethod(
                    this,
                    [this, launched, name] {
                        // When this runs the import may already be over. Then either nothing is in
                        // work or a newer launch has raised the count, and the old text must not
                        // replace the newer one.
                        if (d->busy && d->launches == launched)
                            emit stageChanged(calculatingText(name));
                    },
                    Qt::QueuedConnection);
            });
        }
        break;
    default:
        emit stageChanged(calculatingText(name));
        setCalculationInputs();
        break;
    }
    d->job.setStage(Job::Stage(stage));
    d->job.setSource(work.source);
    d->job.setStorageFile(work.storage);
    d->job.setConverted(work.converted);
    d->job.setDatasetId(work.datasetId);
    // The project current at the launch, not the one at the time the file was queued.
    d->job.setProjectId(HubObjectManager::instance(QString())->currentProjectId());
    d->job.setObjectType(d->parameters.objectType());
    d->worker.launch(&d->job);
}

// The parameters and procedures are handed over as clones made at launch, so that the worker does
// not share the managers' own objects.
void SSRealTimeMonitor::setCalculationInputs()
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    d->job.setCalculation(attributes->tableFormat(AttributesNameSpace::GeophysicalFormat),
                          attributes->parameters(AttributesNameSpace::GeophysicalFormat).clone(),
                          attributes->parameters(AttributesNameSpace::TechnicalFormat).clone(),
                          TDTraceManager::instance()->procedures().clone(), applyProcessing(),
                          new SSWindowSnapshot);
}

// Asked when the import is launched; afterwards hasCalculated() tells whether the import did
// calculate.
bool SSRealTimeMonitor::calculatesInImport() const
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    return !applyProcessing()
        && !SSAttributesCalculator::normalises(
            attributes->parameters(AttributesNameSpace::GeophysicalFormat),
            attributes->attributeWords(
                attributes->tableFormat(AttributesNameSpace::GeophysicalFormat)));
}

// Without a table there is no checkbox to ask, and processing counts as off.
bool SSRealTimeMonitor::applyProcessing() const
{
    return SSTable::exists() && SSTable::instance()->isApplyProcessingChecked();
}

QString SSRealTimeMonitor::calculatingText(const QString &name)
{
    return SSRealTimeMonitor::tr("Calculating attributes of '%1'...").arg(name);
}

void SSRealTimeMonitor::stageFinished()
{
    // After stopAndWait() and a new start() two exits arrive: the first belongs to the run already
    // handled and is dropped, the second to the new one.
    if (d->ignoredExits > 0) {
        --d->ignoredExits;
        return;
    }
    // Makes what the run wrote visible here (exited() itself comes through the event queue).
    d->worker.waitForIdle();
    if (d->busy)
        finishStage(false);
}

// Turns the outcome of a stage into the next step. A branch sets next to go on, or leaves it at -1
// to end the file. After failFile() it must return, because failFile() has already ended the file.
void SSRealTimeMonitor::finishStage(bool halting)
{
    Work &work = d->current;
    const Job::Outcome outcome = d->job.outcome();
    const QString storageFolder = QDir::toNativeSeparators(d->parameters.storagePath());
    const QString source = QDir::toNativeSeparators(work.source);
    const QString temporary = QDir::toNativeSeparators(d->job.temporaryFile());
    int next = -1;
    switch (d->job.stage()) {
    case Job::Store:
        // Read first, as both the failure text below and the later stages depend on it.
        work.converted = d->job.isConverted();
        if (outcome == Job::Succeeded) {
            d->storedBytes += d->job.storedBytes();
            work.storage = d->job.storageFile();
            // No import follows a halt: the sync is waited for here.
            if (halting && !d->job.waitForSync()) {
                failFile(false, conversionFailure());
                return;
            }
            // While the sync still runs the copy is not yet recorded, as an entry must not promise
            // a copy that may be incomplete; the Import case makes up for it.
            work.syncing = d->job.isSyncing();
            if (!work.syncing)
                recordCurrent(Journal::Stored);
            next = Job::Import;
        } else if (isRefusal(outcome)) {
            // Whatever the reason the file is looked at again when it changes.
            recordEntries({ settle(work.source, true) });
            emit notice(refusalText(outcome, QFileInfo(work.source).fileName(), d->job.error()));
        } else if (outcome == Job::LimitExceeded) {
            failFile(true,
                     SSRealTimeMonitor::tr("Maximum storage size is exceeded. Please, restart "
                                           "monitoring process."));
            return;
        } else if (outcome == Job::ConversionFailed) {
            failFile(false, conversionFailure());
            return;
        } else if (outcome != Job::Interrupted) {
            failFile(false,
                     work.converted
                         ? SSRealTimeMonitor::tr(
                               "Cannot copy temp SEG-Y file '%1' (converted from SEG-D file "
                               "'%2') to storage '%3'")
                               .arg(temporary, source, storageFolder)
                         : SSRealTimeMonitor::tr("Cannot copy SEG-Y file '%1' to storage '%2'")
                               .arg(source, storageFolder));
            return;
        }
        // An interrupted store also comes here, with nothing recorded, so the file is pending
        // again at a later start.
        break;
    case Job::Import:
        // Any other outcome means that the sync went well. The copy is recorded even if the import
        // failed or was interrupted, so that a later start need not store it again.
        if (work.syncing && outcome != Job::SyncFailed)
            recordCurrent(Journal::Stored);
        work.syncing = false;
        if (outcome == Job::SyncFailed) {
            failFile(false, conversionFailure());
            return;
        }
        if (outcome == Job::Succeeded) {
            work.datasetId = d->job.datasetId();
            // Recorded before the calculation, so that a stop from here on resumes with Calculate
            // and does not import twice.
            recordCurrent(Journal::Imported);
            if (!halting)
                HubObjectManager::instance(QString())->announceOpened(work.datasetId);
            if (!d->job.hasCalculated())
                next = Job::Calculate;
            else if (!finishCalculation(d->job.calculation()))
                return;
        } else if (outcome != Job::Interrupted) {
            failFile(false,
                     SSRealTimeMonitor::tr("Cannot import SEG-Y file '%1' into database")
                         .arg(QDir::toNativeSeparators(work.storage)));
            return;
        }
        break;
    case Job::Calculate:
        if (!finishCalculation(outcome))
            return;
        break;
    }
    // In a halt the file ends at its last recorded state, from which resumedWork() picks it up.
    if (next >= 0 && !halting)
        launch(next);
    else
        endFile();
}

// These outcomes are verdicts on the file and not failed operations: the file is set aside with a
// notice and monitoring goes on.
bool SSRealTimeMonitor::isRefusal(int outcome)
{
    return outcome == Job::Unrecognised || outcome == Job::UnreadableFieldFile
        || outcome == Job::Incomplete || outcome == Job::IncompleteFieldFile;
}

QString SSRealTimeMonitor::refusalText(int outcome, const QString &name, const QString &reason)
{
    switch (outcome) {
    case Job::Incomplete:
        return tr("File '%1' is a SEG-Y file whose last trace is cut short; incomplete, waiting.")
            .arg(name);
    case Job::IncompleteFieldFile:
        return tr("File '%1' is a SEG-D file whose traces run past its end; incomplete, waiting.")
            .arg(name);
    case Job::UnreadableFieldFile:
        return tr("File '%1' is a SEG-D file that cannot be read; skipped. Technical reason: %2.")
            .arg(name, reason);
    default:
        return tr("File '%1' is neither a SEG-Y nor a SEG-D file; skipped. Technical reason: %2.")
            .arg(name, reason);
    }
}

// False means that failFile() has ended the file, and the caller must return without ending it
// again.
bool SSRealTimeMonitor::finishCalculation(int outcome)
{
    const Work &work = d->current;
    // The one refresh of the file: its records show, calculated or not.
    if (outcome != Job::Interrupted)
        SSAttributesManager::instance(QString())->updateView(true);
    if (outcome == Job::Succeeded) {
        activateFirstRecord(work.datasetId);
        recordCurrent(Journal::Done);
        d->known[work.source].kind = KnownFile::Settled;
        emit fileTaken(work.source, work.datasetId);
    } else if (outcome != Job::Interrupted) {
        failFile(false,
                 SSRealTimeMonitor::tr("Cannot calculate attributes to SEG-Y file '%1'")
                     .arg(QDir::toNativeSeparators(work.storage)));
        return false;
    }
    return true;
}

// Reads the current work, so it must be called before endFile() clears it.
QString SSRealTimeMonitor::conversionFailure() const
{
    return SSRealTimeMonitor::tr("Cannot convert SEG-D file '%1' to temp SEG-Y file '%2'")
        .arg(QDir::toNativeSeparators(d->current.source),
             QDir::toNativeSeparators(d->job.temporaryFile()));
}

void SSRealTimeMonitor::recordCurrent(int state, const QString &message)
{
    const Work &work = d->current;
    const QFileInfo source(work.source);
    Journal::Entry entry;
    entry.state = Journal::State(state);
    entry.source = work.source;
    entry.storage = work.storage;
    entry.datasetId = work.datasetId;
    entry.message = message;
    // The storage copy's size, so that a resumed import knows the copy whole.
    entry.size = work.storage.isEmpty() ? source.size() : QFileInfo(work.storage).size();
    // The time is the source's, even where the size is that of the copy.
    entry.modified = modifiedTime(source);
    recordEntries({ entry });
}

void SSRealTimeMonitor::endFile()
{
    // Cleared first, because takeNext() does nothing while busy is set. It is set again if another
    // file was launched, and idle() is then not emitted.
    d->busy = false;
    d->current = Work();
    takeNext();
    if (!d->busy) {
        emit stageChanged(QString());
        emit idle();
    }
}

void SSRealTimeMonitor::failFile(bool isWarning, const QString &text)
{
    const QString reason = d->job.error();
    recordCurrent(Journal::Failed, reason);
    d->known[d->current.source].kind = KnownFile::Settled;
    // Nothing is taken in behind the box.
    stop();
    // Comes after stop(), which emptied the queue; otherwise takeNext() in here would launch the
    // next file.
    endFile();
    const QString message = reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
    if (d->halting)
        return;
    // Emitted last, with the monitor stopped and the file ended, so that a connected slot may call
    // start() again.
    if (isWarning)
        emit warning(message);
    else
        emit error(message);
}

// Sets the file aside in the table and returns its journal entry unwritten, so that start() can
// record many in one call.
SSRealTimeMonitorJournal::Entry SSRealTimeMonitor::settle(const QString &path, bool unrecognised)
{
    const QFileInfo info(path);
    Journal::Entry entry;
    entry.state = unrecognised ? Journal::Unrecognised : Journal::Skipped;
    entry.source = path;
    entry.size = info.size();
    entry.modified = modifiedTime(info);
    KnownFile &file = d->known[path];
    file.kind = unrecognised ? KnownFile::Unrecognised : KnownFile::Settled;
    file.size = entry.size;
    file.modified = entry.modified;
    // Earlier events no longer count: if the file changes again, the stability window applies
    // until a new event arrives.
    file.notified = false;
    return entry;
}

// A journal that cannot be written is only logged, and monitoring goes on.
void SSRealTimeMonitor::recordEntries(const QList<SSRealTimeMonitorJournal::Entry> &entries)
{
    if (!entries.isEmpty() && !d->journal.record(entries))
        qCWarning(monitorLog, "%s: %s", qPrintable(d->journal.fileName()),
                  qPrintable(d->journal.lastError()));
}

// Makes a free name from the part before the first dot: "line7.raw.sgy" gives "line7". Each
// character that would not pass as a name becomes an underscore, and an empty result becomes
// "Dataset".
QString SSRealTimeMonitor::datasetName(const QString &source) const
{
    QString base = QFileInfo(source).fileName().section(QLatin1Char('.'), 0, 0);
    for (QChar &c : base)
        if (!isObjectName(QString(c)))
            c = QLatin1Char('_');
    if (base.isEmpty())
        base = QStringLiteral("Dataset");
    HubObjectManager *objects = HubObjectManager::instance(QString());
    const int type = d->parameters.objectType();
    const int project = objects->currentProjectId();
    // Names need to differ only within the same object type and the current project.
    auto taken = [&](const QString &name) {
        return objects->object(DBNameSpace::ObjectType(type), name, project);
    };
    QString name = base;
    // If "line7" is taken, "_line7" and then "__line7" are tried. The length is measured in UTF-8
    // bytes, as letters outside ASCII take more than one.
    while (taken(name)) {
        const QString longer = QLatin1Char('_') + name;
        if (longer.toUtf8().size() > datasetNameBytes)
            break;
        name = longer;
    }
    // Runs only if the underscores reached the limit with the name still taken, and then counts
    // from the plain base: "line7_2", "line7_3".
    for (int n = 2; taken(name); ++n)
        name = base + QStringLiteral("_%1").arg(n);
    return name;
}

void SSRealTimeMonitor::activateFirstRecord(int objectId)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const SSKeysFormat keys = attributes->keysFormat();
    const std::unique_ptr<SSAttributesQuery> query(attributes->records(keys, objectId, 0, 1));
    // A dataset without records leaves the active record as it is.
    if (!query->next())
        return;
    SSKeysData data(keys);
    data.fill(query->current());
    attributes->activate(objectId, data);
}

// Must not run while a file is in work, whose temporary would be deleted too; start() checks this.
void SSRealTimeMonitor::removeLeftovers() const
{
    QDir storage(d->parameters.storagePath());
    // Hidden and system files are asked for as well, since a plain listing would leave them out.
    const QStringList leftovers = storage.entryList(
        { Job::temporaryPrefix + QLatin1Char('*') }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : leftovers)
        storage.remove(name);
}
