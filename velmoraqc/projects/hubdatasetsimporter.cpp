/*
 * Runs an import as a chain of steps for each file, with the private struct d carrying the state
 * from one step to the next. execute() checks the header layout once, then importFile() opens a
 * file, makes its folder, scans its traces into the header file and registers the dataset;
 * amplitudes, indexes, point files and attribute rows follow. d->currentIndex picks the file, its
 * object name and its slot in d->createdObjects, so the three must stay aligned. Up to
 * registration a failing step cleans up after itself; after it, importFile() calls dropDataset().
 * The setters only store values that the run reads later, so they belong before execute().
 */
#include "hubdatasetsimporter_p.h"

#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "hubsegyfunctions.h"
#include "hubtracescan.h"

#include <dbdataset.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <filesystemnamespace.h>
#include <objectname.h>
#include <ssattributesmanager.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString pointFileExtension = QStringLiteral("ptd");
const QString headerFileExtension = QStringLiteral("mhd");

QString headerWordName(DatasetNameSpace::HeaderWord word)
{
    return DatasetNameSpace::toString(word);
}

// Makes the missing parents, then the folder itself in one step that fails when it exists, so
// a folder appearing meanwhile is never taken for ours.
bool makeNewFolder(const QString &path)
{
    const QFileInfo folder(path);
    // exists() follows a symbolic link, so a link whose target is gone counts as missing; the
    // second test refuses that path as well.
    if (folder.exists() || folder.isSymLink())
        return false;
    return QDir().mkpath(folder.absolutePath()) && QDir().mkdir(path);
}

HubObjectManager *objects()
{
    return HubObjectManager::instance();
}

} // namespace

HubDatasetsImporter::HubDatasetsImporter()
    : d(new HubDatasetsImporterPrivate)
{
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    d->keysFormat = store->keysFormat();
    d->recordFormat = store->recordFormat();
    d->receiverKeys = d->keysFormat.isReceiverKeys();
    // Spacing of the attribute records: fillAttributesTable() places row k at k * recordSize.
    d->recordSize = d->recordFormat.dataSize(15);

    // Each key becomes a term of its name and a star, and the terms are joined in key order: keys
    // K1 and K2 give "K1 * : K2 *".
    QStringList keyParts;
    for (const AttributeWord &key : qAsConst(d->keysFormat))
        keyParts.append(QStringLiteral("%1 *").arg(key.name()));
    const QString keyQuery = keyParts.join(QStringLiteral(" : "));
    const bool byReceiver = d->receiverKeys;
    // The coordinates come from the side the keys do not group by: seismograms grouped by receiver
    // are sorted by source position, the others by receiver position.
    const QString otherX = headerWordName(byReceiver ? DatasetNameSpace::SourceXWord
                                                     : DatasetNameSpace::ReceiverXWord);
    const QString otherY = headerWordName(byReceiver ? DatasetNameSpace::SourceYWord
                                                     : DatasetNameSpace::ReceiverYWord);
    // The query of the keys alone stays first: rowsWritten() waits for the first build so that its
    // work can read seismograms by those keys.
    d->indexQueries =
        QStringList { keyQuery, keyQuery + QStringLiteral(" : %1 * : %2 *").arg(otherX, otherY) };
    // Two queries make this 9, so each beginStep() moves the overall progress by 11: the first
    // call shows 11, the third 33, the ninth 99.
    d->stepCount = d->indexQueries.size() + 7;
}

HubDatasetsImporter::~HubDatasetsImporter()
{
    delete d;
}

void HubDatasetsImporter::setFileNames(const QStringList &fileNames)
{
    d->fileNames = fileNames;
}

// Names pair with the file names by position. The file list sets the length of the run, and a name
// missing from a shorter list reads as an empty string in objectName().
void HubDatasetsImporter::setObjectNames(const QStringList &objectNames)
{
    d->objectNames = objectNames;
}

