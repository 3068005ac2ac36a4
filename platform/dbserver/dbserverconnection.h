#ifndef DBSERVERCONNECTION_H
#define DBSERVERCONNECTION_H

#include <dbwireframe.h>

#include <QObject>
#include <QTcpSocket>

struct DBServerSession;

// One client connection: its socket, the frames read so far and the session it is bound to.
class DBServerConnection : public QObject
{
    Q_OBJECT

public:
    DBServerConnection(QTcpSocket *socket, QObject *parent);

    QTcpSocket *socket() const { return m_socket; }
    DBWireFrame &frames() { return m_frames; }
    QString peer() const { return m_peer; }
    DBServerSession *session() const { return m_session; }
    void setSession(DBServerSession *session) { m_session = session; }

private:
    QTcpSocket *m_socket;
    DBWireFrame m_frames;
    QString m_peer;
    DBServerSession *m_session = nullptr;
};

#endif // DBSERVERCONNECTION_H
