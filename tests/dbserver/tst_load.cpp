// Eight client processes at once: four share a login, four go through a proxy that drops each
// connection instead of passing on its 50th reply. Afterwards the store holds exactly what
// the clients created, once.
#include "dbserverfixture.h"
#include "scriptedproxy.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {

const int operations = 500;

} // namespace

TEST(Load, EightClientsAtOnce)
{
    DBServerFixture server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    // The accounts are added while the server runs. Their passwords, "password4" to "password7",
    // must match those handed to the clients below.
    for (int i = 4; i < 8; ++i)
        ASSERT_EQ(DBServerFixture::run(
                      { "--data", server.dataPath(), "--add-user", QString("u%1").arg(i) },
                      QByteArray("password") + QByteArray::number(i) + "\n"),
                  0);
    ScriptedProxy proxy(server.port(), ScriptedProxy::dropEvery(50));
    QTemporaryDir settings;
    std::vector<std::unique_ptr<QProcess>> clients;
    // Clients 0 to 3 sign in with the shared login straight to the server; client 5, for example,
    // is "u5" with "password5", goes through the proxy and works on "Project5".
    for (int i = 0; i < 8; ++i) {
        const bool proxied = i >= 4;
        const QString login = proxied ? QString("u%1").arg(i) : QString(DBServerFixture::login);
        const QString password =
            proxied ? QString("password%1").arg(i) : QString(DBServerFixture::password);
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start() does not wait for the process to end, so the eight overlap; waiting belongs in a
        // loop of its own.
        process->start(LOADCLIENT_PROGRAM,
                       { QString::number(proxied ? proxy.port() : server.port()), login, password,
                         QString("Project%1").arg(i), QString::number(operations),
                         settings.filePath(QString::number(i)) });
        clients.push_back(std::move(process));
    }
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(clients[i]->waitForFinished(600000)) << i;
        EXPECT_EQ(clients[i]->exitStatus(), QProcess::NormalExit) << i;
        EXPECT_EQ(clients[i]->exitCode(), 0) << i;
    }
    // Without a single drop, the proxied clients would not have tested resending.
    EXPECT_GT(proxy.dropped(), 0);
    server.terminate();

    // Each client's project holds one line per fifth operation, each once, and no window.
    for (const QString &login :
         { QString("ann"), QString("u4"), QString("u5"), QString("u6"), QString("u7") }) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "load-" + login);
            db.setDatabaseName(server.dataPath() + "/projects/" + login + ".sqlite");
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            // With 500 operations both counts must be 100. A line stored twice makes the first 101
            // and leaves the second at 100, while a lost line lowers both to 99. One lost and
            // another doubled still shows, as 100 and 99.
            ASSERT_TRUE(query.exec(
                "SELECT p.ObjName, count(*), count(DISTINCT o.ObjName) FROM Object o JOIN Object p "
                "ON o.ParentId = p.ObjId WHERE o.TypeId = 4 GROUP BY p.ObjName"));
            int projects = 0;
            while (query.next()) {
                ++projects;
                EXPECT_EQ(query.value(1).toInt(), operations / 5)
                    << qPrintable(query.value(0).toString());
                EXPECT_EQ(query.value(2).toInt(), operations / 5);
            }
            // The four clients sharing "ann" made Project0 to Project3. A project without lines
            // drops out of the join and is missed here.
            EXPECT_EQ(projects, login == "ann" ? 4 : 1) << qPrintable(login);
            ASSERT_TRUE(query.exec("SELECT count(*) FROM Object WHERE TypeId = 128")
                        && query.next());
            EXPECT_EQ(query.value(0).toInt(), 0);
            // Grouping by name above would merge two projects of the same name, so doubled
            // projects are looked for separately; any row returned is one.
            ASSERT_TRUE(query.exec("SELECT count(*) FROM Object WHERE TypeId = 1 GROUP BY ObjName "
                                   "HAVING count(*) > 1"));
            EXPECT_FALSE(query.next());
        }
        QSqlDatabase::removeDatabase("load-" + login);
    }
}
