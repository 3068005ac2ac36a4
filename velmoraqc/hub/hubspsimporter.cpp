/*
 * Imports SPS text files as one object: three database files, for the R, S and X kinds, in a
 * folder of their own and then a database record. execute() makes the folder, starts one thread
 * per kind, and then goes through the kinds in order. At its step a kind's log is replayed, its
 * thread is joined, and its finished file is renamed into place. The build threads leave the
 * shared flags and counters alone: they post functions to their log, which run when it is
 * replayed. The record is created last, and without it the folder is removed again.
 */
#include "hubspsimporter.h"

#include "hubdeferredrequester.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubpointlevelswriter.h"
#include "hubspsnamespace.h"
#include "hubspspointmap.h"
#include "hubspstextreader.h"

#include <exesignalrequester.h>
#include <filesystemnamespace.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <objectname.h>
#include <spsnamespace.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <utility>

namespace {

const double CellSize = 50.0;

// The geo format of a kind's file: the columns' words, then the line index.
GeoFormat fileFormat(const AsciiColumnFormat &format)
{
    const int line = SpsNameSpace::LineIndex;
    return spsGeoFormat(format)
        + GeoWord(SpsNameSpace::toString(line), SpsNameSpace::realWordName(line),
                  SpsNameSpace::dataCoding(line));
}

// Makes the folder, with missing parents; false when it exists already, so that nothing of
// another object is reused.
bool createNewFolder(const QString &path)
{
    const QFileInfo info(path);
    // mkpath() is content with folders that exist, while mkdir() fails on one; that difference
    // makes an existing object folder a failure.
    return QDir().mkpath(info.absolutePath()) && QDir().mkdir(info.absoluteFilePath());
}

// The names in quotes, as the messages quote a file name.
QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QStringLiteral("'%1'").arg(name);
    return quoted.join(QStringLiteral(", "));
}

// Where a kind's file is built before it takes its place.
QString buildingPath(const QString &path)
{
    // In the same folder as the final file, so the later move is a rename within one directory.
    return path + QStringLiteral(".part");
}

// Puts the file in the place of the target, replacing it.
bool moveOver(const QString &file, const QString &target)
{
    // Not QFile::rename(), which refuses a target that exists: checkTarget() has opened a file at
    // that very path before.
    return std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData())
        == 0;
}

} // namespace

// A kind's file, built beside its place on a thread of its own while the steps before it run.
// Its reports wait in the log for the kind's step.
struct HubSpsFileBuild
{
    std::unique_ptr<QThread> thread;
    std::unique_ptr<HubDeferredRequester> log;
    // Written by the build thread without a lock, so it may be read only after stopFile() has
    // waited for that thread.
    int result = 0;
    // Set at the step: the file cannot be made in its place.
    bool targetFailed = false;
};

// While the builds run, their threads read the name, the formats, the file lists and the folder
// from here, so these must not change then. The flags and the counters belong to the thread of
// execute().
struct HubSpsImporterPrivate
{
    QString name;
    int parentId = -1;
    QStringList files[HubSpsNameSpace::KindCount];
    AsciiColumnFormat formats[HubSpsNameSpace::KindCount];
    ExeSignalRequester *requester = nullptr;
    HubObject *createdObject = nullptr;
    QString objectFolder;
    // Whether this run made the object folder: only then may it be removed.
    bool folderCreated = false;
    HubSpsFileBuild builds[HubSpsNameSpace::KindCount];
    bool hasErrors = false;
    // A text file none of whose record lines could be read: nothing is registered.
    bool unreadFile = false;
    // The text files that could not be opened, which keep the object from being registered
    // as well: it would lack their records.
    QStringList unopenedFiles;
    // Whether a text file was read, and whether any gave a record: a set read from files that
    // hold none would be registered empty.
    bool textRead = false;
    bool recordRead = false;
    // Steps done out of stepCount, and the percentage last worked out from them.
    int step = 0;
    int stepCount = 0;
    int progress = -1;
};

