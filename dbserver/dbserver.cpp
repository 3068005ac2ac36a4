/*
 * Takes enciphered, framed requests from TCP clients, runs them one after another against
 * per-login databases and writes back enciphered replies. The socket signals wired in accept lead
 * to receive, which cuts frames into m_queue; processNext takes them out, and process sends each
 * to signIn or through dispatch to databaseRequest. Sign-ins leave this path until their verdict
 * arrives, and the verdict callback starts the queue again. A session must be bound to the
 * connection before record requests get through, and openDatabase must have succeeded in that
 * session. The m_failed flag, set by a database's failed signal, carries errors from the back end
 * to the request being run.
 */
#include "dbserver.h"

#include "dbserveraccounts.h"
#include "dbserverconnection.h"
#include "dbserversession.h"

#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>
#include <dbobjecttype.h>
#include <dbserverreply.h>
#include <dbunreadableobject.h>
#include <dburlquery.h>
#include <transportcipher.h>

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

const qint64 sessionLifetime = 10 * 60 * 1000; // ms a detached session is kept
// The most a connection's socket holds of requests not yet read: about a thousand small
// requests, some 20 ms of work.
const qint64 readPiece = 64 * 1024;
// Replies not yet taken by their client beyond which its requests are no longer read. Well
// above the largest reply a client that reads can leave behind; reading resumes at half.
const qint64 unsentReplyLimit = 16 * 1024 * 1024;

void log(const QString &message)
{
    std::fprintf(stderr, "%s %s\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)),
                 qPrintable(message));
    std::fflush(stderr);
}

QString item(const QUrl &url, const char *key)
{
    return DBUrlQuery::itemValue(url, QLatin1String(key));
}

// Replies are built as the text that travels, without a URL in between.
QString answer(bool yes, const QString &error = QString())
{
    // The writer appends straight into reply, so the text is complete once the last item is added.
    // On success the error item is added with an empty value.
    QString reply;
    DBUrlQuery::Writer writer(reply);
    writer.add(QStringLiteral("result"), yes ? "yes" : "no");
    writer.add(QStringLiteral("error"), error);
    return reply;
}

// The reply with one more item.
QString withItem(QString reply, const QString &key, const QString &value)
{
    // The parameter was passed by value, so the item goes onto a copy and the caller's text stays
    // as it was. process relies on this when it keeps a reply.
    DBUrlQuery::Writer(reply).add(key, value);
    return reply;
}

QString malformed(const QString &what)
{
    return answer(false, QStringLiteral("Malformed request: %1").arg(what));
}

// A decimal item; false when it is missing or no number.
bool intItem(const QUrl &request, const char *key, int *value)
{
    // toInt gives 0 on failure, so *value is overwritten even when the result is false. Base 10 is
    // fixed: "010" reads as 10, and "0x10" is refused.
    bool ok = false;
    *value = item(request, key).toInt(&ok, 10);
    return ok;
}

// The ids of the records, as a list item gives them.
QString idList(const QList<int> &ids)
{
    // Ids 3, 7 and 12 become "3,7,12"; an empty list becomes an empty text.
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

// The note of the named object when its record could not be read; the empty note otherwise.
DBUnreadableObject unreadableNamed(const DBManagerImplementation *backEnd, int type,
                                   const QString &name, int parentId)
{
    // A request by name carries no state, so notes of records in any state are searched.
    for (const DBUnreadableObject &object :
         backEnd->unreadableObjects(type, parentId, DBNameSpace::AnyState)) {
        if (object.typeId == type && object.name == name)
            return object;
    }
    // recordReply tests the note with isValid, so an empty one leads to a plain "no" without
    // details.
    return DBUnreadableObject();
}

QString newToken()
{
    // Four 32-bit words are 16 bytes, which give a token of 32 hex digits. They come from the
    // system generator, not from a seeded sequence that could repeat after a restart.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
}

} // namespace

