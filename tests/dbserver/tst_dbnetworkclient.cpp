/*
 * Exercises the network client and the remote back end of DBManager over loopback TCP. Requests
 * and replies are query texts, enciphered and framed, and a "test" number in each reply tells the
 * client which request it answers. Some tests talk to an in-process server whose answers come from
 * a lambda, others to a real server started by a fixture. The client is a singleton that the base
 * fixture deletes and recreates around each test, so a test sets the address and starts the client
 * before it exchanges anything. Results are judged by the texts the server received, the client's
 * exchange count, and the manager's signals and last error.
 */
#include "dbserverfixture.h"

#include <dbmanager.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <dbobject.h>
#include <dbunreadableobject.h>
#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace DBNameSpace;

namespace {

// A server in a thread of its own that answers each request text through a script: an empty
// answer means silence. It records the texts it received.
class ScriptedServer : public QObject
{
public:
    using Script = std::function<QList<QByteArray>(const QString &text)>;

    // The object moves itself into its own thread and then opens the listening socket there. The
    // call blocks until listen() has run, so m_port is already set when the constructor returns
    // and port() can read it without a lock.
    explicit ScriptedServer(Script script)
        : m_script(std::move(script))
    {
        moveToThread(&m_thread);
        // The blocking call below is served by this thread's event loop, so without a started
        // thread it would wait forever.
        m_thread.start();
        QMetaObject::invokeMethod(
            this, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    // Tears down in a fixed order: first the sockets, then the event loop, then the thread.
    ~ScriptedServer() override
    {
        // The QTcpServer has to be deleted in the thread it lives in. Its accepted sockets are its
        // children and go with it, so no readyRead handler can run on this object afterwards.
        QMetaObject::invokeMethod(
            this, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        // A QThread must not be destroyed while it still runs, and quit() only asks the event loop
        // to end.
        m_thread.wait();
    }
    quint16 port() const { return m_port; }
    QStringList texts() const
    {
        // The server thread appends to m_texts while the test thread reads it, so the caller gets
        // a copy taken under the lock.
        QMutexLocker locker(&m_mutex);
        return m_texts;
    }
    // The reply frame of a text, as the real server sends it.
    static QByteArray frame(const QString &text)
    {
        return DBWireFrame::frame(encipherTransportText(text).toLatin1());
    }
    // A script piece that closes the connection instead of answering.
    static QByteArray closeMarker() { return QByteArray("\0close", 6); }
    // Returns the "test" number of a request. Scripts put it into their reply so that the client
    // accepts the reply as the answer to that request.
    static QString echo(const QString &request)
    {
        return item(DBUrlQuery::fromString(request), "test");
    }

private:
    // Runs in the server thread, so the QTcpServer and the sockets it accepts belong to that
    // thread and their signals are delivered there.
    void listen()
    {
        m_server = std::make_unique<QTcpServer>();
        // No port is given, so the system picks a free one, which is why the number is read back
        // afterwards. Servers of different tests therefore do not compete for a fixed port.
        m_server->listen(QHostAddress::LocalHost);
        m_port = m_server->serverPort();
        QObject::connect(m_server.get(), &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = m_server->nextPendingConnection();
            // One frame buffer per connection, kept alive by the handler that captures it. Half a
            // frame left by a dropped connection cannot mix with the bytes of the next one.
            auto frames = std::make_shared<DBWireFrame>();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, frames] {
                frames->append(socket->readAll());
                QByteArray payload;
                // One readyRead may bring part of a frame or several frames at once. The loop
                // handles each complete payload and leaves the remainder in the buffer for the
                // next signal.
                while (frames->takePayload(&payload)) {
                    const QString text = decipherTransportText(QString::fromLatin1(payload));
                    {
                        // The lock covers the append alone. It is released before the script runs
                        // and the reply is written, so texts() does not wait for a slow write.
                        QMutexLocker locker(&m_mutex);
                        m_texts << text;
                    }
                    // The script may return several pieces, which are written in order. With an
                    // empty list the loop body does not run and the client hears nothing.
                    for (const QByteArray &piece : m_script(text)) {
                        // Tested before writing, so the marker itself is never sent. The return
                        // also drops the remaining pieces and any further payloads already
                        // buffered.
                        if (piece == closeMarker()) {
                            socket->abort();
                            return;
                        }
                        socket->write(piece);
                        // Each piece is pushed out before the next is written, so a reply split
                        // into pieces is not simply gathered into one buffer on this side.
                        socket->flush();
                        socket->waitForBytesWritten(1000);
                    }
                }
            });
        });
    }

    // Called in the server thread, so whatever state a script captures is used there and not in
    // the test's thread.
    Script m_script;
    QThread m_thread;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
    // Mutable so that the const texts() can lock it.
    mutable QMutex m_mutex;
    QStringList m_texts;
};

// Builds a successful reply. The extra text lands right after "error=", so plain text becomes the
// error value, while text starting with "&" adds items: "&objectId=9" for request 4 gives
// "?result=yes&error=&objectId=9&test=4".
QString answerYes(const QString &request, const QString &items = QString())
{
    return QStringLiteral("?result=yes&error=%1&test=%2")
        .arg(items)
        .arg(ScriptedServer::echo(request));
}

// Gives each test a newly created client, so request numbers start at 1 and the exact texts a
// server receives can be compared.
class ClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the new instance is made, so nothing the client reads from the settings is
        // taken from their earlier place.
        useTemporaryClientSettings();
        // Drops an instance that earlier code in the process may have left behind, together with
        // its connection and counters.
        DBNetworkClient::deleteInstance();
        client = DBNetworkClient::instance();
    }
    void TearDown() override { DBNetworkClient::deleteInstance(); }

    // The address has to be set before start(). With autoconnect false the result tells whether
    // this one attempt succeeded.
    bool startOn(quint16 port, bool autoconnect = true)
    {
        client->setServer(QStringLiteral("127.0.0.1"), port);
        return client->start(autoconnect);
    }

    // Not owned here: the pointer dangles after deleteInstance(), so a test that deletes the
    // instance has to fetch it again.
    DBNetworkClient *client = nullptr;
};

} // namespace

