#ifndef DBNETWORKCLIENTWORKER_H
#define DBNETWORKCLIENTWORKER_H

#include "projstore_global.h"

#include <QAbstractSocket>
#include <QAtomicInteger>
#include <QMutex>
#include <QObject>
#include <QScopedPointer>
#include <QUrl>

class TcpSocket;
struct DBNetworkClientWorkerPrivate;

// What the client and its worker share across threads, behind one mutex: the credentials the
// worker signs in with, and the server to reach.
struct PROJSTORE_EXPORT DBNetworkClientShared
{
    mutable QMutex mutex;
    QString login;
    QString password;
    QString host;
    int port = -1; // -1: from the settings
    QAtomicInteger<int> exchangeCount = 0;
    QAtomicInteger<bool> connected = false;
};

// Lives in the client's thread and does all socket work there.
class PROJSTORE_EXPORT DBNetworkClientWorker : public QObject
{
    Q_OBJECT

public:
    explicit DBNetworkClientWorker(DBNetworkClientShared *shared);
    ~DBNetworkClientWorker() override;

    QUrl reply() const;
    QString lastError() const;

public slots:
    void start(bool autoconnect);
    void stop();
    void execute(const QUrl &query, bool autoconnect, int timeoutOut, int timeoutIn);

signals:
    void started();
    void stopped();
    void executed();
    void failed();

private:
    enum Outcome { Replied, NoReply, BadReply, Refused };

    bool readSettings();
    bool connectOnce();
    bool connectWithRetries(int attempts);
    // Replied when signed in (or nothing to sign in with), Refused by the server, or a
    // transport failure that another connection may overcome.
    Outcome signIn(int timeoutOut, int timeoutIn);
    Outcome reopen(const QString &login, int timeoutOut, int timeoutIn);
    void reopenAfterSignIn(const QUrl &request, int timeoutOut, int timeoutIn);
    Outcome exchange(const QByteArray &payload, int test, int timeoutOut, int timeoutIn);
    QByteArray payloadOf(const QUrl &query, int *test);
    void noteReply(const QUrl &request);
    void recordState();
    void fail(const QString &error);
    void dropSocket();

    QScopedPointer<DBNetworkClientWorkerPrivate> d;
};

#endif // DBNETWORKCLIENTWORKER_H
