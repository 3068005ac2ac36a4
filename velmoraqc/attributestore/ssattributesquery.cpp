#include "ssattributesquery.h"

#include "ssattributesmanager.h"
#include "ssattributessql.h"

#include <QSqlError>

SSAttributesQuery::SSAttributesQuery(SSAttributesManager *manager, const AttributesFormat &format,
                                     int fromRow, int count, bool enabledOnly, bool sorted)
    : m_data(format)
{
    const QString order = sorted ? manager->sortedOrder() : SSAttributesManager::recordOrder();
    QString text = selectText(format, order == SSAttributesManager::recordOrder());
    if (enabledOnly)
        text += QStringLiteral(" WHERE ")
            + manager->enabledCondition(QStringLiteral("Attributes.ObjId"));
    execute(manager, text + order + limitText(fromRow, count));
}

SSAttributesQuery::SSAttributesQuery(SSAttributesManager *manager, const AttributesFormat &format,
                                     int objectId, int fromRow, int count)
    : m_data(format)
{
    execute(manager,
            selectText(format)
                + QStringLiteral(" WHERE Attributes.ObjId=%1 ORDER BY Attributes.FileOffset")
                      .arg(objectId)
                + limitText(fromRow, count));
}

SSAttributesQuery::~SSAttributesQuery()
{
    m_query.finish();
}

QString SSAttributesQuery::selectText(const AttributesFormat &format, bool recordOrder)
{
    // In record order the datasets come first, through the index of their types and names, and
    // then each one's records through the index of their offsets: the rows arrive in order. Left
    // to choose, SQLite sorts every selected column of the whole table before the first row,
    // which made a one-row window at the end (the active pattern's record) cost a full sort.
    return QStringLiteral("SELECT %1 FROM %2")
        .arg(SSAttributesSql::quotedList(format.names()), tablesText(recordOrder));
}

QString SSAttributesQuery::tablesText(bool recordOrder)
{
    return recordOrder
        ? QStringLiteral("Object CROSS JOIN Attributes ON Attributes.ObjId=Object.ObjId")
        : QStringLiteral("Attributes INNER JOIN Object ON Attributes.ObjId=Object.ObjId");
}

QString SSAttributesQuery::limitText(int fromRow, int count)
{
    // A negative row count means no limit.
    return QStringLiteral(" LIMIT %1, %2").arg(qMax(fromRow, 0)).arg(count > 0 ? count : -1);
}

void SSAttributesQuery::execute(SSAttributesManager *manager, const QString &statement)
{
    m_statement = statement;
    QString error;
    QSqlDatabase database = manager->connectionOfThread(&error);
    if (!database.isValid()) {
        m_error = error;
        return;
    }
    m_query = QSqlQuery(database);
    m_query.setForwardOnly(true);
    m_active = SSAttributesSql::exec(m_query, statement, {}, &m_error);
}

bool SSAttributesQuery::next()
{
    if (!m_active)
        return false;
    if (!m_query.next()) {
        // A step that fails (a locked or damaged file) ends the rows as the last one does: only
        // the error tells them apart.
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        m_active = false;
        return false;
    }
    for (int i = 0; i < m_data.count(); ++i)
        m_data.setValue(i, m_query.value(i));
    return true;
}
