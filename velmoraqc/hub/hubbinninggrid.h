#ifndef HUBBINNINGGRID_H
#define HUBBINNINGGRID_H

#include "hubobject.h"

#include <QMap>

class GeoBinaryFile;
class GeoPointFile;
class GeometryAttributesParameters;

// A binning grid: the bin point file, the bin attributes file and one cache file per offset-rose
// word, opened as one unit and kept in step with the project's geometry-attribute words.
class HubBinningGrid : public HubObject
{
public:
    HubBinningGrid(HubObjectManager *manager, int id);
    ~HubBinningGrid() override;

    bool open() override;
    bool isOpen() override;
    // Closes every file; the rose entries and their file objects stay.
    void close() override;
    QString missingFile() override;

    GeoPointFile *pointFile() const;
    GeoBinaryFile *attributesFile() const;
    // The cache file of that rose word; null when there is none (no entry is added).
    GeoBinaryFile *attributeFile(const QString &name) const;
    // A copy of the rose-word map; the file objects stay owned by the wrapper and live as long
    // as their word does.
    QMap<QString, GeoBinaryFile *> attributeFiles() const;
    // Drops the cache files of words no longer in the set and opens one for each new rose word.
    void rebuildAttributeFiles(const GeometryAttributesParameters &parameters);

private:
    QString cacheFileName(const QString &word) const;
    static QStringList roseWordNames(const GeometryAttributesParameters &parameters);

    GeoPointFile *m_pointFile;
    GeoBinaryFile *m_attributesFile;
    QMap<QString, GeoBinaryFile *> m_attributeFiles;
};

#endif // HUBBINNINGGRID_H
