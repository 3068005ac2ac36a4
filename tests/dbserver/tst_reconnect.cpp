// Reconnections under delay, through a scripted proxy between the client and a real server: the
// exact sequences that used to leave a client in a session whose database was never opened.
#include "dbserverfixture.h"
#include "scriptedproxy.h"

#include <dbmanager.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <dbobject.h>
#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QMutex>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>

using namespace DBNameSpace;

namespace {

// What the proxy does to the next request or reply of a query; set while the proxy runs.
class Plan
{
public:
    void nextReply(const QString &query, ScriptedProxy::Step::Action action, int delay = 0)
    {
        add({ true, query, { action, delay } });
    }
    void nextRequest(const QString &query, ScriptedProxy::Step::Action action)
    {
        add({ false, query, { action, 0 } });
    }
    ScriptedProxy::Script script()
    {
        return [this](const ScriptedProxy::Message &message) {
            const QString query = item(DBUrlQuery::fromString(message.request), "query");
            QMutexLocker locker(&m_mutex);
            for (int i = 0; i < m_rules.size(); ++i) {
                if (m_rules.at(i).reply == message.isReply && m_rules.at(i).query == query)
                    return m_rules.takeAt(i).step;
            }
            return ScriptedProxy::Step();
        };
    }

private:
    struct Rule
    {
        bool reply;
        QString query;
        ScriptedProxy::Step step;
    };
    void add(const Rule &rule)
    {
        QMutexLocker locker(&m_mutex);
        m_rules.append(rule);
    }

    QMutex m_mutex;
    QList<Rule> m_rules;
};

class ReconnectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporaryClientSettings();
        DBNetworkClient::deleteInstance();
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        proxy = std::make_unique<ScriptedProxy>(server.port(), plan.script());
        client = DBNetworkClient::instance();
        client->setServer(QStringLiteral("127.0.0.1"), proxy->port());
        ASSERT_TRUE(client->start(true)) << qPrintable(client->lastError());
    }
    void TearDown() override
    {
        manager.reset();
        DBNetworkClient::deleteInstance();
    }

    // Signs in as the sign-in dialog does, with the waits given, then opens the store.
    void signInAndOpen(int timeoutIn = 30000)
    {
        const QUrl reply =
            client->execute(QUrl(QStringLiteral("?query=signIn&login=%1&password=%2")
                                     .arg(DBServerFixture::login, DBServerFixture::password)),
                            true, 1000, timeoutIn);
        ASSERT_EQ(item(reply, "result"), "yes") << qPrintable(client->lastError());
        client->setLogin(DBServerFixture::login);
        client->setPassword(DBServerFixture::password);
        manager = std::make_unique<DBManager>();
        manager->setImplementation(new DBManagerRemoteImplementation(manager.get()));
        ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
    }

    // The names of the records under the parent, read by a store of its own.
    QStringList namesOnTheServer(int parentId)
    {
        manager->clearCache();
        QStringList names;
        for (const DBObject *record : manager->objects(AllTypes, parentId, AnyState))
            names << record->name();
        return names;
    }

    Plan plan;
    DBServerFixture server;
    std::unique_ptr<ScriptedProxy> proxy;
    DBNetworkClient *client = nullptr;
    std::unique_ptr<DBManager> manager;
};

} // namespace

// A restart gives the client a new session, whose database it opens again. That reopen is lost
// with its connection before the server sees it: the next connection resumes the new session,
// which must still be opened.
TEST_F(ReconnectTest, LostReopenIsSentAgain)
{
    ASSERT_NO_FATAL_FAILURE(signInAndOpen());
    DBObject *project = manager->createObject(Project, QStringLiteral("P"), -1);
    ASSERT_NE(project, nullptr) << qPrintable(manager->lastError());
    const int p = project->objectId();
    server.kill();
    ASSERT_TRUE(server.restart()) << qPrintable(server.error());
    plan.nextRequest(QStringLiteral("openDatabase"), ScriptedProxy::Step::Drop);
    QSignalSpy failed(manager.get(), &DBManager::failed);
    EXPECT_NE(manager->createObject(Line, QStringLiteral("L"), p), nullptr)
        << qPrintable(manager->lastError());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(proxy->dropped(), 1);
    EXPECT_EQ(namesOnTheServer(p), QStringList { QStringLiteral("L") });
}

// The sign-in's reply comes after the client's wait, so the client sends it again on the same
// connection. The copy must not bind the connection to a second session: the client opens the
// database in the session it knows, and resumes that one after a drop.
TEST_F(ReconnectTest, ResentSignInKeepsItsSession)
{
    plan.nextReply(QStringLiteral("signIn"), ScriptedProxy::Step::Delay, 1500);
    ASSERT_NO_FATAL_FAILURE(signInAndOpen(1000));
    plan.nextReply(QStringLiteral("createObject"), ScriptedProxy::Step::Drop);
    QSignalSpy failed(manager.get(), &DBManager::failed);
    EXPECT_NE(manager->createObject(Project, QStringLiteral("P"), -1), nullptr)
        << qPrintable(manager->lastError());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(proxy->dropped(), 1);
    EXPECT_EQ(namesOnTheServer(-1), QStringList { QStringLiteral("P") });
}

// Half a reply arrives before the wait ends and the rest after the resend: the connection and
// the half already read are kept, and the answer is the first one.
TEST_F(ReconnectTest, ReplySplitAcrossTheWaitKeepsTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(signInAndOpen());
    const int connections = proxy->connections();
    plan.nextReply(QStringLiteral("databaseIsOpen"), ScriptedProxy::Step::Split, 800);
    const QUrl reply = client->execute(
        QUrl(QStringLiteral("?query=databaseIsOpen&login=%1").arg(DBServerFixture::login)), true,
        1000, 500);
    EXPECT_EQ(item(reply, "result"), "yes") << qPrintable(client->lastError());
    EXPECT_EQ(proxy->connections(), connections);
    // The answer to the resent copy comes late and is passed over.
    EXPECT_TRUE(manager->isOpen());
    EXPECT_EQ(proxy->connections(), connections);
}

// A key derivation in progress holds up only its own connection.
TEST_F(ReconnectTest, SlowSignInHoldsUpOnlyItsConnection)
{
    ASSERT_NO_FATAL_FAILURE(signInAndOpen());
    ASSERT_EQ(
        DBServerFixture::run({ "--data", server.dataPath(), "--add-user", "slow" }, "slowpass1\n"),
        0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "slow-account");
        db.setDatabaseName(server.dataPath() + "/accounts.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("UPDATE Account SET Iterations = 4000000 WHERE Login = 'slow'"));
    }
    QSqlDatabase::removeDatabase("slow-account");

    QTcpSocket slow;
    slow.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(slow.waitForConnected(5000));
    slow.write(DBWireFrame::frame(
        encipherTransportText("?query=signIn&login=slow&password=slowpass1&test=1").toLatin1()));
    ASSERT_TRUE(slow.waitForBytesWritten(5000));
    QThread::msleep(200); // the derivation has begun

    const int p = manager->createObject(Project, QStringLiteral("P"), -1)->objectId();
    EXPECT_GT(p, 0);
    EXPECT_FALSE(slow.waitForReadyRead(0)) << "the slow sign-in is still being checked";
    EXPECT_TRUE(slow.waitForReadyRead(60000));
}
