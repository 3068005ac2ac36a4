/*
 * Relays framed messages between clients and the server, asking the script about each one. Each
 * accepted client gets a Link with its own server connection, frame buffers and a queue of timed
 * replies. Requests are remembered by their echo, so that the script sees a reply together with
 * the request it answers. Sockets, timers and script calls all run in the proxy's thread; the
 * counters read from outside are atomic.
 */
#include "scriptedproxy.h"

#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QString textOf(const QByteArray &payload)
{
    return decipherTransportText(QString::fromLatin1(payload));
}

QString echoOf(const QString &text)
{
    return DBUrlQuery::itemValue(DBUrlQuery::fromString(text), QStringLiteral("test"));
}

} // namespace

// One client connection and the proxy's own connection to the server.
struct ScriptedProxy::Link
{
    // These turn null when the sockets are deleted, which is why the loops check the client again
    // before each message.
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> server;
    DBWireFrame fromClient;
    DBWireFrame fromServer;
    QHash<QString, QString> requests; // by echo
    int replies = 0;
    // Reply bytes with the time they may leave; they leave in order, so bytes held back hold
    // back those behind them.
    QList<QPair<QByteArray, qint64>> outgoing;
};

namespace {

// Due times are compared across calls, so all links share this one monotonic clock, started on
// first use.
QElapsedTimer &proxyClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

} // namespace

ScriptedProxy::ScriptedProxy(quint16 serverPort, Script script)
    : m_serverPort(serverPort)
    , m_script(std::move(script))
{
    // Calls posted to this object now run in the new thread. The blocking call below makes sure
    // the port is known before the constructor returns.
    moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        this, [this] { listen(); }, Qt::BlockingQueuedConnection);
}

ScriptedProxy::~ScriptedProxy()
{
    // The sockets must be deleted in their own thread, while its event loop still runs, so this
    // comes before quit(). Accepted sockets are children of the QTcpServer and go with it.
    QMetaObject::invokeMethod(
        this, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

ScriptedProxy::Script ScriptedProxy::dropEvery(int n)
{
    // With n = 3, the first two replies on a connection pass and the third closes it; the next
    // connection counts from 1 again. n must not be 0.
    return [n](const Message &message) {
        Step step;
        if (message.isReply && message.numberOnConnection % n == 0)
            step.action = Step::Drop;
        return step;
    };
}

void ScriptedProxy::listen()
{
    m_server = std::make_unique<QTcpServer>();
    // Without a port argument the system picks a free one, read back on the next line.
    m_server->listen(QHostAddress::LocalHost);
    m_port = m_server->serverPort();
    QObject::connect(m_server.get(), &QTcpServer::newConnection, [this] {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            auto link = std::make_shared<Link>();
            link->client = client;
            bridge(link);
        }
    });
}

void ScriptedProxy::bridge(std::shared_ptr<Link> link)
{
    m_connections.fetchAndAddRelaxed(1);
    QTcpSocket *client = link->client;
    // As a child of the client socket, the server socket is deleted with it.
    auto *server = new QTcpSocket(client);
    link->server = server;
    server->connectToHost(QHostAddress::LocalHost, m_serverPort);
    QObject::connect(client, &QTcpSocket::readyRead, client,
                     [this, link] { forwardRequests(link); });
    QObject::connect(server, &QTcpSocket::readyRead, client,
                     [this, link] { forwardReplies(link); });
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
}

void ScriptedProxy::forwardRequests(const std::shared_ptr<Link> &link)
{
    link->fromClient.append(link->client->readAll());
    QByteArray payload;
    while (link->client && link->fromClient.takePayload(&payload)) {
        Message request;
        request.text = request.request = textOf(payload);
        if (m_script(request).action == Step::Drop) {
            m_dropped.fetchAndAddRelaxed(1);
            link->client->abort();
            return;
        }
        // Stored before the request is sent on, so the reply can find it. A reused echo replaces
        // the earlier request.
        link->requests.insert(echoOf(request.text), request.text);
        link->server->write(DBWireFrame::frame(payload));
    }
}

void ScriptedProxy::forwardReplies(const std::shared_ptr<Link> &link)
{
    link->fromServer.append(link->server->readAll());
    QByteArray payload;
    while (link->client && link->fromServer.takePayload(&payload)) {
        Message reply;
        reply.isReply = true;
        reply.number = ++m_replies;
        reply.numberOnConnection = ++link->replies;
        reply.text = textOf(payload);
        reply.request = link->requests.value(echoOf(reply.text));
        const Step step = m_script(reply);
        const QByteArray frame = DBWireFrame::frame(payload);
        switch (step.action) {
        case Step::Drop:
            m_dropped.fetchAndAddRelaxed(1);
            link->client->abort();
            return;
        case Step::Delay:
            deliver(link, frame, step.delay);
            break;
        case Step::Split:
            // A frame of 101 bytes leaves as 50 at once and 51 after the delay, so the client has
            // to join a partial frame.
            deliver(link, frame.left(frame.size() / 2), 0);
            deliver(link, frame.mid(frame.size() / 2), step.delay);
            break;
        case Step::Pass:
            deliver(link, frame, 0);
        }
    }
}

void ScriptedProxy::deliver(const std::shared_ptr<Link> &link, const QByteArray &bytes, int delay)
{
    // A reply queued at 1000 ms with a delay of 500 is due at 1500. One queued at 1100 without
    // delay waits behind it, and both leave when the first is due.
    link->outgoing.append({ bytes, proxyClock().elapsed() + delay });
    flushDue(link);
}

void ScriptedProxy::flushDue(const std::shared_ptr<Link> &link)
{
    while (link->client && !link->outgoing.isEmpty()) {
        const qint64 wait = link->outgoing.first().second - proxyClock().elapsed();
        if (wait > 0) {
            // The client is the timer's context, so a deleted client cancels the call. Several
            // timers may wait for the same entry; a late one finds the queue empty or waits anew.
            QTimer::singleShot(int(wait), link->client, [this, link] { flushDue(link); });
            return;
        }
        link->client->write(link->outgoing.takeFirst().first);
        link->client->flush();
    }
}
