/*
 * Rewrites the attributes file and the point file of each binning grid for a changed word list.
 * The four setters must run before execute(), which gathers the grids and writes their new files
 * one grid at a time. Each attributes file comes first, as its record count is what the offsets in
 * the point file are checked against. The two formats drive the attributes records, while the two
 * parameter lists supply the rose words kept in each bin. When all grids are written,
 * replaceFiles() works on the grids' own file objects in the GUI thread.
 */
#include "mvgeometryattributesrebuilder.h"

#include "mvgeometryattributesjobreport.h"
#include "mvgeometryattributesmanager.h"
#include "mvobject.h"
#include "mvobjectmanager.h"

#include <geobinaryfile.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <hubbinninggrid.h>
#include <hubobjectmanager.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

namespace {

// Fills the place of a new word that the old records have no value for.
const double MissingValue = -1e6;
const int BatchSize = 4096;
// Appended to the full path, so a new file lies in the directory of the file it replaces and the
// rename need not cross volumes.
const QString NewSuffix = QStringLiteral(".new");

// Steps 1 to 3 write the attributes file, copy the point file and re-lay the copy; step 4 is the
// replacement.
QString stepText(int step, const QString &grid)
{
    return MVGeometryAttributesRebuilder::tr(
               "Geometry attributes (for %1) rebuilding is in progress (step %2/4)...")
        .arg(grid)
        .arg(step);
}

QStringList names(const GeometryAttributesParameters &parameters)
{
    QStringList result;
    for (const GeometryAttributeWordParameters *word : parameters)
        result.append(word->name());
    return result;
}

// The position of a name in this list is the index of that rose's offset and count in a bin, so
// the order matters.
QStringList roseNames(const GeometryAttributesParameters &parameters)
{
    return names(MVGeometryAttributesManager::roseWordParameters(parameters));
}

// Replaces the target by the source in one step, as the system's rename does.
bool replaceFile(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData())
        == 0;
}

// Results are ignored, so the list may name files that were never written.
void removeFiles(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

} // namespace

// One grid of a run: its map object, its project object and its files.
struct MVGridRebuild
{
    QString label;
    // Belongs to the project; its file objects are used again in replaceFiles().
    HubBinningGrid *grid = nullptr;
    QString pointFile;
    QString attributesFile;
    // The old attributes layout: the one the file carries.
    GeoFormat oldLayout;

    QStringList newFiles() const { return { pointFile + NewSuffix, attributesFile + NewSuffix }; }
};

struct MVGeometryAttributesRebuilderPrivate
{
    // Used only for a grid whose attributes file reports an empty format.
    GeoFormat oldFormat;
    GeoFormat newFormat;
    // Only the rose words of the old parameters are used.
    GeometryAttributesParameters oldParameters;
    GeometryAttributesParameters newParameters;
};

MVGeometryAttributesRebuilder::MVGeometryAttributesRebuilder()
    : d(new MVGeometryAttributesRebuilderPrivate)
{ }

MVGeometryAttributesRebuilder::~MVGeometryAttributesRebuilder()
{
    delete d;
}

void MVGeometryAttributesRebuilder::setObjectId(int)
{
    // The grids are those on the map.
}

void MVGeometryAttributesRebuilder::setOldFormat(const GeoFormat &format)
{
    d->oldFormat = format;
}

void MVGeometryAttributesRebuilder::setNewFormat(const GeoFormat &format)
{
    d->newFormat = format;
}

void MVGeometryAttributesRebuilder::setOldParameters(const GeometryAttributesParameters &parameters)
{
    d->oldParameters = parameters;
}

void MVGeometryAttributesRebuilder::setNewParameters(const GeometryAttributesParameters &parameters)
{
    d->newParameters = parameters;
}

// Returns false at the first grid whose new files cannot be written. Trouble during the
// replacement only gives a warning, and the result is still true.
bool MVGeometryAttributesRebuilder::execute(ExeSignalRequester *requester)
{
    MVGeometryAttributesJobReport report(requester);
    report.setProgress(0);
    QList<MVGridRebuild> grids;
    // Held for the loop, as the grids may leave the map meanwhile.
    for (const std::shared_ptr<MVObject> &object :
         MVObjectManager::instance()->sharedObjects(MVNameSpace::GeometryAttributesObject)) {
        MVGridRebuild grid;
        grid.label = MVGeometryAttributesJobReport::gridLabel(object.get());
        grid.grid = dynamic_cast<HubBinningGrid *>(
            HubObjectManager::instance()->object(object->parentId()));
        // A grid without a project object has no files to lay out.
        if (!grid.grid)
            continue;
        const bool ok = writeNewFiles(&grid, &report);
        // Appended before the result is tested, so the cleanup also reaches the partly written
        // files of the grid that failed.
        grids.append(grid);
        if (!ok) {
            for (const MVGridRebuild &written : qAsConst(grids))
                removeFiles(written.newFiles());
            return false;
        }
    }
    // The GUI thread waits in the progress dialog's loop until the job reports 100.
    auto replace = [&] { replaceFiles(grids, &report); };
    // A blocking queued call from the thread that owns the receiver would deadlock, so a job
    // already in the GUI thread calls directly. Blocking also keeps the captured references valid.
    if (QThread::currentThread() == qApp->thread())
        replace();
    else
        QMetaObject::invokeMethod(qApp, replace, Qt::BlockingQueuedConnection);
    report.setProgress(100);
    return true;
}

