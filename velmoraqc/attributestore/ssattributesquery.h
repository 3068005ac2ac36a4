#ifndef SSATTRIBUTESQUERY_H
#define SSATTRIBUTESQUERY_H

#include "attributesdata.h"

#include <QSqlQuery>

class SSAttributesManager;

// A forward cursor over attribute records on the connection of the thread that made it; it stays
// in that thread. Value i of a row is word i of the format.
class SSAttributesQuery
{
public:
    // Every record (enabledOnly: of the current project's enabled datasets; none when no dataset
    // is enabled), in the spreadsheet's order when sorted, else in record order (datasets in
    // store order, records in file order); count <= 0 means up to the last record.
    SSAttributesQuery(SSAttributesManager *manager, const AttributesFormat &format, int fromRow,
                      int count, bool enabledOnly, bool sorted);
    // One dataset's records in file order.
    SSAttributesQuery(SSAttributesManager *manager, const AttributesFormat &format, int objectId,
                      int fromRow, int count);
    ~SSAttributesQuery();

    SSAttributesQuery(const SSAttributesQuery &) = delete;
    SSAttributesQuery &operator=(const SSAttributesQuery &) = delete;

    // False at the end of the rows or when the statement failed.
    bool next();
    AttributesData data() const { return m_data; }
    const AttributesData &current() const { return m_data; }

    // The statement as run, and why it failed (also at a row: next() then returned false);
    // empty while it has not.
    QString statement() const { return m_statement; }
    QString lastError() const { return m_error; }

    // "SELECT <columns> FROM <Attributes joined with Object>" of a format; recordOrder: for rows
    // taken in SSAttributesManager::recordOrder(), which the join then walks without sorting.
    static QString selectText(const AttributesFormat &format, bool recordOrder = false);
    static QString limitText(int fromRow, int count);
    // The tables of selectText().
    static QString tablesText(bool recordOrder);

private:
    void execute(SSAttributesManager *manager, const QString &statement);

    QSqlQuery m_query;
    AttributesData m_data;
    bool m_active = false;
    QString m_statement;
    QString m_error;
};

#endif // SSATTRIBUTESQUERY_H
