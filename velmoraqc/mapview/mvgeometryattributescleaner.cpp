/*
 * Overwrites chosen words in the files of the map's binning grids. The caller sets the word names
 * and then runs the job, which takes the grids in turn: first the attributes file, then the
 * offset-rose cache file of each named rose word. Both kinds of file go through one batch routine
 * that reads records, replaces the given fields and writes the records back. A failure goes to the
 * shared report and is carried up in the result, while the remaining grids are still processed.
 */
#include "mvgeometryattributescleaner.h"

#include "mvbinninggridfiles.h"
#include "mvgeometryattributesjobreport.h"
#include "mvgeometryattributesmanager.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvroles.h"

#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geopointfile.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const double MissingValue = -1e6;
// Records read and written back per batch.
const int BatchSize = 4096;

} // namespace

struct MVGeometryAttributesCleanerPrivate
{
    QStringList wordNames;
};

MVGeometryAttributesCleaner::MVGeometryAttributesCleaner()
    : d(new MVGeometryAttributesCleanerPrivate)
{ }

MVGeometryAttributesCleaner::~MVGeometryAttributesCleaner()
{
    delete d;
}

void MVGeometryAttributesCleaner::setObjectId(int)
{
    // The grids are those on the map.
}

void MVGeometryAttributesCleaner::setWordNames(const QStringList &names)
{
    d->wordNames = names;
}

bool MVGeometryAttributesCleaner::execute(ExeSignalRequester *requester)
{
    MVGeometryAttributesJobReport report(requester);
    bool ok = true;
    // Held for the run, as the grids may leave the map meanwhile.
    for (const std::shared_ptr<MVObject> &grid :
         MVObjectManager::instance()->sharedObjects(MVNameSpace::GeometryAttributesObject)) {
        // The call stands before "&& ok" so that it still runs after an earlier grid has failed;
        // in the other order the first failure would skip every later grid.
        if (const auto *files = MVRoles::layer<MVBinningGridFiles>(grid.get()))
            ok = cleanGrid(grid.get(), files, &report) && ok;
    }
    report.finish();
    return ok;
}

bool MVGeometryAttributesCleaner::cleanGrid(const MVObject *grid, const MVBinningGridFiles *files,
                                            MVGeometryAttributesJobReport *report) const
{
    // A grid that has no files yet holds no values.
    if (!files->pointFile())
        return true;
    const QString label = MVGeometryAttributesJobReport::gridLabel(grid);
    bool ok = true;
    GeoBinaryFile *attributes = files->attributesFile();
    QVector<int> fields;
    if (attributes) {
        const GeoFormat format = attributes->format();
        // Positions are looked up in the file's own format, and a word it lacks is passed over. If
        // none is found, the attributes file is not touched.
        for (const QString &name : d->wordNames) {
            if (format.contains(name))
                fields.append(format.index(name));
        }
    }
    if (!fields.isEmpty())
        ok = blankFields(attributes, fields, label, report);
    const GeometryAttributesParameters roses = MVGeometryAttributesManager::roseWordParameters(
        MVGeometryAttributesManager::instance()->parameters());
    // Only names that the manager's current parameters hold as rose words lead to a cache file.
    for (const QString &name : d->wordNames) {
        GeoBinaryFile *cache = roses.contains(name) ? files->cacheFile(name) : nullptr;
        // A rose word without a cache file has no spokes to blank.
        if (!cache)
            continue;
        // The field is found by name in this file's layout, as its position may differ from that
        // in cacheFormat(). A negative index means the layout lacks it, and the file is left as it
        // is.
        const int offset = cache->format().index(
            GeometryAttributesNameSpace::cacheFormat().value(0).name());
        if (offset >= 0)
            ok = blankFields(cache, { offset }, label, report) && ok;
    }
    return ok;
}

// Works in place, batch by batch: 10000 records are taken as 4096, 4096 and 1808. The file must
// already be open. The first failure ends the run for this file, and records written before it
// stay blanked.
bool MVGeometryAttributesCleaner::blankFields(GeoBinaryFile *file, const QVector<int> &fields,
                                              const QString &grid,
                                              MVGeometryAttributesJobReport *report)
{
    const QString name = QFileInfo(file->fileName()).fileName();
    if (!file->isOpen())
        return report->error(tr("Failed: cannot open the file '%1' of %2.").arg(name, grid));
    const qint64 size = file->recordSize();
    const qint64 count = file->count();
    for (qint64 first = 0; first < count; first += BatchSize) {
        const int batch = int(qMin<qint64>(BatchSize, count - first));
        QList<QVector<QVariant>> records = file->data(first * size, batch);
        // A short read counts as a failure, so the loop below can index every record of the batch.
        if (records.size() != batch)
            return report->error(tr("Failed: cannot read the file '%1' of %2: %3")
                                     .arg(name, grid, file->lastError()));
        for (int i = 0; i < batch; ++i) {
            QVector<QVariant> &record = records[i];
            for (int field : fields)
                record[field] = MissingValue;
            // The whole record is written back, so fields outside the list keep the values just
            // read.
            if (!file->setData((first + i) * size, record))
                return report->error(tr("Failed: cannot write the file '%1' of %2: %3")
                                         .arg(name, grid, file->lastError()));
        }
    }
    return true;
}
