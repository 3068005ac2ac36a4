#include "geoconnections.h"
#include "geosql.h"
#include "geostatement.h"
#include "geostatementcache.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QThread>

#include <sqlite3.h>

namespace {

// Long jobs write whole files in one transaction; a reader or second writer waits for them.
const char *const ConnectOptions = "QSQLITE_BUSY_TIMEOUT=30000";

// By default every connection sets aside room for 20 cache pages at its first read: 650 KiB
// with the geo files' 32 KiB pages, for each of the many point-file connections a project keeps.
// Pages are taken one at a time as they are read instead. SQLite takes this only before its
// first use, hence at load.
void takeCachePagesOneByOne()
{
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}
Q_CONSTRUCTOR_FUNCTION(takeCachePagesOneByOne)

// SQLite counts every allocation of every connection under one lock for the whole process, so
// files written on threads of their own at once (an SPS import's point and relation files) wait
// on each other at each row. Nothing reads those counts. Also taken only before the first use.
void leaveAllocationsUncounted()
{
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
Q_CONSTRUCTOR_FUNCTION(leaveAllocationsUncounted)

quint64 nextSerial()
{
    static QAtomicInteger<quint64> serial;
    return ++serial;
}

} // namespace

struct GeoConnections::Entry
{
    QString name;
    QSqlDatabase *database = nullptr;
    std::map<QString, std::unique_ptr<QSqlQuery>> statements;
    GeoStatementCache writes;
    QString insertSql;
    std::unique_ptr<GeoStatement> insert;

