/*
 * Answers questions about the records in the open store: counts, single values, one whole record,
 * and the row of the activated record. Lookups of one record build their condition with
 * whereClause, which also tries to provide the key index, and run as kept statements of the
 * calling thread, mostly through keptScalar. Reads of many records are handed to
 * SSAttributesQuery. Counts per dataset are cached under cacheMutex, and whether the writer lock
 * is free decides if a fresh count may be kept.
 */
#include "ssattributesmanager.h"
#include "ssattributesmanager_p.h"

#include "ssattributespagequery.h"
#include "ssattributesquery.h"

#include <QSqlQuery>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

// The index over the object id and the keys that every record lookup uses. Made once the keys
// columns exist; a reader never waits for a writer to make it.
bool SSAttributesManager::ensureKeyIndex()
{
    // The flag spares later lookups the statement once the index is there. Without connections
    // there is nothing to index, which counts as success.
    if (d->keyIndexReady.loadAcquire() || !d->connections)
        return true;
    // The name lists the key words, so another keys format gets another index instead of being
    // satisfied by IF NOT EXISTS: keys A and B give ObjIdABIndex over ObjId, A, B. ObjId leads, so
    // lookups by dataset alone can use the index as well.
    QString name = QStringLiteral("ObjId");
    QStringList columns = { QStringLiteral("ObjId ASC") };
    for (const AttributeWord &word : qAsConst(d->keysFormat)) {
        name += word.name();
        columns << quote(word.name()) + QStringLiteral(" ASC");
    }
    const bool ok = tryCreateIndex(
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Attributes (%2)")
            .arg(quote(name + QStringLiteral("Index")), columns.join(QLatin1String(", "))));
    // After a failure or a busy writer the flag stays unset and the next lookup tries again.
    if (ok)
        d->keyIndexReady = 1;
    return ok;
}

bool SSAttributesManager::tryCreateIndex(const QString &statement)
{
    // A busy lock returns false without recording an error, since the index can wait. The mutex is
    // recursive, so a thread that is itself writing gets through.
    if (!d->connections || !d->writeLock.try_lock())
        return false;
    QString error;
    QSqlQuery query(database());
    const bool ok = exec(query, statement, {}, &error);
    d->writeLock.unlock();
    return ok || fail(error);
}

// Appends the values in the order of the placeholders in whereText: the object id, then one per
// key, each converted by its word's coding. The index result is ignored on purpose of correctness:
// without the index the lookup is slower but finds the same record.
QString SSAttributesManager::whereClause(int objectId, const SSKeysData &keys, QVariantList *values)
{
    ensureKeyIndex();
    values->append(objectId);
    for (int i = 0; i < d->keysFormat.size(); ++i)
        values->append(bindValue(d->keysFormat.at(i).dataCoding(), keys.value(i)));
    return d->whereText;
}

namespace {

// Runs a kept statement of the calling thread and returns the first row's first value.
QVariant keptScalar(SSAttributesConnections *connections, const QString &sql,
                    const QVariantList &values, QString *error)
{
    // An invalid result means that the statement failed or found no row; the caller cannot tell
    // which, except for count(*), which yields a row whenever it runs.
    QSqlQuery *query = connections ? connections->statement(sql, error) : nullptr;
    QVariant result;
    if (query && execPrepared(*query, values, error) && query->next())
        result = query->value(0);
    // The statement lives on for the next call. Left unfinished, its SELECT would keep a read lock
    // on the database, so it is reset on every path, after the value was copied out.
    if (query)
        query->finish();
    return result;
}

} // namespace

// Returns -1 on failure, so that 0 can mean an empty store.
int SSAttributesManager::recordCount(bool enabledOnly)
{
    QString sql = QStringLiteral("SELECT count(*) FROM Attributes");
    if (enabledOnly)
        sql += QStringLiteral(" WHERE ") + enabledCondition(QStringLiteral("ObjId"));
    QString error;
    const QVariant count = keptScalar(d->connections, sql, {}, &error);
    return count.isValid() ? count.toInt() : -1;
}

int SSAttributesManager::objectRecordCount(int objectId)
{
    QString error;
    const QVariant count =
        keptScalar(d->connections, QStringLiteral("SELECT count(*) FROM Attributes WHERE ObjId=?"),
                   { objectId }, &error);
    return count.isValid() ? count.toInt() : -1;
}

int SSAttributesManager::recordCount(const QList<int> &objectIds)
{
    int total = 0;
    QList<int> missing;
    {
        // The mutex covers only the look into the cache and is released before the database is
        // asked.
        QMutexLocker locker(&d->cacheMutex);
        for (int id : objectIds) {
            const auto kept = d->recordCounts.constFind(id);
            if (kept != d->recordCounts.constEnd())
                total += kept.value();
            else
                missing << id;
        }
    }
    if (missing.isEmpty())
        return total;
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid()) {
        fail(error);
        return -1;
    }
    // A writer in work may hold records not committed yet: what is counted while it works is
    // used this once, not kept. Holding the lock keeps writers out until the counts are kept.
    const bool keep = d->writeLock.try_lock();
    // GROUP BY returns no row for a dataset without records, so each id starts at 0. With 3 and 7
    // missing and 40 records in 3 alone, the result is 3=40 and 7=0, and both can be kept.
    QHash<int, int> counts;
    for (int id : qAsConst(missing))
        counts.insert(id, 0);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const bool ok = exec(query,
                         QStringLiteral("SELECT ObjId, count(*) FROM Attributes WHERE %1 GROUP BY "
                                        "ObjId")
                             .arg(objectIdFilter(QStringLiteral("ObjId"), missing)),
                         {}, &error);
    while (ok && query.next())
        counts.insert(query.value(0).toInt(), query.value(1).toInt());
    query.finish();
    if (ok && keep) {
        // Here cacheMutex is taken inside the writer lock. Taking the writer lock while holding
        // cacheMutex elsewhere could deadlock with this.
        QMutexLocker locker(&d->cacheMutex);
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            d->recordCounts.insert(it.key(), it.value());
    }
    // The lock was taken by hand, so no return may be added between try_lock() and this point.
    if (keep)
        d->writeLock.unlock();
    if (!ok) {
        fail(error);
        return -1;
    }
    for (int count : qAsConst(counts))
        total += count;
    return total;
}

