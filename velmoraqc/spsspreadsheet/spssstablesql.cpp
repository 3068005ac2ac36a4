/*
 * Builds and runs the SQLite statements that page, sort, search and edit the SPS tables. The texts
 * have to agree on one order: the sorted word if there is one, then the line index, then ROWID.
 * The edits find their row by its position, counted from 0 in the natural order, and run() puts a
 * failed statement's reason into m_error. Line indexes may be fractions, so a row usually goes in
 * between two others without touching them. The edits open no transaction themselves: begin() and
 * commit() or rollback() go around them.
 */
#include "spssstablesql.h"

#include <geonamespace.h>
#include <geosql.h>
#include <spsnamespace.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QtMath>

namespace {

// The point table's coordinate columns. setValue() writes them together with the easting and
// northing, and rowColumns() puts them after the format's words.
const char XCoordinate[] = "PointXCoordinate";
const char YCoordinate[] = "PointYCoordinate";

QString direction(Qt::SortOrder order)
{
    return order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

// The order's terms, quoted, and whether each runs descending.
QStringList orderTerms(const QString &sortedWord, Qt::SortOrder order, QList<bool> *descending)
{
    // findStatement() selects these terms and precedingStatement() compares against them, so both
    // take them from here in the same sequence. ROWID comes last and is unique, which leaves no
    // two records tied.
    QStringList terms;
    descending->clear();
    if (!sortedWord.isEmpty()) {
        terms << GeoSql::quote(sortedWord);
        *descending << (order == Qt::DescendingOrder);
    }
    terms << GeoSql::quote(SpsSSTableSql::orderColumn()) << QStringLiteral("ROWID");
    *descending << false << false;
    return terms;
}

// An edit, read or removal of a row that another connection removed or that lies past the end.
QString noRowAt(int position)
{
    return QCoreApplication::translate("SpsSSTableSql", "No row at position %1").arg(position);
}

} // namespace

SpsSSTableSql::SpsSSTableSql(const QString &connectionName, SpsSSNameSpace::FileType fileType,
                             const GeoFormat &format)
    : m_connectionName(connectionName)
    , m_fileType(fileType)
    , m_format(format)
    , m_table(tableName(fileType))
{ }

QString SpsSSTableSql::tableName(SpsSSNameSpace::FileType fileType)
{
    // The R and S files use the same table name, so the name alone does not tell them apart;
    // newRow() goes by the file type instead.
    return fileType == SpsSSNameSpace::XFile ? QStringLiteral("Relation") : QStringLiteral("Point");
}

QString SpsSSTableSql::orderColumn()
{
    return SpsNameSpace::toString(SpsNameSpace::LineIndex);
}

QString SpsSSTableSql::naturalOrder()
{
    return QStringLiteral(" ORDER BY %1 ASC, ROWID ASC").arg(GeoSql::quote(orderColumn()));
}

QString SpsSSTableSql::orderClause(const QString &sortedWord, Qt::SortOrder order)
{
    if (sortedWord.isEmpty())
        return naturalOrder();
    return QStringLiteral(" ORDER BY %1 %2, %3 ASC, ROWID ASC")
        .arg(GeoSql::quote(sortedWord), direction(order), GeoSql::quote(orderColumn()));
}

QString SpsSSTableSql::countStatement(const QString &table)
{
    return QStringLiteral("SELECT count(*) FROM %1").arg(GeoSql::quote(table));
}

QStringList SpsSSTableSql::positionsStatements(const QString &table, const QString &order)
{
    // The three statements must run in this sequence. Dropping the old table makes the new one
    // start empty, so the integer key SQLite assigns on insert counts from 1 again after each
    // change of order.
    return { QStringLiteral("DROP TABLE IF EXISTS temp.\"Positions\""),
             QStringLiteral("CREATE TEMP TABLE \"Positions\"(\"Position\" INTEGER PRIMARY KEY, "
                            "\"Id\" INTEGER NOT NULL)"),
             // Rows go in in the order of the select: the first gets position 1.
             QStringLiteral("INSERT INTO temp.\"Positions\"(\"Id\") SELECT ROWID FROM %1%2")
                 .arg(GeoSql::quote(table), order) };
}

QString SpsSSTableSql::pageStatement(const QString &table, const QStringList &words)
{
    QStringList columns;
    for (const QString &word : words)
        columns << GeoSql::quote(table) + QLatin1Char('.') + GeoSql::quote(word);
    // The positions lead: a page is a range of them, each record found by its ROWID.
    return QStringLiteral("SELECT %1 FROM temp.\"Positions\" CROSS JOIN %2 ON %2.ROWID = "
                          "\"Positions\".\"Id\"")
        .arg(columns.join(QStringLiteral(", ")), GeoSql::quote(table));
}

QString SpsSSTableSql::pageLimit(int rows)
{
    // Positions start at 1 and the bound offset at 0, hence the strict comparison: offset 100 with
    // 50 rows gives positions 101 to 150. The key leads straight to the first of them, without
    // stepping over the earlier rows as OFFSET would.
    return QStringLiteral(" WHERE \"Positions\".\"Position\" > ? ORDER BY "
                          "\"Positions\".\"Position\" LIMIT %1")
        .arg(rows);
}

QString SpsSSTableSql::orderedPageStatement(const QString &table, const QStringList &words)
{
    return QStringLiteral("SELECT %1 FROM %2%3")
        .arg(GeoSql::quotedList(words), GeoSql::quote(table), naturalOrder());
}

QString SpsSSTableSql::orderedPageLimit(int rows)
{
    return QStringLiteral(" LIMIT %1 OFFSET ?").arg(rows);
}

QString SpsSSTableSql::findStatement(const QString &table, const QStringList &words,
                                     const QString &sortedWord, Qt::SortOrder order)
{
    // IS matches a bound null with an empty column, where "=" would match nothing. At least one
    // word is needed, or the WHERE clause has no condition.
    QStringList conditions;
    for (const QString &word : words)
        conditions << QStringLiteral("%1 IS ?").arg(GeoSql::quote(word));
    QList<bool> descending;
    const QStringList terms = orderTerms(sortedWord, order, &descending);
    // Terms as expressions ("+" before each): no index on the order can serve them, so the
    // table is read once in storage order and only the matching records are sorted, instead of
    // the whole table being visited in the order's random access up to the match.
    QStringList ordering;
    for (int i = 0; i < terms.size(); ++i)
        ordering << QStringLiteral("+%1 %2").arg(terms.at(i), descending.at(i) ? "DESC" : "ASC");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
        .arg(terms.join(QStringLiteral(", ")), GeoSql::quote(table),
             conditions.join(QStringLiteral(" AND ")), ordering.join(QStringLiteral(", ")));
}

QString SpsSSTableSql::precedingStatement(const QString &table, const QString &sortedWord,
                                          Qt::SortOrder order, bool indexed)
{
    // Per term: equal on the terms before it and before on it. The terms' conditions exclude
    // each other, so their counts add up. Along an index on the order each is a range of it;
    // without one a single count of their ORs reads the table once instead of once per term.
    QList<bool> descending;
    // With a sorted word there are three terms. For a record with the terms 5, 3 and 9, all
    // ascending, the counts are: word < 5; word IS 5 and line index < 3; word IS 5, line index IS
    // 3 and ROWID < 9. Their sum is the number of records before it, which is its position from 0.
    const QStringList terms = orderTerms(sortedWord, order, &descending);
    QStringList counts;
    for (int i = 0; i < terms.size(); ++i) {
        QStringList conditions;
        for (int j = 0; j < i; ++j)
            conditions << QStringLiteral("%1 IS ?").arg(terms.at(j));
        conditions << QStringLiteral("%1 %2 ?").arg(terms.at(i), descending.at(i) ? ">" : "<");
        counts << conditions.join(QStringLiteral(" AND "));
    }
    // Both forms hold the same placeholders in the same sequence, so precedingValues() serves
    // either.
    if (!indexed) {
        return QStringLiteral("SELECT count(*) FROM %1 WHERE (%2)")
            .arg(GeoSql::quote(table), counts.join(QStringLiteral(") OR (")));
    }
    for (QString &count : counts)
        count =
            QStringLiteral("(SELECT count(*) FROM %1 WHERE %2)").arg(GeoSql::quote(table), count);
    return QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + "));
}

QVector<QVariant> SpsSSTableSql::precedingValues(const QVector<QVariant> &terms)
{
    // Repeats the terms as the growing conditions of precedingStatement() bind them: the first,
    // then the first two, and so on. The terms 5, 3, 9 become 5, 5, 3, 5, 3, 9, one value for each
    // of the six placeholders.
    QVector<QVariant> values;
    for (int i = 0; i < terms.size(); ++i)
        values += terms.mid(0, i + 1);
    return values;
}

QString SpsSSTableSql::orderIndexName(const QString &table)
{
    // hasOrderIndex() looks the index up by this name. With another name an index already in a
    // file would go unnoticed, and createOrderIndex() would build a second one beside it.
    return table + orderColumn() + QStringLiteral("Order");
}

QString SpsSSTableSql::orderIndexStatement(const QString &table)
{
    // SQLite ends each index entry with the ROWID, so this one column serves the whole natural
    // order, ties included. An index that exists already is left as it is.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3 ASC)")
        .arg(GeoSql::quote(orderIndexName(table)), GeoSql::quote(table),
             GeoSql::quote(orderColumn()));
}

bool SpsSSTableSql::hasOrderIndex(QSqlDatabase &database, const QString &table)
{
    // A query that fails also counts as no index.
    QSqlQuery query(database);
    return GeoSql::exec(query,
                        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                       "name = ? AND tbl_name = ?"),
                        { orderIndexName(table), table })
        && query.next();
}

