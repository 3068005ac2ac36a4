#ifndef DBSERVERFIXTURE_H
#define DBSERVERFIXTURE_H

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

// A project-database server process on a loopback port of its own, in a temporary data
// folder, with one account. The process never outlives the fixture.
class DBServerFixture
{
public:
    static const char *const login;
    static const char *const password;

    DBServerFixture();
    ~DBServerFixture();

    // Adds the account and starts the server; false with a reason in error().
    bool start();
    // Starts again on the same port and data folder.
    bool restart();
    // Stops the server, runs the statement on the account's project database file (to damage a
    // record behind the store's back, say) and starts it again; false with a reason in error().
    bool execWhileStopped(const QString &statement);
    void kill();
    void terminate();
    quint16 port() const { return m_port; }
    QString dataPath() const;
    QString log();
    // Waits, bounded, until the log holds the text.
    bool waitForLog(const QString &text, int timeout);
    // Sets a key of the server's "dbserver.ini"; takes effect at the next start.
    void setSetting(const QString &key, const QVariant &value);
    // The server process's peak resident memory (VmHWM) in KiB, or -1.
    qint64 peakMemoryKiB();
    QString error() const { return m_error; }
    QProcess &process() { return m_process; }

    // Runs the server program with arguments and standard input; its exit code, or -1.
    static int run(const QStringList &arguments, const QByteArray &input = QByteArray(),
                   QString *output = nullptr);
    // Points the process's client at this server, signs in as the sign-in dialog does.
    bool signInClient();

private:
    bool launch(quint16 port);

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

class DBWireFrame;
class QTcpSocket;

// A client settings folder of its own for the process (QSettings of the user scope).
void useTemporaryClientSettings();

// Sends one raw request text on its own connection; the reply text, empty on no reply.
QString rawExchange(quint16 port, const QString &text, int timeout = 5000);
// Sends one request text on the connection and waits for the next reply, whose bytes gather in
// frames; the reply text, empty on no reply.
QString exchangeText(QTcpSocket *socket, DBWireFrame *frames, const QString &text,
                     int timeout = 5000);

// The first item of the key in a request or reply; empty when there is none.
QString item(const QUrl &url, const char *key);

bool connectLoopback(QTcpSocket *socket, quint16 port, int timeout = 5000);
// Small requests that need no sign-in, framed, their echoes numbered from firstTest on.
QByteArray requestFrames(int firstTest, int count);
// The echoes of the replies complete in frames, in order.
QList<int> takeEchoes(DBWireFrame *frames);
// Sends the request numbered test and waits for its reply; false when none comes in time.
bool roundTrip(QTcpSocket *socket, int test, int timeout = 30000);

#endif // DBSERVERFIXTURE_H
