#ifndef DBNETWORKCLIENT_H
#define DBNETWORKCLIENT_H

#include "projstore_global.h"

#include <QObject>
#include <QScopedPointer>
#include <QUrl>

class DBNetworkClientWorker;
struct DBNetworkClientPrivate;

// The process-wide client of the project-database server. All socket work runs in a worker
// thread; start, stop and execute block their caller until the worker is done. Every wait is
// bounded, so a silent or stopped server makes a call fail instead of hanging.
class PROJSTORE_EXPORT DBNetworkClient : public QObject
{
    Q_OBJECT

public:
    static DBNetworkClient *instance();
    static void deleteInstance();

    bool start(bool autoconnect);
    bool isStarted() const;
    void stop();
    // One exchange: the reply, or an empty URL when it failed (lastError() tells why).
    QUrl execute(const QUrl &query, bool autoconnect, int timeoutOut, int timeoutIn);
    QString lastError() const;

    QString login() const;
    void setLogin(const QString &login);
    QString password() const;
    void setPassword(const QString &password);
    // Overrides the "ServerHost" and "ServerPort" settings, for tests and tools.
    void setServer(const QString &host, quint16 port);
    // How many exchanges execute() has run, handshakes excluded.
    int exchangeCount() const;

signals:
    void started();
    void stopped();
    void failed();

    void startThread(bool autoconnect);
    void stopThread();
    void executeThread(const QUrl &query, bool autoconnect, int timeoutOut, int timeoutIn);

private:
    DBNetworkClient();
    ~DBNetworkClient() override;

    QScopedPointer<DBNetworkClientPrivate> d;
    static DBNetworkClient *i_pClient;
};

#endif // DBNETWORKCLIENT_H
