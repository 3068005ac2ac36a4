/*
 * Forwards each blocking call to a worker in a thread of its own: start(), stop() and execute()
 * emit a signal whose connected slot runs there, and the emit returns only when that slot has
 * ended. Results come back through the worker's reply() and lastError() and the shared connected
 * flag. Credentials and server address go the other way through the shared struct, under its
 * mutex, so they must be set before the call that should use them.
 */
#include "dbnetworkclient.h"

#include "dbnetworkclientworker.h"

#include <QThread>

namespace {

const unsigned long threadStopTimeout = 30000; // ms; every call of the worker is bounded

} // namespace

struct DBNetworkClientPrivate
{
    DBNetworkClientShared shared;
    QThread thread;
    DBNetworkClientWorker *worker = nullptr;
};

DBNetworkClient *DBNetworkClient::i_pClient = nullptr;

DBNetworkClient::DBNetworkClient()
    : d(new DBNetworkClientPrivate)
{
    d->worker = new DBNetworkClientWorker(&d->shared);
    d->worker->moveToThread(&d->thread);
    // A blocking queued connection deadlocks when the signal is emitted from the receiver's own
    // thread, so these three signals must not come from the worker's thread.
    connect(this, &DBNetworkClient::startThread, d->worker, &DBNetworkClientWorker::start,
            Qt::BlockingQueuedConnection);
    connect(this, &DBNetworkClient::stopThread, d->worker, &DBNetworkClientWorker::stop,
            Qt::BlockingQueuedConnection);
    connect(this, &DBNetworkClient::executeThread, d->worker, &DBNetworkClientWorker::execute,
            Qt::BlockingQueuedConnection);
    d->thread.start(QThread::InheritPriority);
}

DBNetworkClient::~DBNetworkClient()
{
    // quit() ends the event loop only after a slot that is still running has returned, hence the
    // bounded wait.
    d->thread.quit();
    if (d->thread.wait(threadStopTimeout))
        delete d->worker; // its thread has ended: nothing runs in it any more
    else
        d->thread.terminate(); // the worker is left behind rather than deleted while running
    // Returns at once if the thread has already ended; after terminate() it gives the QThread time
    // to finish before it is destroyed with d.
    d->thread.wait(threadStopTimeout);
}

DBNetworkClient *DBNetworkClient::instance()
{
    if (!i_pClient)
        i_pClient = new DBNetworkClient;
    return i_pClient;
}

void DBNetworkClient::deleteInstance()
{
    delete i_pClient;
    i_pClient = nullptr;
}

bool DBNetworkClient::start(bool autoconnect)
{
    emit startThread(autoconnect);
    // A signal carries no result back, so success is read from the flag the worker keeps.
    if (isStarted()) {
        emit started();
        return true;
    }
    emit failed();
    return false;
}

bool DBNetworkClient::isStarted() const
{
    return d->shared.connected;
}

void DBNetworkClient::stop()
{
    emit stopThread();
    emit stopped();
}

QUrl DBNetworkClient::execute(const QUrl &query, bool autoconnect, int timeoutOut, int timeoutIn)
{
    emit executeThread(query, autoconnect, timeoutOut, timeoutIn);
    return d->worker->reply();
}

QString DBNetworkClient::lastError() const
{
    return d->worker->lastError();
}

QString DBNetworkClient::login() const
{
    QMutexLocker locker(&d->shared.mutex);
    return d->shared.login;
}

void DBNetworkClient::setLogin(const QString &login)
{
    QMutexLocker locker(&d->shared.mutex);
    d->shared.login = login;
}

QString DBNetworkClient::password() const
{
    QMutexLocker locker(&d->shared.mutex);
    return d->shared.password;
}

void DBNetworkClient::setPassword(const QString &password)
{
    QMutexLocker locker(&d->shared.mutex);
    d->shared.password = password;
}

void DBNetworkClient::setServer(const QString &host, quint16 port)
{
    QMutexLocker locker(&d->shared.mutex);
    d->shared.host = host;
    // Any port stored here is 0 or more and so replaces the -1 that means "from the settings"; an
    // empty host leaves the configured one in use.
    d->shared.port = port;
}

int DBNetworkClient::exchangeCount() const
{
    return d->shared.exchangeCount.loadRelaxed();
}