HubSpsImporter::HubSpsImporter()
    : d(new HubSpsImporterPrivate)
{ }

HubSpsImporter::~HubSpsImporter()
{
    // The builds go with it. Their threads must have ended, since a running QThread must not be
    // destroyed; execute() sees to that on both of its ways out.
    delete d;
}

void HubSpsImporter::setName(const QString &name)
{
    d->name = name;
}

void HubSpsImporter::setParentId(int id)
{
    d->parentId = id;
}

void HubSpsImporter::setRFileNames(const QStringList &fileNames)
{
    d->files[HubSpsNameSpace::RKind] = fileNames;
}

void HubSpsImporter::setSFileNames(const QStringList &fileNames)
{
    d->files[HubSpsNameSpace::SKind] = fileNames;
}

void HubSpsImporter::setXFileNames(const QStringList &fileNames)
{
    d->files[HubSpsNameSpace::XKind] = fileNames;
}

void HubSpsImporter::setRFormat(const AsciiColumnFormat &format)
{
    d->formats[HubSpsNameSpace::RKind] = format;
}

void HubSpsImporter::setSFormat(const AsciiColumnFormat &format)
{
    d->formats[HubSpsNameSpace::SKind] = format;
}

void HubSpsImporter::setXFormat(const AsciiColumnFormat &format)
{
    d->formats[HubSpsNameSpace::XKind] = format;
}

HubObject *HubSpsImporter::createdObject() const
{
    return d->createdObject;
}

// Returns false only for a cancelled import. Other failures still return true and show in the
// closing message; whether an object was made is told by createdObject(). REQUESTER may be null,
// which leaves out the reports.
bool HubSpsImporter::execute(ExeSignalRequester *requester)
{
    d->requester = requester;
    // One step for each of the three database files and one for each text file: two R files, one S
    // file and one X file make 7.
    d->stepCount = 3;
    for (const QStringList &files : d->files)
        d->stepCount += files.size();

    report(ExeMessage::Information,
           tr("Import %1 '%2' to Velmora QC database...")
               .arg(typeName(RussianNameSpace::Genitive), d->name));
    if (requester) {
        requester->setProgress(0);
        requester->setIntermediateProgress(0);
    }
    d->progress = 0;

    // When the folder cannot be made no thread is started, but the closing message and finish()
    // below still follow.
    if (buildDatabasePath()) {
        // The builds are started together before the first step, so the later kinds advance while
        // the earlier ones are reported.
        for (int kind = 0; kind < HubSpsNameSpace::KindCount; ++kind)
            startFile(kind);
        for (int kind = 0; kind < HubSpsNameSpace::KindCount; ++kind) {
            if (buildFile(kind) == Cancelled) {
                // This kind's thread has ended at its step; the later ones are still running.
                for (int running = kind + 1; running < HubSpsNameSpace::KindCount; ++running)
                    stopFile(running);
                // Must come after the threads have ended, as they write into this folder. It also
                // takes away the building files left by the cancel.
                removeCreatedFolder();
                return false;
            }
        }
        // A refused registration leaves no folder behind, so the name can be used for another try.
        if (!registerSps())
            removeCreatedFolder();
    }

    report(ExeMessage::Separator);
    report(ExeMessage::Information,
           tr("Import has been done %1.")
               .arg(d->hasErrors
                        ? QStringLiteral("(<font color='#FF0000'>%1</font>)").arg(tr("with errors"))
                        : tr("successfully")));
    if (requester) {
        requester->setIntermediateProgress(100);
        requester->setProgress(100);
        requester->finish();
    }
    return true;
}

