// One client of the load test: signs in, then runs mixed store operations under a project of
// its own. Exits 0 when no operation failed.
// Usage: dbserver_loadclient PORT LOGIN PASSWORD PROJECT OPERATIONS SETTINGS_DIR
#include <dbmanager.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <dbobject.h>
#include <dburlquery.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSettings>

#include <cstdio>

int main(int argc, char **argv)
{
    // Each setup stage has an exit code of its own, from 2 for a wrong argument count to 6 for a
    // project that can't be created, so a parent process can tell a failed start from failed
    // operations, which give 1.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 7)
        return 2;
    QLoggingCategory::setFilterRules(QStringLiteral("velmoraqc.network.debug=false"));
    // QSettings objects that already exist keep their old path, so this comes before the client is
    // first asked for.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, args.at(6));
    DBNetworkClient *client = DBNetworkClient::instance();
    client->setServer(QStringLiteral("127.0.0.1"), quint16(args.at(1).toUInt()));
    if (!client->start(true))
        return 3;
    QUrl signIn;
    DBUrlQuery::addItem(signIn, QStringLiteral("query"), "signIn");
    DBUrlQuery::addItem(signIn, QStringLiteral("login"), args.at(2));
    DBUrlQuery::addItem(signIn, QStringLiteral("password"), args.at(3));
    if (DBUrlQuery::itemValue(client->execute(signIn, true, 30000, 30000), QStringLiteral("result"))
        != "yes")
        return 4;
    client->setLogin(args.at(2));
    client->setPassword(args.at(3));

    int failures = 0;
    // The failure handler reads this by reference. It is still -1 while the database opens and the
    // project is created, so a message with step -1 points to setup.
    int step = -1;
    {
        // The inner block destroys the manager before the network client singleton is deleted
        // below.
        DBManager manager;
        manager.setImplementation(new DBManagerRemoteImplementation(&manager));
        QObject::connect(&manager, &DBManager::failed, [&] {
            ++failures;
            std::fprintf(stderr, "failed at step %d: %s\n", step, qPrintable(manager.lastError()));
        });
        if (!manager.open())
            return 5;
        DBObject *project = manager.createObject(DBNameSpace::Project, args.at(4), -1);
        if (!project)
            return 6;
        const int p = project->objectId();
        int lastLine = -1;
        const int operations = args.at(5).toInt();
        for (int i = 0; i < operations; ++i) {
            step = i;
            // Five steps make a round: step 0 creates L0, 1 toggles its enabled flag, 2 lists the
            // project, 3 looks L0 up with an emptied cache, and 4 creates W4 and removes it. Step
            // 5 creates L5, which the next round works on. Return values aren't counted, only
            // failed signals.
            switch (i % 5) {
            case 0:
                if (DBObject *line =
                        manager.createObject(DBNameSpace::Line, QStringLiteral("L%1").arg(i), p))
                    lastLine = line->objectId();
                break;
            case 1:
                if (DBObject *line = manager.object(lastLine)) {
                    line->setEnabled(!line->isEnabled());
                    manager.updateObject(lastLine);
                }
                break;
            case 2:
                manager.objects(DBNameSpace::AllTypes, p, DBNameSpace::AnyState);
                break;
            case 3:
                manager.clearCache();
                manager.object(lastLine);
                break;
            default:
                if (DBObject *window =
                        manager.createObject(DBNameSpace::Window, QStringLiteral("W%1").arg(i), p))
                    manager.removeObject(window->objectId(), true);
            }
        }
    }
    DBNetworkClient::deleteInstance();
    return failures == 0 ? 0 : 1;
}
