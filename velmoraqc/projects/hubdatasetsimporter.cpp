#include "hubdatasetsimporter.h"

#include "hubdataset.h"
#include "hubindexfeed.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "hubpointlevelswriter.h"
#include "hubsegyfunctions.h"
#include "hubseismogramtable.h"
#include "hubtracescan.h"
#include "threadofitsown.h"

#include <attributesfile.h>
#include <datasetpoint.h>
#include <datasettracedatahistogram.h>
#include <datasetyindexfile.h>
#include <dbdataset.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <filesystemnamespace.h>
#include <geopointfile.h>
#include <objectname.h>
#include <pointorder.h>
#include <samplesums.h>
#include <ssattributesmanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace {

const QString pointFileExtension = QStringLiteral("ptd");
const QString headerFileExtension = QStringLiteral("mhd");
const QString attributesFileExtension = QStringLiteral("baf");
const int maximumAmplitudeTraces = 1000;
// What the index builds of an import hold at most together, however many traces the file has:
// the import's memory stays flat in the number of traces.
const qint64 indexBuildMemory = qint64(32) << 20;

QString headerWordName(DatasetNameSpace::HeaderWord word)
{
    return DatasetNameSpace::toString(word);
}

// Makes the missing parents, then the folder itself in one step that fails when it exists, so
// a folder appearing meanwhile is never taken for ours.
bool makeNewFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.exists() || folder.isSymLink())
        return false;
    return QDir().mkpath(folder.absolutePath()) && QDir().mkdir(path);
}

HubObjectManager *objects()
{
    return HubObjectManager::instance();
}

// What the amplitude step reads of a dataset: a sample of its traces, counted and summed.
struct AmplitudeSample
{
    enum Result { Read, Unreadable, Cancelled };
    Result result = Read;
    // The trace list, named when it cannot be read.
    QString query;
    // Traces read, whose progress the step reports.
    int traces = 0;
    DatasetTraceDataHistogram histogram;
    // Double sums: a float sum stops growing long before a thousand long traces are summed.
    // Its count is that of the samples used.
    SampleSums squares { SampleSums::Squares };
    double peak = 0.0;
};

// One sort index of the dataset in work, built on a thread of its own.
struct IndexBuild
{
    QString query;
    std::unique_ptr<DatasetYIndexFile> index;
    int percent = 0;
    // Kept on the build's thread, once its files may be read in this process (see
    // IndexFileCore::setReadableNotice) or once it ends, whichever comes first.
    std::promise<void> readableKept;
    bool readableTold = false;
    std::future<void> readable;
    // Declared after the index, so that it is destroyed first: its destructor waits for the
    // build that uses the index.
    std::future<bool> built;

    void tellReadable()
    {
        if (!readableTold)
            readableKept.set_value();
        readableTold = true;
    }
};

} // namespace

struct HubDatasetsImporterPrivate
{
    QStringList fileNames;
    QStringList objectNames;
    int objectType = DBNameSpace::Line;
    int parentId = -1;
    DatasetHeader header;
    bool refreshesTable = true;
    std::function<void(int)> rowsWritten;
    qint64 indexMemory = indexBuildMemory;
    ExeSignalRequester *requester = nullptr;
    QStringList indexQueries;
    int currentIndex = 0;
    qint64 firstTraceOffset = 0;
    int traceSize = 0;
    int traceCount = 0;
    qint16 sampleInterval = 0;
    qint16 sampleCount = 0;
    DatasetNameSpace::DataCoding dataCoding = DatasetNameSpace::NoneCoding;
    int step = 0;
    int stepCount = 0;
    QFile segyFile;
    QFile headerFile;
    QString folderPath;
    // The dataset folder this run made for the file in work; the only thing a clean-up of an
    // unregistered file may remove.
    QString createdFolder;
    HubPointMap<HubPointRecord> sourcePoints;
    HubPointMap<HubPointRecord> receiverPoints;
    HubPointMap<double> cdpPoints;
    // The CDP points laid out ahead of their file's write, once the future is ready (see
    // startCdpLayout); no future when the write lays them out itself. Declared after the points,
    // so that the future, destroyed first, waits for the work that reads them.
    HubPointLevelsWriter::Layout cdpLayout;
    std::shared_future<bool> cdpLaidOut;
    // The seismograms of the file: records, queries and positions by grouping keys.
    std::unique_ptr<HubSeismogramTable> seismograms;
    // The index builds of the file in work, one per query (none for a file without traces),
    // what they wait for, and their stop.
    std::vector<IndexBuild> builds;
    std::unique_ptr<HubIndexFeed> indexFeed;
    std::atomic<bool> stopBuilds { false };
    // The amplitude sample of the file in work, read while the indexes and point files are built.
    std::future<AmplitudeSample> amplitudes;
    // What filling the attributes table of the file in work came to, the rows it filled, and
    // whether a failure was of their writes (else of opening the attributes file).
    int attributesTable = 0;
    int attributeRows = 0;
    bool attributesUnwritten = false;
    SSKeysFormat keysFormat;
    AttributesFormat recordFormat;
    bool receiverKeys = false;
    int recordSize = 0;
    QVector<HubObject *> createdObjects;
    bool errors = false;
};

