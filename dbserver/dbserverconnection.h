#ifndef DBSERVERCONNECTION_H
#define DBSERVERCONNECTION_H

#include <dbwireframe.h>

#include <QObject>
#include <QTcpSocket>

struct DBServerSession;

// One client connection: its socket, the frames read so far, the session it is bound to and
// the state of its sign-in.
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
    // While a sign-in of this connection waits for its verdict, its later requests wait too.
    bool isSigningIn() const { return m_signingIn; }
    void setSigningIn(bool signingIn) { m_signingIn = signingIn; }
    // The last sign-in answered here: the same text sent again gets the same answer.
    QString lastSignInText() const { return m_lastSignInText; }
    QString lastSignInReply() const { return m_lastSignInReply; }
    void setLastSignIn(const QString &text, const QString &reply)
    {
        m_lastSignInText = text;
        m_lastSignInReply = reply;
    }

private:
    QTcpSocket *m_socket;
    DBWireFrame m_frames;
    QString m_peer;
    DBServerSession *m_session = nullptr;
    bool m_signingIn = false;
    QString m_lastSignInText;
    QString m_lastSignInReply;
};

#endif // DBSERVERCONNECTION_H