// Pins the exact request texts and their order. Opening sends openDatabase and one getType for
// each of eight types, then come the listing and the open check: 1 + 8 + 1 + 1 = 11 texts,
// numbered 1 to 11.
TEST_F(ClientTest, RequestTextsOfTheServerBackEnd)
{
    ScriptedServer server([](const QString &text) {
        const QUrl request = DBUrlQuery::fromString(text);
        const QString query = item(request, "query");
        QString reply = answerYes(text);
        // An empty id list is a valid answer, so the listing ends here and no record lookups
        // follow to disturb the count of texts.
        if (query == QLatin1String("getObjectIds"))
            reply = QStringLiteral("?result=yes&error=&objectIds=&test=%1")
                        .arg(ScriptedServer::echo(text));
        else if (query == QLatin1String("getType"))
            reply = QStringLiteral("?result=yes&error=&shortName=T&test=%1")
                        .arg(ScriptedServer::echo(text));
        return QList<QByteArray> { ScriptedServer::frame(reply) };
    });
    ASSERT_TRUE(startOn(server.port()));
    client->setLogin("ann");
    DBManager manager;
    manager.setImplementation(new DBManagerRemoteImplementation(&manager));
    ASSERT_TRUE(manager.open());
    EXPECT_TRUE(manager.objects(AllTypes, 7, AnyState).isEmpty());
    EXPECT_TRUE(manager.isOpen());
    const QStringList texts = server.texts();
    // Fatal on purpose, because the at() calls below need all eleven entries.
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.at(0), "?query=openDatabase&login=ann&test=1");
    EXPECT_EQ(texts.at(1), "?query=getType&login=ann&type=1&test=2");
    // Type codes are powers of two: entry 1 asks for type 1 and entry 8 for type 128, the eighth
    // power counted from 1.
    EXPECT_EQ(texts.at(8), "?query=getType&login=ann&type=128&test=9");
    // AllTypes goes out as the sum of the eight codes, 1 + 2 + ... + 128 = 255.
    EXPECT_EQ(texts.at(9), "?query=getObjectIds&login=ann&types=255&parentId=7&state=2&test=10");
    EXPECT_EQ(texts.at(10), "?query=databaseIsOpen&login=ann&test=11");
}

// Checks that the client puts a reply together from fragments, and that it skips a reply whose
// number belongs to an earlier request instead of taking it as the answer.
TEST_F(ClientTest, ReplyInOneBytePiecesAndLateReplies)
{
    ScriptedServer server([](const QString &text) {
        const int test = ScriptedServer::echo(text).toInt();
        QList<QByteArray> pieces;
        if (test == 2) // a late answer to request 1, then the right one, in one write
            return QList<QByteArray> { ScriptedServer::frame("?result=late&test=1")
                                       + ScriptedServer::frame(answerYes(text)) };
        // Cuts the whole frame, header included, into single bytes. The Cyrillic text also checks
        // that characters outside Latin-1 survive the enciphering and the Latin-1 conversion of
        // the frame.
        for (char byte : ScriptedServer::frame(answerYes(text, QString::fromUtf8("Проект"))))
            pieces << QByteArray(1, byte);
        return pieces;
    });
    ASSERT_TRUE(startOn(server.port()));
    // The request carries no number of its own. The client adds it, 1 here and 2 for the next
    // call, and the script depends on that.
    const QUrl first = client->execute(QUrl("?query=databaseIsOpen&login=ann"), true, 1000, 2000);
    // The "error" item merely carries the test text here; the result of the reply is still "yes".
    EXPECT_EQ(item(first, "error"), QString::fromUtf8("Проект"));
    const QUrl second = client->execute(QUrl("?query=databaseIsOpen&login=ann"), true, 1000, 2000);
    EXPECT_EQ(item(second, "result"), "yes");
    EXPECT_EQ(server.texts().size(), 2); // no resend for the late reply
}

// The server receives requests but never answers, so the client has to resend and finally give up
// by itself.
TEST_F(ClientTest, SilenceGivesUpAfterThreeSends)
{
    ScriptedServer server([](const QString &) { return QList<QByteArray>(); });
    ASSERT_TRUE(startOn(server.port()));
    QSignalSpy failed(client, &DBNetworkClient::failed);
    const QUrl reply = client->execute(QUrl("?query=databaseIsOpen&login=ann"), true, 1000, 300);
    // An empty URL is how execute() reports failure; the reason is then in lastError().
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(client->lastError().startsWith(
        "No reply from the project-database server after 3 attempts"))
        << qPrintable(client->lastError());
    const QStringList texts = server.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(0), texts.at(2)); // the same request each time
}

