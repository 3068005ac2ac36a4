#include "hubdatasetsimporter_p.h"

#include "hubdataset.h"
#include "threadofitsown.h"

#include <datasetpoint.h>
#include <dbdataset.h>
#include <exesignalrequester.h>
#include <geopointfile.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>

namespace {

using IndexBuild = HubDatasetsImporterPrivate::IndexBuild;

// How often a wait for work on another thread passes its progress on.
const auto progressStep = std::chrono::milliseconds(50);

// What a point file's write gives beside the writer's results.
const int pointFileNotOpened = -1;

// Points of a file whose write holds little memory beside the other files' writes.
const int smallPointFile = 100000;

// Points above which their sort into map order and their layout, beside the making of their
// file, save more than a thread costs.
const int sortedBeside = 8192;

} // namespace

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