bool HubSpsImporter::buildDatabasePath()
{
    HubObjectManager *manager = HubObjectManager::instance();
    const QString pathError = tr("Failed: cannot build database path of %1 '%2'.")
                                  .arg(typeName(RussianNameSpace::Genitive), d->name);
    // The name becomes part of the folder and file names, so it is checked before a path is made
    // from it.
    if (!isObjectName(d->name))
        return refuse(pathError);
    // Asked here to refuse a taken name before the long work; registerSps() asks again at the end.
    if (spsExists())
        return refuse(registrationError());

    d->objectFolder = manager->internalPath(DBNameSpace::Sps, d->name, d->parentId);
    // The order of the tests counts: the folder is created only once its path is known to be not
    // empty and to lie under the files root.
    if (d->objectFolder.isEmpty()
        || !FileSystemNameSpace::isContainedFolder(d->objectFolder, d->name, manager->filesRoot())
        || !createNewFolder(d->objectFolder))
        return refuse(pathError);
    // Set only after this run has made the folder, so that a refusal above cannot lead to the
    // removal of a folder that was there before.
    d->folderCreated = true;

    report(ExeMessage::Information,
           tr("Database path of %1 '%2' is '%3'.")
               .arg(typeName(RussianNameSpace::Genitive), d->name, d->objectFolder));
    return true;
}

// Runs the visible step of one kind. A failed file also gives Done here, so that execute() goes on
// with the next kind; only a cancel is passed on.
int HubSpsImporter::buildFile(int kind)
{
    report(ExeMessage::Separator);
    report(ExeMessage::Information, tr("File '%1' building...").arg(fileName(kind)));
    const int result = finishFile(kind);
    if (result == Cancelled)
        return Cancelled;
    if (result == Done)
        report(ExeMessage::Information, tr("Done."));
    // Counted for a failed file as well, or the progress would fall behind for the rest of the
    // import.
    stepDone();
    return Done;
}

QString HubSpsImporter::fileName(int kind) const
{
    return QStringLiteral("%1.%2").arg(d->name).arg(
        QChar::fromLatin1(HubSpsNameSpace::letter(HubSpsNameSpace::Kind(kind))));
}

QString HubSpsImporter::filePath(int kind) const
{
    return QDir(d->objectFolder).absoluteFilePath(fileName(kind));
}

// The folder must exist by now, as the thread writes into it at once.
void HubSpsImporter::startFile(int kind)
{
    HubSpsFileBuild &build = d->builds[kind];
    // Room for the reports of files with many lines that do not parse, so that a file rarely
    // waits for its step.
    build.log.reset(new HubDeferredRequester(1 << 16));
    build.thread.reset(QThread::create([this, &build, kind] {
        build.result = writeFile(kind, build.log.get());
        // Only a complete file is worth the wait for the disk; a failed or cancelled one is not
        // moved into place.
        if (build.result == Done)
            build.result = syncFile(kind, build.log.get());
        // Closed last, after the result is set and the reports are in.
        build.log->close();
    }));
    build.thread->start();
}

// Ends a build early or, when it is through already, just joins its thread. Afterwards its result
// can be read.
void HubSpsImporter::stopFile(int kind)
{
    HubSpsFileBuild &build = d->builds[kind];
    // Comes before the wait: the abandoned log makes the check from cancelCheck() answer true, so
    // a running build gives up instead of working on to its end.
    build.log->abandon();
    build.thread->wait();
}

int HubSpsImporter::finishFile(int kind)
{
    HubSpsFileBuild &build = d->builds[kind];
    // Passes the build's reports to the requester and runs its posted functions here, on the
    // thread of execute().
    const bool replayed = build.log->replay(d->requester, [this] { return isCancelled(); });
    // Needed whatever the replay gave: the lines below read the build's result and move or remove
    // its file, which the thread must have let go of.
    stopFile(kind);
    const QString path = filePath(kind);
    // Judged before the replay's own answer, because checkTarget() stops the log and that must not
    // be taken for a cancel.
    if (build.targetFailed) {
        // The build itself may have succeeded, so its file is removed here.
        QFile::remove(buildingPath(path));
        failOpen(kind);
        return Failed;
    }
    if (!replayed) {
        report(ExeMessage::Warning, tr("Cancel. Exit..."));
        return Cancelled;
    }
    // The file was synced by its thread before this, so the name never comes to stand for content
    // that is not on disk yet.
    if (build.result == Done && !moveOver(buildingPath(path), path)) {
        cannotOpen(path);
        return Failed;
    }
    if (build.result == Failed)
        d->hasErrors = true;
    return build.result;
}

