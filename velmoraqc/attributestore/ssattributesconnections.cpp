/*
 * Gives each thread its own SQLite connection to one attributes file, with the prepared statements
 * and transaction marks that belong to it. open() comes first and sets up the owner's connection;
 * the other public calls go through entry(), which finds the calling thread's Entry or clones a
 * new one. The mutex guards the map, not the entries: once found, an Entry is used without the
 * lock, by its own thread. removeThread() drops a clone as its thread ends, and removeAll() drops
 * what is left, the owner's connection last.
 */
#include "ssattributesconnections.h"

#include "geosql.h"
#include "geostatement.h"

#include <QSqlError>
#include <QThread>
#include <QVariant>

namespace {

const char *const driver = "QSQLITE";
// In milliseconds: a connection that meets another's lock keeps trying for up to 10 seconds before
// it reports the database as busy.
const char *const options = "QSQLITE_BUSY_TIMEOUT=10000";

bool openConnection(QSqlDatabase &database, QString *error)
{
    if (database.open() && GeoSql::forbidQuotedTexts(database))
        return true;
    if (error)
        *error = database.lastError().text();
    return false;
}

} // namespace

void SSAttributesConnections::Entry::releaseStatements()
{
    for (QSqlQuery *query : qAsConst(statements)) {
        query->finish();
        delete query;
    }
    statements.clear();
    sqliteStatements.clear();
}

SSAttributesConnections::Entry::~Entry()
{
    releaseStatements();
}

SSAttributesConnections::SSAttributesConnections(const QString &fileName)
    : m_fileName(fileName)
{ }

SSAttributesConnections::~SSAttributesConnections()
{
    removeAll();
}

bool SSAttributesConnections::open(QString *error)
{
    QMutexLocker locker(&m_mutex);
    auto owned = std::make_unique<Entry>();
    owned->name = m_fileName;
    QSqlDatabase database = QSqlDatabase::addDatabase(QLatin1String(driver), m_fileName);
    database.setDatabaseName(m_fileName);
    database.setConnectOptions(QLatin1String(options));
    bool ok = openConnection(database, error);
    if (ok) {
        QSqlQuery query(database);
        ok = query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && query.next()
            && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (!ok && error)
            *error = QStringLiteral("The attributes database cannot switch to WAL mode");
    }
    // Qt warns of a connection still in use if a copy of it is alive at removeDatabase(), so the
    // local copy is emptied before release().
    database = QSqlDatabase();
    if (!ok) {
        release(std::move(owned));
        return false;
    }
    m_entries[thread()] = std::move(owned);
    return true;
}

QSqlDatabase SSAttributesConnections::database(QString *error)
{
    Entry *e = entry(error);
    return e ? QSqlDatabase::database(e->name, false) : QSqlDatabase();
}

// The SQL text is the cache key. The Entry owns the query: callers must not delete it, and the
// pointer dies with releaseStatements() or with the connection. Unlike in database(), error must
// point to a string.
QSqlQuery *SSAttributesConnections::statement(const QString &sql, QString *error)
{
    Entry *e = entry(error);
    if (!e)
        return nullptr;
    QSqlQuery *query = e->statements.value(sql);
    if (query)
        return query;
    query = new QSqlQuery(QSqlDatabase::database(e->name, false));
    if (!query->prepare(sql)) {
        *error = query->lastError().text();
        delete query;
        return nullptr;
    }
    e->statements.insert(sql, query);
    return query;
}

GeoStatement *SSAttributesConnections::sqliteStatement(const QString &sql, QString *error)
{
    Entry *e = entry(error);
    if (!e)
        return nullptr;
    return e->sqliteStatements.statement(QSqlDatabase::database(e->name, false), sql, error);
}

void SSAttributesConnections::releaseStatements()
{
    if (Entry *e = entry(nullptr))
        e->releaseStatements();
}

bool SSAttributesConnections::inTransaction()
{
    Entry *e = entry(nullptr);
    return e && e->inTransaction;
}

void SSAttributesConnections::setInTransaction(bool inTransaction)
{
    if (Entry *e = entry(nullptr))
        e->inTransaction = inTransaction;
}

bool SSAttributesConnections::inDriverTransaction()
{
    Entry *e = entry(nullptr);
    return e && e->inDriverTransaction;
}

void SSAttributesConnections::setInDriverTransaction(bool inTransaction)
{
    if (Entry *e = entry(nullptr))
        e->inDriverTransaction = inTransaction;
}

void SSAttributesConnections::removeAll()
{
    QMutexLocker locker(&m_mutex);
    // The owner's entry is set aside to outlast the clones, because the checkpoint can empty the
    // WAL only when no other connection is still reading from it.
    std::unique_ptr<Entry> owner;
    for (auto &item : m_entries) {
        if (item.second->name == m_fileName)
            owner = std::move(item.second);
        else
            release(std::move(item.second), item.first == QThread::currentThread());
    }
    m_entries.clear();
    if (!owner)
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(owner->name, false);
        owner->releaseStatements();
        QSqlQuery(database).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    release(std::move(owner));
}

SSAttributesConnections::Entry *SSAttributesConnections::entry(QString *error)
{
    QThread *current = QThread::currentThread();
    QMutexLocker locker(&m_mutex);
    auto found = m_entries.find(current);
    if (found != m_entries.end())
        return found->second.get();
    // A clone copies the settings of the owner's connection, so none is made before open() or
    // after removeAll().
    if (m_entries.find(thread()) == m_entries.end()) {
        if (error)
            *error = QStringLiteral("The attributes database is not open");
        return nullptr;
    }
    return addEntry(current, error);
}

// Called with m_mutex held, which also guards m_serial.
SSAttributesConnections::Entry *SSAttributesConnections::addEntry(QThread *thread, QString *error)
{
    auto owned = std::make_unique<Entry>();
    // With file a.db, a thread at 0x7f10 and the first serial the name is a.db#thread7f10-1. The
    // serial keeps names apart when a later thread gets the same address.
    owned->name = QStringLiteral("%1#thread%2-%3")
                      .arg(m_fileName)
                      .arg(quintptr(thread), 0, 16)
                      .arg(++m_serial);
    QSqlDatabase clone = QSqlDatabase::cloneDatabase(m_fileName, owned->name);
    const bool ok = openConnection(clone, error);
    clone = QSqlDatabase();
    if (!ok) {
        release(std::move(owned));
        return nullptr;
    }
    // Runs in the finishing thread itself, which owns the connection.
    connect(
        thread, &QThread::finished, this, [this, thread] { removeThread(thread); },
        Qt::DirectConnection);
    Entry *e = owned.get();
    m_entries[thread] = std::move(owned);
    return e;
}

void SSAttributesConnections::removeThread(QThread *thread)
{
    std::unique_ptr<Entry> e;
    {
        QMutexLocker locker(&m_mutex);
        auto found = m_entries.find(thread);
        // removeAll() may have taken the entry already, and a restarted thread calls this once for
        // each clone it has had; such calls find nothing and return.
        if (found == m_entries.end() || found->second->name == m_fileName)
            return;
        e = std::move(found->second);
        m_entries.erase(found);
    }
    release(std::move(e));
}

void SSAttributesConnections::release(std::unique_ptr<Entry> entry, bool ownThread)
{
    // The name is copied because the next step destroys the entry, and with it the statements,
    // which must be gone before the connection closes.
    const QString name = entry->name;
    entry.reset();
    // Qt hands a connection to its own thread only; another thread's clone still running closes
    // as it is removed.
    if (ownThread)
        QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}
