#ifndef SCRIPTEDPROXY_H
#define SCRIPTEDPROXY_H

#include <QAtomicInteger>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class QTcpServer;

// A loopback proxy in a thread of its own between clients and the project-database server. A
// script decides, message by message, whether a request passes or is lost with its connection,
// and whether a reply passes, is lost with its connection, comes late, or comes in two pieces.
class ScriptedProxy : public QObject
{
public:
    struct Step
    {
        enum Action { Pass, Drop, Delay, Split };
        Action action = Pass;
        int delay = 0; // ms: Delay holds the whole reply, Split holds all but its first half
    };
    struct Message
    {
        bool isReply = false;
        int number = 0; // replies from 1, over all connections
        int numberOnConnection = 0; // replies from 1 on each connection
        QString request; // the request's text, or the text of the request a reply answers
        QString text;
    };
    // Requests may only pass or drop.
    using Script = std::function<Step(const Message &message)>;

    ScriptedProxy(quint16 serverPort, Script script);
    ~ScriptedProxy() override;

    quint16 port() const { return m_port; }
    int connections() const { return m_connections.loadRelaxed(); }
    int dropped() const { return m_dropped.loadRelaxed(); }

    // The script of the load test: the n-th reply on each connection is lost with it.
    static Script dropEvery(int n);

private:
    struct Link;
    void listen();
    void bridge(std::shared_ptr<Link> link);
    void forwardRequests(const std::shared_ptr<Link> &link);
    void forwardReplies(const std::shared_ptr<Link> &link);
    void deliver(const std::shared_ptr<Link> &link, const QByteArray &bytes, int delay);
    void flushDue(const std::shared_ptr<Link> &link);

    quint16 m_serverPort;
    Script m_script;
    QThread m_thread;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
    int m_replies = 0;
    QAtomicInteger<int> m_connections = 0;
    QAtomicInteger<int> m_dropped = 0;
};

#endif // SCRIPTEDPROXY_H