// A negative id drops the counts of all datasets.
void SSAttributesManager::dropRecordCount(int objectId)
{
    QMutexLocker locker(&d->cacheMutex);
    if (objectId < 0)
        d->recordCounts.clear();
    else
        d->recordCounts.remove(objectId);
}

// Returns -1 when no record matches, which activatedRow relies on.
int SSAttributesManager::fileOffset(int objectId, const SSKeysData &keys)
{
    QVariantList values;
    const QString sql =
        QStringLiteral("SELECT FileOffset FROM Attributes ") + whereClause(objectId, keys, &values);
    QString error;
    const QVariant offset = keptScalar(d->connections, sql, values, &error);
    return offset.isValid() ? offset.toInt() : -1;
}

QString SSAttributesManager::seismogramQuery(int objectId, const SSKeysData &keys)
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT SeismogramQuery FROM Attributes ")
        + whereClause(objectId, keys, &values);
    QString error;
    return keptScalar(d->connections, sql, values, &error).toString();
}

// A column name cannot be bound like a value, so it is quoted into the text. Where no record
// matches, the caller gets the blank value instead of an invalid one.
QVariant SSAttributesManager::value(int objectId, const SSKeysData &keys, const QString &column)
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT %1 FROM Attributes ").arg(quote(column))
        + whereClause(objectId, keys, &values);
    QString error;
    const QVariant result = keptScalar(d->connections, sql, values, &error);
    return result.isValid() ? result : AttributesData::blankValue();
}

AttributesData SSAttributesManager::data(int objectId, const SSKeysData &keys,
                                         const AttributesFormat &format)
{
    // Without a matching record the result is returned as constructed, with the format but no
    // values read. Filling by position needs selectText() to list one column per word in format
    // order.
    AttributesData result(format);
    QVariantList values;
    const QString sql = SSAttributesQuery::selectText(format) + QLatin1Char(' ')
        + whereClause(objectId, keys, &values);
    QString error;
    QSqlQuery *query = d->connections ? d->connections->statement(sql, &error) : nullptr;
    if (query && execPrepared(*query, values, &error) && query->next()) {
        for (int i = 0; i < result.count(); ++i)
            result.setValue(i, query->value(i));
    }
    if (query)
        query->finish();
    return result;
}

SSAttributesQuery *SSAttributesManager::select(const AttributesFormat &format, int fromRow,
                                               int count, bool enabledOnly, bool sorted)
{
    return new SSAttributesQuery(this, format, fromRow, count, enabledOnly, sorted);
}

SSAttributesQuery *SSAttributesManager::records(const AttributesFormat &format, int objectId,
                                                int fromRow, int count)
{
    return new SSAttributesQuery(this, format, objectId, fromRow, count);
}

SSKeysData SSAttributesManager::activatedKeys() const
{
    return d->activatedKeys;
}

AttributesData SSAttributesManager::activatedData(const AttributesFormat &format)
{
    // A negative id means that no record is activated.
    if (d->activatedObjectId < 0)
        return AttributesData(format);
    return data(d->activatedObjectId, d->activatedKeys, format);
}

// The row does not depend on the format, so the parameter is unnamed. Any lookup that fails on the
// way gives -1.
int SSAttributesManager::activatedRow(const AttributesFormat &)
{
    // The records before the activated one in recordOrder(), counted by the database.
    const int offset =
        d->activatedObjectId < 0 ? -1 : fileOffset(d->activatedObjectId, d->activatedKeys);
    if (offset < 0)
        return -1;
    const QVariantList id { d->activatedObjectId };
    QString error;
    // Type and name are fetched separately because keptScalar returns a single value.
    const QVariant type = keptScalar(
        d->connections, QStringLiteral("SELECT TypeId FROM Object WHERE ObjId=?"), id, &error);
    const QVariant name = keptScalar(
        d->connections, QStringLiteral("SELECT ObjName FROM Object WHERE ObjId=?"), id, &error);
    if (!type.isValid() || !name.isValid())
        return -1;
    const SSAttributesPageQuery order({ QStringLiteral("FileOffset") }, {}, QString(),
                                      Qt::AscendingOrder, false, false);
    // The values go in as type, name, offset, which place the record among all datasets. The count
    // of records before it is its row counted from 0: with 12 records ahead, the row is 12.
    const QVariant count =
        keptScalar(d->connections, order.positionText(),
                   SSAttributesPageQuery::positionValues({ type, name, offset }), &error);
    return count.isValid() ? count.toInt() : -1;
}
