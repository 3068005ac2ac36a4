/*
 * Writes records into the SQLite tables Object and Attributes and into the attribute file of their
 * dataset. insertRecords, writeRecord and setRangeValue each open an SSAttributesWriteScope, write
 * rows and file data, and commit last, so a failure on the way returns without a commit.
 * Afterwards they drop cached ranges, and they hold back updateContents and changed while
 * inTransaction() is true. Statement texts, column layouts and the ids of known Object rows are
 * shared under memoMutex, and forget has to run when rows are deleted or the keys change. Hub
 * events and activation requests are handled at the end.
 */
#include "ssattributesmanager.h"
#include "ssattributesmanager_p.h"

#include "attributesfile.h"
#include "dbnamespace.h"
#include "hubdataset.h"
#include "ssattributesquery.h"

#include <QSqlQuery>
#include <QThread>

#include <functional>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

// Merges the records' columns into one list and notes where each value comes from; a name held by
// an earlier record wins. Formats {A, B} and {B, C} give the names A, B, C with the sources (0,0),
// (0,1), (1,1). Columns of Object are left out, since Attributes is the table written.
RecordColumns::RecordColumns(const Records &records, const QStringList &skip)
{
    for (int r = 0; r < records.size(); ++r) {
        const AttributesData &record = *records.at(r);
        formats << record.format();
        // The snapshot covers the former records only, so one format must not hold a name twice.
        const QStringList earlier = names;
        for (int i = 0; i < record.count(); ++i) {
            const QString &name = record.format().at(i).name();
            if (isObjectColumn(name) || earlier.contains(name) || skip.contains(name))
                continue;
            names << name;
            sources << qMakePair(r, i);
        }
    }
}

namespace {

// The columns (without those of skip) and statement of a writer for records of these formats:
// the last of each writer is kept and reused while the records keep its formats.
WriteLayout layoutFor(SSAttributesManagerPrivate *d, int writer, const Records &records,
                      const QStringList &skip,
                      const std::function<QString(const QStringList &)> &text)
{
    {
        QMutexLocker locker(&d->memoMutex);
        const WriteLayout &last = d->layouts[writer];
        // A null text marks a slot that is unused or was emptied by forget. The match returns a
        // copy, as another thread may replace the slot once the lock is gone.
        if (!last.sql.isNull() && last.skip == skip && last.columns.fits(records))
            return last;
    }
    WriteLayout layout;
    layout.skip = skip;
    layout.columns = RecordColumns(records, skip);
    // Runs without the lock, since text leads to statementText, which locks memoMutex itself.
    layout.sql = text(layout.columns.names);
    QMutexLocker locker(&d->memoMutex);
    d->layouts[writer] = layout;
    return layout;
}

bool isDataset(HubObject *object)
{
    return object
        && (object->typeId() == DBNameSpace::Line || object->typeId() == DBNameSpace::Survey);
}

// The dataset's attribute file, opened when the dataset's files are not open yet.
AttributesFile *attributesFileOf(HubObject *object, QString *error)
{
    auto *dataset = dynamic_cast<HubDataset *>(object);
    if (!dataset) {
        *error = SSAttributesManager::tr("The object is not a dataset");
        return nullptr;
    }
    if (!dataset->attributesFile()->isOpen() && !dataset->open()) {
        *error = dataset->attributesFile()->lastError();
        return nullptr;
    }
    return dataset->attributesFile();
}

// The data into the record at the offset of the dataset's attribute file; true with nothing
// to write for an object without one or a record without an offset.
bool writeFileRecord(HubObject *object, int offset, const AttributesData &data, QString *error)
{
    if (offset < 0 || !isDataset(object))
        return true;
    AttributesFile *file = attributesFileOf(object, error);
    if (file && !file->setData(offset, data)) {
        *error = file->lastError().isEmpty()
            ? SSAttributesManager::tr("No record at offset %1").arg(offset)
            : file->lastError();
        return false;
    }
    return file;
}

// Appends the attribute file's record of NEXT to BYTES: values of the file's very format are the
// whole record (filled in, they would replace all that the keys filled in before).
bool encodeFileRecord(const AttributesFile &file, const SSAttributesManager::NewRecord &next,
                      QByteArray *bytes)
{
    const AttributesFormat format = file.attributesFormat();
    // Compares the shared data pointers, which is cheap and true only for copies of one format; an
    // equal format built separately goes the longer way below.
    if (next.values.format().constData() == format.constData())
        return file.encode(next.values, bytes);
    AttributesData record(format);
    // The values come second, so they win for a word that the keys hold as well.
    record.fill(next.keys);
    record.fill(next.values);
    return file.encode(record, bytes);
}

} // namespace