void HubDatasetsImporter::setObjectType(int type)
{
    d->objectType = type;
}

void HubDatasetsImporter::setParentId(int parentId)
{
    d->parentId = parentId;
}

void HubDatasetsImporter::setHeader(const DatasetHeader &header)
{
    d->header = header;
}

void HubDatasetsImporter::setRefreshesTable(bool refreshes)
{
    d->refreshesTable = refreshes;
}

void HubDatasetsImporter::setRowsWritten(const std::function<void(int)> &work)
{
    d->rowsWritten = work;
}

void HubDatasetsImporter::setIndexBuildMemory(qint64 bytes)
{
    d->indexMemory = bytes;
}

qint64 HubDatasetsImporter::indexBuildMemory() const
{
    return d->indexMemory;
}

bool HubDatasetsImporter::hasErrors() const
{
    return d->errors;
}

// The list has one slot per file begun, null where the file failed or was dropped; leaving the
// nulls out means positions here need not match the file list.
QVector<HubObject *> HubDatasetsImporter::createdObjects() const
{
    QVector<HubObject *> kept;
    for (HubObject *object : qAsConst(d->createdObjects)) {
        if (object)
            kept.append(object);
    }
    return kept;
}

QStringList HubDatasetsImporter::indexQueries() const
{
    return d->indexQueries;
}

// ---- reports --------------------------------------------------------------------------------

QString HubDatasetsImporter::objectName() const
{
    return d->objectNames.value(d->currentIndex);
}

QString HubDatasetsImporter::typeName(int grammaticalCase) const
{
    return RussianNameSpace::inSentence(objects()->typeName(
        DBNameSpace::ObjectType(d->objectType), RussianNameSpace::Case(grammaticalCase), 1));
}

// For an object "line1" and the suffix "a" this gives "line1_a.ptd".
QString HubDatasetsImporter::pointFileName(const QString &suffix) const
{
    return QStringLiteral("%1_%2.%3").arg(objectName(), suffix, pointFileExtension);
}

// The one place where messages are built, and a no-op without a requester, so callers need no
// check of their own. A grouped message goes out under the current object's name; messages about
// the whole run are sent ungrouped.
void HubDatasetsImporter::sendMessage(int type, const QString &text, bool grouped)
{
    if (!d->requester)
        return;
    const ExeMessage message(ExeMessage::Type(type), text);
    if (grouped)
        d->requester->setMessage(message, objectName());
    else
        d->requester->setMessage(message);
}

void HubDatasetsImporter::inform(const QString &text)
{
    sendMessage(ExeMessage::Information, text, true);
}

// Reports and marks the run but cleans up nothing: callers close files and remove the folder
// themselves, or leave it to dropDataset(). The error flag lasts until the next execute(), so one
// failed file makes the whole run end "with errors" even if later files succeed.
HubDatasetsImporter::StepResult HubDatasetsImporter::fail(const QString &text)
{
    sendMessage(ExeMessage::Error, text, true);
    d->errors = true;
    return Failed;
}

// Leaves the error flag alone, as a cancel is not a failure; the returned value is what makes
// execute() stop.
HubDatasetsImporter::StepResult HubDatasetsImporter::cancel()
{
    sendMessage(ExeMessage::Warning, tr("Cancel. Exit..."), false);
    return Cancelled;
}

void HubDatasetsImporter::beginStep(const QString &text)
{
    // Counted before the requester is looked at, so the step number is right with or without
    // reporting.
    ++d->step;
    if (!d->requester)
        return;
    // Scaled to 99 because 100 is kept for sendJobEnd().
    d->requester->setProgress(qRound(99.0 * d->step / d->stepCount));
    inform(text);
    d->requester->setIntermediateProgress(0);
}