// Opens and closes a file at the final path at the kind's step, to find out whether one can be
// made there. The build itself uses another path and would not notice.
void HubSpsImporter::checkTarget(int kind)
{
    const std::unique_ptr<GeoDatabaseFile> target = geoFile(kind, filePath(kind));
    if (target->open()) {
        target->close();
        return;
    }
    d->builds[kind].targetFailed = true;
    d->builds[kind].log->stop();
}

void HubSpsImporter::failOpen(int kind)
{
    cannotOpen(filePath(kind));
    // The relation files are not read without their file.
    if (kind == HubSpsNameSpace::XKind) {
        // Counts the text files that are skipped, so that the steps still add up to stepCount.
        // Point files need no such thing: their text files are read, and counted, before the
        // database file is opened.
        for (int i = 0; i < d->files[kind].size(); ++i)
            stepDone();
    }
}

std::unique_ptr<GeoDatabaseFile> HubSpsImporter::geoFile(int kind, const QString &path)
{
    if (kind == HubSpsNameSpace::XKind)
        return std::make_unique<GeoRelationFile>(path);
    return std::make_unique<GeoPointFile>(path);
}

// Runs on the build thread. Relations go into the database file as they are read, so it is opened
// first; points are gathered from all their text files before it is opened, since they are written
// sorted.
int HubSpsImporter::writeFile(int kind, HubDeferredRequester *log)
{
    std::unique_ptr<GeoDatabaseFile> file = geoFile(kind, buildingPath(filePath(kind)));
    // Built aside and removed when its build fails, so its commits need not wait for the disk
    // (the checkpoint after the big one syncs the whole file otherwise): the finished file is
    // synced once, before it takes its place.
    file->setSynchronous(false);
    if (kind == HubSpsNameSpace::XKind) {
        return openAside(file.get(), kind, log)
            ? writeRelationFile(static_cast<GeoRelationFile *>(file.get()), log)
            : Failed;
    }
    HubSpsPointMap points;
    for (const QString &textFile : d->files[kind]) {
        if (readPointFile(&points, kind, textFile, log) == Cancelled)
            return Cancelled;
        // Posted and not called, because the counters belong to the thread of execute(). In the
        // log it also keeps its place after the reports of this text file.
        log->post([this](ExeSignalRequester *) { stepDone(); });
    }
    // Reading is over; the writing of the points counts its own percentage from the start.
    log->setIntermediateProgress(0);
    if (!openAside(file.get(), kind, log))
        return Failed;
    return writePointFile(static_cast<GeoPointFile *>(file.get()), kind, &points, log);
}

int HubSpsImporter::syncFile(int kind, HubDeferredRequester *log)
{
    const QString path = buildingPath(filePath(kind));
    const QString error = FileSystemNameSpace::syncToDisk(path);
    if (error.isEmpty())
        return Done;
    // The result is Failed, so finishFile() will not move this file, and nothing else would remove
    // it before the registration.
    QFile::remove(path);
    log->setMessage(ExeMessage(ExeMessage::Error, diskError(path, error)));
    return Failed;
}

bool HubSpsImporter::openAside(GeoDatabaseFile *file, int kind, HubDeferredRequester *log)
{
    // Posted ahead of the opening, so that the final path is tested first at the step. If it
    // fails, finishFile() reports it; the post below is for a building file that does not open.
    log->post([this, kind](ExeSignalRequester *) { checkTarget(kind); });
    if (file->open())
        return true;
    log->post([this, kind](ExeSignalRequester *) { failOpen(kind); });
    return false;
}