// Each kind names one shape of statement (0 inserts, 1 updates, 2 looks up by keys), as the same
// columns occur in several. build runs under memoMutex and must not lock it again.
QString SSAttributesManager::statementText(int kind, const QStringList &columns,
                                           const std::function<QString()> &build)
{
    QMutexLocker locker(&d->memoMutex);
    const auto key = qMakePair(kind, columns);
    auto found = d->texts.constFind(key);
    if (found == d->texts.constEnd())
        found = d->texts.insert(key, build());
    return found.value();
}

// After a failed read the set is empty, so objectUpdated passes over the datasets until
// insertObjectRow adds them.
void SSAttributesManager::loadStoredObjects()
{
    QString error;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    QSet<int> ids;
    if (exec(query, QStringLiteral("SELECT ObjId FROM Object"), {}, &error))
        while (query.next())
            ids.insert(query.value(0).toInt());
    else
        fail(error);
    QMutexLocker locker(&d->memoMutex);
    d->storedObjects = ids;
}

bool SSAttributesManager::insertObjectRow(HubObject *object, QString *error)
{
    const int id = object->objectId();
    {
        QMutexLocker locker(&d->memoMutex);
        // A remembered id skips the statement. It must leave the set when its Object row goes, or
        // new records would lack that row and vanish from the joined reads.
        if (d->knownObjects.contains(id))
            return true;
    }
    QSqlQuery *query = d->connections->statement(
        QStringLiteral("INSERT OR IGNORE INTO Object(ObjId, ObjName, TypeId) VALUES (?, ?, ?)"),
        error);
    if (!query || !execPrepared(*query, { id, object->name(), int(object->typeId()) }, error))
        return false;
    // An existing row is ignored and affects no rows, so this tells a dataset new to the store
    // from one already there.
    const bool added = query->numRowsAffected() > 0;
    QMutexLocker locker(&d->memoMutex);
    d->knownObjects.insert(id);
    d->storedObjects.insert(id);
    // Until updateTable clears the set, objectUpdated asks for no refresh on account of this
    // dataset.
    if (added)
        d->unshownObjects.insert(id);
    return true;
}

// Drops what the writers remember: the Object rows (their rows may be gone) and, with texts,
// the statement texts (the keys changed).
void SSAttributesManager::forget(bool texts)
{
    QMutexLocker locker(&d->memoMutex);
    d->knownObjects.clear();
    if (texts) {
        d->texts.clear();
        for (WriteLayout &layout : d->layouts)
            layout = WriteLayout();
    }
}

// Inside an outer transaction neither caches nor listeners are touched; the code that ends it has
// to see to both.
void SSAttributesManager::announceWrite(const QStringList &columns)
{
    if (inTransaction())
        return;
    dropCached(columns);
    emit updateContents(true);
    emit changed();
}

bool SSAttributesManager::insert(int objectId, const SSKeysData &keys, const AttributesData &values,
                                 int fileOffset, const QString &seismogramQuery)
{
    return insertRecords(objectId, 1,
                         [&](int) {
                             return NewRecord { keys, values, fileOffset, seismogramQuery };
                         })
        == 1;
}

