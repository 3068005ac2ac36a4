#ifndef GEOCONNECTIONS_H
#define GEOCONNECTIONS_H

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <atomic>
#include <map>
#include <memory>

class GeoStatement;
class QThread;

// The SQLite connections of one geo file object, one per thread that touches the open file. A
// connection is made on the thread's first use under a name made of the file and the thread,
// and removed when the thread finishes or when the file closes, so none outlives its file or its
// thread. The handle a thread is given keeps its address for the life of the file object (it
// turns invalid when its connection goes), so a kept pointer never dangles.
class GeoConnections : public std::enable_shared_from_this<GeoConnections>
{
public:
    static std::shared_ptr<GeoConnections> create();
    ~GeoConnections();

    // The file that the next connections open.
    void setPath(const QString &path);
    // Whether the next connections' commits wait for the disk.
    void setSynchronous(bool synchronous);
    bool isSynchronous() const;

    GeoConnections(const GeoConnections &) = delete;
    GeoConnections &operator=(const GeoConnections &) = delete;

    // The calling thread's connection, opened on first use; null when it cannot be opened.
    QSqlDatabase *database(QString *error = nullptr);
    // A statement prepared once on the calling thread's connection and kept for reuse.
    QSqlQuery *statement(const QString &sql, QString *error = nullptr);
    // A write statement prepared once on the calling thread's connection and kept; it binds
    // and runs without the driver's per-call work.
    GeoStatement *writeStatement(const QString &sql, QString *error = nullptr);
    // The calling thread's one kept insert statement, prepared anew only when the SQL changes
    // (a new format), so a long import binds values into it without preparing again.
    GeoStatement *insertStatement(const QString &sql, QString *error = nullptr);
    // Finishes the calling thread's kept statements (a schema change needs them released).
    void releaseStatements();
    // Nesting depth of the calling thread's transaction; null without a connection.
    std::atomic<int> *transactionDepth();
    // Whether any thread's connection is inside a transaction.
    bool inTransaction();

    // Closes and removes the calling thread's connection unless it is inside a transaction;
    // its next use opens it again.
    void removeCurrent();
    // Closes and removes every connection; the file is closing.
    void removeAll();

private:
    struct Entry;
    GeoConnections();
    Entry *entry(QString *error);
    Entry *addEntry(QThread *thread, QString *error);
    void removeThread(QThread *thread);
    static void release(std::unique_ptr<Entry> entry);

    const quint64 m_serial;
    mutable QMutex m_mutex;
    QString m_path;
    bool m_synchronous = true;
    std::map<QThread *, std::unique_ptr<Entry>> m_entries;
    std::map<QThread *, std::unique_ptr<QSqlDatabase>> m_handles;
};

#endif // GEOCONNECTIONS_H