DBServer::DBServer(const QString &dataPath, DBServerAccounts *accounts, QObject *parent)
    : QObject(parent)
    , m_dataPath(dataPath)
    , m_accounts(accounts)
    , m_unsentReplyTimeout(defaultUnsentReplyTimeout)
{
    connect(&m_server, &QTcpServer::newConnection, this, &DBServer::accept);
    auto *purge = new QTimer(this);
    connect(purge, &QTimer::timeout, this, &DBServer::purgeSessions);
    // The check runs once a minute against a lifetime of ten, so a detached session goes between
    // ten and about eleven minutes after its connection ended.
    purge->start(60 * 1000);
}

DBServer::~DBServer()
{
    // The accounts object is used here, so it must outlive the server. The sessions are plain
    // structs owned by m_sessions and are freed separately.
    shutdown();
    qDeleteAll(m_sessions);
}

bool DBServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}
QString DBServer::errorString() const
{
    return m_server.errorString();
}
QHostAddress DBServer::serverAddress() const
{
    return m_server.serverAddress();
}
quint16 DBServer::serverPort() const
{
    return m_server.serverPort();
}
void DBServer::setUnsentReplyTimeout(int timeout)
{
    m_unsentReplyTimeout = timeout;
}

void DBServer::shutdown()
{
    m_server.close();
    // A verdict continues into processNext, which can use a database, so the accounts are finished
    // before the databases are closed.
    m_accounts->finish();
    for (DBManager *manager : qAsConst(m_stores)) {
        manager->close();
        delete manager;
    }
    // Clearing the hash leaves no pointer to a deleted manager, and lets the destructor call
    // shutdown again without closing anything twice.
    m_stores.clear();
}

void DBServer::accept()
{
    // One signal may find several clients waiting, so the loop runs until none is left.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Small replies leave at once instead of being gathered into larger packets.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // A full buffer stops reading from the kernel, which in turn stops the client.
        socket->setReadBufferSize(readPiece);
        auto *connection = new DBServerConnection(socket, this);
        log(QStringLiteral("connection from %1").arg(connection->peer()));
        // The connection is the context object, so the lambda is never called after the connection
        // has been deleted.
        connect(socket, &QTcpSocket::readyRead, connection,
                [this, connection] { receive(connection); });
        // Requests already in the socket's buffer raise no new readyRead. For a connection held
        // back, progress in sending is therefore what makes receive look again.
        connect(socket, &QTcpSocket::bytesWritten, connection, [this, connection] {
            if (connection->isHeldBack())
                receive(connection);
        });
        connect(connection, &DBServerConnection::heldTooLong, this, [this, connection] {
            drop(connection,
                 QStringLiteral("its replies were not taken within %1 s")
                     .arg(m_unsentReplyTimeout / 1000.0));
        });
        connect(socket, &QTcpSocket::disconnected, connection, [this, connection] {
            log(QStringLiteral("disconnected %1").arg(connection->peer()));
            if (DBServerSession *session = connection->session()) {
                // The session outlives its connection. A null connection and a running detached
                // clock are the two things purgeSessions looks for.
                session->connection = nullptr;
                session->detached.start();
            }
            // abort() in drop emits this signal directly, so receive may still be using the
            // connection further up the stack. Deletion waits for the event loop, after which the
            // pointers in m_queue read as null.
            connection->deleteLater();
        });
    }
}

void DBServer::drop(DBServerConnection *connection, const QString &reason)
{
    log(QStringLiteral("dropped %1: %2").arg(connection->peer(), reason));
    // Bytes already collected are discarded, then abort closes without waiting for unsent replies.
    // The disconnected handler does the rest of the clean-up, and requests still queued are
    // skipped by processNext because the socket is no longer connected.
    connection->frames().clear();
    connection->socket()->abort();
}