// Takes records 0, 1, 2 and so on from the callback within one write scope and returns how many
// were written, or -1 on failure. stop is asked before each record, and what was written until
// then is kept: a stop when 40 of 100 are done commits and returns 40.
int SSAttributesManager::insertRecords(int objectId, int count,
                                       const std::function<NewRecord(int)> &record,
                                       const std::function<bool()> &stop)
{
    HubObject *object = hub()->object(objectId);
    if (!isDataset(object)) {
        fail(tr("Object %1 is not a dataset of the project").arg(objectId));
        return -1;
    }
    const auto layoutOf = [this](const Records &records) {
        return layoutFor(d, 0, records, {}, [this](const QStringList &columns) {
            return statementText(0, columns, [&] {
                QStringList placeholders;
                // The three extra placeholders are for ObjId, FileOffset and SeismogramQuery, so
                // the record's columns bind from position 3. Two columns make five question marks.
                for (int i = 0; i < columns.size() + 3; ++i)
                    placeholders << QStringLiteral("?");
                return QStringLiteral("INSERT INTO Attributes(ObjId, FileOffset, "
                                      "SeismogramQuery%1%2) VALUES (%3)")
                    .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), quotedList(columns),
                         placeholders.join(QLatin1String(", ")));
            });
        });
    };
    QString error;
    int written = 0;
    WriteLayout layout;
    {
        // The inner block ends the scope before announceWrite runs, so listeners react when this
        // write is over.
        SSAttributesWriteScope scope(this);
        if (!scope.isReady()) {
            fail(scope.error());
            return -1;
        }
        AttributesFile *file = nullptr;
        GeoStatement *insertRecord = nullptr;
        // The records of the attribute file, written with one write after the rows.
        QByteArray fileRecords;
        bool ok = true;
        for (; ok && written < count && !(stop && stop()); ++written) {
            // As one insert after another: no record, no attribute file opened and no Object row.
            if (!file) {
                file = attributesFileOf(object, &error);
                ok = file && insertObjectRow(object, &error);
                dropRecordCount(objectId);
                if (!ok)
                    break;
            }
            const NewRecord next = record(written);
            const Records records = { &next.keys, &next.values };
            // Records mostly share their formats: then the statement found last is theirs.
            if (!insertRecord || !layout.columns.fits(records)) {
                layout = layoutOf(records);
                insertRecord = d->connections->sqliteStatement(layout.sql, &error);
            }
            ok = insertRecord;
            if (ok) {
                insertRecord->bindInt64(0, objectId);
                insertRecord->bindInt64(1, next.fileOffset);
                insertRecord->bindText(2, next.seismogramQuery);
                layout.columns.bind(insertRecord, 3, records);
                ok = run(insertRecord, &error);
            }
            if (ok && !encodeFileRecord(*file, next, &fileRecords)) {
                error = file->lastError();
                ok = false;
            }
        }
        // Comes after the rows, so a row that fails leaves the file unchanged; if the append
        // fails, the rows are not committed.
        if (ok && written > 0 && file->addEncoded(fileRecords) < 0) {
            error = file->lastError();
            ok = false;
        }
        if (!ok || !scope.commit()) {
            fail(error.isEmpty() ? scope.error() : error);
            return -1;
        }
    }
    if (written > 0)
        announceWrite(layout.columns.names);
    return written;
}

// Deletes the dataset's rows from both tables in one scope and leaves its attribute file alone. An
// id without rows succeeds as well.
bool SSAttributesManager::remove(int objectId)
{
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        QSqlQuery query(scope.database());
        QString error;
        const bool ok =
            exec(query, QStringLiteral("DELETE FROM Object WHERE ObjId=?"), { objectId }, &error)
            && exec(query, QStringLiteral("DELETE FROM Attributes WHERE ObjId=?"), { objectId },
                    &error);
        dropRecordCount(objectId);
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    // Object rows must be confirmed anew by the next insert; the statement texts stay, as the keys
    // are the same.
    forget(false);
    {
        QMutexLocker locker(&d->memoMutex);
        d->storedObjects.remove(objectId);
    }
    if (!inTransaction()) {
        clearCaches();
        emit updateContents(true);
        emit changed();
    }
    return true;
}

