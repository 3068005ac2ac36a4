// Two clients of one login share one store. An object that one of them removes leaves its id
// behind in that client: the requests it still sends with the id must not reach an object the
// other client creates afterwards.
#include "dbserverfixture.h"

#include <dbnamespace.h>
#include <dburlquery.h>
#include <dbwireframe.h>

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace DBNameSpace;

namespace {

using Items = QList<DBUrlQuery::Item>;

// A signed-in client with the database open, on a connection of its own, that sends its
// requests one at a time as the store's client does.
class Session
{
public:
    explicit Session(quint16 port)
    {
        m_ready = connectLoopback(&m_socket, port)
            && result(ask("signIn", { { "password", DBServerFixture::password } })) == "yes"
            && result(ask("openDatabase")) == "yes";
    }
    bool isReady() const { return m_ready; }

    QUrl ask(const char *query, const Items &items = {})
    {
        QUrl request;
        DBUrlQuery::addItem(request, QStringLiteral("query"), query);
        DBUrlQuery::addItem(request, QStringLiteral("login"), DBServerFixture::login);
        for (const DBUrlQuery::Item &pair : items)
            DBUrlQuery::addItem(request, pair.first, pair.second);
        DBUrlQuery::addItem(request, QStringLiteral("test"), QString::number(++m_test));
        return DBUrlQuery::fromString(
            exchangeText(&m_socket, &m_frames, DBUrlQuery::toString(request), 30000));
    }

    // The new object's id; -1 when refused.
    int create(ObjectType type, const QString &name, int parentId)
    {
        const QUrl reply = ask("createObject",
                               { { "type", QString::number(type) },
                                 { "name", name },
                                 { "parentId", QString::number(parentId) } });
        return result(reply) == "yes" ? item(reply, "objectId").toInt() : -1;
    }
    QUrl record(int id) { return ask("getObjectById", { { "objectId", QString::number(id) } }); }
    bool remove(int id)
    {
        return result(ask("removeObject", { { "objectId", QString::number(id) } })) == "yes";
    }
    // Writes back a record as a getObjectById reply gave it.
    bool update(const QUrl &record)
    {
        Items items = DBUrlQuery::items(record);
        for (const char *key : { "result", "error", "test" })
            items.removeAll({ key, item(record, key) });
        return result(ask("updateObject", items)) == "yes";
    }
    QStringList childIds(int parentId)
    {
        const QString ids = item(ask("getObjectIds",
                                     { { "types", QString::number(AllTypes) },
                                       { "parentId", QString::number(parentId) },
                                       { "state", QString::number(AnyState) } }),
                                 "objectIds");
        return ids.isEmpty() ? QStringList() : ids.split(QLatin1Char(','));
    }

    static QString result(const QUrl &reply) { return item(reply, "result"); }

private:
    QTcpSocket m_socket;
    DBWireFrame m_frames;
    int m_test = 0;
    bool m_ready = false;
};

} // namespace

class SharedLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        remover.reset(new Session(server.port()));
        creator.reset(new Session(server.port()));
        ASSERT_TRUE(remover->isReady() && creator->isReady());
        removerProject = remover->create(Project, "Removing", -1);
        creatorProject = creator->create(Project, "Creating", -1);
        ASSERT_GT(removerProject, 0);
        ASSERT_GT(creatorProject, 0);
    }

    // The remover's newest object, which it then removes; its record as the remover keeps it.
    QUrl createAndRemoveWindow(int *id)
    {
        *id = remover->create(Window, "Gone", removerProject);
        const QUrl record = remover->record(*id);
        EXPECT_TRUE(remover->remove(*id));
        return record;
    }

    DBServerFixture server;
    std::unique_ptr<Session> remover, creator;
    int removerProject = -1, creatorProject = -1;
};

// The client of the store removes an object's children after the object itself: it asks for
// the children of the removed id, and removes each one it is told of.
TEST_F(SharedLoginTest, ChildrenOfARemovedIdAreNoNewObjectsChildren)
{
    int window = -1;
    createAndRemoveWindow(&window);
    const int project = creator->create(Project, "Late", -1);
    const int line = creator->create(Line, "L0", project);
    ASSERT_GT(line, 0);
    for (const QString &child : remover->childIds(window))
        remover->remove(child.toInt());
    EXPECT_NE(project, window);
    EXPECT_EQ(Session::result(creator->record(line)), "yes") << "the line was removed";
}

TEST_F(SharedLoginTest, RemovalOfARemovedIdRemovesNothing)
{
    int window = -1;
    createAndRemoveWindow(&window);
    const int other = creator->create(Window, "Other", creatorProject);
    ASSERT_GT(other, 0);
    EXPECT_FALSE(remover->remove(window));
    EXPECT_EQ(Session::result(creator->record(other)), "yes") << "the window was removed";
}

TEST_F(SharedLoginTest, UpdateOfARemovedRecordChangesNothing)
{
    int window = -1;
    const QUrl stale = createAndRemoveWindow(&window);
    const int other = creator->create(Window, "Other", creatorProject);
    ASSERT_GT(other, 0);
    EXPECT_FALSE(remover->update(stale));
    EXPECT_EQ(item(creator->record(other), "name"), "Other") << "the window was overwritten";
}