bool SpsSSTableSql::createOrderIndex(QSqlDatabase &database, const QString &table, QString *error)
{
    QSqlQuery query(database);
    return GeoSql::exec(query, orderIndexStatement(table), {}, error);
}

bool SpsSSTableSql::renumber(QSqlDatabase &database, const QString &table, QString *error)
{
    // The new numbers follow the old order, with ties settled by ROWID, so no row changes its
    // position: 1, 1.5, 1.5 and 2 become 1, 2, 3 and 4. Every row of the table is written, which
    // is why insert() does this only when it finds no room.
    QSqlQuery query(database);
    const QString order = GeoSql::quote(orderColumn());
    return GeoSql::exec(
        query,
        QStringLiteral("UPDATE %1 SET %2 = numbered.n FROM (SELECT ROWID AS id, row_number() "
                       "OVER (ORDER BY %2 ASC, ROWID ASC) AS n FROM %1) AS numbered "
                       "WHERE %1.ROWID = numbered.id")
            .arg(GeoSql::quote(table), order),
        {}, error);
}

QSqlDatabase SpsSSTableSql::database() const
{
    // The false keeps Qt from opening a closed connection here; begin() tests for that and reports
    // it.
    return QSqlDatabase::database(m_connectionName, false);
}

bool SpsSSTableSql::run(QSqlQuery &query, const QString &sql, const QVector<QVariant> &values)
{
    return GeoSql::exec(query, sql, values, &m_error);
}