bool SSAttributesManager::setData(int objectId, const SSKeysData &keys, const AttributesData &data,
                                  bool updateRow)
{
    return writeRecord(objectId, keys, data, updateRow);
}

bool SSAttributesManager::setValue(int objectId, const SSKeysData &keys, const QString &column,
                                   const QVariant &value, bool updateRow)
{
    AttributesData data(AttributesFormat { AttributeWord(column, columnCoding(column)) });
    data.setValue(0, value);
    return writeRecord(objectId, keys, data, updateRow);
}

int SSAttributesManager::columnCoding(const QString &column) const
{
    for (const AttributesFormat &format : d->format) {
        const int i = format.index(column);
        if (i >= 0)
            return format.at(i).dataCoding();
    }
    return 0;
}

// The row ids of a record (several only when its keys were inserted more than once), in key
// order, the file offset of the first and, with a flag column, the first one's flag.
bool SSAttributesManager::findRecord(int objectId, const SSKeysData &keys,
                                     const QString &flagColumn, QVector<qint64> *rows, int *offset,
                                     int *flag, QString *error)
{
    const QStringList flagColumns = flagColumn.isEmpty() ? QStringList() : QStringList(flagColumn);
    const QString sql = statementText(2, flagColumns, [&] {
        return QStringLiteral("SELECT rowid, FileOffset%1 FROM Attributes ")
                   .arg(flagColumn.isEmpty() ? QString() : QStringLiteral(", ") + quote(flagColumn))
            + d->whereText;
    });
    ensureKeyIndex();
    GeoStatement *lookup = d->connections->sqliteStatement(sql, error);
    if (!lookup)
        return false;
    // Parameter 0 is the object id and key word i is parameter i + 1, which the condition in
    // whereText has to match. With two key words the positions are 0, 1 and 2.
    lookup->bindInt64(0, objectId);
    for (int i = 0; i < d->keysFormat.size(); ++i)
        bind(lookup, i + 1, d->keysFormat.at(i).dataCoding(), keys.value(i));
    while (lookup->next()) {
        if (rows->isEmpty()) {
            *offset = lookup->value(1).toInt();
            if (!flagColumn.isEmpty())
                *flag = lookup->value(2).toInt();
        }
        rows->append(lookup->int64Value(0));
    }
    *error = lookup->lastError();
    // The statement is kept for reuse; the reset ends its read before the rows found are updated.
    lookup->reset();
    return error->isEmpty();
}

// The key words that the data holds with the keys' own values, as bound.
QStringList SSAttributesManager::unchangedKeys(const SSKeysData &keys,
                                               const AttributesData &data) const
{
    QStringList names;
    for (int i = 0; i < d->keysFormat.size(); ++i) {
        const AttributeWord &word = d->keysFormat.at(i);
        const int j = data.format().index(word.name());
        // Both sides are converted with the key's coding, so values that differ only in their
        // QVariant type still count as equal when they are stored alike.
        if (j >= 0
            && bindValue(word.dataCoding(), data.value(j))
                == bindValue(word.dataCoding(), keys.value(i)))
            names << word.name();
    }
    return names;
}

