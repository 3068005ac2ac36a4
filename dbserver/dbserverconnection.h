#ifndef DBSERVERCONNECTION_H
#define DBSERVERCONNECTION_H

#include <dbwireframe.h>

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

struct DBServerSession;

// One client connection: its socket, the frames read so far, the session it is bound to, the
// state of its sign-in and whether its requests are held back until it takes its replies.
class DBServerConnection : public QObject
{
    Q_OBJECT

public:
    DBServerConnection(QTcpSocket *socket, QObject *parent);

    // No more requests are read while the client leaves too many replies untaken; when it has
    // not taken enough of them within the time-out (ms), heldTooLong() is emitted.
    bool isHeldBack() const { return m_heldBack.isActive(); }
    void holdBack(int timeout) { m_heldBack.start(timeout); }
    void release() { m_heldBack.stop(); }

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

signals:
    void heldTooLong();

private:
    QTcpSocket *m_socket;
    QTimer m_heldBack;
    DBWireFrame m_frames;
    QString m_peer;
    DBServerSession *m_session = nullptr;
    bool m_signingIn = false;
    QString m_lastSignInText;
    QString m_lastSignInReply;
};

#endif // DBSERVERCONNECTION_H
