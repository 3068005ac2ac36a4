#ifndef SSATTRIBUTESMANAGER_P_H
#define SSATTRIBUTESMANAGER_P_H

// The attributes manager's private record and what its source files share.

#include "hubobjectmanager.h"
#include "ssattributesconnections.h"
#include "ssattributesmanager.h"
#include "ssattributessql.h"
#include "ssattributestableview.h"

#include <geostatement.h>

#include <QAtomicInt>
#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSet>
#include <QSqlError>

class QThread;

using Records = QVector<const AttributesData *>;

// The Attributes columns that a writer fills from its records, with where each value comes
// from: the Object columns, and words that an earlier record gave already, are left out.
struct RecordColumns
{
    QStringList names;
    QVector<QPair<int, int>> sources; // record, word
    // The records' formats, held so that their shared lists stay alive while later records are
    // compared with them by identity.
    QVector<AttributesFormat> formats;

    RecordColumns() = default;
    // Without the names of skip.
    RecordColumns(const Records &records, const QStringList &skip);

    // Whether the records have the very formats (the same shared lists) the columns were made for.
    bool fits(const Records &records) const
    {
        if (records.size() != formats.size())
            return false;
        for (int i = 0; i < records.size(); ++i) {
            if (records.at(i)->format().constData() != formats.at(i).constData())
                return false;
        }
        return true;
    }

    // Binds each column's value by its word's coding from the position on.
    void bind(GeoStatement *statement, int first, const Records &records) const
    {
        for (int i = 0; i < sources.size(); ++i) {
            const AttributesData *record = records.at(sources.at(i).first);
            const int word = sources.at(i).second;
            SSAttributesSql::bind(statement, first + i, record->format().at(word).dataCoding(),
                                  record->value(word));
        }
    }
};

// A writer's columns, made without the names of skip, with its statement text.
struct WriteLayout
{
    QStringList skip;
    RecordColumns columns;
    QString sql;
};

struct SSAttributesManagerPrivate
{
    QString fileName;
    AttributesNameSpace::FormatType formatType = AttributesNameSpace::GeophysicalFormat;
    // The format whose geometry the attached table shows, with the widths the user dragged.
    AttributesNameSpace::FormatType shownType = AttributesNameSpace::NoneFormat;
    SSKeysFormat keysFormat;
    AttributesFormat format[2];
    AttributesGeometry geometry[2];
    AttributesParameters parameters[2];
    // Replaced records the attached table may still read (a page arriving while a job runs)
    // until it is handed the new ones.
    AttributesParameters retiredParameters;
    SSAttributesConnections *connections = nullptr;
    QRecursiveMutex writeLock;
    int activatedObjectId = -1;
    SSKeysData activatedKeys;
    QMutex cacheMutex;
    QHash<QString, QVariant> minimumCache;
    QHash<QString, QVariant> maximumCache;
    // Records per dataset, under cacheMutex: kept only for counts taken with the writer lock
    // held, dropped by every writer that adds or removes a dataset's records.
    QHash<int, int> recordCounts;
    QString sortColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool separateFiles = false;
    bool putDownUnqualified = false;
    QAtomicInt keyIndexReady;
    // Statement texts by kind and column list, and the datasets known to have an Object row:
    // the per-record writers build neither again.
    QMutex memoMutex;
    QHash<QPair<int, QStringList>, QString> texts;
    // The last layout of each writer (insert, update, update leaving the keys alone): a writer
    // mostly writes records of one format over and over.
    WriteLayout layouts[3];
    QSet<int> knownObjects;
    // Every dataset that may have an Object row (some may have lost theirs to a rollback):
    // updates of any other dataset concern the store in nothing.
    QSet<int> storedObjects;
    // The datasets whose Object row came after the table's last refresh: the table shows none of
    // them, and the refresh of their writer will, so an update of one until then refreshes
    // nothing (the real-time monitor's import updates its dataset before its calculation).
    QSet<int> unshownObjects;
    // The record condition of the keys format, with placeholders.
    QString whereText = QStringLiteral("WHERE Attributes.ObjId=?");
    // Per thread, so a job's failure does not hide behind the GUI thread's.
    mutable QMutex errorMutex;
    mutable QHash<QThread *, QString> lastError;
    SSAttributesTableView *table = nullptr;
    QMetaObject::Connection tableGone;
    // The GUI thread's connection as handed to the table (which keeps its address).
    QSqlDatabase tableDatabase;
};

namespace {

const QString objName = QStringLiteral("ObjName");

inline bool validType(AttributesNameSpace::FormatType type)
{
    return type == AttributesNameSpace::GeophysicalFormat
        || type == AttributesNameSpace::TechnicalFormat;
}

inline QString userFlagName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
}

inline HubObjectManager *hub()
{
    return HubObjectManager::instance(QString());
}

} // namespace

// Holds the manager's writer lock and a transaction on the calling thread's connection: its own
// unless the connection is inside one already (the manager's or an enclosing write's), which it
// then joins.
class SSAttributesWriteScope
{
public:
    explicit SSAttributesWriteScope(SSAttributesManager *manager)
        : m_manager(manager)
        , m_locker(&manager->d->writeLock)
        , m_connections(manager->d->connections)
        , m_database(manager->connectionOfThread(&m_error))
        , m_transaction(m_database, !m_connections || m_connections->inDriverTransaction())
    {
        m_own = m_connections && !m_connections->inDriverTransaction() && m_transaction.isActive();
        if (m_own)
            m_connections->setInDriverTransaction(true);
        else if (m_error.isEmpty() && !m_transaction.isActive())
            m_error = m_database.lastError().text();
    }

    ~SSAttributesWriteScope()
    {
        if (!m_own)
            return;
        m_connections->setInDriverTransaction(false);
        // The Object rows written in the scope are rolled back with it: the next write makes
        // them again.
        if (!m_committed)
            m_manager->forget(false);
    }

    bool isReady() const { return m_database.isValid() && m_transaction.isActive(); }
    QSqlDatabase database() const { return m_database; }
    QString error() const { return m_error; }
    bool commit()
    {
        m_committed = m_transaction.commit(&m_error);
        return m_committed;
    }

private:
    SSAttributesManager *m_manager;
    QMutexLocker m_locker;
    SSAttributesConnections *m_connections;
    QString m_error;
    QSqlDatabase m_database;
    SSAttributesSql::Transaction m_transaction;
    bool m_own = false;
    bool m_committed = false;
};

#endif // SSATTRIBUTESMANAGER_P_H