TEST_F(ClientTest, WithoutAutoconnectNothingIsRetried)
{
    // Listening and closing again yields a port number on which nothing listens any more, so
    // connecting to it fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(startOn(port, false));
    EXPECT_FALSE(client->lastError().isEmpty());
    // With autoconnect off the exchange does not try to connect first, so the error says that
    // there is no connection rather than that no reply came.
    const QUrl reply = client->execute(QUrl("?query=databaseIsOpen&login=ann"), false, 1000, 1000);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_EQ(client->lastError(), "Not connected to the project-database server");
}

// A stopped client can be started again without setting the address anew, while a new instance
// begins neither started nor with any exchanges counted.
TEST_F(ClientTest, StopStartAndANewInstance)
{
    ScriptedServer server([](const QString &text) {
        return QList<QByteArray> { ScriptedServer::frame(answerYes(text)) };
    });
    ASSERT_TRUE(startOn(server.port()));
    QSignalSpy stopped(client, &DBNetworkClient::stopped);
    client->stop();
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(client->isStarted());
    EXPECT_TRUE(client->start(false));
    EXPECT_TRUE(client->isStarted());
    // The old pointer is invalid from here on, so the member is replaced before it is used again.
    DBNetworkClient::deleteInstance();
    client = DBNetworkClient::instance();
    EXPECT_FALSE(client->isStarted());
    EXPECT_EQ(client->exchangeCount(), 0);
}

// No server address is set in this test, so the error has to name the setting to show that the
// key, and not a failed connection, stopped the start.
TEST_F(ClientTest, MalformedKeySettingFailsTheStart)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VelmoraQC", "VelmoraQC-3.1");
    settings.setValue("TransportKey", "not a key");
    // Writes the value out before the client looks for it, instead of leaving it pending in this
    // object.
    settings.sync();
    EXPECT_FALSE(client->start(false));
    EXPECT_TRUE(client->lastError().contains("TransportKey"));
    // Puts a valid key back, so a later test that reads the same settings does not fail on this
    // one.
    settings.setValue("TransportKey", TransportCipher::defaultKeyText());
}

// Runs the tests against a real server with a signed-in client and an open manager. The assertions
// in SetUp are fatal, so a test body does not run when one of these steps has failed.
class RealServerClientTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        ASSERT_TRUE(server.signInClient()) << qPrintable(server.error());
        // Fetched again after the sign-in, so the pointer refers to the current instance even if
        // the fixture has replaced it.
        client = DBNetworkClient::instance();
        manager.setImplementation(new DBManagerRemoteImplementation(&manager));
        ASSERT_TRUE(manager.open()) << qPrintable(manager.lastError());
    }
    // Declared before the manager, and members are destroyed in reverse order, so the manager goes
    // first.
    DBServerFixture server;
    DBManager manager;
};

// A record just created is already cached and is found both by id and by type, name and parent
// without any exchange. Once the cache is cleared, the same lookup costs exactly one.
TEST_F(RealServerClientTest, WarmCacheSendsNothing)
{
    const int id = manager.createObject(Project, "P", -1)->objectId();
    const int before = client->exchangeCount();
    EXPECT_NE(manager.object(id), nullptr);
    EXPECT_NE(manager.object(Project, "P", -1), nullptr);
    EXPECT_EQ(client->exchangeCount(), before);
    manager.clearCache();
    EXPECT_NE(manager.object(id), nullptr);
    EXPECT_EQ(client->exchangeCount(), before + 1);
}

// The test never signs in or opens the database after the restart. The first operation has to do
// both on its own before its request can succeed.
TEST_F(RealServerClientTest, KillAndRestartSignsInAndReopensByItself)
{
    const int p = manager.createObject(Project, "P", -1)->objectId();
    server.kill();
    ASSERT_TRUE(server.restart()) << qPrintable(server.error());
    DBObject *line = manager.createObject(Line, "L", p);
    ASSERT_NE(line, nullptr) << qPrintable(manager.lastError());
    // Empties the cache so that the listing comes from the restarted server and shows that the
    // line was really stored there.
    manager.clearCache();
    EXPECT_EQ(manager.objects(AllTypes, p, AnyState).size(), 1);
}