    // Every statement goes before its connection can close.
    void releaseStatements()
    {
        statements.clear();
        writes.clear();
        insert.reset();
        insertSql.clear();
    }
    // Written by its own thread only; read by any thread asking whether a write is under way.
    std::atomic<int> transactionDepth { 0 };
    QMetaObject::Connection finished;
};

GeoConnections::GeoConnections()
    : m_serial(nextSerial())
{ }

std::shared_ptr<GeoConnections> GeoConnections::create()
{
    return std::shared_ptr<GeoConnections>(new GeoConnections());
}

void GeoConnections::setPath(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_path = path;
}

void GeoConnections::setSynchronous(bool synchronous)
{
    QMutexLocker locker(&m_mutex);
    m_synchronous = synchronous;
}

bool GeoConnections::isSynchronous() const
{
    QMutexLocker locker(&m_mutex);
    return m_synchronous;
}

GeoConnections::~GeoConnections()
{
    removeAll();
}

QSqlDatabase *GeoConnections::database(QString *error)
{
    Entry *e = entry(error);
    return e ? e->database : nullptr;
}

QSqlQuery *GeoConnections::statement(const QString &sql, QString *error)
{
    Entry *e = entry(error);
    if (!e)
        return nullptr;
    auto found = e->statements.find(sql);
    if (found != e->statements.end())
        return found->second.get();
    auto query = std::make_unique<QSqlQuery>(*e->database);
    if (!query->prepare(sql)) {
        if (error)
            *error = query->lastError().text();
        return nullptr;
    }
    return e->statements.emplace(sql, std::move(query)).first->second.get();
}

GeoStatement *GeoConnections::writeStatement(const QString &sql, QString *error)
{
    Entry *e = entry(error);
    if (!e)
        return nullptr;
    return e->writes.statement(*e->database, sql, error);
}

GeoStatement *GeoConnections::insertStatement(const QString &sql, QString *error)
{
    Entry *e = entry(error);
    if (!e)
        return nullptr;
    // The file hands out one shared text per format, so the check is cheap on every row.
    if (e->insert && e->insertSql == sql)
        return e->insert.get();
    e->insert.reset();
    e->insertSql.clear();
    e->insert = GeoStatementCache::prepare(*e->database, sql, error);
    if (e->insert)
        e->insertSql = sql;
    return e->insert.get();
}

void GeoConnections::releaseStatements()
{
    QMutexLocker locker(&m_mutex);
    auto found = m_entries.find(QThread::currentThread());
    if (found != m_entries.end())
        found->second->releaseStatements();
}

std::atomic<int> *GeoConnections::transactionDepth()
{
    Entry *e = entry(nullptr);
    return e ? &e->transactionDepth : nullptr;
}

bool GeoConnections::inTransaction()
{
    QMutexLocker locker(&m_mutex);
    for (const auto &item : m_entries) {
        if (item.second->transactionDepth > 0)
            return true;
    }
    return false;
}

void GeoConnections::removeCurrent()
{
    std::unique_ptr<Entry> e;
    {
        QMutexLocker locker(&m_mutex);
        auto found = m_entries.find(QThread::currentThread());
        if (found == m_entries.end() || found->second->transactionDepth > 0)
            return;
        e = std::move(found->second);
        m_entries.erase(found);
    }
    QObject::disconnect(e->finished);
    release(std::move(e));
}

void GeoConnections::removeAll()
{
    std::map<QThread *, std::unique_ptr<Entry>> entries;
    {
        QMutexLocker locker(&m_mutex);
        entries.swap(m_entries);
    }
    for (auto &item : entries) {
        QObject::disconnect(item.second->finished);
        release(std::move(item.second));
    }
}

GeoConnections::Entry *GeoConnections::entry(QString *error)
{
    QThread *thread = QThread::currentThread();
    QMutexLocker locker(&m_mutex);
    auto found = m_entries.find(thread);
    if (found != m_entries.end())
        return found->second.get();
    return addEntry(thread, error);
}

GeoConnections::Entry *GeoConnections::addEntry(QThread *thread, QString *error)
{
    auto e = std::make_unique<Entry>();
    e->name = QStringLiteral("geo:%1:%2:%3").arg(m_path).arg(quintptr(thread), 0, 16).arg(m_serial);
    std::unique_ptr<QSqlDatabase> &handle = m_handles[thread];
    if (!handle)
        handle = std::make_unique<QSqlDatabase>();
    e->database = handle.get();
    *e->database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), e->name);
    e->database->setDatabaseName(m_path);
    e->database->setConnectOptions(QLatin1String(ConnectOptions));
    if (!e->database->open() || !GeoSql::forbidQuotedTexts(*e->database)) {
        if (error)
            *error = e->database->lastError().text();
        release(std::move(e));
        return nullptr;
    }
    // Look-ups of a zoomed-out map touch pages all over the file: keep them mapped and cached.
    // A connection whose commits need not wait builds the file in one go and goes with the
    // build: it writes each page once and reads few again, so a small cache lets SQLite put
    // finished pages in the log as a large write grows instead of holding them all until its
    // commit (an SPS import's peak fell by a quarter); the CDP point file of an import was
    // built faster with it too.
    QSqlQuery pragma(*e->database);
    pragma.exec(m_synchronous ? QStringLiteral("PRAGMA cache_size = -16384")
                              : QStringLiteral("PRAGMA cache_size = -512"));
    pragma.exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
    // Index builds sort their keys on helper threads as well: an import builds several files'
    // indexes at once, so a few each.
    pragma.exec(QStringLiteral("PRAGMA threads = 4"));
    // With a write-ahead log a commit need not wait for the disk: the file stays consistent,
    // and a file being built is removed when its import fails anyway.
    pragma.exec(m_synchronous ? QStringLiteral("PRAGMA synchronous = NORMAL")
                              : QStringLiteral("PRAGMA synchronous = OFF"));
    pragma.finish();
    // Runs in the finishing thread itself, so its connection is closed where it was used.
    std::weak_ptr<GeoConnections> weak = weak_from_this();
    e->finished = QObject::connect(thread, &QThread::finished, [weak, thread]() {
        if (std::shared_ptr<GeoConnections> self = weak.lock())
            self->removeThread(thread);
    });
    return m_entries.emplace(thread, std::move(e)).first->second.get();
}

void GeoConnections::removeThread(QThread *thread)
{
    std::unique_ptr<Entry> e;
    {
        QMutexLocker locker(&m_mutex);
        auto found = m_entries.find(thread);
        if (found == m_entries.end())
            return;
        e = std::move(found->second);
        m_entries.erase(found);
    }
    QObject::disconnect(e->finished);
    release(std::move(e));
}

void GeoConnections::release(std::unique_ptr<Entry> entry)
{
    // Every handle must be gone before the name is removed, or Qt reports it still in use.
    const QString name = entry->name;
    entry->releaseStatements();
    if (entry->database->isOpen())
        entry->database->close();
    *entry->database = QSqlDatabase();
    entry.reset();
    QSqlDatabase::removeDatabase(name);
}