std::function<bool()> HubSpsImporter::cancelCheck(HubDeferredRequester *log) const
{
    // True once the user cancels or stopFile() abandons the log, which is how a later kind learns
    // that the import ended at an earlier one. The log is held by pointer and must outlive the
    // check.
    return [this, log] {
        log->cancelPoint();
        return isCancelled() || log->isAbandoned();
    };
}

int HubSpsImporter::writeRelationFile(GeoRelationFile *file, HubDeferredRequester *log)
{
    file->setFormat(fileFormat(d->formats[HubSpsNameSpace::XKind]));
    // One transaction spans the relations of all the text files.
    file->beginTransaction();
    for (const QString &textFile : d->files[HubSpsNameSpace::XKind]) {
        if (readRelationFile(file, textFile, log) == Cancelled) {
            // Closed without ending the transaction; the cancel leads to the removal of the whole
            // folder.
            file->close();
            return Cancelled;
        }
        log->post([this](ExeSignalRequester *) { stepDone(); });
    }
    file->endTransaction();
    // A lookup by source line and point number with two null values, one for each word. Its result
    // is not used, and it needs the file still open.
    file->values({ SpsNameSpace::toString(SpsNameSpace::SourceLine),
                   SpsNameSpace::toString(SpsNameSpace::PointNumber) },
                 QVector<QVariant>(2), {});
    file->close();
    return Done;
}

// Checks what the builds have noted, then syncs the folder, then creates the record, so that a
// refusal at any point leaves nothing registered. It must run after the last kind's step, when the
// posted notes are in.
bool HubSpsImporter::registerSps()
{
    report(ExeMessage::Separator);
    report(ExeMessage::Information,
           tr("Registration of %1 '%2' into database...")
               .arg(typeName(RussianNameSpace::Genitive), d->name));
    // Asked first because it can name the files, which the refusals below do not.
    if (!d->unopenedFiles.isEmpty())
        return refuse(tr("Failed: %1 '%2' is not registered, since these text files could not "
                         "be opened: %3.")
                          .arg(typeName(RussianNameSpace::Nominative), d->name,
                               quotedList(d->unopenedFiles)));
    if (d->unreadFile)
        return refuse(tr("Failed: %1 '%2' is not registered, since no record of a text file "
                         "could be read.")
                          .arg(typeName(RussianNameSpace::Nominative), d->name));
    // One record in any of the files is enough to pass. With no text files given at all, textRead
    // stays false and the set passes as well.
    if (d->textRead && !d->recordRead)
        return refuse(tr("Failed: %1 '%2' is not registered, since its text files hold no R, S "
                         "or X record.")
                          .arg(typeName(RussianNameSpace::Nominative), d->name));
    // The files were renamed into the folder: their names must last as the record does.
    const QString error = FileSystemNameSpace::syncToDisk(d->objectFolder);
    if (!error.isEmpty())
        return refuse(diskError(d->objectFolder, error));
    HubObjectManager *manager = HubObjectManager::instance();
    // The name may have been taken while the files were built.
    HubObject *object =
        spsExists() ? nullptr : manager->createObject(DBNameSpace::Sps, d->name, d->parentId);
    // An object of another type counts as a failure too, and createdObject() then stays null.
    if (!object || object->typeId() != DBNameSpace::Sps) {
        return refuse(registrationError());
    }
    d->createdObject = object;
    manager->updateObject(object->objectId());
    report(ExeMessage::Information, tr("Done."));
    return true;
}