// A record the server cannot read is named to the client and left out of its lists: the rest
// stays listed, nothing fails, the server logs it once, and it is removed by its id.
TEST_F(RealServerClientTest, AnUnreadableRecordIsNamedLeftOutAndRemovable)
{
    const int p = manager.createObject(Project, "P", -1)->objectId();
    manager.createObject(Line, "L", p);
    const int g = manager.createObject(BinningGrid, "G", p)->objectId();
    // The value is written with SQL, past the manager's own operations, because the test needs a
    // stored record that the server refuses to read.
    ASSERT_TRUE(server.execWhileStopped(
        QStringLiteral("UPDATE BinningGrid SET RowCount = 2000000 WHERE ObjId = %1").arg(g)))
        << qPrintable(server.error());
    // The cache still holds the grid as it was created, and without clearing it the lookups would
    // return that good copy.
    manager.clearCache();
    QSignalSpy failed(&manager, &DBManager::failed);
    // Lists the children anew at each call, so the same check can be repeated before and after the
    // removal.
    const auto names = [&] {
        QStringList result;
        for (const DBObject *record : manager.objects(AllTypes, p, AnyState))
            result << record->name();
        return result;
    };

    EXPECT_EQ(names(), QStringList { "L" });
    // The listing is repeated on purpose: together with the two lookups below it gives the server
    // several chances to log the record, and the log must still mention it once.
    EXPECT_EQ(names(), QStringList { "L" });
    EXPECT_EQ(manager.object(g), nullptr);
    EXPECT_EQ(manager.object(BinningGrid, "G", p), nullptr);
    // An unreadable record is not an error of the operation: the listings and lookups above must
    // not have raised the failure signal.
    EXPECT_EQ(failed.count(), 0) << qPrintable(manager.lastError());
    const QList<DBUnreadableObject> notes = manager.unreadableObjects(AllTypes, p, AnyState);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].objectId, g);
    EXPECT_EQ(notes[0].typeId, int(BinningGrid));
    EXPECT_EQ(notes[0].name, "G");
    EXPECT_EQ(notes[0].parentId, p);
    EXPECT_TRUE(notes[0].reason.startsWith("Binning grid 'G' has 2")) << qPrintable(notes[0].reason);
    EXPECT_EQ(server.log().count(QStringLiteral("'G' of type 64 cannot be read")), 1);

    EXPECT_TRUE(manager.removeObject(g, true)) << qPrintable(manager.lastError());
    // The note about the record disappears with the removal itself, before the cache is cleared.
    EXPECT_FALSE(manager.unreadableObject(g).isValid());
    manager.clearCache();
    EXPECT_EQ(names(), QStringList { "L" });
    EXPECT_TRUE(manager.unreadableObjects(AllTypes, p, AnyState).isEmpty());
    EXPECT_EQ(failed.count(), 0) << qPrintable(manager.lastError());
}

// A statement the server's driver fails is the store's failure, sent to the client as such: the
// record is not named unreadable, so it is not offered for removal.
TEST_F(RealServerClientTest, AServerDriverFailureFailsTheStoreWithoutNamingTheRecord)
{
    const int p = manager.createObject(Project, "P", -1)->objectId();
    const int g = manager.createObject(BinningGrid, "G", p)->objectId();
    // With the column gone, the server's own statements fail although each record's data is
    // otherwise intact.
    ASSERT_TRUE(server.execWhileStopped(QStringLiteral("ALTER TABLE Object DROP COLUMN Visible")))
        << qPrintable(server.error());
    manager.clearCache();
    QSignalSpy failed(&manager, &DBManager::failed);

    EXPECT_TRUE(manager.objects(AllTypes, p, AnyState).isEmpty());
    EXPECT_EQ(manager.object(g), nullptr);
    EXPECT_EQ(failed.count(), 2); // the list and the lookup
    EXPECT_TRUE(manager.lastError().contains("Visible")) << qPrintable(manager.lastError());
    // No note may exist for the grid, since a noted record can be removed and this one is not
    // damaged.
    EXPECT_FALSE(manager.unreadableObject(g).isValid());
    EXPECT_EQ(server.log().count(QStringLiteral("cannot be read")), 0);

    // With the column back, the grid is listed again, which shows that the failure above was not
    // held against the record.
    ASSERT_TRUE(server.execWhileStopped(
        QStringLiteral("ALTER TABLE Object ADD COLUMN Visible BOOLEAN DEFAULT '1'")))
        << qPrintable(server.error());
    manager.clearCache();
    EXPECT_EQ(manager.objects(AllTypes, p, AnyState).size(), 1) << qPrintable(manager.lastError());
}

// The server removes a project with its children, so its list of children comes back empty:
// the cached children still leave the cache, each between its removal signals.
TEST_F(RealServerClientTest, RemovalDropsCachedChildrenWithTheirSignals)
{
    const int p = manager.createObject(Project, "P", -1)->objectId();
    const int l = manager.createObject(Line, "L", p)->objectId();
    const int b = manager.createObject(Body, "B", p)->objectId();
    QStringList events;
    QObject::connect(&manager, &DBManager::aboutToRemoveObject,
                     [&](int id) { events << QStringLiteral("about %1").arg(id); });
    QObject::connect(&manager, &DBManager::objectRemoved,
                     [&](int id) { events << QStringLiteral("removed %1").arg(id); });
    ASSERT_TRUE(manager.removeObject(p, true)) << qPrintable(manager.lastError());
    const auto about = [](int id) { return QStringLiteral("about %1").arg(id); };
    const auto removed = [](int id) { return QStringLiteral("removed %1").arg(id); };
    // The parent's signals enclose those of its children: its "about" comes first and its
    // "removed" last, and one child is finished before the next begins.
    EXPECT_EQ(events,
              (QStringList { about(p), about(l), removed(l), about(b), removed(b), removed(p) }));
    const int before = client->exchangeCount();
    EXPECT_EQ(manager.object(l), nullptr);
    EXPECT_EQ(manager.object(b), nullptr);
    EXPECT_EQ(client->exchangeCount(), before + 2) << "asked the server, not a stale cache";
}

// The client resends inside a single exchange, yet the manager reports one failure for the whole
// operation and returns null.
TEST_F(RealServerClientTest, StoppedServerFailsWithinBounds)
{
    server.kill();
    QSignalSpy failed(&manager, &DBManager::failed);
    EXPECT_EQ(manager.createObject(Project, "P", -1), nullptr);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(manager.lastError().contains("No reply")) << qPrintable(manager.lastError());
}

