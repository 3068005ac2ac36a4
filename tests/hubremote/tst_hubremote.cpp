// The object manager as the program runs it: on its default back end, against a server process
// on a free loopback port.
#include "dbserverfixture.h"

#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <dbobject.h>
#include <dburlquery.h>
#include <dbwireframe.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <transportcipher.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace DBNameSpace;

namespace {

// A second client of the server on a connection of its own, to change records behind the
// manager's back.
class OtherClient
{
public:
    // Signing in must come before opening the database, since both requests name the same login
    // and run on this one connection. They go out as test=1 and test=2, so the first request a
    // test makes itself carries test=3. The replies are dropped here, so a test that depends on
    // this client checks the reply to its own request instead.
    explicit OtherClient(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(5000);
        m_test = 0;
        exchange(QStringLiteral("?query=signIn&login=%1&password=%2")
                     .arg(DBServerFixture::login, DBServerFixture::password));
        exchange(QStringLiteral("?query=openDatabase&login=%1").arg(DBServerFixture::login));
    }

    // The reply to the request text, with this client's echo added; empty on no reply.
    QUrl exchange(const QString &text)
    {
        const QString request = QStringLiteral("%1&test=%2").arg(text).arg(++m_test);
        m_socket.write(DBWireFrame::frame(encipherTransportText(request).toLatin1()));
        QByteArray payload;
        // A reply may arrive in several pieces, so each read is appended to the frame buffer until
        // one whole payload can be taken. The 30 seconds bound each wait for more bytes, not the
        // exchange as a whole.
        while (!m_frames.takePayload(&payload)) {
            if (!m_socket.waitForReadyRead(30000))
                return QUrl();
            m_frames.append(m_socket.readAll());
        }
        return DBUrlQuery::fromString(decipherTransportText(QString::fromLatin1(payload)));
    }

private:
    QTcpSocket m_socket;
    DBWireFrame m_frames;
    int m_test = 0;
};

class HubRemoteTest : public ::testing::Test
{
protected:
    // The order matters. Test mode and temporary settings come first, so that later steps don't
    // touch the user's own. The server must run before the client signs in, and the login must be
    // set before the manager opens. The ASSERT macros end the set-up at the first step that fails,
    // and the test body is then not run.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        useTemporaryClientSettings();
        ASSERT_TRUE(dir.isValid());
        databasePath = dir.filePath(QStringLiteral("db"));
        ASSERT_TRUE(QDir().mkpath(databasePath));
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        ASSERT_TRUE(server.signInClient()) << qPrintable(server.error());
        client = DBNetworkClient::instance();
        // With no factory set, the manager picks its own back end, which
        // DefaultBackEndIsTheServerInSafeMode expects to be the remote one.
        HubObjectManager::setImplementationFactory(nullptr);
        manager = HubObjectManager::instance(databasePath);
        manager->setLogin(client->login());
        ASSERT_TRUE(manager->open()) << qPrintable(manager->dbManager()->lastError());
    }
    void TearDown() override
    {
        // The manager goes first because its back end talks through the client. The client is then
        // stopped and deleted while the server is still there, as the server is a member of the
        // fixture and outlives this method.
        HubObjectManager::deleteInstance();
        DBNetworkClient::instance()->stop();
        DBNetworkClient::deleteInstance();
    }

    // A failure is recorded with EXPECT because ASSERT can't be used in a function that returns a
    // value. The result may therefore be null, and callers that go on to use it check it
    // themselves.
    HubObject *create(ObjectType type, const QString &name, int parentId = -1)
    {
        HubObject *object = manager->createObject(type, name, parentId);
        EXPECT_NE(object, nullptr) << qPrintable(manager->dbManager()->lastError());
        return object;
    }

    // Declared before the server so that it is destroyed after it. Members go in reverse order,
    // and the database folder has to outlast the process that works in it.
    QTemporaryDir dir;
    QString databasePath;
    DBServerFixture server;
    DBNetworkClient *client = nullptr;
    HubObjectManager *manager = nullptr;
};

} // namespace

TEST_F(HubRemoteTest, DefaultBackEndIsTheServerInSafeMode)
{
    EXPECT_NE(qobject_cast<DBManagerRemoteImplementation *>(manager->dbManager()->implementation()),
              nullptr);
    EXPECT_TRUE(manager->dbManager()->isSafeMode());
    EXPECT_EQ(manager->databasePath(), databasePath);
    // Object folders lie below the login's folder.
    EXPECT_EQ(QDir::cleanPath(manager->internalPath(Project, QStringLiteral("P"), -1)),
              QDir::cleanPath(databasePath + QStringLiteral("/ann/P")));
}