HubDatasetsImporter::HubDatasetsImporter()
    : d(new HubDatasetsImporterPrivate)
{
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    d->keysFormat = store->keysFormat();
    d->recordFormat = store->recordFormat();
    d->receiverKeys = d->keysFormat.isReceiverKeys();
    d->recordSize = d->recordFormat.dataSize(15);

    QStringList keyParts;
    for (const AttributeWord &key : qAsConst(d->keysFormat))
        keyParts.append(QStringLiteral("%1 *").arg(key.name()));
    const QString keyQuery = keyParts.join(QStringLiteral(" : "));
    const bool byReceiver = d->receiverKeys;
    const QString otherX = headerWordName(byReceiver ? DatasetNameSpace::SourceXWord
                                                     : DatasetNameSpace::ReceiverXWord);
    const QString otherY = headerWordName(byReceiver ? DatasetNameSpace::SourceYWord
                                                     : DatasetNameSpace::ReceiverYWord);
    d->indexQueries =
        QStringList { keyQuery, keyQuery + QStringLiteral(" : %1 * : %2 *").arg(otherX, otherY) };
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

QString HubDatasetsImporter::pointFileName(const QString &suffix) const
{
    return QStringLiteral("%1_%2.%3").arg(objectName(), suffix, pointFileExtension);
}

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

HubDatasetsImporter::StepResult HubDatasetsImporter::fail(const QString &text)
{
    sendMessage(ExeMessage::Error, text, true);
    d->errors = true;
    return Failed;
}

HubDatasetsImporter::StepResult HubDatasetsImporter::cancel()
{
    sendMessage(ExeMessage::Warning, tr("Cancel. Exit..."), false);
    return Cancelled;
}

void HubDatasetsImporter::beginStep(const QString &text)
{
    ++d->step;
    if (!d->requester)
        return;
    d->requester->setProgress(qRound(99.0 * d->step / d->stepCount));
    inform(text);
    d->requester->setIntermediateProgress(0);
}

void HubDatasetsImporter::reportStepProgress(int *last, qint64 done, qint64 total)
{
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
    if (checkLayout()) {
        for (; d->currentIndex < d->fileNames.size(); ++d->currentIndex) {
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
        if (d->header.index(name) < 0 && !offending.contains(name))
            offending.append(name);
    }
    for (int i = 0; i < d->header.count(); ++i) {
        const DatasetHeaderWord &word = d->header.at(i);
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
    d->createdFolder.clear();
    d->createdObjects.append(nullptr);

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
    if (result != Done)
        return result;

    startAmplitudes();
    result = buildIndexesAndPointFiles();
    if (result == Done)
        result = StepResult(buildAttributesTable());
    if (result == Done)
        result = StepResult(calculateAmplitudes());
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
    const bool placed = parent && !d->folderPath.isEmpty()
        && FileSystemNameSpace::isContainedFolder(d->folderPath, name, parent->internalPath())
        && makeNewFolder(d->folderPath);
    if (!placed) {
        d->segyFile.close();
        return fail(pathError);
    }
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
        d->segyFile.close();
        removeFolder();
        return fail(tr("Failed: cannot open header file '%1'.").arg(fileName));
    }
    return Done;
}

namespace {

// How often a wait for work on another thread passes its progress on.
const auto progressStep = std::chrono::milliseconds(50);

// What a point file's write gives beside the writer's results.
const int pointFileNotOpened = -1;

// Points of a file whose write holds little memory beside the other files' writes.
const int smallPointFile = 100000;

// Points above which their sort into map order and their layout, beside the making of their
// file, save more than a thread costs.
const int sortedBeside = 8192;

// Traces up to which a file (a shot taken in by the monitor) is scanned on the importing thread
// alone: the scan's threads, started and joined for so few, cost more than their work.
const qint64 scannedAlone = 4096;

} // namespace

HubDatasetsImporter::StepResult HubDatasetsImporter::scanTraces()
{
    startIndexBuilds();
    HubTraceScan scan(d->header);
    if (d->traceCount <= scannedAlone)
        scan.setReadAhead(0);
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
    d->sourcePoints = std::move(scan.sourcePoints());
    d->receiverPoints = std::move(scan.receiverPoints());
    d->cdpPoints = std::move(scan.cdpPoints());
    if (done) {
        d->header = scan.header();
        startCdpLayout();
    }
    // A full disk shows in a write the scan made or in the rest the file still buffers.
    const bool written = !scan.writeFailed() && (!done || d->headerFile.flush());
    if (written && done)
        d->indexFeed->setRecords(d->traceCount);
    d->indexFeed->endRecords();
    d->segyFile.close();
    d->headerFile.close();
    if (!written) {
        removeFolder();
        return fail(tr("Failed: cannot write header file '%1'.")
                        .arg(QFileInfo(d->headerFile.fileName()).fileName()));
    }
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
    objects()->updateObject(object->objectId());
    d->createdObjects[d->currentIndex] = object;
    return Done;
}

// The index builds read the trace-header records and write files of their own; the point files
// come from the maps of the scan, the attributes table from its seismogram table. So both builds
// run at once on their own threads, started before the scan (see startIndexBuilds), while this one
// fills the attributes table and then waits for the point files. Messages and progress steps
// come in the order of a run in turn; the builds end before anything is dropped, since their
// files lie in the dataset's folder.
HubDatasetsImporter::StepResult HubDatasetsImporter::buildIndexesAndPointFiles()
{
    StepResult result = reportIndexBuilds();
    if (result != Done)
        return result;
    d->attributesTable = Failed;
    d->attributeRows = 0;
    d->attributesUnwritten = false;
    result = buildPointFiles([this] { d->attributesTable = fillAttributesTable(); });
    const QString failed = waitForIndexBuilds(result == Done);
    if (result == Done && !failed.isEmpty())
        return fail(tr("Failed: cannot build index '%1'.").arg(failed));
    return result;
}

// The steps of the builds under way, as a run that opened them here in turn would show them.
HubDatasetsImporter::StepResult HubDatasetsImporter::reportIndexBuilds()
{
    for (int i = 0; i < d->indexQueries.size(); ++i) {
        const QString &query = d->indexQueries.at(i);
        inform(tr("Index '%1' building...").arg(query));
        if (d->requester)
            d->requester->setIntermediateProgress(0);
        ++d->step;
        if (d->requester)
            d->requester->setProgress(qRound(99.0 * d->step / d->stepCount));
        if (isCancelled())
            return cancel();
        // A file without traces has no builds (see startIndexBuilds).
        if (d->traceCount > 0 && !d->builds.at(size_t(i)).built.valid())
            return fail(tr("Failed: cannot build index '%1'.").arg(query));
    }
    d->indexFeed->allowFiles();
    return Done;
}

// The builds start before the scan and read each block of trace-header records once the scan
// has written it, so that what they read and sort of the first traces is done while the scan goes
// on; they create their index files once their steps have begun. A build that cannot be opened is
// not started; its step reports it.
void HubDatasetsImporter::startIndexBuilds()
{
    d->builds.clear();
    d->stopBuilds = false;
    d->indexFeed = std::make_unique<HubIndexFeed>();
    // A file without traces has nothing to order, and no index can hold nothing.
    if (d->traceCount == 0)
        return;
    HubIndexFeed *feed = d->indexFeed.get();
    d->builds.resize(size_t(d->indexQueries.size()));
    for (int i = 0; i < d->indexQueries.size(); ++i) {
        IndexBuild &build = d->builds[size_t(i)];
        build.query = d->indexQueries.at(i);
        build.index = std::make_unique<DatasetYIndexFile>();
        DatasetYIndexFile *index = build.index.get();
        // The builds run at once: each takes its share, so that together they hold no more.
        index->limitBuildMemory(d->indexMemory / d->indexQueries.size());
        if (!index->openBuild(objectName(), d->folderPath, d->fileNames.at(d->currentIndex),
                              d->header, d->traceCount, d->sampleCount, d->dataCoding,
                              build.query))
            continue;
        index->setHeaderSupply([feed](qint64 records) { return feed->waitForRecords(records); });
        index->setFileGate([feed] { return feed->waitForFiles(); });
        index->setStopFlag(&d->stopBuilds);
        // The index turns its build's progress events into this signal on the thread that
        // waits for the builds (below); it is noted there, and no call is posted to this object
        // that could outlive the builds.
        connect(
            index, &DatasetYIndexFile::progressChanged, index,
            [&build](int p) { build.percent = p; }, Qt::DirectConnection);
        build.readable = build.readableKept.get_future();
        index->setReadableNotice([&build] { build.tellReadable(); });
        // Done here and now, a build would wait for records the scan has yet to write.
        build.built = onThreadOfItsOwn<bool>(
            [index, &build] {
                const bool built = index->buildIndexes();
                build.tellReadable();
                return built;
            },
            ThreadNameSpace::WhenWaitedFor);
    }
}

// Waits for every build; the query of the first that failed, empty when all were built. While
// REPORTING, the mean of their progress is passed on meanwhile; otherwise the import fails
// whatever they give, and they are stopped where they are.
QString HubDatasetsImporter::waitForIndexBuilds(bool reporting)
{
    if (!reporting) {
        d->stopBuilds = true;
        if (d->indexFeed)
            d->indexFeed->withdraw();
    }
    QString failed;
    int shown = -1;
    for (IndexBuild &build : d->builds) {
        while (reporting && build.built.valid()
               && build.built.wait_for(progressStep) == std::future_status::timeout) {
            int sum = 0;
            for (const IndexBuild &b : qAsConst(d->builds)) {
                QCoreApplication::sendPostedEvents(b.index.get());
                sum += b.percent;
            }
            const int mean = sum / int(d->builds.size());
            if (mean != shown)
                indexProgressChanged(shown = mean);
        }
        if ((!build.built.valid() || !build.built.get()) && failed.isEmpty())
            failed = build.query;
        build.index->close();
    }
    d->builds.clear();
    return failed;
}

namespace {

// The points of a map, made one at a time as the writer asks for them.
template<typename Value>
HubPointLevelsWriter::Points
writerPoints(const HubPointMap<Value> &map,
             GeoPoint (*make)(const typename HubPointMap<Value>::Entry &))
{
    return { map.size(), [&map](int i) { return map.at(i).point; },
             [&map, make](int i) { return make(map.at(i)); } };
}

GeoPoint datasetPoint(const HubPointMap<HubPointRecord>::Entry &entry)
{
    DatasetPoint point;
    point.setOriginalCoordinate(QPointF(entry.value.originalX, entry.value.originalY));
    point.setFileOffset(entry.value.fileOffset);
    point.setCoordinate(entry.point);
    return point;
}

GeoPoint cdpPoint(const HubPointMap<double>::Entry &entry)
{
    GeoPoint point(entry.point);
    point.setWordCount(1);
    point.setWordValue(0, QVariant(entry.value));
    return point;
}

GeoFormat datasetPointFormat()
{
    GeoFormat format;
    for (const char *name : { "XCoordinate", "YCoordinate", "FileOffset" })
        format.append(GeoWord(QLatin1String(name), QLatin1String(name), 1));
    return format;
}

} // namespace

// The CDP point file is the longest write of most surveys, and its points need nothing but the
// scan: their sort into map order and their layout in cells are made on a thread of their own
// from the scan's end, beside the dataset's registration, so that the write starts with its rows
// once its file is made. Not for a small file (a shot taken in by the monitor), whose layout
// costs less than a thread.
void HubDatasetsImporter::startCdpLayout()
{
    d->cdpLaidOut = {};
    if (d->cdpPoints.size() <= sortedBeside)
        return;
    d->cdpLaidOut = onThreadOfItsOwn<bool>([this] {
                        HubPointLevelsWriter writer;
                        writer.setCancelCheck([this] { return isCancelled(); });
                        return writer.layOut(writerPoints(d->cdpPoints, cdpPoint), &d->cdpLayout);
                    }).share();
}

// One point file of the dataset in work, written on a thread of its own.
struct HubDatasetsImporter::PointFileWrite
{
    QString fileName;
    GeoPointFile *file = nullptr;
    std::atomic<int> percent { 0 };
    // Declared last, so that it is destroyed first: its destructor waits for the write. Shared,
    // so that a write that must follow it can wait for it too.
    std::shared_future<int> written;
};

// The point files come from the maps of the scan and nothing else, so each is written on a thread
// of its own that lets go of its map when done, while the index builds run too: the source and
// receiver files at once, then the CDP file, in most surveys by far the largest, alone, so that
// the memory of its write does not add to theirs: its thread starts it once they are written,
// while MEANWHILE may still be under way; a small one (a shot taken in by the monitor) goes
// beside them, since then the wait would only add its time to theirs, and starts first, its
// write being still the longest of the three. MEANWHILE is done once the first files are under
// way. Messages and progress steps come in the order of files written in turn; on a failure or a
// cancel the writes still under way end before the dataset's folder can be dropped. The files
// written are the dataset's own, which it then finds open.
HubDatasetsImporter::StepResult
HubDatasetsImporter::buildPointFiles(const std::function<void()> &meanwhile)
{
    HubObject *object = d->createdObjects.at(d->currentIndex);
    auto *dataset = dynamic_cast<HubDataset *>(object);
    PointFileWrite writes[3];
    const QString suffixes[] = { QStringLiteral("sou"), QStringLiteral("rec"),
                                 QStringLiteral("cdp") };
    for (int i = 0; i < 3; ++i)
        writes[i].fileName = pointFileName(suffixes[i]);
    if (!dataset)
        return fail(tr("Failed: cannot open point file '%1'.").arg(writes[0].fileName));
    // Under the names the dataset opens them by.
    const auto *record = static_cast<const DBDataset *>(object->dbObject());
    writes[0].file = dataset->sourcesFile();
    writes[0].file->setFileName(record->sourcesFileName());
    writes[1].file = dataset->receiversFile();
    writes[1].file->setFileName(record->receiversFileName());
    writes[2].file = dataset->cdpsFile();
    writes[2].file->setFileName(record->cdpsFileName());
    using Writes = std::vector<std::shared_future<int>>;
    // A write after others goes on only when they were written: otherwise the step of one of
    // them ends the import before its own result is asked for.
    const auto start = [this](PointFileWrite *write, const GeoFormat &format, auto *points,
                              auto makePoint, const Writes &after,
                              const HubPointLevelsWriter::Layout *layout = nullptr,
                              const std::shared_future<bool> &laidOut = {}) {
        write->written = onThreadOfItsOwn<int>([=] {
            for (const std::shared_future<int> &before : after) {
                if (before.get() != HubPointLevelsWriter::Written)
                    return before.get();
            }
            const int result = writePointFile(write->file, format,
                                              writerPoints(*points, makePoint), layout,
                                              laidOut, &write->percent);
            points->clear();
            return result;
        }).share();
    };
    const auto startCdps = [&](const Writes &after) {
        start(&writes[2], GeoFormat { GeoWord(QStringLiteral("At"), QStringLiteral("At"), 4) },
              &d->cdpPoints, cdpPoint, after, d->cdpLaidOut.valid() ? &d->cdpLayout : nullptr,
              d->cdpLaidOut);
    };
    const bool cdpsBeside = d->cdpPoints.size() <= smallPointFile;
    if (cdpsBeside)
        startCdps({});
    // The records' file offsets go into the source or receiver points, which the CDP file does
    // not hold: they are assigned while its write is under way.
    if (!d->seismograms->assignFileOffsets(d->receiverKeys ? &d->receiverPoints : &d->sourcePoints,
                                           d->recordSize, [this] { return isCancelled(); }))
        return cancel();
    start(&writes[0], datasetPointFormat(), &d->sourcePoints, datasetPoint, {});
    start(&writes[1], datasetPointFormat(), &d->receiverPoints, datasetPoint, {});
    if (!cdpsBeside)
        startCdps({ writes[0].written, writes[1].written });
    meanwhile();
    StepResult result = Done;
    for (PointFileWrite &write : writes) {
        if (result == Done)
            result = waitForPointFile(&write);
    }
    return result;
}

HubDatasetsImporter::StepResult HubDatasetsImporter::waitForPointFile(PointFileWrite *write)
{
    beginStep(tr("Point file '%1' building...").arg(write->fileName));
    int shown = 0;
    while (write->written.wait_for(progressStep) != std::future_status::ready) {
        const int percent = write->percent;
        if (percent != shown && d->requester)
            d->requester->setIntermediateProgress(shown = percent);
    }
    switch (write->written.get()) {
    case HubPointLevelsWriter::Written:
        return Done;
    case HubPointLevelsWriter::Cancelled:
        return cancel();
    case pointFileNotOpened:
        return fail(tr("Failed: cannot open point file '%1'.").arg(write->fileName));
    default:
        return fail(tr("Failed: cannot write point file '%1'.").arg(write->fileName));
    }
}

// Runs on a thread of its own: the file's connection is made, used and closed there. A written
// file stays open for the dataset: opened again, it would make and delete its write-ahead log
// once more.
int HubDatasetsImporter::writePointFile(GeoPointFile *file, const GeoFormat &format,
                                        const HubPointLevelsWriter::Points &points,
                                        const HubPointLevelsWriter::Layout *layout,
                                        std::shared_future<bool> laidOut, std::atomic<int> *percent)
{
    HubPointLevelsWriter writer;
    writer.setCancelCheck([this] { return isCancelled(); });
    writer.setProgressReporter([percent](int p) { *percent = p; });
    // The writer walks the points in map order, which their sort gives them (else the first walk
    // would), and lays them out by it: for many points on a thread of its own while the file is
    // made here, unless they come laid out already.
    HubPointLevelsWriter::Layout own;
    if (!layout && points.count > sortedBeside) {
        laidOut = onThreadOfItsOwn<bool>([&] { return writer.layOut(points, &own); }).share();
        layout = &own;
    }
    // A failed import drops the dataset's folder with its point files, so the commits of this
    // write need not wait for the disk; the dataset's later writes do again.
    file->setSynchronous(false);
    const bool made = file->create(format);
    file->setSynchronous(true);
    if (laidOut.valid())
        laidOut.wait();
    if (!made)
        return pointFileNotOpened;
    const HubPointLevelsWriter::Result result =
        layout ? writer.writeLaidOut(file, points, *layout) : writer.writeFrom(file, points);
    if (result == HubPointLevelsWriter::Written)
        file->releaseConnection();
    else
        // A cancelled write leaves its transaction open: closing drops it with the file.
        file->close();
    return result;
}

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
    objects()->updateObject(object->objectId());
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
        d->createdObjects[d->currentIndex] = nullptr;
    }
    removeFolder();
}
