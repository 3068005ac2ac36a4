/*
 * Gives the project dialog tests their settings and templates, reads back the state a dialog left,
 * and ends modal runs. Lookups pass -1 as the parent, so they find top-level records only.
 */
#include "hubprojectfixture.h"

#include <dbproject.h>
#include <hubbody.h>
#include <ssattributesmanager.h>

#include <QDialog>
#include <QListWidget>
#include <QSettings>

// The names the dataset library gives header words 3, 20, 21 and 10, 11.
const QStringList HubProjectFixture::sourceKeys = { QStringLiteral("FFID"), QStringLiteral("SOU_X"),
                                                    QStringLiteral("SOU_Y") };
const QStringList HubProjectFixture::receiverKeys = { QStringLiteral("REC_X"),
                                                      QStringLiteral("REC_Y") };

void HubProjectFixture::SetUp()
{
    HubFixture::SetUp();
    // QSettings::setPath affects only settings objects made afterwards, so this has to happen
    // before a test builds its dialog.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("settings")));
}

HubBody *HubProjectFixture::createTemplate(const QString &name, const QString &keys)
{
    auto *body = dynamic_cast<HubBody *>(create(DBNameSpace::Body, name));
    if (!body)
        return nullptr;
    // The type and keys are set on the object first and reach the store with updateObject. A
    // failed create, or an object that is no HubBody, gives null.
    body->setDataType(DBNameSpace::KeysTemplateBody);
    body->setData(keys);
    EXPECT_TRUE(manager->updateObject(body->objectId()));
    return body;
}

QString HubProjectFixture::projectFolder(const QString &name)
{
    return manager->internalPath(DBNameSpace::Project, name, -1);
}

QString HubProjectFixture::attributesFile(const QString &name)
{
    HubObject *project = manager->object(DBNameSpace::Project, name, -1);
    // A name without a record gives an empty path; the cast relies on the lookup having asked for
    // a Project.
    return project ? static_cast<DBProject *>(project->dbObject())->attributesFileName()
                   : QString();
}

QStringList HubProjectFixture::projectNames()
{
    QStringList names;
    for (const HubObject *project :
         manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState))
        names << project->name();
    return names;
}

QStringList HubProjectFixture::keyNames(const QString &file)
{
    QStringList names;
    for (const AttributeWord &word : SSAttributesManager::readKeysFormat(file))
        names << word.name();
    return names;
}

QStringList HubProjectFixture::texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

void HubProjectFixture::acceptSoon(QDialog *dialog)
{
    // Queued, so it can be called before exec(), which blocks: the slot runs once exec() handles
    // events. A direct call would be over before the loop began, and exec() would keep waiting.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

void HubProjectFixture::rejectSoon(QDialog *dialog)
{
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
}