TEST_F(HubRemoteTest, BackEndAlreadyOnTheFacadeIsKept)
{
    // The manager from SetUp has to go first, or instance() would hand it back and never look at
    // the facade. The path passed to the new manager differs from the local back end's path on
    // purpose: getting databasePath back shows that the back end's own path wins. Storing the
    // result in the member leaves it for TearDown to delete.
    HubObjectManager::deleteInstance();
    DBManager *facade = DBManager::instance();
    auto *local = new DBManagerLocalImplementation(facade);
    local->setDatabasePath(databasePath);
    facade->setImplementation(local);
    manager = HubObjectManager::instance(dir.filePath(QStringLiteral("other")));
    EXPECT_EQ(manager->dbManager()->implementation(), local);
    EXPECT_EQ(manager->databasePath(), databasePath);
    EXPECT_TRUE(manager->dbManager()->isSafeMode());
}

TEST_F(HubRemoteTest, OneWrapperPerIdAcrossLookups)
{
    HubObject *created = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(created);
    const int p = created->objectId();
    EXPECT_EQ(manager->object(p), created);
    const int b = create(Body, QStringLiteral("B"), p)->objectId();
    const int w = create(Window, QStringLiteral("W"), p)->objectId();
    // From here on the pointer in created must not be used, because clear() deletes the wrappers.
    // The ids were copied out beforehand for that reason.
    manager->clear(); // the lookups below go to the server
    HubObject *body = manager->object(Body, QStringLiteral("B"), p);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->objectId(), b);
    EXPECT_EQ(manager->object(b), body);
    EXPECT_EQ(manager->object(Body, QStringLiteral("none"), p), nullptr);
    const QList<HubObject *> children = manager->objects(AllTypes, p, AnyState);
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children.at(0), body);
    EXPECT_EQ(children.at(1), manager->object(w));
    EXPECT_EQ(manager->object(987654), nullptr);
    // The project is missing from the list because nothing has looked it up since clear(). The
    // failed lookups, by the name "none" and by the id 987654, have left no entry either.
    EXPECT_EQ(manager->cachedIds(), (QList<int> { b, w }));
}

