#include "dbnetworkclientworker.h"

#include "dbserverreply.h"
#include "dburlquery.h"
#include "dbwireframe.h"
#include "tcpsocket.h"
#include "transportcipher.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QThread>

// "out:"/"in:" lines of every exchange: the query name and the result, never the request text.
// QT_LOGGING_RULES="velmoraqc.network.debug=false" silences them.
Q_LOGGING_CATEGORY(networkLog, "velmoraqc.network")

namespace {

const int connectTimeout = 5000; // ms for one connection attempt
const int connectPause = 1000; // ms between attempts of a start
const int attemptBound = 3; // sends, and connection attempts, per exchange or start
const char *const defaultHost = "127.0.0.1";
const int defaultPort = 1122;

QString item(const QUrl &url, const char *key)
{
    return DBUrlQuery::itemValue(url, QLatin1String(key));
}

} // namespace

struct DBNetworkClientWorkerPrivate
{
    DBNetworkClientShared *shared = nullptr;
    TcpSocket *socket = nullptr;
    DBWireFrame frames;
    QUrl reply;
    QString lastError;
    QString host;
    quint16 port = defaultPort;
    int lastTest = 0; // "test" values run from 1 per client
    QString session; // the server's token from the last accepted sign-in
    // The database is open for the caller (an "openDatabase" not answered "no", and no
    // "closeDatabase" since), and the session it was last opened in. A new session starts with
    // the database closed, so a sign-in into another session opens it again.
    bool databaseOpen = false;
    QString openedSession;
    int writtenState = -1;
    int writtenError = -2;
};

DBNetworkClientWorker::DBNetworkClientWorker(DBNetworkClientShared *shared)
    : d(new DBNetworkClientWorkerPrivate)
{
    d->shared = shared;
}

DBNetworkClientWorker::~DBNetworkClientWorker() = default;

QUrl DBNetworkClientWorker::reply() const
{
    return d->reply;
}
QString DBNetworkClientWorker::lastError() const
{
    return d->lastError;
}

bool DBNetworkClientWorker::readSettings()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VelmoraQC"),
                       QStringLiteral("VelmoraQC-3.1"));
    // Defaults are written once so that a user finds the keys to change.
    const struct
    {
        const char *key;
        QVariant value;
    } defaults[] = { { "ServerHost", QString::fromLatin1(defaultHost) },
                     { "ServerPort", defaultPort },
                     { "TransportKey", TransportCipher::defaultKeyText() } };
    for (const auto &entry : defaults) {
        if (!settings.contains(QLatin1String(entry.key)))
            settings.setValue(QLatin1String(entry.key), entry.value);
    }
    quint64 key = 0;
    const QString keyText = settings.value(QStringLiteral("TransportKey")).toString();
    if (!TransportCipher::parseKey(keyText, &key)) {
        d->lastError = tr("The setting \"TransportKey\" of %1 is not 16 hexadecimal digits")
                           .arg(settings.fileName());
        return false;
    }
    TransportCipher::setTransportKey(key);
    QMutexLocker locker(&d->shared->mutex);
    d->host = d->shared->host.isEmpty() ? settings.value(QStringLiteral("ServerHost")).toString()
                                        : d->shared->host;
    const int port = d->shared->port >= 0 ? d->shared->port
                                          : settings.value(QStringLiteral("ServerPort")).toInt();
    if (port <= 0 || port > 65535) {
        d->lastError = tr("The setting \"ServerPort\" is not a port number");
        return false;
    }
    d->port = quint16(port);
    return true;
}

// Writes the socket's state and error only when they change.
void DBNetworkClientWorker::recordState()
{
    const int state = d->socket ? int(d->socket->state()) : int(QAbstractSocket::UnconnectedState);
    const int error =
        d->socket ? int(d->socket->error()) : int(QAbstractSocket::UnknownSocketError);
    d->shared->connected = state == QAbstractSocket::ConnectedState;
    if (state == d->writtenState && error == d->writtenError)
        return;
    d->writtenState = state;
    d->writtenError = error;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VelmoraQC"),
                       QStringLiteral("VelmoraQC-3.1"));
    settings.setValue(QStringLiteral("networkState"), state);
    settings.setValue(QStringLiteral("networkError"), error);
    settings.sync();
}

void DBNetworkClientWorker::dropSocket()
{
    if (d->socket) {
        d->socket->abort();
        delete d->socket;
        d->socket = nullptr;
    }
    d->frames.clear();
    d->shared->connected = false;
}