// Each isOpen() makes an exchange with the server. If the client saved anything to its settings
// along the way, the modification time would move within the hundred calls.
TEST_F(RealServerClientTest, SettingsFileIsNotRewrittenByExchanges)
{
    const QString file =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "VelmoraQC", "VelmoraQC-3.1")
            .fileName();
    const QDateTime before = QFileInfo(file).lastModified();
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(manager.isOpen());
    EXPECT_EQ(QFileInfo(file).lastModified(), before);
}

TEST_F(RealServerClientTest, PasswordAppearsInNoOutput)
{
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture a local list. For the same reason it is cleared first, as it outlives one run of the
    // test.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { messages << message; });
    server.kill();
    ASSERT_TRUE(server.restart());
    manager.createObject(Project, "Q", -1); // reconnects and signs in again
    // The earlier handler returns before the checks, so their own output is not collected.
    qInstallMessageHandler(previous);
    // Shows that the sign-in really passed through the captured output; without it, the absence of
    // the password would prove nothing.
    EXPECT_TRUE(messages.contains("out: signIn")) << qPrintable(messages.join('|'));
    EXPECT_FALSE(messages.join('|').contains(DBServerFixture::password));
    EXPECT_FALSE(server.log().contains(DBServerFixture::password));
}

// A resend is recognised by its number together with its text. The same text under number 3 gets
// the first reply again without running, while a different text under number 3 is refused.
TEST_F(RealServerClientTest, ResentPayloadRunsOnce)
{
    // Two sends of one request on a raw connection signed in as the client is.
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", server.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Kept outside the lambda so that bytes read beyond one reply remain for the next exchange.
    DBWireFrame frames;
    // Sends one text and reads until a complete frame has arrived. It returns an empty string
    // after five seconds without data, which then fails the caller's contains() checks.
    auto exchange = [&](const QString &text) {
        socket.write(ScriptedServer::frame(text));
        QByteArray payload;
        while (!frames.takePayload(&payload)) {
            if (!socket.waitForReadyRead(5000))
                return QString();
            frames.append(socket.readAll());
        }
        return decipherTransportText(QString::fromLatin1(payload));
    };
    EXPECT_TRUE(
        exchange("?query=signIn&login=ann&password=secret123&test=1").contains("result=yes"));
    EXPECT_TRUE(exchange("?query=openDatabase&login=ann&test=2").contains("result=yes"));
    const QString create = "?query=createObject&login=ann&type=1&name=Once&parentId=-1&test=3";
    const QString first = exchange(create);
    const QString second = exchange(create);
    EXPECT_TRUE(first.contains("result=yes")) << qPrintable(first);
    // Equal replies mean the second send was answered from the first run: a second run could not
    // have created the same new record again.
    EXPECT_EQ(first, second);
    const QString other =
        exchange("?query=createObject&login=ann&type=1&name=Other&parentId=-1&test=3");
    EXPECT_TRUE(other.contains("result=no")) << qPrintable(other);
    // The record was created past this manager, so the final check must ask the server.
    manager.clearCache();
    EXPECT_NE(manager.object(Project, "Once", -1), nullptr);
    EXPECT_EQ(manager.object(Project, "Other", -1), nullptr);
}

namespace {

// Answers the store's requests from a small in-memory table: project 1 with children 2 and 3.
QList<QByteArray> storeScript(const QString &text, const QString &objectIds = QStringLiteral("2,3"))
{
    const QUrl request = DBUrlQuery::fromString(text);
    const QString query = item(request, "query");
    const QString test = ScriptedServer::echo(text);
    // The plain "yes" stands for requests not handled below, such as opening, updating and
    // removing.
    QString reply = answerYes(text);
    if (query == QLatin1String("getType")) {
        reply = QStringLiteral("?result=yes&error=&shortName=S%1&test=%2")
                    .arg(item(request, "type"), test);
    } else if (query == QLatin1String("getObjectById")) {
        // Ids 1 to 3 exist; a missing or non-numeric id becomes 0 and is refused. Id 1 is answered
        // as type 1 with parent -1, id 2 as "objectId=2&type=2&name=n2&parentId=1".
        const int id = item(request, "objectId").toInt();
        if (id < 1 || id > 3)
            reply = QStringLiteral("?result=no&error=&test=%1").arg(test);
        else
            reply = QStringLiteral(
                        "?result=yes&error=&objectId=%1&type=%2&name=n%1&parentId=%3&test=%4")
                        .arg(id)
                        .arg(id == 1 ? 1 : 2)
                        .arg(id == 1 ? -1 : 1)
                        .arg(test);
    } else if (query == QLatin1String("getObjectIds")) {
        // Only parent 1 has children, so a recursive removal ends at records 2 and 3. The table
        // never changes: children are still listed after their parent was removed.
        reply =
            QStringLiteral("?result=yes&error=&objectIds=%1&test=%2")
                .arg(item(request, "parentId") == QLatin1String("1") ? objectIds : QString(), test);
    }
    return { ScriptedServer::frame(reply) };
}

// Shortens request texts to the query name and an id for readable comparisons. The objectId is
// used if present, otherwise the parentId: "?query=getObjectIds&parentId=1" becomes "getObjectIds
// 1", and a request with neither leaves just the name.
QStringList queries(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts) {
        const QUrl url = DBUrlQuery::fromString(text);
        QString id = item(url, "objectId");
        if (id.isEmpty())
            id = item(url, "parentId");
        result << item(url, "query") + (id.isEmpty() ? QString() : QLatin1Char(' ') + id);
    }
    return result;
}

