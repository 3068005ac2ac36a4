/*
 * Tests the database server from outside: it runs as a process, is sent requests or command lines,
 * and is judged by its replies, exit codes, log and SQLite files. Tests on DBServerTest begin with
 * a running server, while the command-line test starts the program anew for each case. Requests
 * are URL query texts, and small helpers parse a reply to pick out its result or error. Two tests
 * also open the server's SQLite files directly, to check what was stored behind the replies.
 */
#include "dbserverfixture.h"

#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QTcpSocket>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

QString signInText(const QString &login, const QString &password, int test = 1)
{
    QUrl url;
    DBUrlQuery::addItem(url, QStringLiteral("query"), "signIn");
    DBUrlQuery::addItem(url, QStringLiteral("login"), login);
    DBUrlQuery::addItem(url, QStringLiteral("password"), password);
    DBUrlQuery::addItem(url, QStringLiteral("test"), test);
    return DBUrlQuery::toString(url);
}

QString result(const QString &replyText)
{
    return DBUrlQuery::itemValue(DBUrlQuery::fromString(replyText), QStringLiteral("result"));
}

QString error(const QString &replyText)
{
    return DBUrlQuery::itemValue(DBUrlQuery::fromString(replyText), QStringLiteral("error"));
}

} // namespace

class DBServerTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each TEST_F, so no test shares another's server
    // object. A fatal failure here skips the test body, which can therefore take the server as
    // started.
    void SetUp() override { ASSERT_TRUE(server.start()) << qPrintable(server.error()); }
    DBServerFixture server;
};

TEST_F(DBServerTest, SignInTable)
{
    // Only the first pair is accepted. A wrong password and an unknown login must give the same
    // error text, so a reply does not tell which logins exist. The dotted and slashed logins
    // matter because a login names its store file, as in projects/ann.sqlite.
    const struct
    {
        QString login, password;
        bool accepted;
    } cases[] = { { "ann", "secret123", true },
                  { "ann", "secret124", false },
                  { "bob", "secret123", false },
                  { "..", "secret123", false },
                  { ".x", "secret123", false },
                  { "a/b", "secret123", false },
                  { QString(33, 'a'), "secret123", false } };
    for (const auto &c : cases) {
        const QString reply = rawExchange(server.port(), signInText(c.login, c.password));
        EXPECT_EQ(result(reply), c.accepted ? "yes" : "no") << qPrintable(c.login);
        EXPECT_EQ(error(reply), c.accepted ? "" : "Wrong login or password") << qPrintable(c.login);
        const QString session =
            DBUrlQuery::itemValue(DBUrlQuery::fromString(reply), QStringLiteral("session"));
        EXPECT_EQ(session.size(), c.accepted ? 32 : 0);
    }
    EXPECT_FALSE(server.log().contains("secret123"));
}

TEST_F(DBServerTest, StoreQueriesNeedASignIn)
{
    for (const char *query :
         { "databaseIsOpen", "openDatabase", "getType", "getObjectIds", "createObject",
           "removeObject", "updateObject", "closeDatabase", "getObjectById" }) {
        // Naming a login in the request is not enough: the connection itself has not signed in.
        // The refusal must still echo the test number.
        const QString reply =
            rawExchange(server.port(), QStringLiteral("?query=%1&login=ann&test=5").arg(query));
        EXPECT_EQ(result(reply), "no") << query;
        EXPECT_EQ(error(reply), "Not signed in") << query;
        EXPECT_TRUE(reply.endsWith("&test=5")) << qPrintable(reply);
    }
}

TEST_F(DBServerTest, ProbeTellsOurServerFromOthers)
{
    auto probe = [](quint16 port) {
        QProcess process;
        process.start(QStringLiteral(DBPROBE_PROGRAM),
                      { QStringLiteral("127.0.0.1:%1").arg(port) });
        process.waitForFinished(10000);
        return process.exitCode();
    };
    EXPECT_EQ(probe(server.port()), 0);
    // The system completes connections to a listening socket even though nothing here accepts
    // them, so the probe does connect and has to give up waiting by itself.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    EXPECT_EQ(probe(silent.serverPort()), 2); // accepts but never answers
    // Read before close(), since serverPort() returns 0 once the socket no longer listens. The
    // second probe then finds nobody on that port.
    const quint16 port = silent.serverPort();
    silent.close();
    EXPECT_EQ(probe(port), 2);
}