void HubDatasetsImporter::reportStepProgress(int *last, qint64 done, qint64 total)
{
    // Sends a value only when the rounded percentage changes: 1000 rows cause at most 100 updates,
    // from 0 at the first row to 99 at the last. Callers start LAST at -1 so that the first 0 is
    // sent too. TOTAL must not be zero; the loops that call this do not run for an empty total.
    const int percent = qRound(99.0 * double(done) / double(total));
    if (percent != *last && d->requester)
        d->requester->setIntermediateProgress(percent);
    *last = percent;
}

void HubDatasetsImporter::indexProgressChanged(int value)
{
    if (d->requester)
        d->requester->setIntermediateProgress(value);
}

void HubDatasetsImporter::sendJobEnd()
{
    if (!d->requester)
        return;
    // Reached after the last file or after a refused layout; a cancelled run leaves execute()
    // before this.
    sendMessage(ExeMessage::Separator, QString(), false);
    const QString how = d->errors
        ? QStringLiteral("(<font color='#FF0000'>%1</font>)").arg(tr("with errors"))
        : tr("successfully");
    sendMessage(ExeMessage::Information, tr("Import has been done %1.").arg(how), false);
    d->requester->setIntermediateProgress(100);
    d->requester->setProgress(100);
    d->requester->finish();
}

// ---- the run --------------------------------------------------------------------------------

bool HubDatasetsImporter::execute(ExeSignalRequester *requester)
{
    // Results of an earlier run are cleared, while the inputs given through the setters stay.
    d->requester = requester;
    d->currentIndex = 0;
    d->errors = false;
    d->createdObjects.clear();
    sendMessage(
        ExeMessage::Information,
        tr("Import %1 to Velmora QC database...")
            .arg(RussianNameSpace::inSentence(objects()->typeNames(
                DBNameSpace::ObjectType(d->objectType), RussianNameSpace::Genitive))),
        false);
    // With a refused layout no file is touched, but the run still ends normally and returns true;
    // the caller learns of the problem from hasErrors().
    if (checkLayout()) {
        for (; d->currentIndex < d->fileNames.size(); ++d->currentIndex) {
            // Only a cancel ends the loop. A failed file has already reported itself and left a
            // null slot, so the next one is taken.
            if (importFile() == Cancelled)
                return false;
        }
    }
    sendJobEnd();
    return true;
}

// Every word the scan must find, and every word read from the 240-byte trace header, is
// checked once, so no file starts with a layout that cannot be scanned.
bool HubDatasetsImporter::checkLayout()
{
    QStringList required;
    for (const AttributeWord &key : qAsConst(d->keysFormat))
        required.append(key.name());
    for (DatasetNameSpace::HeaderWord word :
         { DatasetNameSpace::ReceiverXWord, DatasetNameSpace::ReceiverYWord,
           DatasetNameSpace::SourceXWord, DatasetNameSpace::SourceYWord })
        required.append(headerWordName(word));
    QStringList offending;
    for (const QString &name : qAsConst(required)) {
        // A grouping key may also be one of the four coordinates, so a name can be required twice;
        // it is reported once.
        if (d->header.index(name) < 0 && !offending.contains(name))
            offending.append(name);
    }
    for (int i = 0; i < d->header.count(); ++i) {
        const DatasetHeaderWord &word = d->header.at(i);
        // END is the first byte after the word: a 4-byte word at position 236 ends at 240 and
        // fits, one at 238 ends at 242 and is refused. Words with a negative position are not held
        // to this limit.
        const int end = word.position() + DatasetNameSpace::size(word.dataCoding());
        if (word.position() >= 0 && end > HubTraceScan::traceHeaderSize
            && !offending.contains(word.name()))
            offending.append(word.name());
    }
    for (const QString &name : qAsConst(offending)) {
        sendMessage(ExeMessage::Error,
                    tr("Failed: invalid trace-header layout: word '%1'.").arg(name), false);
    }
    if (!offending.isEmpty())
        d->errors = true;
    return offending.isEmpty();
}