// Connects a manager to a scripted server, so tests can check which requests the remote back end
// makes for one operation.
class RemoteTest : public ClientTest
{
protected:
    // The assertions here return from this function only, not from the calling test, which goes on
    // after a failure.
    void openOn(ScriptedServer &server)
    {
        ASSERT_TRUE(startOn(server.port()));
        client->setLogin("ann");
        manager.setImplementation(new DBManagerRemoteImplementation(&manager));
        ASSERT_TRUE(manager.open()) << qPrintable(manager.lastError());
    }
    DBManager manager;
};

} // namespace

// The comparison is exact and case-sensitive: an empty value, "no" and "YES" all count as not
// open. The local manager is never opened, so the answer comes from the server's reply alone.
TEST_F(RemoteTest, IsOpenOnlyForYes)
{
    for (const char *value : { "", "no", "YES", "yes" }) {
        ScriptedServer server([value](const QString &text) {
            return QList<QByteArray> { ScriptedServer::frame(
                QStringLiteral("?result=%1&error=&test=%2")
                    .arg(value, ScriptedServer::echo(text))) };
        });
        ASSERT_TRUE(startOn(server.port()));
        DBManager local;
        local.setImplementation(new DBManagerRemoteImplementation(&local));
        EXPECT_EQ(local.isOpen(), QLatin1String(value) == QLatin1String("yes")) << value;
        // Disconnects before this round's server is destroyed, so the next round starts with its
        // own port.
        client->stop();
    }
}

TEST_F(RemoteTest, ObjectIdLists)
{
    // The count is the number of records returned, and "fails" tells whether the failure signal is
    // expected. One bad entry, be it empty, not a number, zero or negative, rejects the whole
    // list: "1,,2" gives no records and one failure.
    const struct
    {
        const char *ids;
        int count;
        bool fails;
    } cases[] = { { "", 0, false }, { "2,3", 2, false }, { "1,,2", 0, true },
                  { "x", 0, true }, { "0", 0, true },    { "-2", 0, true },
                  // A listed record the server then refuses is left out, not the whole list.
                  { "2,9,3", 2, false } };
    for (const auto &c : cases) {
        const QString ids = QString::fromLatin1(c.ids);
        ScriptedServer server([ids](const QString &text) { return storeScript(text, ids); });
        DBManager local;
        ASSERT_TRUE(startOn(server.port()));
        local.setImplementation(new DBManagerRemoteImplementation(&local));
        ASSERT_TRUE(local.open());
        // Created after open(), so it counts signals of the listing alone.
        QSignalSpy failed(&local, &DBManager::failed);
        EXPECT_EQ(local.objects(AllTypes, 1, AnyState).size(), c.count) << c.ids;
        EXPECT_EQ(failed.count(), c.fails ? 1 : 0) << c.ids;
        // A text that is not a number converts to 0, so a lookup of object 0 would show that a bad
        // entry had been passed on as an id.
        EXPECT_FALSE(server.texts().join('|').contains("getObjectById&login=ann&objectId=0"))
            << c.ids;
        client->stop();
    }
}

// Here the record enters the cache through a lookup, not by being created, and the second lookup
// must still cost nothing.
TEST_F(RemoteTest, CachedRecordsSendNothing)
{
    ScriptedServer server([](const QString &text) { return storeScript(text); });
    openOn(server);
    ASSERT_NE(manager.object(2), nullptr);
    const int before = client->exchangeCount();
    EXPECT_NE(manager.object(2), nullptr);
    EXPECT_EQ(client->exchangeCount(), before);
}

TEST_F(RemoteTest, RemovalOrderWithChildren)
{
    ScriptedServer server([](const QString &text) { return storeScript(text); });
    openOn(server);
    // Remembers how many texts opening took, so that only the requests of the removal are
    // compared.
    const int sent = server.texts().size();
    QStringList events;
    QObject::connect(&manager, &DBManager::aboutToRemoveObject,
                     [&](int id) { events << QStringLiteral("about %1").arg(id); });
    QObject::connect(&manager, &DBManager::objectRemoved,
                     [&](int id) { events << QStringLiteral("removed %1").arg(id); });
    ASSERT_TRUE(manager.removeObject(1, true)) << qPrintable(manager.lastError());
    // The record itself is removed on the server before its children are asked for. Both children
    // are looked up first, then each is removed with a listing of its own, which is empty and ends
    // the recursion.
    EXPECT_EQ(queries(server.texts().mid(sent)),
              (QStringList { "getObjectById 1", "removeObject 1", "getObjectIds 1",
                             "getObjectById 2", "getObjectById 3", "removeObject 2",
                             "getObjectIds 2", "removeObject 3", "getObjectIds 3" }));
    EXPECT_EQ(
        events,
        (QStringList { "about 1", "about 2", "removed 2", "about 3", "removed 3", "removed 1" }));
    QSignalSpy failed(&manager, &DBManager::failed);
    const int before = client->exchangeCount();
    EXPECT_FALSE(manager.removeObject(7, true)); // unknown: one lookup, no removal request
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(client->exchangeCount(), before + 1);
}

// Updating a child also writes its parent. Record 2 is cached and needs no lookup, parent 1 is
// fetched and written once, and its parent -1 ends the chain.
TEST_F(RemoteTest, ChildUpdateWritesTheParentOnce)
{
    ScriptedServer server([](const QString &text) { return storeScript(text); });
    openOn(server);
    ASSERT_NE(manager.object(2), nullptr);
    const int sent = server.texts().size();
    ASSERT_TRUE(manager.updateObject(2));
    EXPECT_EQ(queries(server.texts().mid(sent)),
              (QStringList { "updateObject 2", "getObjectById 1", "updateObject 1" }));
}

