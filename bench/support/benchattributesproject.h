#ifndef BENCHATTRIBUTESPROJECT_H
#define BENCHATTRIBUTESPROJECT_H

#include "dbmanager.h"
#include "dbobject.h"
#include "dbproject.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"

#include <QDir>
#include <QFileInfo>

// What openAttributesProject made: the keys written, the open attributes database and the
// project's one line.
struct BenchAttributesProject
{
    SSKeysFormat keys;
    SSAttributesManager *manager = nullptr;
    DBObject *line = nullptr;
};

// In the open project store STORE: a project "Bench" made current, its attributes database with
// FFID keys written and opened, and one line "L1" with its folder.
inline BenchAttributesProject openAttributesProject(DBManager *store)
{
    HubObjectManager *hub = HubObjectManager::instance(QString());
    DBObject *project = store->createObject(DBNameSpace::Project, QStringLiteral("Bench"), 0);
    hub->setCurrentProjectId(project->objectId());
    const QString fileName = static_cast<DBProject *>(project)->attributesFileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    BenchAttributesProject made;
    made.keys << AttributeWord(QStringLiteral("FFID"), 1);
    SSAttributesManager::writeKeysFormat(fileName, made.keys);
    made.manager = SSAttributesManager::instance(fileName);
    made.manager->open();
    made.line = store->createObject(DBNameSpace::Line, QStringLiteral("L1"), project->objectId());
    QDir().mkpath(made.line->internalPath());
    return made;
}

#endif // BENCHATTRIBUTESPROJECT_H