HubDatasetsImporter::StepResult HubDatasetsImporter::importFile()
{
    if (d->requester) {
        sendMessage(ExeMessage::Separator, QString(), false);
        inform(tr("Import %1 '%2' from SEG-Y file '%3'...")
                   .arg(typeName(RussianNameSpace::Genitive), objectName(),
                        d->fileNames.at(d->currentIndex)));
        d->requester->setProgress(0);
        d->requester->setIntermediateProgress(0);
    }
    d->step = 0;
    // Forgets the previous file's folder, which belongs to a kept dataset; otherwise a failure of
    // this file would make removeFolder() delete it.
    d->createdFolder.clear();
    // The slot is added before any step can fail, so index and file stay in step;
    // registerDataset() fills it.
    d->createdObjects.append(nullptr);

    // Each step runs only if the one before returned Done, since it uses what that one left in d.
    StepResult result = openSegyFile();
    if (result == Done)
        result = readHeader();
    if (result == Done)
        result = createFolder();
    if (result == Done)
        result = openHeaderFile();
    if (result == Done)
        result = scanTraces();
    if (result == Done)
        result = registerDataset();
    // No clean-up is needed here: a step that fails this early has closed its files and removed
    // the folder itself.
    if (result != Done)
        return result;

    // Needs the object id, so it cannot start before registration. The reading then goes on beside
    // the next steps and calculateAmplitudes() collects it.
    startAmplitudes();
    result = buildIndexesAndPointFiles();
    if (result == Done)
        result = StepResult(buildAttributesTable());
    if (result == Done)
        result = StepResult(calculateAmplitudes());
    // The failing step has already sent its message. What remains is the registered object with
    // its rows and folder, which dropDataset() takes away.
    if (result != Done) {
        dropDataset();
        return result;
    }
    if (d->requester) {
        inform(tr("Done."));
        d->requester->setIntermediateProgress(99);
    }
    return Done;
}

HubDatasetsImporter::StepResult HubDatasetsImporter::openSegyFile()
{
    d->segyFile.setFileName(d->fileNames.at(d->currentIndex));
    if (!d->segyFile.open(QIODevice::ReadOnly))
        return fail(tr("Failed: cannot open SEG-Y file '%1': %2.")
                        .arg(d->segyFile.fileName(), d->segyFile.errorString()));
    return Done;
}

HubDatasetsImporter::StepResult HubDatasetsImporter::readHeader()
{
    HubSegyLayout layout;
    QString refusal;
    if (!readImportableSegyLayout(&d->segyFile, &layout, &refusal)) {
        // No folder exists yet, so closing the input is all the clean-up there is.
        d->segyFile.close();
        return fail(tr("Failed: cannot parse header of SEG-Y file '%1'. %2")
                        .arg(d->segyFile.fileName(), refusal));
    }
    d->sampleInterval = layout.sampleInterval;
    d->sampleCount = layout.sampleCount;
    d->dataCoding = layout.dataCoding;
    d->firstTraceOffset = layout.firstTraceOffset;
    d->traceSize = int(layout.traceSize);
    d->traceCount = int(layout.traceCount);
    // Kept as a dataset of no traces, but the user should know the file held none.
    if (d->traceCount == 0)
        sendMessage(ExeMessage::Warning,
                    tr("SEG-Y file '%1' holds no traces.").arg(d->segyFile.fileName()), true);
    return Done;
}