bool SpsSSTableSql::begin()
{
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        m_error = QCoreApplication::translate("SpsSSTableSql", "The file is not open");
        return false;
    }
    if (db.transaction())
        return true;
    m_error = db.lastError().text();
    return false;
}

bool SpsSSTableSql::commit()
{
    QSqlDatabase db = database();
    if (db.commit())
        return true;
    // The reason is read before the rollback, which may replace the connection's last error. The
    // rollback ends the transaction that the failed commit can leave open.
    m_error = db.lastError().text();
    db.rollback();
    return false;
}

void SpsSSTableSql::rollback()
{
    database().rollback();
}

bool SpsSSTableSql::indexOrder()
{
    QSqlDatabase db = database();
    return createOrderIndex(db, m_table, &m_error);
}

QString SpsSSTableSql::rowIdAt() const
{
    // Past the last row the subquery yields null, and a comparison with null matches no record.
    // The edits therefore touch nothing there, which they notice by the missing row.
    return QStringLiteral("(SELECT ROWID FROM %1%2 LIMIT 1 OFFSET ?)")
        .arg(GeoSql::quote(m_table), naturalOrder());
}

QVariant SpsSSTableSql::bound(const QString &column, const QVariant &value) const
{
    if (value.isNull())
        return value;
    // A column the format does not list is bound as a double.
    const int index = m_format.index(column);
    const int coding = index >= 0 ? m_format.at(index).dataCoding() : GeoNameSpace::DoubleCoding;
    switch (coding) {
    case GeoNameSpace::TextCoding:
        return value.toString();
    case GeoNameSpace::Int32Coding:
    case GeoNameSpace::Int64Coding:
        // The line index holds the places between rows as fractions.
        if (column == orderColumn())
            return value.toDouble();
        // Rounds to the nearest whole number: 12.6 is stored as 13.
        return qRound64(value.toDouble());
    default:
        return value.toDouble();
    }
}

