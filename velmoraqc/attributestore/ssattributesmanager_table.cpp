/*
 * Builds the filter and order clauses for the stored attribute records, sets up the attached
 * table, and reads column ranges and values from the Attributes and Object tables. Range reads ask
 * enabledObjectIds for the datasets switched on in the hub and turn the ids into an SQL condition.
 * The minimum and maximum found are kept in two caches under cacheMutex until dropCached or
 * clearCaches removes them, so code that changes records has to call one of these. updateTable
 * reaches the view only with a table attached and d->connections set.
 */
#include "ssattributesmanager.h"
#include "ssattributesmanager_p.h"

#include "dbnamespace.h"
#include "hubobject.h"

#include <QSqlQuery>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

namespace {

const QString joinText =
    QStringLiteral("Attributes INNER JOIN Object ON Attributes.ObjId=Object.ObjId");

// The records a column's range covers: the unflagged ones of the datasets of ids, with a
// placeholder for the blank value below which nothing counts when aboveBlank.
QString rangeCondition(const QString &column, const QList<int> &ids, bool aboveBlank)
{
    // With aboveBlank the caller has to bind one value, without it none. A record whose flag is
    // NULL fails the comparison with 0 and is left out.
    const QString above = aboveBlank ? QStringLiteral("%1>? AND ").arg(quote(column)) : QString();
    return QStringLiteral(" WHERE %1%2=0 AND %3")
        .arg(above, quote(userFlagName()),
             SSAttributesManager::objectIdFilter(QStringLiteral("Object.ObjId"), ids));
}

QString inspectionFlagName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
}

} // namespace

// setRangeValue compares a finished clause with this text to recognise the default order, so
// orderByClause has to return it unchanged for that case.
QString SSAttributesManager::recordOrder()
{
    return QStringLiteral(" ORDER BY Object.TypeId, Object.ObjName, Attributes.FileOffset");
}

QString SSAttributesManager::orderByClause(const QString &sortColumn, Qt::SortOrder order,
                                           bool separateFiles, bool putDownUnqualified)
{
    if (sortColumn.isEmpty() && !separateFiles && !putDownUnqualified)
        return recordOrder();
    return QStringLiteral(" ORDER BY ")
        + orderTerms(sortColumn, order, separateFiles, putDownUnqualified)
              .join(QLatin1String(", "));
}

// Terms run from most to least significant. Sorting by a column X descending with both options on
// gives the name ASC, Object.ObjId ASC, the user flag ASC, the inspection flag ASC, X DESC and
// Attributes.FileOffset ASC.
QStringList SSAttributesManager::orderTerms(const QString &sortColumn, Qt::SortOrder order,
                                            bool separateFiles, bool putDownUnqualified)
{
    if (sortColumn.isEmpty() && !separateFiles && !putDownUnqualified)
        return { QStringLiteral("Object.TypeId ASC"), QStringLiteral("Object.ObjName ASC"),
                 QStringLiteral("Attributes.FileOffset ASC") };
    const QString o = order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const bool sortsByName = sortColumn == objName;
    QStringList terms;
    if (separateFiles) {
        // The dataset id right after its name keeps one dataset's records together even when
        // a line and a survey share the name.
        terms << QStringLiteral("%1 %2").arg(quote(objName), sortsByName ? o : QStringLiteral("ASC"))
              << QStringLiteral("Object.ObjId ASC");
    }
    // Ascending order puts 0 before 1, so flagged records sink to the end of their dataset with
    // separateFiles, and to the end of the whole list without it.
    if (putDownUnqualified)
        terms << QStringLiteral("%1 ASC").arg(quote(userFlagName()))
              << QStringLiteral("%1 ASC").arg(quote(inspectionFlagName()));
    if (!sortColumn.isEmpty() && !(separateFiles && sortsByName))
        terms << QStringLiteral("%1 %2").arg(quote(sortColumn), o);
    // Led by a dataset column, the dataset's own id breaks the tie: Object's index then
    // carries it.
    if (!separateFiles)
        terms << (isObjectColumn(sortColumn) && !putDownUnqualified
                      ? QStringLiteral("Object.ObjId ASC")
                      : QStringLiteral("Attributes.ObjId ASC"));
    terms << QStringLiteral("Attributes.FileOffset ASC");
    return terms;
}