// A refused openDatabase ends the opening at once: the server sees a single text, no getType
// follows, and the server's message becomes the last error.
TEST_F(RemoteTest, FailedOpenStopsBeforeTheTypes)
{
    ScriptedServer server([](const QString &text) {
        return QList<QByteArray> { ScriptedServer::frame(
            QStringLiteral("?result=no&error=Nope&test=%1").arg(ScriptedServer::echo(text))) };
    });
    ASSERT_TRUE(startOn(server.port()));
    manager.setImplementation(new DBManagerRemoteImplementation(&manager));
    QSignalSpy failed(&manager, &DBManager::failed);
    EXPECT_FALSE(manager.open());
    EXPECT_EQ(manager.lastError(), "Nope");
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(server.texts().size(), 1);
}

TEST_F(RemoteTest, NoReplyFailsEveryOperation)
{
    ScriptedServer server([](const QString &text) { return storeScript(text); });
    openOn(server);
    DBObject *cached = manager.object(2);
    ASSERT_NE(cached, nullptr);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port has to be read while the socket still listens, because a closed server reports
    // none.
    client->setServer("127.0.0.1", closed.serverPort());
    closed.close();
    // Drops the connection to the scripted server, so the next operation has to connect to the new
    // address, where nothing listens.
    client->stop();
    // Each entry returns true if its operation succeeded, so one loop can check operations with
    // different return types.
    const std::function<bool()> operations[] = {
        [&] { return manager.open(); },
        [&] { return manager.object(3) != nullptr; },
        [&] { return manager.object(Line, "x", 1) != nullptr; },
        [&] { return !manager.objects(AllTypes, 1, AnyState).isEmpty(); },
        [&] { return manager.createObject(Line, "x", 1) != nullptr; },
        [&] { return manager.updateObject(2); },
        [&] { return manager.removeObject(2, true); },
    };
    for (const auto &operation : operations) {
        // A new spy for each operation, so a signal from an earlier one cannot make a silent
        // failure pass.
        QSignalSpy failed(&manager, &DBManager::failed);
        EXPECT_FALSE(operation());
        EXPECT_GE(failed.count(), 1);
        EXPECT_FALSE(manager.lastError().isEmpty());
    }
}

// The server sees four texts: the sign-in as 1, the create as 2, which it answers by closing, a
// sign-in with the session T1 as 3, and the create again, still as 2. Keeping the number lets a
// server recognise the resend.
TEST_F(RemoteTest, DroppedConnectionSignsInWithTheTokenAndResends)
{
    // Held through a pointer because the lambda is not mutable and is stored as a copy, yet has to
    // count across calls.
    std::shared_ptr<int> creates = std::make_shared<int>(0);
    ScriptedServer server([creates](const QString &text) {
        const QUrl request = DBUrlQuery::fromString(text);
        const QString query = item(request, "query");
        if (query == QLatin1String("signIn"))
            return QList<QByteArray> { ScriptedServer::frame(
                QStringLiteral("?result=yes&error=&session=T1&test=%1")
                    .arg(ScriptedServer::echo(text))) };
        // Counts createObject requests alone: the first closes the connection, and the resend
        // falls through to the normal answer with id 9.
        if (query == QLatin1String("createObject") && ++*creates == 1)
            return QList<QByteArray> { ScriptedServer::closeMarker() };
        return QList<QByteArray> { ScriptedServer::frame(answerYes(text, "&objectId=9")) };
    });
    ASSERT_TRUE(startOn(server.port()));
    const QUrl signIn("?query=signIn&login=ann&password=secret123");
    ASSERT_EQ(item(client->execute(signIn, true, 1000, 2000), "result"), "yes");
    // The client needs the credentials itself, as after the drop it signs in without the test's
    // help.
    client->setLogin("ann");
    client->setPassword("secret123");
    const QUrl reply = client->execute(
        QUrl("?query=createObject&login=ann&type=1&name=P&parentId=-1"), true, 1000, 2000);
    EXPECT_EQ(item(reply, "objectId"), "9");
    const QStringList texts = server.texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.at(2), "?query=signIn&login=ann&password=secret123&session=T1&test=3");
    EXPECT_EQ(texts.at(3), texts.at(1)); // the very same request
}

// The first sign-in is accepted. The next request loses the connection, and the sign-in the client
// then makes by itself is refused, so the exchange must end with an empty reply and not go on
// resending.
TEST_F(RemoteTest, RefusedSignInAfterADropFailsTheExchange)
{
    std::shared_ptr<int> signIns = std::make_shared<int>(0);
    ScriptedServer server([signIns](const QString &text) {
        const QString query = item(DBUrlQuery::fromString(text), "query");
        if (query == QLatin1String("signIn"))
            return QList<QByteArray> { ScriptedServer::frame(
                QStringLiteral("?result=%1&error=%2&session=T1&test=%3")
                    .arg(++*signIns == 1 ? "yes" : "no",
                         *signIns == 1 ? "" : "Wrong login or password",
                         ScriptedServer::echo(text))) };
        return QList<QByteArray> { ScriptedServer::closeMarker() };
    });
    ASSERT_TRUE(startOn(server.port()));
    ASSERT_EQ(
        item(client->execute(QUrl("?query=signIn&login=ann&password=secret123"), true, 1000, 2000),
             "result"),
        "yes");
    client->setLogin("ann");
    client->setPassword("secret123");
    EXPECT_TRUE(
        client->execute(QUrl("?query=databaseIsOpen&login=ann"), true, 1000, 2000).isEmpty());
    EXPECT_TRUE(client->lastError().contains("refused")) << qPrintable(client->lastError());
}

