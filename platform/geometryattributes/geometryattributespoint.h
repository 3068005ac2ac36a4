#ifndef GEOMETRYATTRIBUTESPOINT_H
#define GEOMETRYATTRIBUTESPOINT_H

#include "geometryattributes_global.h"

#include <geoformat.h>
#include <geopoint.h>

// A bin of a binning grid's point file: where its record lies in the attributes file and, for
// each offset-rose word by its position among the rose words, where its run of cache records
// starts and how many there are. The words of the point: the attributes offset, then an offset
// and a count per rose word.
class GEOMETRYATTRIBUTES_EXPORT GeometryAttributesPoint : public GeoPoint
{
public:
    GeometryAttributesPoint() = default;
    explicit GeometryAttributesPoint(const GeoPoint &point);

    // The bin point file's words for that many rose words.
    static GeoFormat format(int cacheFilesCount);
    // The bin point file's words as the calculator and the rebuilder write them:
    // "AttributesFileOffset", then "<word>CacheFileOffset" and "<word>CacheFileCount" per rose
    // word in order; offsets in 64 bits, so cache files past 2 GiB stay addressable.
    static GeoFormat format(const QStringList &roseWordNames);

    qint64 attributesFileOffset() const;
    void setAttributesFileOffset(qint64 offset);
    int cacheFilesCount() const;
    // Keeps the attributes offset and the runs of the first words; new runs are empty.
    void setCacheFilesCount(int count);
    // 0 for a position outside the rose words.
    qint64 cacheFileOffset(int i) const;
    void setCacheFileOffset(int i, qint64 offset);
    int cacheFileCount(int i) const;
    void setCacheFileCount(int i, int count);
};

#endif // GEOMETRYATTRIBUTESPOINT_H