void DBServer::receive(DBServerConnection *connection)
{
    // Later requests wait for the verdict of a sign-in, and for the client to take its replies.
    if (connection->isSigningIn() || !repliesTaken(connection))
        return;
    // A frame may be split over several reads; its first part stays in frames() until the rest
    // arrives.
    connection->frames().append(connection->socket()->readAll());
    QByteArray payload;
    while (connection->frames().takePayload(&payload)) {
        // Latin-1 maps each byte to one character, so the payload reaches the decipher step with
        // no byte changed or lost.
        const QString text = decipherTransportText(QString::fromLatin1(payload));
        const QUrl request = DBUrlQuery::fromString(text);
        // The query name selects the work and the test item is echoed in the reply; without either
        // the request could not be run or matched, so the connection ends here.
        if (text.isEmpty() || item(request, "query").isEmpty() || item(request, "test").isEmpty()) {
            drop(connection, QStringLiteral("a request that is no request"));
            return;
        }
        m_queue.append({ connection, request, text });
    }
    // Whole frames ahead of the bad one are already queued, but the drop comes before processNext,
    // so they are not run.
    if (connection->frames().isBroken()) {
        drop(connection, QStringLiteral("bad framing"));
        return;
    }
    processNext();
    // A client that goes quiet once its replies are over the bound is timed from now on too.
    repliesTaken(connection);
}

// False while the client leaves too many replies untaken; the first time starts the time-out
// within which it must take them.
bool DBServer::repliesTaken(DBServerConnection *connection)
{
    const qint64 unsent = connection->socket()->bytesToWrite();
    if (connection->isHeldBack()) {
        // Holding starts above 16 MiB and ends at 8 MiB or below. With 17 MiB unsent the client is
        // held, at 9 MiB it still is, and at 8 MiB it is released. The gap keeps a client near the
        // limit from switching back and forth.
        if (unsent > unsentReplyLimit / 2)
            return false;
        connection->release();
        log(QStringLiteral("reading %1 again").arg(connection->peer()));
        return true;
    }
    if (unsent <= unsentReplyLimit)
        return true;
    log(QStringLiteral("stopped reading %1: %2 bytes of replies not taken")
            .arg(connection->peer())
            .arg(unsent));
    // Reached only on the change to held back, since a held connection returned above. Later calls
    // therefore do not restart the time-out.
    connection->holdBack(m_unsentReplyTimeout);
    return false;
}

void DBServer::send(DBServerConnection *connection, const QString &reply, const QString &test)
{
    // Used for replies that are not remembered; process adds the echo itself where the whole text
    // must be kept for a resend.
    writeText(connection, withItem(reply, QStringLiteral("test"), test));
}

void DBServer::writeText(DBServerConnection *connection, const QString &text)
{
    connection->socket()->write(DBWireFrame::frame(encipherTransportText(text).toLatin1()));
    connection->socket()->flush(); // now, not after the next turn of the event loop
}

void DBServer::processNext()
{
    // The index moves only past requests that must wait, because takeAt brings the next one into
    // the same place. With a sign-in of A, a query of A and a query of B queued, the sign-in is
    // taken, A's query stays at 0, and B's query is taken from 1. A's query runs after the
    // verdict.
    for (int i = 0; i < m_queue.size();) {
        DBServerConnection *connection = m_queue.at(i).connection;
        if (connection && connection->isSigningIn()) {
            ++i; // waits behind its connection's sign-in
            continue;
        }
        // Taken out before it runs, so it cannot run twice. A request whose connection is gone or
        // closing is removed here without being run.
        const Pending pending = m_queue.takeAt(i);
        if (connection && connection->socket()->state() == QAbstractSocket::ConnectedState)
            process(connection, pending);
    }
}

void DBServer::process(DBServerConnection *connection, const Pending &pending)
{
    const QString test = item(pending.request, "test");
    // Comes before the session check, since a sign-in is what creates the session.
    if (item(pending.request, "query") == QLatin1String("signIn")) {
        signIn(connection, pending);
        return;
    }
    DBServerSession *session = connection->session();
    // The login must match as well, so a request naming another login does not run in this
    // session. A connection whose session has moved elsewhere also ends up here.
    if (!session || item(pending.request, "login") != session->login) {
        send(connection, answer(false, DBServerReply::text(DBServerReply::NotSignedIn)), test);
        return;
    }
    // A resent request is answered from memory: it runs only once.
    if (test == session->lastTest) {
        // The echo alone is not enough: the whole text must be equal before the old reply is
        // given. The same echo with other text is refused and does not replace the remembered
        // reply.
        if (pending.text == session->lastText)
            writeText(connection, session->lastReply);
        else
            send(connection, malformed(QStringLiteral("the echo belongs to another request")),
                 test);
        return;
    }
    const QString reply =
        withItem(dispatch(session, pending.request), QStringLiteral("test"), test);
    // Stored before writing, so if the connection breaks during the reply, the client can resume
    // the session on a new one, resend and get this same text.
    session->lastTest = test;
    session->lastText = pending.text;
    session->lastReply = reply;
    writeText(connection, session->lastReply);
}