bool SpsSSTableSql::setValue(int position, int column, const QVariant &value)
{
    const QString name = m_format.value(column).name();
    // The placeholders are numbered by their place in the text, so the values must be appended in
    // step with the assignments, and the position, bound inside the WHERE clause, comes last.
    QStringList assignments { QStringLiteral("%1 = ?").arg(GeoSql::quote(name)) };
    QVector<QVariant> values { bound(name, value) };
    const SpsNameSpace::Word word = SpsNameSpace::word(name);
    if (isPointTable() && (word == SpsNameSpace::Easting || word == SpsNameSpace::Northing)) {
        bool number = false;
        const double coordinate = value.toDouble(&number);
        // An empty coordinate has no number the point could keep: as 0 it would move the point
        // to the origin once the files are rebuilt.
        if (!number) {
            m_error = QCoreApplication::translate("SpsSSTableSql",
                                                  "%1 cannot be empty: the point would move to "
                                                  "the origin of the map")
                          .arg(SpsNameSpace::translatedWordName(word));
            return false;
        }
        // The coordinate column gets the number as entered, even where the word's own column is
        // coded as an integer: 500.5 is stored as 501 there and as 500.5 here.
        assignments << QStringLiteral("%1 = ?").arg(GeoSql::quote(
            QLatin1String(word == SpsNameSpace::Easting ? XCoordinate : YCoordinate)));
        values << coordinate;
    }
    values << position;
    QSqlQuery query(database());
    if (!run(query,
             QStringLiteral("UPDATE %1 SET %2 WHERE ROWID = %3")
                 .arg(GeoSql::quote(m_table), assignments.join(QStringLiteral(", ")), rowIdAt()),
             values))
        return false;
    // The statement also succeeds when it matches no row, so only the count of changed rows tells
    // whether the position existed.
    if (query.numRowsAffected() == 1)
        return true;
    m_error = noRowAt(position);
    return false;
}

QStringList SpsSSTableSql::rowColumns() const
{
    // take(), insert() and newRow() share this sequence of columns; a change here has to be made
    // in newRow() too.
    QStringList columns = m_format.names();
    if (isPointTable())
        columns << QLatin1String(XCoordinate) << QLatin1String(YCoordinate);
    return columns;
}

QVector<QVariant> SpsSSTableSql::take(int position)
{
    // The order is walked once, for the row's ROWID alone, which the order's index holds: a
    // walk that takes every column reads each row it passes over. The values are read by it.
    const QStringList columns = rowColumns();
    QSqlQuery query(database());
    QVector<QVariant> values;
    if (!run(query,
             QStringLiteral("SELECT ROWID, %1 FROM %2 WHERE ROWID = %3")
                 .arg(GeoSql::quotedList(columns), GeoSql::quote(m_table), rowIdAt()),
             { position }))
        return values;
    if (!query.next()) {
        m_error = noRowAt(position);
        return values;
    }
    const QVariant rowId = query.value(0);
    for (int i = 0; i < columns.size(); ++i)
        values << query.value(i + 1);
    query.finish();
    // Deleting by the ROWID just read spares a second walk of the order. If it fails the values
    // are dropped, because an empty list is how the caller learns that the row is still in the
    // table.
    if (!run(query, QStringLiteral("DELETE FROM %1 WHERE ROWID = ?").arg(GeoSql::quote(m_table)),
             { rowId }))
        values.clear();
    return values;
}

