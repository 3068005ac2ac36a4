/*
 * Runs the database server as a child process for tests and talks to it through the shared client
 * or over plain sockets. Starting adds the user in a short run of the program, then launches the
 * server proper and reads its port from the first line it prints. That port serves later restarts
 * and the client's sign-in. Data, settings and log lie under one directory, so they outlast a
 * restart. The free functions at the end exchange enciphered, framed text on a socket, and leave
 * it to the caller to keep bytes that belong to later replies.
 */
#include "dbserverfixture.h"

#include <dbnetworkclient.h>
#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>

// The login also names the project database, projects/ann.sqlite, and is written out in the text
// of requestFrames(), so these have to change together.
const char *const DBServerFixture::login = "ann";
const char *const DBServerFixture::password = "secret123";

DBServerFixture::DBServerFixture() = default;

DBServerFixture::~DBServerFixture()
{
    kill();
}

QString DBServerFixture::dataPath() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

// Runs the program once to its end and returns its exit code, or -1 if it does not start, takes
// over 30 seconds or crashes. In the first two cases output is left as it was.
int DBServerFixture::run(const QStringList &arguments, const QByteArray &input, QString *output)
{
    QProcess process;
    process.start(QStringLiteral(DBSERVER_PROGRAM), arguments);
    if (!process.waitForStarted(10000))
        return -1;
    process.write(input);
    // Closing the channel gives the program an end of input, without which one that reads to the
    // end would wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    if (output)
        *output =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is turned into -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool DBServerFixture::start()
{
    // The password goes in through standard input as a line of its own, so it does not show among
    // the process arguments.
    if (run({ QStringLiteral("--data"), dataPath(), QStringLiteral("--add-user"),
              QLatin1String(login) },
            QByteArray(password) + "\n")
        != 0) {
        m_error = QStringLiteral("--add-user failed");
        return false;
    }
    // Port 0 lets the system choose a free port; launch() learns which one from the server's
    // output.
    return launch(0);
}

// Takes the same port again, so clients that were given it can reconnect. A server that has
// already ended is no obstacle, as kill() then does nothing.
bool DBServerFixture::restart()
{
    kill();
    return launch(m_port);
}

// Runs one statement on the user's database file while no server is meant to hold it. If the
// statement fails, the server stays stopped and m_error tells why.
bool DBServerFixture::execWhileStopped(const QString &statement)
{
    terminate();
    const QString connection = QStringLiteral("fixture-exec");
    bool done = false;
    {
        // The inner block destroys the database and query objects before removeDatabase(), which
        // would otherwise warn that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(
            QDir(dataPath()).filePath(QStringLiteral("projects/%1.sqlite").arg(login)));
        QSqlQuery query(database);
        done = database.open() && query.exec(statement);
        if (!done)
            m_error = statement + QStringLiteral(": ") + query.lastError().text();
    }
    QSqlDatabase::removeDatabase(connection);
    return done && restart();
}

bool DBServerFixture::launch(quint16 port)
{
    // The log goes to a file: a pipe nobody reads while a test waits would stall the server.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_process.start(
        QStringLiteral(DBSERVER_PROGRAM),
        { QStringLiteral("--data"), dataPath(), QStringLiteral("--port"), QString::number(port) });
    QElapsedTimer clock;
    clock.start();
    // Waits in steps of 200 ms, so that a server that exits early ends the loop at once instead of
    // using up the 10 seconds.
    while (!m_process.canReadLine() && clock.elapsed() < 10000
           && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(200);
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("listening on "))) {
        m_error = QStringLiteral("no first line: ") + line
            + QString::fromUtf8(m_process.readAllStandardError());
        kill();
        return false;
    }
    // The port is what follows the last colon: a line ending in ":40123" gives 40123.
    m_port = quint16(line.mid(line.lastIndexOf(QLatin1Char(':')) + 1).toUInt());
    return true;
}

void DBServerFixture::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

// Asks the server to quit, which it can act on in its own time, whereas kill() ends it at once.
void DBServerFixture::terminate()
{
    m_process.terminate();
    m_process.waitForFinished(10000);
}