bool DBNetworkClientWorker::connectOnce()
{
    dropSocket();
    {
        // A server set by setServer() takes effect at the next connection.
        QMutexLocker locker(&d->shared->mutex);
        if (!d->shared->host.isEmpty())
            d->host = d->shared->host;
        if (d->shared->port >= 0)
            d->port = quint16(d->shared->port);
    }
    d->socket = new TcpSocket(this);
    d->socket->connectToHost(d->host, d->port, QIODevice::ReadWrite);
    const bool connected = d->socket->waitForConnected(connectTimeout);
    if (connected) {
        d->socket->resetError();
        // Each frame leaves in one write: Nagle's delay would only hold it back.
        d->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    } else
        d->lastError = d->socket->errorString();
    recordState();
    return connected;
}

bool DBNetworkClientWorker::connectWithRetries(int attempts)
{
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (connectOnce())
            return true;
        if (attempt < attempts)
            QThread::msleep(connectPause);
    }
    return false;
}

void DBNetworkClientWorker::fail(const QString &error)
{
    d->lastError = error;
    d->reply = QUrl();
    emit failed();
}

void DBNetworkClientWorker::start(bool autoconnect)
{
    if (!readSettings()) {
        dropSocket();
        emit failed();
        return;
    }
    if (!connectWithRetries(autoconnect ? attemptBound : 1) || signIn(30000, 5000) != Replied) {
        const QString error = d->lastError;
        dropSocket();
        fail(error);
        return;
    }
    emit started();
}

void DBNetworkClientWorker::stop()
{
    if (d->socket)
        d->socket->disconnectFromHost();
    dropSocket();
    recordState();
    emit stopped();
}

QByteArray DBNetworkClientWorker::payloadOf(const QUrl &query, int *test)
{
    *test = ++d->lastTest;
    return encipherTransportText(
               DBUrlQuery::toString(query, QStringLiteral("test"), QString::number(*test)))
        .toLatin1();
}

// Sends one payload and waits for the reply that carries its "test". A reply to an earlier
// request of this client is late: it is dropped and the wait goes on.
DBNetworkClientWorker::Outcome DBNetworkClientWorker::exchange(const QByteArray &payload, int test,
                                                               int timeoutOut, int timeoutIn)
{
    if (!d->socket || d->socket->state() != QAbstractSocket::ConnectedState)
        return NoReply;
    d->socket->write(DBWireFrame::frame(payload));
    // Most frames fit the kernel's buffer at once; only the rest needs a wait.
    d->socket->flush();
    while (d->socket->bytesToWrite() > 0 && d->socket->waitForBytesWritten(timeoutOut)) { }
    forever {
        QByteArray framePayload;
        while (!d->frames.takePayload(&framePayload)) {
            if (d->frames.isBroken())
                return BadReply;
            if (!d->socket->bytesAvailable() && !d->socket->waitForReadyRead(timeoutIn)) {
                d->lastError = d->socket->errorString();
                recordState();
                return NoReply;
            }
            d->frames.append(d->socket->readAll());
        }
        const QString text = decipherTransportText(QString::fromLatin1(framePayload));
        const QUrl reply = DBUrlQuery::fromString(text);
        bool numberOk = false;
        const int replyTest = item(reply, "test").toInt(&numberOk);
        if (text.isEmpty() || !numberOk)
            return BadReply;
        if (replyTest == test) {
            d->reply = reply;
            return Replied;
        }
        if (replyTest <= 0 || replyTest > d->lastTest)
            return BadReply;
    }
}

// Signs in again on a new connection with the credentials the client holds, resuming the
// session; a new session finds the database closed, so it is opened again.
DBNetworkClientWorker::Outcome DBNetworkClientWorker::signIn(int timeoutOut, int timeoutIn)
{
    QString login, password;
    {
        QMutexLocker locker(&d->shared->mutex);
        login = d->shared->login;
        password = d->shared->password;
    }
    if (login.isEmpty() || password.isEmpty())
        return Replied;
    QUrl query;
    DBUrlQuery::addItem(query, QStringLiteral("query"), "signIn");
    DBUrlQuery::addItem(query, QStringLiteral("login"), login);
    DBUrlQuery::addItem(query, QStringLiteral("password"), password);
    DBUrlQuery::addItem(query, QStringLiteral("session"), d->session);
    int test = 0;
    const QByteArray payload = payloadOf(query, &test);
    qCDebug(networkLog, "out: signIn");
    const Outcome sent = exchange(payload, test, timeoutOut, timeoutIn);
    if (sent != Replied)
        return sent;
    const QString result = item(d->reply, "result");
    qCDebug(networkLog, "in: signIn result=%s", qPrintable(result));
    if (result != QLatin1String("yes")) {
        d->lastError = tr("The project-database server refused the sign-in: %1")
                           .arg(DBServerReply::translated(item(d->reply, "error")));
        return Refused;
    }
    d->session = item(d->reply, "session");
    return reopen(login, timeoutOut, timeoutIn);
}