// Overwrites the record's columns of the data in the database and in its dataset's attribute
// file. The in-place row refresh of the spreadsheet (updateRow) belongs to the attributes table.
bool SSAttributesManager::writeRecord(int objectId, const SSKeysData &keys,
                                      const AttributesData &data, bool updateRow)
{
    const Records records = { &data };
    const auto updateLayout = [&](int writer, const QStringList &skip) {
        return layoutFor(d, writer, records, skip, [this](const QStringList &columns) {
            // By row id: SQLite then changes each row in one pass, whatever index the keys use.
            return statementText(1, columns, [&] {
                QStringList sets;
                for (const QString &column : columns)
                    sets << quote(column) + QStringLiteral("=?");
                return QStringLiteral("UPDATE Attributes SET %1 WHERE rowid=?")
                    .arg(sets.join(QLatin1String(", ")));
            });
        });
    };
    // Key columns that keep their value are left out (SQLite would rewrite their index entry
    // all the same), unless nothing else is written.
    const QStringList keysKept = unchangedKeys(keys, data);
    // Slot 1 keeps the layout with all columns and slot 2 the one without unchanged keys, so
    // alternating writes do not push each other out.
    WriteLayout layout = updateLayout(keysKept.isEmpty() ? 1 : 2, keysKept);
    // Data made of unchanged keys alone would leave an empty SET list; writing them as they are
    // also lets the call fail when the record does not exist.
    if (layout.columns.names.isEmpty() && !keysKept.isEmpty())
        layout = updateLayout(1, {});
    // Refers into layout, which must not be assigned again below.
    const RecordColumns &columns = layout.columns;
    if (columns.names.isEmpty())
        return fail(tr("No column to write"));
    const QString userFlag = userFlagName();
    const int flagIndex = data.format().index(userFlag);
    bool flagChanged = false;
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        QString error;
        QVector<qint64> rows;
        int offset = -1;
        int storedFlag = 0;
        // The stored flag is fetched only when the data holds the user flag, because only then can
        // the write change it.
        bool ok = findRecord(objectId, keys, flagIndex >= 0 ? userFlag : QString(), &rows, &offset,
                             &storedFlag, &error);
        if (ok && flagIndex >= 0)
            flagChanged = storedFlag != data.value(flagIndex).toInt();
        if (ok && rows.isEmpty()) {
            error = tr("No record of object %1 with these keys").arg(objectId);
            ok = false;
        }
        GeoStatement *update = ok ? d->connections->sqliteStatement(layout.sql, &error) : nullptr;
        ok = ok && update;
        // Keys inserted more than once have several rows, and each is updated; the file gets one
        // write, at the offset of the first.
        for (int i = 0; ok && i < rows.size(); ++i) {
            columns.bind(update, 0, records);
            // The row id follows the columns: with two of them they take 0 and 1, the id 2.
            update->bindInt64(columns.names.size(), rows.at(i));
            ok = run(update, &error);
        }
        ok = ok && writeFileRecord(hub()->object(objectId), offset, data, &error);
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    // A record entering or leaving the unflagged set can move the range of columns that were not
    // written, so dropping the written ones would not do. This is done within an outer transaction
    // too.
    if (flagChanged) {
        clearCaches();
        emit userUnqualifiedValueChanged(objectId, keys, data.value(flagIndex).toBool());
    }
    if (updateRow) {
        if (!flagChanged)
            dropCached(columns.names);
        refreshTableRow(objectId, keys, data);
    } else if (!inTransaction()) {
        if (!flagChanged)
            dropCached(columns.names);
        emit updateContents(true);
        emit changed();
    }
    return true;
}