// Fills in the paths and the old layout that the later steps read from the grid, then writes both
// files; the point file is not tried if the attributes file fails.
bool MVGeometryAttributesRebuilder::writeNewFiles(MVGridRebuild *grid,
                                                  MVGeometryAttributesJobReport *report) const
{
    grid->pointFile = grid->grid->pointFile()->fileName();
    grid->attributesFile = grid->grid->attributesFile()->fileName();
    grid->oldLayout = grid->grid->attributesFile()->format();
    if (grid->oldLayout.isEmpty())
        grid->oldLayout = d->oldFormat;
    // VACUUM INTO refuses a target that already holds data, so leftovers of an interrupted run
    // must go first.
    removeFiles(grid->newFiles());
    qint64 records = 0;
    return writeAttributesFile(*grid, &records, report)
        && writePointFile(*grid, records, report);
}

// Keeps the records in their order: record n stays record n, which the offset conversion in
// writePointFile() relies on.
bool MVGeometryAttributesRebuilder::writeAttributesFile(const MVGridRebuild &grid,
                                                        qint64 *records,
                                                        MVGeometryAttributesJobReport *report) const
{
    report->beginStep(stepText(1, grid.label));
    GeoBinaryFile source(grid.attributesFile);
    source.setFormat(grid.oldLayout);
    GeoBinaryFile target(grid.attributesFile + NewSuffix);
    target.setFormat(d->newFormat);
    if (!source.open() || !target.open())
        return report->error(tr("Failed: cannot open the attributes file of %1: %2")
                                 .arg(grid.label, source.lastError() + target.lastError()));
    // For each new word, its position in the old layout, negative if absent. Old words A, B, C and
    // new words C, D give 2 and -1: the first value is copied from position 2, the second is
    // missing.
    QVector<int> oldPositions;
    for (const GeoWord &word : d->newFormat)
        oldPositions.append(grid.oldLayout.index(word.name()));
    const qint64 size = source.recordSize();
    *records = source.count();
    QVector<QVariant> record(d->newFormat.size());
    // The last batch may be short: 10000 records are read as 4096, 4096 and 1808.
    for (qint64 first = 0; first < *records; first += BatchSize) {
        const int batch = int(qMin<qint64>(BatchSize, *records - first));
        // The position is in bytes, the length in records. A short read counts as a failure, since
        // a lost record would shift those after it.
        const QList<QVector<QVariant>> old = source.data(first * size, batch);
        if (old.size() != batch)
            return report->error(tr("Failed: cannot read the attributes file of %1: %2")
                                     .arg(grid.label, source.lastError()));
        for (const QVector<QVariant> &values : old) {
            // Every place is assigned, so the reused record carries nothing over from the one
            // before.
            for (int j = 0; j < record.size(); ++j)
                record[j] = oldPositions.at(j) >= 0 ? values.at(oldPositions.at(j))
                                                    : QVariant(MissingValue);
            if (target.add(record) < 0)
                return report->error(tr("Failed: cannot write the attributes file of %1: %2")
                                         .arg(grid.label, target.lastError()));
        }
        report->stepProgress(first + batch, *records);
    }
    return true;
}