QString SSAttributesManager::objectIdFilter(const QString &column, const QList<int> &ids)
{
    // A constant false condition matches no record and keeps the statement valid for an empty
    // list.
    if (ids.isEmpty())
        return QStringLiteral("0");
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts << QString::number(id);
    // The unary plus stops SQLite from using an index on the column for this term, which leaves
    // the index choice to the rest of the statement. Ids 3 and 7 on Object.ObjId give
    // +Object.ObjId IN (3,7).
    return QStringLiteral("+%1 IN (%2)").arg(column, texts.join(QLatin1Char(',')));
}

QString SSAttributesManager::sortedOrder() const
{
    if (!d->table)
        return orderByClause(d->sortColumn, d->sortOrder, d->separateFiles, d->putDownUnqualified);
    return orderByClause(d->table->sortColumn(), d->table->sortOrder(), d->table->separateFiles(),
                         d->table->putDownUnqualified());
}

void SSAttributesManager::setTableWidget(SSAttributesTableView *table)
{
    // Without this, the destruction of the former table would later reset the pointer to the new
    // one.
    disconnect(d->tableGone);
    d->table = table;
    // A view that is not a QObject gives no destroyed signal, so its owner has to detach it by
    // passing null before it goes.
    if (auto *object = dynamic_cast<QObject *>(table))
        d->tableGone = connect(object, &QObject::destroyed, this, [this] { d->table = nullptr; });
}

SSAttributesTableView *SSAttributesManager::tableWidget() const
{
    return d->table;
}

void SSAttributesManager::takeTableGeometry()
{
    // The widths belong to shownType, the type last put on screen, since formatType may already
    // name the next one. Types count from 1 and the array from 0.
    if (d->table && validType(d->shownType) && d->connections)
        d->geometry[d->shownType - 1] = d->table->attributesGeometry();
}

void SSAttributesManager::updateTable(bool updateActivatedSeismogram)
{
    {
        // Done before the early return, so that objectUpdated announces these datasets again even
        // while no table is attached.
        QMutexLocker locker(&d->memoMutex);
        d->unshownObjects.clear();
    }
    if (!d->table || !d->connections)
        return;
    // A refresh (a toggled order, a job's end) keeps the widths the user dragged.
    takeTableGeometry();
    d->shownType = d->formatType;
    // The table receives a pointer to this member, so a local copy would leave it dangling.
    d->tableDatabase = database();
    d->table->setDatabase(&d->tableDatabase);
    d->table->setKeysFormat(d->keysFormat);
    d->table->setAttributesFormat(tableFormat(d->formatType));
    d->table->setAttributesGeometry(d->geometry[d->formatType - 1]);
    d->table->setParameters(d->parameters[d->formatType - 1]);
    // Comes after setParameters, since the table may hold one of the retired objects until then.
    d->retiredParameters.deleteAll();
    d->table->update(updateActivatedSeismogram);
}

QHash<QPair<QString, int>, HubObject *> SSAttributesManager::projectDatasets()
{
    HubObjectManager *objects = hub();
    QHash<QPair<QString, int>, HubObject *> datasets;
    for (HubObject *object : objects->objects(DBNameSpace::Line | DBNameSpace::Survey,
                                              objects->currentProjectId(), DBNameSpace::AnyState)) {
        if (object)
            datasets.insert(qMakePair(object->name(), int(object->typeId())), object);
    }
    return datasets;
}

// Matches the store's Object rows to the project's datasets by name and type and returns the hub's
// ids. An empty list means that nothing is enabled or that the read failed; only ok tells the two
// apart.
QList<int> SSAttributesManager::enabledObjectIds(bool *ok)
{
    if (ok)
        *ok = true;
    QList<int> ids;
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!database.isValid()
        || !exec(query,
                 QStringLiteral("SELECT ObjName, TypeId FROM Object ORDER BY TypeId, ObjName"), {},
                 &error)) {
        if (ok)
            *ok = fail(error);
        return ids;
    }
    const QHash<QPair<QString, int>, HubObject *> datasets = projectDatasets();
    while (query.next()) {
        HubObject *object =
            datasets.value(qMakePair(query.value(0).toString(), query.value(1).toInt()));
        if (object && object->isEnabled())
            ids << object->objectId();
    }
    return ids;
}

QString SSAttributesManager::enabledCondition(const QString &column)
{
    return objectIdFilter(column, enabledObjectIds());
}