// Only a well-formed name that no object of the type holds under the project, whose folder
// does not exist yet and lies inside the project's folder, gets a folder.
HubDatasetsImporter::StepResult HubDatasetsImporter::createFolder()
{
    const QString name = objectName();
    const QString pathError = tr("Failed: cannot build database path of %1 '%2'.")
                                  .arg(typeName(RussianNameSpace::Genitive), name);
    if (!isObjectName(name)) {
        d->segyFile.close();
        return fail(pathError);
    }
    const auto type = DBNameSpace::ObjectType(d->objectType);
    if (objects()->object(type, name, d->parentId)) {
        d->segyFile.close();
        return fail(tr("Failed: cannot register %1 '%2' into database.")
                        .arg(typeName(RussianNameSpace::Accusative), name));
    }
    HubObject *parent = objects()->object(d->parentId);
    d->folderPath = objects()->internalPath(type, name, d->parentId);
    // The order of the tests matters: the parent is checked before its path is read, and the
    // folder is made last, when nothing else can refuse it.
    const bool placed = parent && !d->folderPath.isEmpty()
        && FileSystemNameSpace::isContainedFolder(d->folderPath, name, parent->internalPath())
        && makeNewFolder(d->folderPath);
    if (!placed) {
        d->segyFile.close();
        return fail(pathError);
    }
    // Set only once this run has made the folder. removeFolder() deletes what is named here, so a
    // folder that was there before is never touched.
    d->createdFolder = d->folderPath;
    inform(tr("Database path of %1 '%2' is '%3'.")
               .arg(typeName(RussianNameSpace::Genitive), name, d->folderPath));
    return Done;
}

HubDatasetsImporter::StepResult HubDatasetsImporter::openHeaderFile()
{
    const QString fileName = QStringLiteral("%1.%2").arg(objectName(), headerFileExtension);
    inform(tr("Header file '%1' building...").arg(fileName));
    if (d->requester)
        d->requester->setIntermediateProgress(0);
    d->headerFile.setFileName(QDir(d->folderPath).absoluteFilePath(fileName));
    // The folder is new: an existing file here would be someone else's.
    if (!d->headerFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // From this step on a failure has to remove the new folder as well as close the SEG-Y
        // file.
        d->segyFile.close();
        removeFolder();
        return fail(tr("Failed: cannot open header file '%1'.").arg(fileName));
    }
    return Done;
}

namespace {

// Traces up to which a file (a shot taken in by the monitor) is scanned on the importing thread
// alone: the scan's threads, started and joined for so few, cost more than their work.
const qint64 scannedAlone = 4096;

} // namespace

HubDatasetsImporter::StepResult HubDatasetsImporter::scanTraces()
{
    // The builds start before the scan and work beside it, learning through d->indexFeed how many
    // records they may read.
    startIndexBuilds();
    HubTraceScan scan(d->header);
    if (d->traceCount <= scannedAlone)
        scan.setReadAhead(0);
    // Made anew for each file, so no seismogram of the previous file gets into this one's
    // attribute rows.
    d->seismograms.reset(new HubSeismogramTable(d->keysFormat, d->recordFormat, d->receiverKeys));
    d->seismograms->prepare(d->header,
                            SSAttributesManager::instance(QString())->parameters(
                                AttributesNameSpace::GeophysicalFormat));
    const auto cancelled = [this] { return isCancelled(); };
    scan.setCancelCheck(cancelled);
    scan.setProgressReporter([this](int percent) {
        if (d->requester)
            d->requester->setIntermediateProgress(percent);
    });
    HubSeismogramTable *seismograms = d->seismograms.get();
    scan.setBlockVisitor([seismograms](const char *records, int recordBytes,
                                       const QPointF *points, qint64 count) {
        seismograms->addTraces(records, recordBytes, points, count);
    });
    scan.setRecordsWritten([this](qint64 records) {
        // What the file still buffers is not there for the builds to read.
        if (d->headerFile.flush())
            d->indexFeed->setRecords(records);
    });
    bool done =
        scan.scan(&d->segyFile, d->firstTraceOffset, d->traceSize, d->traceCount, &d->headerFile);
    // The scan object ends with this method while the points are needed later, so they are moved
    // into d.
    d->sourcePoints = std::move(scan.sourcePoints());
    d->receiverPoints = std::move(scan.receiverPoints());
    d->cdpPoints = std::move(scan.cdpPoints());
    if (done) {
        // The scan's header replaces the one that was set: registerDataset() stores it in the
        // record, and a following file is scanned with it.
        d->header = scan.header();
        startCdpLayout();
    }
    // A full disk shows in a write the scan made or in the rest the file still buffers.
    const bool written = !scan.writeFailed() && (!done || d->headerFile.flush());
    // Announces the full count only after the last flush has succeeded, so the builds are not sent
    // to records still in the buffer.
    if (written && done)
        d->indexFeed->setRecords(d->traceCount);
    // Called on success, failure and cancel alike, and before removeFolder(), which waits for the
    // builds to end.
    d->indexFeed->endRecords();
    d->segyFile.close();
    d->headerFile.close();
    // Tested before DONE, so that a scan cut short by a failed write is reported as an error and
    // not taken for a cancel.
    if (!written) {
        removeFolder();
        return fail(tr("Failed: cannot write header file '%1'.")
                        .arg(QFileInfo(d->headerFile.fileName()).fileName()));
    }
    // With write failures ruled out above, an unfinished scan is handled as the user's cancel.
    if (!done) {
        removeFolder();
        return cancel();
    }
    return Done;
}