// Writes the value to count records starting at position fromRow of the sorted order. The records
// are collected in full before the first update, since writing the sort column while reading could
// move records within the order.
bool SSAttributesManager::setRangeValue(int fromRow, int count, const QString &column,
                                        const QVariant &value)
{
    AttributesData data(AttributesFormat { AttributeWord(column, columnCoding(column)) });
    data.setValue(0, value);
    // The range's records with their row ids and offsets, from one statement: each one is then
    // written by its row id instead of being looked up by its keys.
    struct Row
    {
        qint64 id;
        HubObject *object;
        int offset;
        // Whether the stored value differs from the new one, judged before the update.
        bool changed;
        SSKeysData keys;
    };
    QVector<Row> rows;
    QString error;
    {
        // Four fixed columns come first and the key words from index 4 on, which the reading loop
        // counts on. ObjId needs its table name, as both tables have that column.
        QStringList columns = { QStringLiteral("Attributes.rowid"),
                                QStringLiteral("Attributes.ObjId"),
                                QStringLiteral("Attributes.FileOffset"), quote(column) };
        for (const AttributeWord &word : qAsConst(d->keysFormat))
            columns << quote(word.name());
        // Has to be the order on screen, or the row positions would pick other records.
        const QString order = sortedOrder();
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(columns.join(QLatin1String(", ")),
                                     SSAttributesQuery::tablesText(order == recordOrder()),
                                     enabledCondition(QStringLiteral("Attributes.ObjId")))
            + order + SSAttributesQuery::limitText(fromRow, count);
        QSqlDatabase database = connectionOfThread(&error);
        QSqlQuery select(database);
        select.setForwardOnly(true);
        if (!database.isValid() || !exec(select, sql, {}, &error))
            return fail(error);
        // Converted as the update binds it, so the comparison with the stored value is between
        // like forms.
        const QVariant stored = bindValue(data.format().at(0).dataCoding(), value);
        while (select.next()) {
            HubObject *object = hub()->object(select.value(1).toInt());
            // Such a record is passed over without an error and keeps its old value.
            if (!isDataset(object))
                continue;
            SSKeysData keys(d->keysFormat);
            for (int k = 0; k < d->keysFormat.size(); ++k)
                keys.setValue(k, select.value(4 + k));
            rows << Row { select.value(0).toLongLong(), object, select.value(2).toInt(),
                          select.value(3) != stored, keys };
        }
    }
    bool anyChanged = false;
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        GeoStatement *update = d->connections->sqliteStatement(
            QStringLiteral("UPDATE Attributes SET %1=? WHERE rowid=?").arg(quote(column)), &error);
        bool ok = update;
        for (int i = 0; ok && i < rows.size(); ++i) {
            bind(update, 0, data.format().at(0).dataCoding(), value);
            update->bindInt64(1, rows.at(i).id);
            ok = run(update, &error)
                && writeFileRecord(rows.at(i).object, rows.at(i).offset, data, &error);
            anyChanged = anyChanged || rows.at(i).changed;
        }
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    const bool flag = column == userFlagName();
    // A changed user flag alters which records count in the ranges; a flag set to the value it had
    // needs just its own column dropped.
    if (flag && anyChanged)
        clearCaches();
    else
        dropCached({ column });
    // Runs once the write has succeeded. The flag signal goes out just for records that changed,
    // while the row refresh is tried for all collected ones.
    for (const Row &row : qAsConst(rows)) {
        if (flag && row.changed)
            emit userUnqualifiedValueChanged(row.object->objectId(), row.keys, value.toBool());
        refreshTableRow(row.object->objectId(), row.keys, data);
    }
    return true;
}