// Opens the database in the current session when it was open in another one. Until an
// "openDatabase" in this session is answered, every sign-in comes back here: a reopen whose
// reply was lost is sent again after the next reconnection.
DBNetworkClientWorker::Outcome DBNetworkClientWorker::reopen(const QString &login, int timeoutOut,
                                                             int timeoutIn)
{
    if (!d->databaseOpen || d->openedSession == d->session)
        return Replied;
    QUrl open;
    DBUrlQuery::addItem(open, QStringLiteral("query"), "openDatabase");
    DBUrlQuery::addItem(open, QStringLiteral("login"), login);
    int test = 0;
    const QByteArray payload = payloadOf(open, &test);
    qCDebug(networkLog, "out: openDatabase");
    const Outcome opened = exchange(payload, test, timeoutOut, timeoutIn);
    if (opened != Replied)
        return opened;
    if (item(d->reply, "result") == QLatin1String("no")) {
        d->lastError = tr("The project database could not be opened again: %1")
                           .arg(DBServerReply::translated(item(d->reply, "error")));
        return Refused;
    }
    d->openedSession = d->session;
    return Replied;
}

// Keeps track of what later reconnections must restore.
void DBNetworkClientWorker::noteReply(const QUrl &request)
{
    const QString query = item(request, "query");
    const QString result = item(d->reply, "result");
    qCDebug(networkLog, "in: %s result=%s", qPrintable(query), qPrintable(result));
    if (query == QLatin1String("signIn") && result == QLatin1String("yes")) {
        d->session = item(d->reply, "session");
    } else if (query == QLatin1String("openDatabase") && result != QLatin1String("no")) {
        d->databaseOpen = true;
        d->openedSession = d->session;
    } else if (query == QLatin1String("closeDatabase")) {
        d->databaseOpen = false;
    }
}

// A sign-in the caller sent into a new session while the database was open: the session must
// open it too. The caller gets the sign-in's reply; a reopen that fails here is tried again at
// the next reconnection.
void DBNetworkClientWorker::reopenAfterSignIn(const QUrl &request, int timeoutOut, int timeoutIn)
{
    if (item(request, "query") != QLatin1String("signIn"))
        return;
    const QUrl reply = d->reply;
    const QString error = d->lastError;
    if (reopen(item(request, "login"), timeoutOut, timeoutIn) == BadReply)
        dropSocket();
    d->reply = reply;
    d->lastError = error;
}

void DBNetworkClientWorker::execute(const QUrl &query, bool autoconnect, int timeoutOut,
                                    int timeoutIn)
{
    d->shared->exchangeCount.fetchAndAddRelaxed(1);
    d->reply = QUrl();
    int test = 0;
    const QByteArray payload = payloadOf(query, &test);
    if (payload.size() > TransportCipher::maximumPayloadSize) {
        fail(tr("The request is too large to be sent"));
        return;
    }
    qCDebug(networkLog, "out: %s", qPrintable(item(query, "query")));
    if (!d->socket && !autoconnect) {
        fail(tr("Not connected to the project-database server"));
        return;
    }
    const int sendBound = autoconnect ? attemptBound : 1;
    int connections = 0;
    for (int send = 1; send <= sendBound; ++send) {
        if (!d->socket || d->socket->state() != QAbstractSocket::ConnectedState) {
            if (!autoconnect || connections >= attemptBound)
                break;
            ++connections;
            if (!connectOnce())
                continue;
            const Outcome signedIn = signIn(timeoutOut, timeoutIn);
            if (signedIn == Refused) {
                fail(d->lastError);
                return;
            }
            if (signedIn != Replied) {
                // The new connection failed too: it counts as one more attempt.
                dropSocket();
                continue;
            }
        }
        const Outcome outcome = exchange(payload, test, timeoutOut, timeoutIn);
        if (outcome == Replied) {
            noteReply(query);
            reopenAfterSignIn(query, timeoutOut, timeoutIn);
            emit executed();
            return;
        }
        if (outcome == BadReply) {
            // The stream cannot be trusted any more: start over on a new connection.
            d->lastError = tr("Malformed reply");
            dropSocket();
        }
        // After a mere timeout the connection stays, and so do the bytes of a reply that has
        // begun to arrive.
    }
    const QString reason = d->lastError;
    if (autoconnect)
        fail(tr("No reply from the project-database server after %1 attempts: %2")
                 .arg(attemptBound)
                 .arg(reason));
    else
        fail(reason);
}
