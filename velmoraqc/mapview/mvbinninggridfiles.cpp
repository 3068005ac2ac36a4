/*
 * Gives access to the files of the binning grids that may be read at the moment. forEachCacheRun
 * builds on readableGrids and hands each bin's cache records to a callback, one call per bin
 * point.
 */
#include "mvbinninggridfiles.h"

#include "mvgeometryattributesmanager.h"
#include "mvobject.h"
#include "mvobjectmanager.h"

#include <geobinaryfile.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <graphicslayer.h>

QList<MVBinningGridFiles *> MVBinningGridFiles::readableGrids()
{
    QList<MVBinningGridFiles *> grids;
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return grids;
    for (MVObject *object : manager->objects(MVNameSpace::GeometryAttributesObject)) {
        // A missing layer or one of another kind casts to null and is skipped.
        auto *files = dynamic_cast<MVBinningGridFiles *>(object->layer());
        if (files && object->hasData() && !files->isEditing() && files->pointFile())
            grids.append(files);
    }
    return grids;
}

void MVBinningGridFiles::forEachCacheRun(
    const QString &word, const std::function<void(const QList<QVector<QVariant>> &)> &run)
{
    // The word's position among the rose words picks its offset and count in each bin point; an
    // unknown word gives a negative index and no calls.
    const int rose = MVGeometryAttributesManager::roseWordParameters(
                         MVGeometryAttributesManager::instance()->parameters())
                         .index(word);
    if (rose < 0)
        return;
    for (MVBinningGridFiles *grid : readableGrids()) {
        const GeoBinaryFile *cache = grid->cacheFile(word);
        if (!cache)
            continue;
        for (const GeoPoint &point : grid->pointFile()->points()) {
            const GeometryAttributesPoint bin(point);
            // The callback runs for every point, whatever its count, so it must cope with an empty
            // run.
            run(cache->data(bin.cacheFileOffset(rose), bin.cacheFileCount(rose)));
        }
    }
}
