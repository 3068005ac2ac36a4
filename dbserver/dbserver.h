#ifndef DBSERVER_H
#define DBSERVER_H

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class DBManager;
class DBServerAccounts;
class DBServerConnection;
struct DBServerSession;

// The project-database server: one request at a time, in arrival order, on the main thread.
// A sign-in's key derivation runs on a pool meanwhile; only the requests of its own connection
// wait for the verdict.
// Each login has its own database file under "projects/", opened through the local back end.
// A connection is read a bounded piece at a time, so that one busy client delays the others by
// one piece's work at most; it is not read while its client leaves more replies untaken than
// a bound, and it is dropped when the client has not taken them within a time-out.
// A session binds a signed-in login to a connection; it survives a reconnection (the client
// presents its token) and remembers its last reply, so that a resent request runs only once.
class DBServer : public QObject
{
    Q_OBJECT

public:
    DBServer(const QString &dataPath, DBServerAccounts *accounts, QObject *parent = nullptr);
    ~DBServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const;
    QHostAddress serverAddress() const;
    quint16 serverPort() const;
    // How long (ms) a client may leave too many replies untaken before it is dropped.
    static const int defaultUnsentReplyTimeout = 30 * 1000;
    void setUnsentReplyTimeout(int timeout);
    // Stops accepting, lets the running request end and closes the databases.
    void shutdown();

private:
    void accept();
    void receive(DBServerConnection *connection);
    bool repliesTaken(DBServerConnection *connection);
    void drop(DBServerConnection *connection, const QString &reason);
    struct Pending
    {
        QPointer<DBServerConnection> connection;
        QUrl request;
        QString text;
    };
    struct SignIn
    {
        Pending pending;
        QString peer;
        bool done = false;
        bool accepted = false;
    };

    void processNext();
    void process(DBServerConnection *connection, const Pending &pending);
    void signIn(DBServerConnection *connection, const Pending &pending);
    void applyVerdicts();
    void bindSession(DBServerConnection *connection, const QUrl &request);
    QString dispatch(DBServerSession *session, const QUrl &request);
    QString databaseRequest(DBServerSession *session, const QString &query, const QUrl &request);
    DBManager *store(const QString &login, QString *error);
    // Sends a reply with the request's echo appended.
    void send(DBServerConnection *connection, const QString &reply, const QString &test);
    void writeText(DBServerConnection *connection, const QString &text);
    void purgeSessions();

    QString m_dataPath;
    DBServerAccounts *m_accounts;
    QTcpServer m_server;
    QList<Pending> m_queue;
    // Sign-ins in arrival order. Their key derivations run side by side, but their verdicts
    // take effect in this order, so a session moves to the connection that asked for it last.
    QList<std::shared_ptr<SignIn>> m_signIns;
    QHash<QString, DBServerSession *> m_sessions; // by token
    QHash<QString, DBManager *> m_stores; // by login
    bool m_failed = false;
    int m_unsentReplyTimeout;
};

#endif // DBSERVER_H