bool MVGeometryAttributesRebuilder::writePointFile(const MVGridRebuild &grid, qint64 records,
                                                   MVGeometryAttributesJobReport *report) const
{
    report->beginStep(stepText(2, grid.label));
    const QString copyName = grid.pointFile + NewSuffix;
    {
        // The block ends the connection to the old file before the copy is opened. The query is
        // declared after the source and so is destroyed before it.
        GeoPointFile source(grid.pointFile);
        if (!source.open())
            return report->error(tr("Failed: cannot open the point file of %1: %2")
                                     .arg(grid.label, source.lastError()));
        // SQLite writes the copy from what the connection sees, including pages still in the
        // write-ahead log, which a plain file copy would miss.
        QSqlQuery query(*source.database());
        // The path is bound, never spliced into the statement.
        bool copied = query.prepare(QStringLiteral("VACUUM INTO ?"));
        query.addBindValue(copyName);
        copied = copied && query.exec();
        query.finish();
        if (!copied)
            return report->error(tr("Failed: cannot copy the point file of %1: %2")
                                     .arg(grid.label, query.lastError().text()));
    }
    report->beginStep(stepText(3, grid.label));
    const qint64 oldSize = grid.oldLayout.dataSize();
    const qint64 newSize = d->newFormat.dataSize();
    const QStringList oldRoses = roseNames(d->oldParameters);
    QVector<int> roseSources;
    // For each new rose, its index among the old ones or -1: old R1, R2 and new R2, R3 give 1 and
    // -1.
    for (const QString &rose : roseNames(d->newParameters))
        roseSources.append(oldRoses.indexOf(rose));
    // One word for the attributes offset, then an offset and a count per rose; two old roses need
    // at least 5 words.
    const int oldWords = 1 + 2 * oldRoses.size();
    auto relay = [&](const GeoPoint &point, QVector<QVariant> *words, QString *error) {
        const GeometryAttributesPoint bin(point);
        const qint64 offset = bin.attributesFileOffset();
        // The size is tested before the modulo, which would otherwise divide by zero. With 40-byte
        // records and 100 of them, offset 120 is record 3, 130 falls inside a record and 4000 is
        // one past the end.
        if (point.wordCount() < oldWords || oldSize <= 0 || offset < 0 || offset % oldSize != 0
            || offset / oldSize >= records) {
            *error = tr("the bin at (%1, %2) addresses no attributes record")
                         .arg(point.coordinate().x(), 0, 'f', 3)
                         .arg(point.coordinate().y(), 0, 'f', 3);
            return false;
        }
        GeometryAttributesPoint relaid;
        // The division comes first to get the record number: offset 120 with sizes 40 and 48
        // becomes 3 * 48 = 144.
        relaid.setAttributesFileOffset(offset / oldSize * newSize);
        relaid.setCacheFilesCount(roseSources.size());
        for (int r = 0; r < roseSources.size(); ++r) {
            if (roseSources.at(r) < 0)
                continue;
            // Copied unchanged, as this job does not rewrite the cache file of a kept rose.
            relaid.setCacheFileOffset(r, bin.cacheFileOffset(roseSources.at(r)));
            relaid.setCacheFileCount(r, bin.cacheFileCount(roseSources.at(r)));
        }
        *words = relaid.wordValues();
        return true;
    };
    GeoPointFile copy(copyName);
    if (!copy.open()
        || !copy.relayout(GeometryAttributesPoint::format(roseNames(d->newParameters)), relay))
        return report->error(tr("Failed: cannot lay out the point file of %1: %2")
                                 .arg(grid.label, copy.lastError()));
    copy.close();
    // Stops short of 100, which would end the progress dialog's wait before the files are
    // replaced.
    report->setProgress(99);
    return true;
}

void MVGeometryAttributesRebuilder::replaceFiles(const QList<MVGridRebuild> &grids,
                                                 MVGeometryAttributesJobReport *report) const
{
    const QStringList newRoses = roseNames(d->newParameters);
    for (const MVGridRebuild &grid : grids) {
        report->beginStep(stepText(4, grid.label));
        GeoPointFile *points = grid.grid->pointFile();
        GeoBinaryFile *attributes = grid.grid->attributesFile();
        // The grid's own objects must let go of the old files before these are renamed over.
        points->close();
        attributes->close();
        // These side files belong to the old database; SQLite must not find them beside the new
        // one.
        removeFiles({ grid.pointFile + QStringLiteral("-wal"),
                      grid.pointFile + QStringLiteral("-shm") });
        // If the first rename fails, the second is not tried. If only the second fails, old
        // offsets would point into new records, which is why the bins are cleared below.
        const bool replaced = replaceFile(grid.attributesFile + NewSuffix, grid.attributesFile)
            && replaceFile(grid.pointFile + NewSuffix, grid.pointFile);
        attributes->setFormat(d->newFormat);
        const bool opened = points->open() && attributes->open();
        if (!replaced || !opened) {
            // The other grids hold the new layout already: this one shows nothing until it is
            // calculated again.
            removeFiles(grid.newFiles());
            points->clear();
            report->warning(tr("The files of %1 could not be replaced; its bins are cleared.")
                                .arg(grid.label));
        }
        // Only roses absent from the new list lose their cache file; a kept rose, or one without a
        // file, is skipped.
        for (const QString &rose : roseNames(d->oldParameters)) {
            GeoBinaryFile *cache = newRoses.contains(rose) ? nullptr : grid.grid->attributeFile(rose);
            if (!cache)
                continue;
            cache->close();
            QFile::remove(cache->fileName());
        }
        // Comes after the loop, which still looks up the dropped roses in the grid.
        grid.grid->rebuildAttributeFiles(d->newParameters);
    }
}
