#ifndef SPSSTABLESQL_H
#define SPSSTABLESQL_H

#include "spsssnamespace.h"

#include <geoformat.h>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The statements of the SPS tables: pages, sorting, search and edits. The tables have no key
// the spreadsheet knows, so a row is addressed by its position in the natural order: the
// line-index word ascending, then ROWID. Identifiers are quoted and values bound with the
// coding of their column.
class SpsSSTableSql
{
public:
    SpsSSTableSql() = default;
    SpsSSTableSql(const QString &connectionName, SpsSSNameSpace::FileType fileType,
                  const GeoFormat &format);

    static QString tableName(SpsSSNameSpace::FileType fileType);
    // The column of the line-index word, which fixes the natural order.
    static QString orderColumn();
    // " ORDER BY <line index> ASC, ROWID ASC".
    static QString naturalOrder();
    // " ORDER BY <word> ASC|DESC, <line index> ASC, ROWID ASC"; the natural order without a
    // word. Ties always fall back on the natural order, so a position names one record.
    static QString orderClause(const QString &sortedWord, Qt::SortOrder order);
    static QString countStatement(const QString &table);
    // The positions of the records in ORDER as a temporary table of the connection that reads
    // the pages, "Positions" (the position from 1 and the record's ROWID): any order then pages
    // by position, and reading a table writes nothing into its file.
    static QStringList positionsStatements(const QString &table, const QString &order);
    // The words of every record in the order of the positions; pageLimit() then picks a page.
    static QString pageStatement(const QString &table, const QStringList &words);
    // ROWS records after the position bound to it (the page's offset): the pages of one order
    // share one text, which the query thread compiles once.
    static QString pageLimit(int rows);
    // The words of every record in the natural order, read along its index once the file has
    // one (hasOrderIndex()): no positions to take, so edits that add or remove rows cost no
    // new ones. orderedPageLimit() then picks a page.
    static QString orderedPageStatement(const QString &table, const QStringList &words);
    // ROWS records from the offset bound to it.
    static QString orderedPageLimit(int rows);
    // The first record, in the order, whose WORDS hold values bound in their order: its order
    // terms (the sorted word, the line index, ROWID). precedingStatement() then counts the
    // records before it, bound with precedingValues() of those terms.
    static QString findStatement(const QString &table, const QStringList &words,
                                 const QString &sortedWord, Qt::SortOrder order);
    // INDEXED: an index serves the order (the natural order's, once the table was edited).
    static QString precedingStatement(const QString &table, const QString &sortedWord,
                                      Qt::SortOrder order, bool indexed);
    static QVector<QVariant> precedingValues(const QVector<QVariant> &terms);
    // The index that serves the natural order, which the edits address rows by; made by the
    // first edit of a table.
    static QString orderIndexName(const QString &table);
    static QString orderIndexStatement(const QString &table);
    static bool hasOrderIndex(QSqlDatabase &database, const QString &table);
    static bool createOrderIndex(QSqlDatabase &database, const QString &table,
                                 QString *error = nullptr);
    // Numbers the line index 1...N in the natural order.
    static bool renumber(QSqlDatabase &database, const QString &table, QString *error = nullptr);

    QString table() const { return m_table; }
    GeoFormat format() const { return m_format; }
    bool isPointTable() const { return m_fileType != SpsSSNameSpace::XFile; }
    SpsSSNameSpace::FileType fileType() const { return m_fileType; }

    bool begin();
    bool commit();
    void rollback();
    // Makes the natural order's index, which every edit walks to find its row; the edits write
    // the file anyway.
    bool indexOrder();

    // Writes the value into the word's column of the row at POSITION (an easting or northing
    // also into the point's coordinate column; one that is empty or no number is refused).
    bool setValue(int position, int column, const QVariant &value);
    // Removes the row at POSITION: its values, every word and, in a point table, both
    // coordinates; empty when there is none or it could not be removed.
    QVector<QVariant> take(int position);
    // Every column the take() values are in, in order.
    QStringList rowColumns() const;
    bool remove(int position);
    // Inserts the row (values of rowColumns(), the line index among them ignored) so that it
    // lands at POSITION of the natural order. KEEP, when it lies strictly between the
    // neighbours there, is the line index it gets; else the mean of theirs, with the table
    // renumbered first when no number fits between them.
    bool insert(int position, QVector<QVariant> values, const QVariant &keep = QVariant());

    // A new row of the file's kind: "R", "S" or "X" as record identification, the defaults
    // elsewhere and 0 coordinates.
    QVector<QVariant> newRow() const;
    QString lastError() const { return m_error; }

private:
    QSqlDatabase database() const;
    bool run(QSqlQuery &query, const QString &sql, const QVector<QVariant> &values);
    QString rowIdAt() const;
    // The line indexes of the rows before and at POSITION, invalid where there is none.
    bool neighbours(int position, QVariant *before, QVariant *after);
    // The value in the form the column's coding stores.
    QVariant bound(const QString &column, const QVariant &value) const;

    QString m_connectionName;
    SpsSSNameSpace::FileType m_fileType = SpsSSNameSpace::RFile;
    GeoFormat m_format;
    QString m_table;
    QString m_error;
};

#endif // SPSSTABLESQL_H
