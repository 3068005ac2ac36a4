#ifndef BENCHLOCALSTORE_H
#define BENCHLOCALSTORE_H

#include "dbmanager.h"
#include "dbmanagerlocalimplementation.h"
#include "dbobject.h"
#include "hubobjectmanager.h"

#include <QDir>

// The object manager's back end for benchmarks: a local SQLite store, no server.
inline DBManagerImplementation *benchLocalStore(DBManager *manager)
{
    auto *store = new DBManagerLocalImplementation(manager);
    store->setDatabaseName(QStringLiteral("bench.sqlite"));
    return store;
}

// A project "Bench" in a new local store in FOLDER, made current, with its folder; null when the
// store cannot be opened.
inline DBObject *benchOpenLocalProject(const QString &folder)
{
    DBManager *database = DBManager::instance();
    auto *local = new DBManagerLocalImplementation(database);
    local->setDatabaseName(QStringLiteral("store.sqlite"));
    database->setImplementation(local);
    QDir().mkpath(folder);
    database->setDatabasePath(folder);
    database->setSafeMode(true);
    if (!database->open())
        return nullptr;
    HubObjectManager *manager = HubObjectManager::instance(QString());
    DBObject *project = database->createObject(DBNameSpace::Project, QStringLiteral("Bench"), 0);
    if (!project)
        return nullptr;
    manager->setCurrentProjectId(project->objectId());
    QDir().mkpath(project->internalPath());
    return project;
}

#endif // BENCHLOCALSTORE_H