void DBServer::signIn(DBServerConnection *connection, const Pending &pending)
{
    // A client that waited too long sent the same sign-in again: it gets the answer it had,
    // not a second session.
    if (pending.text == connection->lastSignInText()) {
        writeText(connection, connection->lastSignInReply());
        return;
    }
    auto entry = std::make_shared<SignIn>();
    entry->pending = pending;
    // Copied because the connection may be deleted before the verdict, which is still logged with
    // its peer.
    entry->peer = connection->peer();
    m_signIns.append(entry);
    // From here receive and processNext leave this connection's requests waiting. Both the flag
    // and the list entry are in place before verify is called, however soon it answers.
    connection->setSigningIn(true);
    m_accounts->verify(item(pending.request, "login"), item(pending.request, "password"),
                       [this, entry](bool accepted) {
                           // Only this entry is marked; applyVerdicts decides whether its turn has
                           // come. processNext then runs the requests that were waiting behind it.
                           entry->done = true;
                           entry->accepted = accepted;
                           applyVerdicts();
                           processNext();
                       });
}

void DBServer::applyVerdicts()
{
    // Stops at the first sign-in without a verdict. If the second of two finishes first, nothing
    // happens yet; when the first finishes, both are applied in order.
    while (!m_signIns.isEmpty() && m_signIns.first()->done) {
        const std::shared_ptr<SignIn> entry = m_signIns.takeFirst();
        const QUrl &request = entry->pending.request;
        log(QStringLiteral("sign-in of %1 from %2 %3")
                .arg(item(request, "login"), entry->peer,
                     entry->accepted ? "accepted" : "refused"));
        DBServerConnection *connection = entry->pending.connection;
        if (!connection)
            continue;
        // Cleared before the queued receive below, which would otherwise return at once.
        connection->setSigningIn(false);
        if (connection->socket()->state() != QAbstractSocket::ConnectedState)
            continue;
        // What the client sent meanwhile waits in its socket, with no new signal to come.
        QMetaObject::invokeMethod(
            connection, [this, connection] { receive(connection); }, Qt::QueuedConnection);
        // Must precede the reply, which reads the token from the bound session. A refused sign-in
        // leaves a session bound earlier to this connection as it was.
        if (entry->accepted)
            bindSession(connection, request);
        QString text = answer(
            entry->accepted,
            entry->accepted ? QString() : DBServerReply::text(DBServerReply::WrongLoginOrPassword));
        DBUrlQuery::Writer writer(text);
        if (entry->accepted)
            writer.add(QStringLiteral("session"), connection->session()->token);
        writer.add(QStringLiteral("test"), item(request, "test"));
        // Kept for refusals too, so the same sign-in text sent again on this connection gets this
        // reply without another verification.
        connection->setLastSignIn(entry->pending.text, text);
        writeText(connection, text);
    }
}

// Resumes the session of the request's token when it belongs to the login, or starts a new
// one, and binds it to the connection.
void DBServer::bindSession(DBServerConnection *connection, const QUrl &request)
{
    const QString login = item(request, "login");
    DBServerSession *session = m_sessions.value(item(request, "session"), nullptr);
    // An unknown or expired token, or one that belongs to another login, is not an error: the
    // client gets a new session, with no database open and nothing remembered.
    if (!session || session->login != login) {
        session = new DBServerSession;
        session->login = login;
        session->token = newToken();
        m_sessions.insert(session->token, session);
    }
    // A session has one connection at a time. The earlier one loses it, and its further requests
    // are answered as not signed in.
    if (session->connection && session->connection != connection)
        session->connection->setSession(nullptr);
    // The session this connection had before is left without one, so its clock starts as it does
    // after a disconnection.
    if (connection->session() && connection->session() != session) {
        connection->session()->connection = nullptr;
        connection->session()->detached.start();
    }
    // Both directions are set together; the disconnected handler and purgeSessions depend on the
    // two pointers agreeing.
    session->connection = connection;
    connection->setSession(session);
}

