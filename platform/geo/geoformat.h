#ifndef GEOFORMAT_H
#define GEOFORMAT_H

#include "geo_global.h"
#include "geoword.h"

#include <QStringList>
#include <QVector>

// The ordered words of a geo file's records.
class GEO_EXPORT GeoFormat : public QVector<GeoWord>
{
public:
    GeoFormat() = default;
    GeoFormat(std::initializer_list<GeoWord> words);

    // Position of the word of that name, -1 when absent.
    int index(const QString &name) const;
    bool contains(const QString &name) const { return index(name) >= 0; }
    QStringList names() const;

    // Bytes of one record over the words whose coding is in the mask (text never takes bytes).
    int dataSize(int mask = GeoNameSpace::NumberCodings) const;
    // Byte position of the word at the index within a record, over the number codings.
    int dataOffset(int index) const;

    // True when both formats hold the same names with the same codings in the same order.
    bool compareBasis(const GeoFormat &other) const;

    GeoFormat operator+(const GeoWord &word) const;
    GeoFormat operator+(const GeoFormat &other) const;
    GeoFormat &operator+=(const GeoWord &word);
    GeoFormat &operator+=(const GeoFormat &other);
};

Q_DECLARE_METATYPE(GeoFormat)

#endif // GEOFORMAT_H