QString DBServerFixture::log()
{
    QFile file(m_dir.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The log is appended to across launches, so text written before a restart also matches. The log
// is read before the clock is checked, so text already there is found even with a timeout of 0.
bool DBServerFixture::waitForLog(const QString &text, int timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!log().contains(text)) {
        if (clock.elapsed() > timeout)
            return false;
        QThread::msleep(50);
    }
    return true;
}

void DBServerFixture::setSetting(const QString &key, const QVariant &value)
{
    QDir().mkpath(dataPath());
    // The temporary settings object writes the file when it is destroyed at the end of this
    // statement, so the value is on disk on return.
    QSettings(QDir(dataPath()).filePath(QStringLiteral("dbserver.ini")), QSettings::IniFormat)
        .setValue(key, value);
}

qint64 DBServerFixture::peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // VmHWM is the peak resident memory on Linux: from "VmHWM: 5120 kB" the number 5120 is
        // taken. Where there is no such file or line, the result is -1.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool DBServerFixture::signInClient()
{
    DBNetworkClient *client = DBNetworkClient::instance();
    // The client is shared by the whole process, so it is stopped and its old credentials cleared
    // first. The new ones are set only once the server has said yes.
    client->stop();
    client->setLogin(QString());
    client->setPassword(QString());
    client->setServer(QStringLiteral("127.0.0.1"), m_port);
    if (!client->start(true)) {
        m_error = client->lastError();
        return false;
    }
    QUrl request;
    DBUrlQuery::addItem(request, QStringLiteral("query"), "signIn");
    DBUrlQuery::addItem(request, QStringLiteral("login"), login);
    DBUrlQuery::addItem(request, QStringLiteral("password"), password);
    // A busy machine may take long for the key derivation: the sign-in waits longer.
    const QUrl reply = client->execute(request, true, 30000, 30000);
    if (DBUrlQuery::itemValue(reply, QStringLiteral("result")) != QLatin1String("yes")) {
        m_error =
            QStringLiteral("sign-in refused: ") + DBUrlQuery::toString(reply) + client->lastError();
        return false;
    }
    client->setLogin(QLatin1String(login));
    client->setPassword(QLatin1String(password));
    return true;
}

void useTemporaryClientSettings()
{
    // Static, so the directory lasts until the program ends. Only settings objects made after this
    // call use the new path.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

QString rawExchange(quint16 port, const QString &text, int timeout)
{
    QTcpSocket socket;
    if (!connectLoopback(&socket, port, timeout))
        return QString();
    DBWireFrame frames;
    return exchangeText(&socket, &frames, text, timeout);
}

// Returns the first complete payload, so a reply still waiting in frames from before would be
// taken as the answer. The timeout applies to each wait, not to the whole exchange, and an empty
// string means that a wait failed.
QString exchangeText(QTcpSocket *socket, DBWireFrame *frames, const QString &text, int timeout)
{
    socket->write(DBWireFrame::frame(encipherTransportText(text).toLatin1()));
    QByteArray payload;
    while (!frames->takePayload(&payload)) {
        if (!socket->waitForReadyRead(timeout))
            return QString();
        frames->append(socket->readAll());
    }
    return decipherTransportText(QString::fromLatin1(payload));
}

QString item(const QUrl &url, const char *key)
{
    return DBUrlQuery::itemValue(url, QLatin1String(key));
}

bool connectLoopback(QTcpSocket *socket, quint16 port, int timeout)
{
    socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket->waitForConnected(timeout);
}

// Joins the requests into one block of bytes, numbered in sequence: requestFrames(5, 3) asks with
// test 5, 6 and 7.
QByteArray requestFrames(int firstTest, int count)
{
    QByteArray bytes;
    for (int test = firstTest; test < firstTest + count; ++test)
        bytes += DBWireFrame::frame(
            encipherTransportText(
                QStringLiteral("?query=databaseIsOpen&login=ann&test=%1").arg(test))
                .toLatin1());
    return bytes;
}

// Takes the replies that are complete and returns their test numbers in order of arrival. A value
// that is not a number counts as 0.
QList<int> takeEchoes(DBWireFrame *frames)
{
    QList<int> echoes;
    QByteArray payload;
    while (frames->takePayload(&payload))
        echoes << item(DBUrlQuery::fromString(decipherTransportText(QString::fromLatin1(payload))),
                       "test")
                      .toInt();
    return echoes;
}

// Needs a socket with no replies outstanding: if the echo of test 4 were still to come, a round
// trip for 5 would read 4 and return false.
bool roundTrip(QTcpSocket *socket, int test, int timeout)
{
    socket->write(requestFrames(test, 1));
    DBWireFrame frames;
    QList<int> echoes;
    while (echoes.isEmpty()) {
        if (!socket->waitForReadyRead(timeout))
            return false;
        frames.append(socket->readAll());
        echoes = takeEchoes(&frames);
    }
    return echoes == QList<int> { test };
}