// Sets the columns to the blank value in all records, whatever their dataset or flag. The
// attribute files keep their values and no signal is emitted, so a caller that shows the data has
// to refresh it.
bool SSAttributesManager::clearValues(const QStringList &columns)
{
    if (columns.isEmpty())
        return fail(tr("No column to clear"));
    QStringList sets;
    QVariantList binds;
    for (const QString &column : columns) {
        if (column.isEmpty())
            return fail(tr("A column without name"));
        sets << quote(column) + QStringLiteral("=?");
        binds << AttributesData::blankValue();
    }
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        QSqlQuery query(scope.database());
        QString error;
        if (!exec(query, QStringLiteral("UPDATE Attributes SET ") + sets.join(QLatin1String(", ")),
                  binds, &error)
            || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    dropCached(columns);
    return true;
}

int SSAttributesManager::activatedObjectId() const
{
    return d->activatedObjectId;
}

bool SSAttributesManager::hasActivated() const
{
    return d->activatedObjectId >= 0;
}

void SSAttributesManager::updateView(bool updateActivatedSeismogram)
{
    emit updateContents(updateActivatedSeismogram);
}

void SSAttributesManager::updateView()
{
    emit updateContents(true);
}

void SSAttributesManager::objectRemoved(int objId)
{
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return;
    QSqlQuery query(database);
    // An id without an Object row needs no write scope and no refresh. A failed count converts to
    // 0 as well, so nothing is removed then.
    if (scalar(query, QStringLiteral("SELECT count(*) FROM Object WHERE ObjId=?"), { objId },
               &error)
            .toInt()
        > 0)
        remove(objId);
}

void SSAttributesManager::objectUpdated(int objId)
{
    // A dataset without records here (a new one, updated while its import runs) costs neither a
    // look-up in the hub, which would wait for the import's writes, nor a read of the store.
    {
        QMutexLocker locker(&d->memoMutex);
        if (!d->storedObjects.contains(objId))
            return;
    }
    HubObject *object = hub()->object(objId);
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!isDataset(object) || !database.isValid())
        return;
    QSqlQuery query(database);
    const QVariant stored = scalar(
        query, QStringLiteral("SELECT ObjName FROM Object WHERE ObjId=?"), { objId }, &error);
    // enabledObjectIds matches by name, so the stored name has to follow a rename or the dataset's
    // records would drop out of the ranges and rows.
    if (stored.isValid() && stored.toString() != object->name()) {
        SSAttributesWriteScope scope(this);
        QSqlQuery update(scope.database());
        if (!scope.isReady()
            || !exec(update, QStringLiteral("UPDATE Object SET ObjName=? WHERE ObjId=?"),
                     { object->name(), objId }, &error)
            || !scope.commit()) {
            fail(error.isEmpty() ? scope.error() : error);
            return;
        }
    } else if (!inTransaction()) {
        // The update may have switched the dataset on or off, which changes the records that the
        // ranges cover.
        clearCaches();
    }
    // A dataset the store holds no records of shows nothing in the table: a new one, updated
    // while its import runs, costs no refresh; nor does one whose records await their writer's
    // refresh.
    bool shown = stored.isValid() || !error.isEmpty();
    {
        QMutexLocker locker(&d->memoMutex);
        // A failed read has set shown as well, as it leaves open whether the store holds the
        // dataset.
        shown = shown && !d->unshownObjects.contains(objId);
    }
    if (shown && !inTransaction())
        emit updateContents(true);
}

// The row of the attached table's page that shows the record takes the written values.
void SSAttributesManager::refreshTableRow(int objectId, const SSKeysData &keys,
                                          const AttributesData &data)
{
    HubObject *object = hub()->object(objectId);
    // Widgets belong to one thread, so a write made outside the manager's own thread leaves the
    // row as it is.
    if (!d->table || !isDataset(object) || QThread::currentThread() != thread())
        return;
    if (d->table->refreshRecord(object->name(), object->typeId(), keys, data) && !inTransaction())
        emit changed();
}

void SSAttributesManager::activate(int objId, const SSKeysData &keys)
{
    // The stored activation is not changed here: seismogramActivated does that.
    if (d->table)
        d->table->activateSeismogram(objId, keys);
}

void SSAttributesManager::activateFirst()
{
    if (d->table)
        d->table->activateFirstSeismogram();
}

void SSAttributesManager::activatePrevious()
{
    if (d->table)
        d->table->activatePreviousSeismogram();
}

void SSAttributesManager::activateNext()
{
    if (d->table)
        d->table->activateNextSeismogram();
}

bool SSAttributesManager::canActivatePrevious() const
{
    return d->table && d->table->canActivatePrevious();
}

bool SSAttributesManager::canActivateNext() const
{
    return d->table && d->table->canActivateNext();
}

void SSAttributesManager::seismogramActivated(int objId, const SSKeysData &keys)
{
    // Stored before the signal, so a slot that calls activatedObjectId() gets the new record.
    d->activatedObjectId = objId;
    d->activatedKeys = keys;
    emit activated(d->activatedObjectId, d->activatedKeys);
}