bool SpsSSTableSql::remove(int position)
{
    QSqlQuery query(database());
    if (!run(query,
             QStringLiteral("DELETE FROM %1 WHERE ROWID = %2")
                 .arg(GeoSql::quote(m_table), rowIdAt()),
             { position }))
        return false;
    if (query.numRowsAffected() == 1)
        return true;
    m_error = noRowAt(position);
    return false;
}

bool SpsSSTableSql::neighbours(int position, QVariant *before, QVariant *after)
{
    // One walk of the order for both.
    const int first = qMax(position - 1, 0);
    QSqlQuery query(database());
    if (!run(query,
             QStringLiteral("SELECT %1 FROM %2%3 LIMIT ? OFFSET ?")
                 .arg(GeoSql::quote(orderColumn()), GeoSql::quote(m_table), naturalOrder()),
             { position - first + 1, first }))
        return false;
    *before = QVariant();
    *after = QVariant();
    // The first record is the row before only when the position is above 0; otherwise it must be
    // left for the row at the position. At the end of the table the second next() fails and the
    // row after stays invalid.
    if (position > 0 && query.next())
        *before = query.value(0).toDouble();
    if (query.next())
        *after = query.value(0).toDouble();
    return true;
}

bool SpsSSTableSql::insert(int position, QVector<QVariant> values, const QVariant &keep)
{
    const QStringList columns = rowColumns();
    const int orderIndex = columns.indexOf(orderColumn());
    double value = 0.0;
    // The second round is for the case that the first found no number between the neighbours and
    // renumbered the table; the neighbours are then read afresh.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVariant before, after;
        if (!neighbours(position, &before, &after))
            return false;
        // A missing neighbour is replaced by a bound one away from the other: before a first row
        // of 1 the range is 0 to 1 and the row gets 0.5, after a last row of 9 it gets 9.5. An
        // empty table gives 0.5 as well.
        double low = before.isValid() ? before.toDouble() : 0.0;
        double high = after.isValid() ? after.toDouble() : low + 1.0;
        if (!before.isValid())
            low = high - 1.0;
        // A missing neighbour sets no bound for a kept number.
        if (keep.isValid() && (!before.isValid() || before.toDouble() < keep.toDouble())
            && (!after.isValid() || keep.toDouble() < after.toDouble())) {
            value = keep.toDouble();
            break;
        }
        value = (low + high) / 2.0;
        // The mean fails this test when both neighbours hold the same number, or when they are so
        // close that the mean rounds to one of them.
        if (low < value && value < high)
            break;
        QSqlDatabase db = database();
        // Renumbered neighbours are whole numbers one apart, such as 3 and 4, so the next round
        // finds 3.5.
        if (attempt == 1 || !renumber(db, m_table, &m_error))
            return false;
    }
    if (orderIndex >= 0)
        values[orderIndex] = value;
    // The row needs an entry for each of rowColumns(), as take() and newRow() return it, since the
    // converted values are written back in place.
    for (int i = 0; i < columns.size(); ++i)
        values[i] = bound(columns.at(i), values.value(i));
    QSqlQuery query(database());
    return run(query,
               QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                   .arg(GeoSql::quote(m_table), GeoSql::quotedList(columns),
                        GeoSql::placeholders(columns.size())),
               values);
}

QVector<QVariant> SpsSSTableSql::newRow() const
{
    // Indexed by the file type, so the letters must stay in the sequence of the FileType values.
    static const char *const kinds[] = { "R", "S", "X" };
    QVector<QVariant> values;
    for (const QString &name : m_format.names()) {
        const SpsNameSpace::Word word = SpsNameSpace::word(name);
        values << (word == SpsNameSpace::RecordIdentification
                       ? QVariant(QString::fromLatin1(kinds[m_fileType]))
                       : SpsNameSpace::defaultValue(word));
    }
    // The two coordinates that rowColumns() puts after the words.
    if (isPointTable())
        values << 0.0 << 0.0;
    return values;
}
