/*
 * Maps a bin point onto a flat run of words addressed by position: word 0 holds the attributes
 * offset, and each rose word then takes an offset word followed by a count word. Both format
 * builders emit words in that same order, so they and the index helpers must change together. The
 * number of cache files is not stored but worked out from the word count, so setCacheFilesCount
 * has to come before the setters that take a position.
 */
#include "geometryattributespoint.h"

#include <geonamespace.h>
#include <geoword.h>

namespace {

// Position 0 has its offset in word 1 and its count in word 2, position 1 in words 3 and 4.
int offsetIndex(int i)
{
    return 1 + 2 * i;
}

int countIndex(int i)
{
    return 2 + 2 * i;
}

} // namespace

GeometryAttributesPoint::GeometryAttributesPoint(const GeoPoint &point)
    : GeoPoint(point)
{ }

GeoFormat GeometryAttributesPoint::format(int cacheFilesCount)
{
    GeoFormat words;
    words.append(GeoWord(QStringLiteral("AttributesOffset"), QString(), GeoNameSpace::Int64Coding));
    for (int i = 0; i < cacheFilesCount; ++i) {
        const QString number = QString::number(i);
        words.append(GeoWord(QStringLiteral("CacheOffset") + number, QString(),
                             GeoNameSpace::Int64Coding));
        words.append(
            GeoWord(QStringLiteral("CacheCount") + number, QString(), GeoNameSpace::Int32Coding));
    }
    return words;
}

GeoFormat GeometryAttributesPoint::format(const QStringList &roseWordNames)
{
    auto word = [](const QString &name, int coding) { return GeoWord(name, name, coding); };
    GeoFormat words { word(QStringLiteral("AttributesFileOffset"), GeoNameSpace::Int64Coding) };
    for (const QString &name : roseWordNames) {
        words.append(word(name + QLatin1String("CacheFileOffset"), GeoNameSpace::Int64Coding));
        words.append(word(name + QLatin1String("CacheFileCount"), GeoNameSpace::Int32Coding));
    }
    return words;
}

qint64 GeometryAttributesPoint::attributesFileOffset() const
{
    return wordValue(0).toLongLong();
}

void GeometryAttributesPoint::setAttributesFileOffset(qint64 offset)
{
    // Only a point with no words yet is resized, so existing cache runs keep their words.
    if (wordCount() < 1)
        setWordCount(1);
    setWordValue(0, offset);
}

int GeometryAttributesPoint::cacheFilesCount() const
{
    // The attributes word is taken off before halving: 5 words give 2 cache files, and a lone
    // trailing offset word is not counted.
    return qMax(0, (wordCount() - 1) / 2);
}

void GeometryAttributesPoint::setCacheFilesCount(int count)
{
    // Read before the resize, because the count follows from the number of words.
    const int old = cacheFilesCount();
    setWordCount(1 + 2 * qMax(0, count));
    // Growing from 1 to 3 clears words 3 to 6; when shrinking the loop does not run.
    for (int i = old; i < count; ++i) {
        setWordValue(offsetIndex(i), qint64(0));
        setWordValue(countIndex(i), 0);
    }
}

qint64 GeometryAttributesPoint::cacheFileOffset(int i) const
{
    return i >= 0 && i < cacheFilesCount() ? wordValue(offsetIndex(i)).toLongLong() : 0;
}

void GeometryAttributesPoint::setCacheFileOffset(int i, qint64 offset)
{
    if (i >= 0 && i < cacheFilesCount())
        setWordValue(offsetIndex(i), offset);
}

int GeometryAttributesPoint::cacheFileCount(int i) const
{
    return i >= 0 && i < cacheFilesCount() ? wordValue(countIndex(i)).toInt() : 0;
}

void GeometryAttributesPoint::setCacheFileCount(int i, int count)
{
    // The range check also protects word 0: countIndex(-1) is 0, so a count written there would
    // replace the attributes offset.
    if (i >= 0 && i < cacheFilesCount())
        setWordValue(countIndex(i), count);
}