DBManager *DBServer::store(const QString &login, QString *error)
{
    // Sessions of the same login share one manager, which stays open until shutdown.
    if (DBManager *manager = m_stores.value(login, nullptr))
        return manager;
    // The login becomes part of a file name below, so it is checked first.
    if (!DBManagerImplementation::isValidLogin(login)) {
        *error = DBServerReply::text(DBServerReply::InvalidLogin);
        return nullptr;
    }
    auto *manager = new DBManager(this);
    auto *local = new DBManagerLocalImplementation(manager);
    local->setDatabaseName(login + QStringLiteral(".sqlite"));
    local->setExclusive(true); // the data folder's lock keeps every other server out
    manager->setImplementation(local);
    manager->setDatabasePath(QDir(m_dataPath).filePath(QStringLiteral("projects")));
    // One flag serves every store because requests run one at a time; databaseRequest clears it
    // before using the back end.
    connect(manager, &DBManager::failed, this, [this] { m_failed = true; });
    if (!manager->open()) {
        *error = manager->lastError();
        // The error text is copied before the manager goes. Nothing is cached, so the next request
        // of this login tries to open the database again.
        delete manager;
        return nullptr;
    }
    m_stores.insert(login, manager);
    return manager;
}

QString DBServer::dispatch(DBServerSession *session, const QUrl &request)
{
    const QString query = item(request, "query");
    if (query == QLatin1String("databaseIsOpen"))
        return answer(session->databaseOpen);
    if (query == QLatin1String("openDatabase")) {
        QString error;
        if (!store(session->login, &error))
            return answer(false, error);
        session->databaseOpen = true;
        return answer(true);
    }
    if (query == QLatin1String("closeDatabase")) {
        // Only this session's flag changes. The shared manager stays open for other sessions of
        // the login.
        session->databaseOpen = false;
        return answer(true);
    }
    static const QStringList recordQueries = {
        "getType",      "getObjectById", "getObjectByUniqueSet", "getObjectIds",
        "createObject", "updateObject",  "removeObject"
    };
    // Unknown names are refused before the open check, so they are called malformed even while the
    // database is closed. databaseRequest relies on this list: whatever it does not match by name
    // it treats as removeObject, so a name added here needs a branch there.
    if (!recordQueries.contains(query))
        return malformed(query);
    if (!session->databaseOpen)
        return answer(false, DBServerReply::text(DBServerReply::DatabaseNotOpen));
    return databaseRequest(session, query, request);
}

