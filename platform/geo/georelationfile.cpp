/*
 * Keeps relations as rows of one table through GeoDatabaseFile: setFormat lays down the columns,
 * addRelation then inserts a row per call, and values reads them back.
 */
#include "georelationfile.h"

#include <QCoreApplication>

namespace {

const qint32 RelationFileId = 0x56514752; // "VQGR"

} // namespace

GeoRelationFile::GeoRelationFile(const QString &fileName)
    : GeoDatabaseFile(fileName, QStringLiteral("Relation"), {}, RelationFileId)
{ }

GeoRelationFile::~GeoRelationFile() = default;

bool GeoRelationFile::setFormat(const GeoFormat &format)
{
    return replaceFormat(format);
}

bool GeoRelationFile::addRelation(const QVector<QVariant> &values)
{
    const GeoFormat words = format();
    // The empty format is refused on its own, since 0 values would otherwise match its 0 words.
    if (words.isEmpty() || values.size() != words.size())
        return fail(
            QCoreApplication::translate("GeoRelationFile", "A relation needs %1 values, not %2")
                .arg(words.size())
                .arg(values.size()));
    return insertRow(values);
}

QList<QVector<QVariant>> GeoRelationFile::values(const QStringList &columns) const
{
    return values({}, {}, columns);
}