HubDatasetsImporter::StepResult HubDatasetsImporter::registerDataset()
{
    const QString name = objectName();
    beginStep(tr("Registration of %1 '%2' into database...")
                  .arg(typeName(RussianNameSpace::Genitive), name));
    HubObject *object =
        objects()->createObject(DBNameSpace::ObjectType(d->objectType), name, d->parentId);
    // Another client may have taken the name since the check; its folder differs from ours only
    // if the store placed it elsewhere, so ours is removed either way.
    auto *record = object ? dynamic_cast<DBDataset *>(object->dbObject()) : nullptr;
    // Null both when no object was created and when its record is not a dataset record; either way
    // there is nothing to fill in.
    if (!record) {
        removeFolder();
        return fail(tr("Failed: cannot register %1 '%2' into database.")
                        .arg(typeName(RussianNameSpace::Accusative), name));
    }
    record->setFileName(d->fileNames.at(d->currentIndex));
    record->setTraceCount(d->traceCount);
    record->setSampleRate(d->sampleInterval);
    record->setSampleCount(d->sampleCount);
    record->setDataCoding(d->dataCoding);
    record->setInvertedBytes(DatasetNameSpace::littleEndian());
    record->setHeader(d->header);
    // The setters above change the record object; this call passes the changes on to the object
    // manager, so it has to follow them.
    objects()->updateObject(object->objectId());
    // From here on the object counts as created, and dropDataset() can find it if a later step
    // fails.
    d->createdObjects[d->currentIndex] = object;
    return Done;
}

// ---- clean-up -------------------------------------------------------------------------------

void HubDatasetsImporter::removeFolder()
{
    // Nor does the layout of points still read from the scan's maps outlive the file's import.
    if (d->cdpLaidOut.valid())
        d->cdpLaidOut.wait();
    // The builds of a file that fails or is cancelled end before the folder of their files goes.
    waitForIndexBuilds(false);
    // An empty name means this run made no folder for the file or has removed it already; clearing
    // the name below makes a second call harmless.
    if (!d->createdFolder.isEmpty())
        FileSystemNameSpace::rmdir(d->createdFolder);
    d->createdFolder.clear();
}

// Rows first, then the object with its records and folder: nothing is left referring to a
// dataset that is gone, and only what this run made is removed.
void HubDatasetsImporter::dropDataset()
{
    // The sample's read ends before the files it reads can go.
    if (d->amplitudes.valid())
        d->amplitudes.wait();
    HubObject *object = d->createdObjects.at(d->currentIndex);
    if (object) {
        // Its point files may be open still, as they were written.
        object->close();
        SSAttributesManager::instance(QString())->remove(object->objectId());
        removeObject(object);
        // Keeps createdObjects() from handing out an object that has been removed.
        d->createdObjects[d->currentIndex] = nullptr;
    }
    removeFolder();
}