TEST_F(HubRemoteTest, WarmLookupsAskTheServerOnlyForTheList)
{
    HubObject *project = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    const int p = project->objectId();
    for (const QString &name : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") })
        create(Line, name, p);
    const QList<HubObject *> children = manager->objects(AllTypes, p, AnyState);
    ASSERT_EQ(children.size(), 3);

    // The count is taken after the list was fetched, so the four lookups below, one project and
    // three lines, must all be answered without a single exchange.
    int before = client->exchangeCount();
    EXPECT_EQ(manager->object(p), project);
    for (HubObject *child : children)
        EXPECT_EQ(manager->object(child->objectId()), child);
    EXPECT_EQ(client->exchangeCount(), before);

    // The id list is the server's to give; the records behind it come from the cache.
    before = client->exchangeCount();
    EXPECT_EQ(manager->objects(AllTypes, p, AnyState), children);
    EXPECT_EQ(client->exchangeCount(), before + 1);
}

TEST_F(HubRemoteTest, ObjectIsNullOnceTheServerLostTheRecord)
{
    HubObject *project = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    const int id = project->objectId();
    // The record is removed over a separate connection, so the manager gets no word of it through
    // its own calls.
    OtherClient other(server.port());
    const QUrl reply =
        other.exchange(QStringLiteral("?query=removeObject&login=ann&objectId=%1").arg(id));
    ASSERT_EQ(DBUrlQuery::itemValue(reply, QStringLiteral("result")), QStringLiteral("yes"))
        << qPrintable(DBUrlQuery::toString(reply));
    // Records are kept until the manager forgets them; then the server's answer counts.
    EXPECT_EQ(manager->object(id), project);
    manager->clear();
    const int before = client->exchangeCount();
    EXPECT_EQ(manager->object(id), nullptr);
    // The single exchange proves that the null came from the server's answer and not from the
    // cache. The failed lookup must leave no id behind.
    EXPECT_EQ(client->exchangeCount(), before + 1);
    EXPECT_TRUE(manager->cachedIds().isEmpty());
}

TEST_F(HubRemoteTest, SecondInstanceKeepsTheFirstPath)
{
    EXPECT_EQ(HubObjectManager::instance(dir.filePath(QStringLiteral("other"))), manager);
    EXPECT_EQ(manager->databasePath(), databasePath);
}

TEST_F(HubRemoteTest, RemovingTheCurrentProjectResetsItBeforeReceiversHear)
{
    HubObject *project = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    const int id = project->objectId();
    const int body = create(Body, QStringLiteral("B"), id)->objectId();
    manager->setCurrentProjectId(id);
    QList<int> seenCurrent;
    QList<bool> seenWrapper;
    // Each signal notes the state as a receiver finds it at that moment. For the body the project
    // is still current, giving id. By the project's own signal it has been reset, giving -1. In
    // both cases the wrapper has already left the cache.
    QObject::connect(manager, &HubObjectManager::objectRemoved, [&](int removed) {
        seenCurrent << manager->currentProjectId();
        seenWrapper << manager->cachedIds().contains(removed);
    });
    ASSERT_TRUE(manager->removeObject(id)) << qPrintable(manager->dbManager()->lastError());
    // Delivers anything still queued before the lists are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(seenCurrent, (QList<int> { id, -1 })) << "the body goes first, then the project";
    EXPECT_EQ(seenWrapper, (QList<bool> { false, false }));
    EXPECT_EQ(manager->object(id), nullptr);
    EXPECT_EQ(manager->object(body), nullptr);
    EXPECT_TRUE(manager->cachedIds().isEmpty());
}

TEST_F(HubRemoteTest, OpenSignalsOnlySuccessAndCloseAlwaysSignals)
{
    HubObject *project = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    HubObject *sps = create(Sps, QStringLiteral("S"), project->objectId());
    ASSERT_TRUE(sps);
    // The folder must exist before the file can be opened for writing. mkpath also succeeds if it
    // is already there.
    ASSERT_TRUE(QDir().mkpath(sps->internalPath()));
    QFile foreign(sps->internalPath() + QStringLiteral("/S.r"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // Writes 680 bytes, 40 times a 17-byte line, that can't be read as points, so that opening the
    // object below fails.
    foreign.write(QByteArray("not a point file\n").repeated(40));
    foreign.close();
    QSignalSpy opened(manager, &HubObjectManager::objectOpened);
    QSignalSpy aboutToClose(manager, &HubObjectManager::aboutToCloseObject);
    QSignalSpy closed(manager, &HubObjectManager::objectClosed);

    manager->openObject(sps->objectId());
    EXPECT_EQ(opened.count(), 0);
    EXPECT_FALSE(sps->isOpen());
    // The object never became open, yet closing it must still send both signals once.
    manager->closeObject(sps->objectId());
    EXPECT_EQ(aboutToClose.count(), 1);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(HubRemoteTest, ClearDeletesWrappersSilentlyAndRebuildsFromTheServer)
{
    HubObject *project = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    const int id = project->objectId();
    manager->setCurrentProjectId(id);
    QSignalSpy aboutToClose(manager, &HubObjectManager::aboutToCloseObject);
    QSignalSpy closed(manager, &HubObjectManager::objectClosed);
    QSignalSpy removed(manager, &HubObjectManager::objectRemoved);
    manager->clear();
    // Counts are never negative, so a sum of zero means that each of the three signals stayed
    // silent.
    EXPECT_EQ(aboutToClose.count() + closed.count() + removed.count(), 0);
    EXPECT_EQ(manager->currentProjectId(), -1);
    EXPECT_TRUE(manager->cachedIds().isEmpty());
    const int before = client->exchangeCount();
    HubObject *again = manager->object(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), QStringLiteral("P"));
    EXPECT_EQ(client->exchangeCount(), before + 1) << "the record comes from the server again";
}

TEST_F(HubRemoteTest, UpdatesReachTheServer)
{
    HubObject *project = create(Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    const int id = project->objectId();
    // Flipping the value, rather than setting a fixed one, guarantees a change whatever the
    // default is. The new value is copied to a local because clear() deletes the wrapper.
    project->setEnabled(!project->isEnabled());
    const bool enabled = project->isEnabled();
    QSignalSpy updated(manager, &HubObjectManager::objectUpdated);
    ASSERT_TRUE(manager->updateObject(id));
    EXPECT_EQ(updated.count(), 1);
    // Without this the lookup would return the cached wrapper, and the test would pass even if the
    // server had never received the update.
    manager->clear();
    HubObject *again = manager->object(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->isEnabled(), enabled);
}