QString DBServer::databaseRequest(DBServerSession *session, const QString &query,
                                  const QUrl &request)
{
    QString error;
    DBManager *manager = store(session->login, &error);
    if (!manager)
        return answer(false, error);
    DBManagerImplementation *backEnd = manager->implementation();
    // Cleared after store(), whose opening may have set it; from here a set flag belongs to this
    // request.
    m_failed = false;
    int type = 0, id = 0, parentId = 0, state = 0;
    const QString name = item(request, "name");
    auto failure = [&] { return answer(false, manager->lastError()); };
    // A record that cannot be read is refused with its note, which names it to the client.
    auto recordReply = [&](DBObject *record, const DBUnreadableObject &unreadable) {
        // Checked before the record, so that a database error is not reported as a record that
        // does not exist.
        if (m_failed)
            return failure();
        QString reply = answer(record != nullptr);
        if (record)
            record->writeToUrl(reply); // the record's items follow the result
        else if (unreadable.isValid())
            unreadable.writeToUrl(reply);
        return reply;
    };

    if (query == QLatin1String("getType")) {
        if (!intItem(request, "type", &type) || !manager->objectType(DBNameSpace::ObjectType(type)))
            return malformed(QStringLiteral("type"));
        QUrl items;
        manager->objectType(DBNameSpace::ObjectType(type))->writeToUrl(items);
        QString reply = answer(true);
        // The type writes its items into a URL, so they are joined to the reply text in encoded
        // form. Without items no stray '&' is left at the end.
        if (items.hasQuery())
            reply += QLatin1Char('&') + items.query(QUrl::FullyEncoded);
        return reply;
    }
    if (query == QLatin1String("getObjectById")) {
        if (!intItem(request, "objectId", &id))
            return malformed(QStringLiteral("objectId"));
        DBObject *record = backEnd->object(id);
        // The note is fetched before recordReply looks at m_failed, so an error in either call is
        // reported.
        return recordReply(record, backEnd->unreadableObject(id));
    }
    if (query == QLatin1String("getObjectByUniqueSet")) {
        if (!intItem(request, "type", &type) || !intItem(request, "parentId", &parentId))
            return malformed(QStringLiteral("type, parentId"));
        DBObject *record = backEnd->object(DBNameSpace::ObjectType(type), name, parentId);
        return recordReply(record, unreadableNamed(backEnd, type, name, parentId));
    }
    if (query == QLatin1String("getObjectIds")) {
        // State must be 0, 1 or 2 before it is cast to the enumeration.
        if (!intItem(request, "types", &type) || !intItem(request, "parentId", &parentId)
            || !intItem(request, "state", &state) || state < 0 || state > 2)
            return malformed(QStringLiteral("types, parentId, state"));
        const QList<DBObject *> records =
            backEnd->objects(type, parentId, DBNameSpace::ObjectState(state));
        // An empty list is a valid result, so only the flag tells it from a failed read.
        if (m_failed)
            return failure();
        QList<int> ids, unreadableIds;
        for (const DBObject *record : records)
            ids << record->objectId();
        // Those the list left out for records that cannot be read, for the client to name.
        for (const DBUnreadableObject &object :
             backEnd->unreadableObjects(type, parentId, DBNameSpace::ObjectState(state)))
            unreadableIds << object.objectId;
        return withItem(withItem(answer(true), QStringLiteral("objectIds"), idList(ids)),
                        QStringLiteral("unreadableIds"), idList(unreadableIds));
    }
    if (query == QLatin1String("createObject")) {
        if (!intItem(request, "type", &type) || !intItem(request, "parentId", &parentId)
            || !manager->objectType(DBNameSpace::ObjectType(type)))
            return malformed(QStringLiteral("type, parentId"));
        DBObject *record =
            backEnd->createObject(DBNameSpace::ObjectType(type), name, parentId, false);
        if (!record || m_failed)
            return failure();
        return withItem(answer(true), QStringLiteral("objectId"),
                        QString::number(record->objectId()));
    }
    if (query == QLatin1String("updateObject")) {
        if (!intItem(request, "objectId", &id) || !intItem(request, "type", &type))
            return malformed(QStringLiteral("objectId, type"));
        DBObject *record = backEnd->object(id);
        // Tested before the null check, so "There is no object" is said only when the lookup
        // itself raised no error.
        if (m_failed)
            return failure();
        if (!record)
            return answer(false, QStringLiteral("There is no object %1").arg(id));
        // A wrong type is refused while the record is still unchanged.
        if (int(record->type()) != type)
            return malformed(QStringLiteral("type"));
        // updateObject gets only the id, so the new values must already be in the back end's
        // record. The old ones are kept as text and read back if the update fails; otherwise later
        // requests would see values the database did not take.
        QString saved;
        record->writeToUrl(saved);
        record->readFromUrl(request);
        if (backEnd->updateObject(id, false) && !m_failed)
            return answer(true);
        record->readFromUrl(DBUrlQuery::fromString(saved));
        return failure();
    }
    // removeObject
    if (!intItem(request, "objectId", &id))
        return malformed(QStringLiteral("objectId"));
    // A failure signalled during the removal counts even if the call returns true.
    if (!backEnd->removeObject(id, true, false) || m_failed)
        return failure();
    return answer(true);
}

void DBServer::purgeSessions()
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        DBServerSession *session = it.value();
        // A bound session is kept however long it has existed. The clock is invalid until first
        // started, and a session goes only when more than 600000 ms have passed.
        if (!session->connection && session->detached.isValid()
            && session->detached.elapsed() > sessionLifetime) {
            delete session;
            // erase returns the next entry, so the loop goes on without skipping one.
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
}
