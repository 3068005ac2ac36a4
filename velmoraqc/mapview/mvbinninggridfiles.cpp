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
        auto *files = dynamic_cast<MVBinningGridFiles *>(object->layer());
        if (files && object->hasData() && !files->isEditing() && files->pointFile())
            grids.append(files);
    }
    return grids;
}

void MVBinningGridFiles::forEachCacheRecord(
    const QString &word, const std::function<void(const QVector<QVariant> &)> &record)
{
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
            for (const QVector<QVariant> &values :
                 cache->data(bin.cacheFileOffset(rose), bin.cacheFileCount(rose)))
                record(values);
        }
    }
}
