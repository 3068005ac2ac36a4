#ifndef SSATTRIBUTESCONNECTIONS_H
#define SSATTRIBUTESCONNECTIONS_H

#include "geostatementcache.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>
#include <memory>

class GeoStatement;
class QThread;

// The connections of one open attributes database, one per thread: Qt refuses a connection
// outside the thread that made it. The owner's thread uses the connection named by the file;
// another thread gets a clone named by the file and a thread tag, opened at its first use and
// removed in that thread when it finishes. Every connection works in WAL mode with a busy
// timeout, so readers never wait for a writer.
class SSAttributesConnections : public QObject
{
    Q_OBJECT

public:
    explicit SSAttributesConnections(const QString &fileName);
    ~SSAttributesConnections() override;

    // Opens the owner thread's connection and switches the file to WAL.
    bool open(QString *error);

    // The calling thread's connection, opened; invalid when it cannot be opened.
    QSqlDatabase database(QString *error = nullptr);
    // A statement prepared once on the calling thread's connection and kept; null on failure.
    QSqlQuery *statement(const QString &sql, QString *error);
    // A statement prepared once on the calling thread's connection and kept, run through
    // SQLite itself (the per-record writers); null on failure.
    GeoStatement *sqliteStatement(const QString &sql, QString *error);
    // Finishes and drops the calling thread's kept statements (before a schema change).
    void releaseStatements();

    // Whether the calling thread's connection is inside a transaction of the manager.
    bool inTransaction();
    void setInTransaction(bool inTransaction);
    // Whether the calling thread's connection is inside any transaction (the manager's or one
    // of a single write), which a write then joins.
    bool inDriverTransaction();
    void setInDriverTransaction(bool inTransaction);

    // Checkpoints the WAL into the file and closes and removes every connection, so no "-wal"
    // or "-shm" file stays beside it.
    void removeAll();

private:
    struct Entry
    {
        QString name;
        bool inTransaction = false;
        bool inDriverTransaction = false;
        QHash<QString, QSqlQuery *> statements;
        GeoStatementCache sqliteStatements;
        // Every statement goes before the connection can close.
        void releaseStatements();
        ~Entry();
    };

    Entry *entry(QString *error);
    Entry *addEntry(QThread *thread, QString *error);
    void removeThread(QThread *thread);
    // Removes the entry's connection; ownThread: the calling thread made it.
    static void release(std::unique_ptr<Entry> entry, bool ownThread = true);

    const QString m_fileName;
    QMutex m_mutex;
    std::map<QThread *, std::unique_ptr<Entry>> m_entries;
    int m_serial = 0;
};

#endif // SSATTRIBUTESCONNECTIONS_H