TEST_F(DBServerTest, SigtermEndsCleanly)
{
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", server.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    for (const char *text : { "?query=signIn&login=ann&password=secret123&test=1",
                              "?query=openDatabase&login=ann&test=2",
                              "?query=createObject&login=ann&type=1&name=P&parentId=-1&test=3" }) {
        socket.write(DBWireFrame::frame(encipherTransportText(text).toLatin1()));
        ASSERT_TRUE(socket.waitForReadyRead(5000));
        socket.readAll();
    }
    server.terminate();
    // On Unix a process that the signal itself ends is reported as CrashExit, so NormalExit with
    // code 0 needs the server to catch SIGTERM and return by itself.
    EXPECT_EQ(server.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process().exitCode(), 0);
    {
        // The block destroys the query and the database handle before removeDatabase(), which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "integrity");
        db.setDatabaseName(server.dataPath() + "/projects/ann.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("PRAGMA integrity_check") && query.next());
        EXPECT_EQ(query.value(0).toString(), "ok");
        ASSERT_TRUE(query.exec("SELECT count(*) FROM Object WHERE ObjName = 'P'") && query.next());
        EXPECT_EQ(query.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase("integrity");
}

TEST(DBServerCommandLine, ExitCodes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    QString output;
    EXPECT_EQ(DBServerFixture::run({ "--help" }, {}, &output), 0);
    EXPECT_TRUE(output.contains("--add-user"));
    EXPECT_EQ(DBServerFixture::run({ "--data", data, "--no-such-option" }), 1);
    EXPECT_EQ(DBServerFixture::run({ "--data", data, "--port", "70000" }), 1);
    EXPECT_EQ(DBServerFixture::run({ "--data", data, "--port", "x" }), 1);
    EXPECT_EQ(DBServerFixture::run({ "--data", data, "--listen", "not an address" }), 1);
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost));
    EXPECT_EQ(
        DBServerFixture::run({ "--data", data, "--port", QString::number(busy.serverPort()) }), 3);
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(DBServerFixture::run({ "--data", dir.filePath("plain/data") }), 2);
    for (const char *timeout : { "0", "-3", "soon" }) {
        // The temporary QSettings writes the file when it is destroyed at the end of this
        // statement, before the program runs. Port 0 lets the system choose a port, so a busy one
        // cannot cause the failure. These runs come last because the bad value stays in the data
        // folder.
        QSettings(data + "/dbserver.ini", QSettings::IniFormat)
            .setValue("UnsentReplyTimeout", timeout);
        EXPECT_EQ(DBServerFixture::run({ "--data", data, "--port", "0" }, {}, &output), 1)
            << timeout;
        EXPECT_TRUE(output.contains("UnsentReplyTimeout")) << qPrintable(output);
    }
}

TEST_F(DBServerTest, SecondServerOnTheSameFolderIsRefused)
{
    // Port 0 rules out a port clash, which would give 3, so the 2 comes from the folder already in
    // use.
    EXPECT_EQ(DBServerFixture::run({ "--data", server.dataPath(), "--port", "0" }), 2);
}

TEST_F(DBServerTest, AddUserTable)
{
    // The refused passwords have 5 characters, 25 characters, a "!" or nothing at all; "ann" is
    // refused because the login exists. "dora" and "erik" share a password for the salt comparison
    // below.
    const struct
    {
        const char *login;
        QByteArray input;
        int exitCode;
    } cases[] = { { "bad/login", "secret123\n", 1 },
                  { "carl", "12345\n", 1 },
                  { "carl", "1234567890123456789012345\n", 1 },
                  { "carl", "secret!23\n", 1 },
                  { "carl", "", 1 },
                  { "ann", "another123\n", 1 },
                  { "dora", "dorapass1\n", 0 },
                  { "erik", "dorapass1\n", 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(
            DBServerFixture::run({ "--data", server.dataPath(), "--add-user", c.login }, c.input),
            c.exitCode)
            << c.login;
    // The running server takes the new account at once.
    EXPECT_EQ(result(rawExchange(server.port(), signInText("dora", "dorapass1"))), "yes");

    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "accounts-check");
    db.setDatabaseName(server.dataPath() + "/accounts.sqlite");
    ASSERT_TRUE(db.open());
    {
        QSqlQuery query(db);
        // The rows may come in either order, which does not matter: the checks below only ask
        // whether the two differ.
        ASSERT_TRUE(query.exec(
            "SELECT Login, Salt, Iterations, Hash FROM Account WHERE Login IN ('dora', 'erik')"));
        QList<QByteArray> salts, hashes;
        while (query.next()) {
            salts << query.value(1).toByteArray();
            EXPECT_GE(query.value(2).toInt(), 100000);
            hashes << query.value(3).toByteArray();
        }
        ASSERT_EQ(salts.size(), 2);
        EXPECT_NE(salts.at(0), salts.at(1));
        EXPECT_NE(hashes.at(0), hashes.at(1)); // same password, other salt
        EXPECT_EQ(hashes.at(0).size(), 32);
    }
    db.close();
    QSqlDatabase::removeDatabase("accounts-check");
    // Searching the raw bytes would also find the password outside the columns read above.
    QFile file(server.dataPath() + "/accounts.sqlite");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("dorapass1"));
}
