#ifndef GEORELATIONFILE_H
#define GEORELATIONFILE_H

#include "geo_global.h"
#include "geodatabasefile.h"

// A file of relations: table "Relation" with one column per word, rows in insertion order.
class GEO_EXPORT GeoRelationFile : public GeoDatabaseFile
{
public:
    explicit GeoRelationFile(const QString &fileName = QString());
    ~GeoRelationFile() override;

    // Re-creates "Relation" with the columns of the format and no rows.
    bool setFormat(const GeoFormat &format);
    // Stores one relation: one value per word, in format order.
    bool addRelation(const QVector<QVariant> &values);

    using GeoDatabaseFile::values;
    // Every row, in insertion order, with the requested columns.
    QList<QVector<QVariant>> values(const QStringList &columns) const;
};

#endif // GEORELATIONFILE_H
