#ifndef MVBINNINGGRIDFILES_H
#define MVBINNINGGRIDFILES_H

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class GeoBinaryFile;
class GeoPointFile;

// What the map window reads of a binning grid's layer: its bin point file, its attributes file
// and the cache file of each offset-rose word, and whether the user is editing its geometry
// (then its files are about to change and nothing is read from them). Found on the layer.
class MVBinningGridFiles
{
public:
    virtual ~MVBinningGridFiles();

    // Null while the grid has no files.
    virtual GeoPointFile *pointFile() const = 0;
    virtual GeoBinaryFile *attributesFile() const = 0;
    // Null for a word without a cache file.
    virtual GeoBinaryFile *cacheFile(const QString &word) const = 0;
    virtual bool isEditing() const = 0;
    virtual void setEditing(bool editing) = 0;

    // The grids whose values may be read now: the layers of the binning-grid objects that have
    // data and are not being edited.
    static QList<MVBinningGridFiles *> readableGrids();
    // The cache records of the offset-rose word in every readable grid, one bin's run at a time.
    static void forEachCacheRun(const QString &word,
                                const std::function<void(const QList<QVector<QVariant>> &)> &run);
};

#endif // MVBINNINGGRIDFILES_H