namespace {

// A catalogue of a few texts in context "DBServer", "Nope" among them although the server has
// no such fixed reply.
class ServerTextsTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        // A text missing from the table yields a null string, which Qt takes as "no translation
        // here", as it does for another context.
        static const QHash<QString, QString> texts = {
            { "Wrong login or password", QString::fromUtf8("Неверный логин или пароль") },
            { "The project database is not open",
              QString::fromUtf8("База данных проекта не открыта") },
            { "Nope", QString::fromUtf8("Нет") },
        };
        return QLatin1String(context) == QLatin1String("DBServer") ? texts.value(source)
                                                                   : QString();
    }
    // No file is loaded, so the base class would report the translator as empty, although
    // translate() has texts to give.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST_F(RemoteTest, ServerFixedRepliesAreShownTranslatedAndOtherTextsAsReceived)
{
    ServerTextsTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Only an exact match with a fixed reply is translated. The same sentence with a full stop
    // added is a different text and is shown as received.
    const struct
    {
        const char *received;
        QString shown;
    } cases[] = {
        { "The project database is not open", QString::fromUtf8("База данных проекта не открыта") },
        { "Wrong login or password", QString::fromUtf8("Неверный логин или пароль") },
        // Not a fixed reply: shown as received even though the catalogue has it.
        { "Nope", "Nope" },
        // Texts with arguments come as they are.
        { "There is no object 5", "There is no object 5" },
        { "Malformed request: getType", "Malformed request: getType" },
        { "The project database is not open.", "The project database is not open." },
    };
    for (const auto &c : cases) {
        // The messages contain spaces and colons, so they are percent-encoded to fit into a query
        // text: "There is no object 5" becomes "There%20is%20no%20object%205".
        const QString error = QString::fromUtf8(QUrl::toPercentEncoding(c.received));
        // Both values are inserted by one arg() call, so the percent codes in the encoded message
        // are not taken for place markers.
        ScriptedServer server([error](const QString &text) {
            return QList<QByteArray> { ScriptedServer::frame(
                QStringLiteral("?result=no&error=%1&test=%2")
                    .arg(error, ScriptedServer::echo(text))) };
        });
        ASSERT_TRUE(startOn(server.port()));
        DBManager local;
        local.setImplementation(new DBManagerRemoteImplementation(&local));
        EXPECT_FALSE(local.open());
        EXPECT_EQ(local.lastError(), c.shown) << c.received;
        client->stop();
    }
    // Later tests in the same process compare untranslated messages.
    QCoreApplication::removeTranslator(&translator);
}

// A path is made of the database path, the login, the parent's name, a folder for the type and the
// record's own name. A name or login that would lead out of its folder gives an empty path
// instead.
TEST_F(RemoteTest, InternalPathsHoldTheLogin)
{
    ScriptedServer server([](const QString &text) { return storeScript(text); });
    openOn(server);
    manager.setDatabasePath("/data");
    const QChar s = QDir::separator();
    EXPECT_EQ(manager.internalPath(Line, "L", 1),
              "/data" + QString(s) + "ann" + s + "n1" + s + "2D Lines" + s + "L");
    // Without a parent, both the parent's name and the type folder are left out.
    EXPECT_EQ(manager.internalPath(Line, "L", -1), "/data" + QString(s) + "ann" + s + "L");
    EXPECT_EQ(manager.internalPath(Line, "..", 1), "");
    client->setLogin("../other");
    EXPECT_EQ(manager.internalPath(Line, "L", -1), "");
}

// Random bytes must never pass for a reply: each exchange has to return an empty URL and leave an
// error text, whatever arrived.
TEST_F(ClientTest, GarbageRepliesFailCleanly)
{
    bool ok = false;
    quint32 seed = qEnvironmentVariable("VELMORA_FUZZ_SEED").toUInt(&ok);
    // If the variable is unset or not a number, a random seed is used, so ordinary runs differ
    // from each other.
    if (!ok)
        seed = QRandomGenerator::system()->generate();
    // Printed on each run, because a failure can be repeated only with the same seed.
    std::printf("client fuzz seed: %u (VELMORA_FUZZ_SEED repeats it)\n", seed);
    auto random = std::make_shared<QRandomGenerator>(seed);
    std::shared_ptr<QMutex> mutex = std::make_shared<QMutex>();
    ScriptedServer server([random, mutex](const QString &) {
        QMutexLocker locker(mutex.get());
        // Between 0 and 63 bytes, so an empty payload occurs too. The array starts uninitialised
        // and the loop below fills every byte.
        QByteArray bytes(int(random->bounded(64)), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random->bounded(256));
        // Either raw garbage or garbage inside a well-formed frame.
        return QList<QByteArray> { random->bounded(2) ? bytes : DBWireFrame::frame(bytes) };
    });
    ASSERT_TRUE(startOn(server.port()));
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(
            client->execute(QUrl("?query=databaseIsOpen&login=ann"), true, 500, 100).isEmpty());
        EXPECT_FALSE(client->lastError().isEmpty());
    }
}