int HubSpsImporter::readPointFile(HubSpsPointMap *points, int kind, const QString &fileName,
                                  HubDeferredRequester *log)
{
    HubSpsTextReader reader(d->formats[kind]);
    // Looked up once per file; negative when the format has no such column.
    const int x = reader.column(SpsNameSpace::Easting);
    const int y = reader.column(SpsNameSpace::Northing);
    // The handler refers to local variables, which is fine since it is called only while the file
    // is being read. A missing coordinate column gives 0 for that coordinate.
    return readTextFile(&reader, kind, fileName, log, [&](const QVector<QVariant> &values) {
        GeoPoint point(
            QPointF(x < 0 ? 0.0 : values.at(x).toDouble(), y < 0 ? 0.0 : values.at(y).toDouble()));
        // The point keeps the whole record in the order of the format's columns, the coordinates
        // included.
        point.setWordValues(values);
        points->add(std::move(point));
    });
}

int HubSpsImporter::writePointFile(GeoPointFile *file, int kind, HubSpsPointMap *points,
                                   HubDeferredRequester *log)
{
    // The column formats of the kind decide the words, so this comes before any point is written.
    file->setFormat(fileFormat(d->formats[kind]));
    // Points that share a place are kept and written; they only cause a warning.
    const int shared = points->sharedCount();
    if (shared > 0)
        log->setMessage(
            ExeMessage(ExeMessage::Warning,
                       tr("%n points of file '%1' share their coordinates with other points.",
                          nullptr, shared)
                           .arg(fileName(kind))));

    HubPointLevelsWriter writer(CellSize);
    writer.setCancelCheck(cancelCheck(log));
    writer.setProgressReporter([log](int percent) { log->setIntermediateProgress(percent); });
    const HubPointLevelsWriter::Result written =
        writer.writeFrom(file, HubPointLevelsWriter::pointsOf(points->sortedPoints()));
    // The file is closed on both ways out. A cancel is passed on without a message, as
    // finishFile() reports it; other failures are reported here.
    if (written != HubPointLevelsWriter::Written) {
        file->close();
        if (written == HubPointLevelsWriter::Cancelled)
            return Cancelled;
        log->setMessage(ExeMessage(
            ExeMessage::Error, tr("Failed: cannot write point file '%1'.").arg(fileName(kind))));
        return Failed;
    }
    // The receivers are looked up by line.
    if (kind == HubSpsNameSpace::RKind) {
        const QStringList words { SpsNameSpace::toString(SpsNameSpace::ReceiverLine) };
        // One null value for the receiver line. The result is not used, and the file must still be
        // open.
        file->values(words, QVector<QVariant>(words.size()), {});
    }
    file->close();
    return Done;
}

int HubSpsImporter::readRelationFile(GeoRelationFile *file, const QString &fileName,
                                     HubDeferredRequester *log)
{
    HubSpsTextReader reader(d->formats[HubSpsNameSpace::XKind]);
    // The relations are stored while the text is read, inside the transaction begun by
    // writeRelationFile().
    return readTextFile(&reader, HubSpsNameSpace::XKind, fileName, log,
                        [file](const QVector<QVariant> &values) { file->addRelation(values); });
}

// The common part of reading point and relation files: passes each record to RECORD and leaves
// notes for registerSps(). The callers compare the result with Cancelled, so the reader's value
// for a cancel must be the same number.
int HubSpsImporter::readTextFile(HubSpsTextReader *reader, int kind, const QString &fileName,
                                 HubDeferredRequester *log,
                                 const HubSpsTextReader::RecordHandler &record)
{
    reader->setRequester(log);
    reader->setCancelCheck(cancelCheck(log));
    reader->setKind(kind);
    const int result = reader->read(fileName, record);
    // Not a reason to stop: the next text files are still read, so that the refusal at the end can
    // name all that did not open.
    if (result == HubSpsTextReader::NotOpened) {
        log->post([this, fileName](ExeSignalRequester *) {
            d->hasErrors = true;
            d->unopenedFiles << fileName;
        });
    } else if (result == HubSpsTextReader::Read) {
        // Taken out of the reader now, because the posted function runs later, when the caller's
        // reader may be gone.
        const bool records = reader->recordCount() > 0;
        log->post([this, records](ExeSignalRequester *) {
            d->textRead = true;
            // Adds up over the files: once a file gave a record, a later one without any does not
            // undo it.
            d->recordRead = d->recordRead || records;
        });
        if (!records)
            reportNoRecord(*reader, kind, fileName, log);
    }
    return result;
}