// The minimum or maximum of a column over the unflagged records of enabled datasets, cached
// until the data changes; blank when no dataset is enabled or the column has no value. A read
// that fails is reported and not cached: blank would pass for a column without values.
QVariant SSAttributesManager::extremum(const QString &column, bool minimum, bool *ok)
{
    if (ok)
        *ok = true;
    QHash<QString, QVariant> &cache = minimum ? d->minimumCache : d->maximumCache;
    {
        QMutexLocker locker(&d->cacheMutex);
        if (cache.contains(column))
            return cache.value(column);
    }
    bool read = true;
    const QList<int> ids = enabledObjectIds(&read);
    QVariant result = AttributesData::blankValue();
    if (read && !ids.isEmpty()) {
        QString error;
        QSqlDatabase database = connectionOfThread(&error);
        QSqlQuery query(database);
        // A minimum has to pass over blanks, as one of them would win. A maximum needs no such
        // limit: if it comes out blank, the column has no value.
        const QVariantList values =
            minimum ? QVariantList { AttributesData::blankValue() } : QVariantList();
        // An aggregate always has its row: no value means the statement failed.
        const QVariant v = !database.isValid()
            ? QVariant()
            : scalar(query,
                     QStringLiteral("SELECT %1(%2) FROM %3")
                             .arg(minimum ? QStringLiteral("min") : QStringLiteral("max"),
                                  quote(column), joinText)
                         + rangeCondition(column, ids, minimum),
                     values, &error);
        read = v.isValid() || fail(error);
        // A valid but null result comes from an aggregate over no values and leaves the blank,
        // which is cached like any other result.
        if (!v.isNull())
            result = v;
    }
    if (!read) {
        if (ok)
            *ok = false;
        return AttributesData::blankValue();
    }
    QMutexLocker locker(&d->cacheMutex);
    cache.insert(column, result);
    return result;
}

QVariant SSAttributesManager::nextValue(const QString &column, bool *ok)
{
    return extremum(column, true, ok);
}

QVariant SSAttributesManager::maximumValue(const QString &column, bool *ok)
{
    return extremum(column, false, ok);
}

bool SSAttributesManager::forEachRangedValue(const QString &column,
                                             const std::function<void(double)> &visit)
{
    bool read = true;
    const QList<int> ids = enabledObjectIds(&read);
    if (ids.isEmpty())
        return read;
    return scanValues(QStringLiteral("SELECT %1 FROM %2").arg(quote(column), joinText)
                          + rangeCondition(column, ids, true),
                      { AttributesData::blankValue() }, 1, [&visit](const double *values) {
                          visit(values[0]);
                          return true;
                      });
}

// Unlike forEachRangedValue this includes flagged records and disabled datasets. The pointer
// passed to visit refers to one buffer refilled for the next record, so values to be kept have to
// be copied.
bool SSAttributesManager::forEachRecordValues(const QStringList &columns,
                                              const std::function<bool(const double *)> &visit)
{
    return scanValues(QStringLiteral("SELECT %1 FROM %2").arg(quotedList(columns), joinText)
                          + recordOrder(),
                      {}, columns.size(), visit);
}

bool SSAttributesManager::scanValues(const QString &sql, const QVariantList &values,
                                     int columnCount,
                                     const std::function<bool(const double *)> &visit)
{
    QString error;
    const QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return fail(error);
    GeoStatement statement(database, sql);
    if (!statement.isValid())
        return fail(statement.lastError());
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i, values.at(i));
    std::vector<double> row(size_t(qMax(columnCount, 1)));
    while (statement.next()) {
        for (int i = 0; i < columnCount; ++i)
            row[size_t(i)] = statement.doubleValue(i);
        if (!visit(row.data()))
            return true;
    }
    // next() ends the loop both after the last row and on an error, so the error text decides.
    return statement.lastError().isEmpty() || fail(statement.lastError());
}

bool SSAttributesManager::isCached(const QString &column, bool minimum) const
{
    QMutexLocker locker(&d->cacheMutex);
    return (minimum ? d->minimumCache : d->maximumCache).contains(column);
}

void SSAttributesManager::dropCached(const QStringList &columns)
{
    QMutexLocker locker(&d->cacheMutex);
    for (const QString &column : columns) {
        d->minimumCache.remove(column);
        d->maximumCache.remove(column);
    }
}

// Called when the set of counted records changes, as that can move the range of columns that were
// not written themselves.
void SSAttributesManager::clearCaches()
{
    QMutexLocker locker(&d->cacheMutex);
    d->minimumCache.clear();
    d->maximumCache.clear();
}