void HubSpsImporter::reportNoRecord(const HubSpsTextReader &reader, int kind,
                                    const QString &fileName, HubDeferredRequester *log)
{
    if (reader.firstFailedLine() == 0) {
        log->setMessage(
            ExeMessage(ExeMessage::Warning,
                       tr("File '%1' holds no %2 records.")
                           .arg(fileName, HubSpsNameSpace::kindName(HubSpsNameSpace::Kind(kind)))));
        log->post([this](ExeSignalRequester *) { d->hasErrors = true; });
        return;
    }
    // A wrong column format or SPS revision: an object without this file's records would pass
    // for a good one.
    log->setMessage(
        ExeMessage(ExeMessage::Error,
                   tr("Failed: no record of file '%1' could be read with the column format %2. "
                      "The first line that did not parse is line %3: %4.")
                       .arg(fileName, HubSpsNameSpace::formatText(d->formats[kind]))
                       .arg(reader.firstFailedLine())
                       .arg(reader.firstFailure())));
    // Sets the flag that makes registerSps() refuse, even if other files gave records.
    log->post([this](ExeSignalRequester *) {
        d->hasErrors = true;
        d->unreadFile = true;
    });
}

bool HubSpsImporter::spsExists() const
{
    return HubObjectManager::instance()->object(DBNameSpace::Sps, d->name, d->parentId);
}

// Does nothing when this run did not make the folder, as after a refused name.
void HubSpsImporter::removeCreatedFolder()
{
    if (d->folderCreated)
        FileSystemNameSpace::rmdir(d->objectFolder);
}

// Its result is false in every case, so that a refusing method can return it directly.
bool HubSpsImporter::refuse(const QString &message)
{
    report(ExeMessage::Error, message);
    d->hasErrors = true;
    return false;
}

// Marks the import as faulty but does not stop it; the caller decides how to go on.
void HubSpsImporter::cannotOpen(const QString &path)
{
    report(ExeMessage::Warning, tr("Cannot open file '%1'. Skip...").arg(path));
    d->hasErrors = true;
}

QString HubSpsImporter::diskError(const QString &path, const QString &reason)
{
    return tr("Failed: cannot write '%1' to disk: %2.").arg(path, reason);
}

QString HubSpsImporter::registrationError() const
{
    return tr("Failed: cannot register %1 '%2' into database.")
        .arg(typeName(RussianNameSpace::Accusative), d->name);
}

void HubSpsImporter::stepDone()
{
    ++d->step;
    // Scaled to 99, so that 100 is left for the end of execute(). With 7 steps the first gives 14
    // and the last 99. stepCount is at least 3, so the division is sound.
    const int progress = qRound(d->step * 99.0 / d->stepCount);
    // Many small steps can round to the same percentage; the requester hears only of changes.
    if (d->requester && progress != d->progress)
        d->requester->setProgress(progress);
    d->progress = progress;
}

void HubSpsImporter::report(ExeMessage::Type type, const QString &text)
{
    // Without a requester the text is dropped; the flags that decide the outcome are set
    // elsewhere.
    if (d->requester)
        d->requester->setMessage(ExeMessage(type, text));
}

QString HubSpsImporter::typeName(RussianNameSpace::Case grammaticalCase) const
{
    return RussianNameSpace::inSentence(
        HubObjectManager::instance()->typeName(DBNameSpace::Sps, grammaticalCase, 1));
}
