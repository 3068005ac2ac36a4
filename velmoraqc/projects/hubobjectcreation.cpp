/*
 * Runs the modal dialogs that add objects under a parent and hands the outcome to the caller. The
 * parent is resolved through the HubObjectManager singleton before a dialog is built, except for a
 * project, which needs none. Imported objects are opened here before they are returned, while an
 * object made from a typed name comes back unopened. The result alone tells what happened: an
 * empty list or null stands for a cancel and a failure alike.
 */
#include "hubobjectcreation.h"

#include "hubcreateprojectdialog.h"
#include "hubimportdatasetsdialog.h"
#include "hubimportspswizard.h"
#include "hubobject.h"
#include "hubobjectmanager.h"

#include <enternamedialog.h>
#include <guinamespace.h>
#include <objectname.h>

#include <QCoreApplication>
#include <QStringList>

using RussianNameSpace::Genitive;
using RussianNameSpace::Nominative;

namespace {

// The translation context of the functions below.
struct HubObjectCreation
{
    Q_DECLARE_TR_FUNCTIONS(HubObjectCreation)
};

DBNameSpace::ObjectType objectType(int type)
{
    return static_cast<DBNameSpace::ObjectType>(type);
}

// "Add 2D Lines for project 'Survey'".
QString addTitle(int type, HubObject *parent)
{
    const QString title = HubObjectCreation::tr("Add %1").arg(
        HubObjectManager::instance()->typeNames(objectType(type), Genitive));
    // Both values go into a single arg() call, so a '%1' inside the parent's path is not replaced
    // again.
    return title
        + HubObjectCreation::tr(" for %1 '%2'")
              .arg(parent->typeName(Genitive, 1), parent->dbPath());
}

// The list must hold no null, as each entry is asked for its id. Nothing is checked after opening,
// so the list comes back whole and in the same order.
QVector<HubObject *> openAll(const QVector<HubObject *> &objects)
{
    for (HubObject *object : objects)
        HubObjectManager::instance()->openObject(object->objectId());
    return objects;
}

} // namespace

QVector<HubObject *> addObjects(int type, int parentId, QWidget *parent)
{
    HubObject *parentObject = HubObjectManager::instance()->object(parentId);
    if (!parentObject)
        return {};
    switch (type) {
    case DBNameSpace::Line:
    case DBNameSpace::Survey: {
        HubImportDatasetsDialog dialog(type, parentId, parent);
        dialog.setWindowTitle(addTitle(type, parentObject));
        // Closed without accepting, the dialog still hands over what its import kept.
        dialog.exec();
        // Lets pending events, such as repaints behind the closed dialog, be handled before
        // opening starts.
        QCoreApplication::processEvents();
        return openAll(dialog.createdObjectIds());
    }
    case DBNameSpace::Sps: {
        HubImportSpsWizard wizard(parentId, parent);
        wizard.setWindowTitle(addTitle(type, parentObject));
        if (wizard.exec() != QDialog::Accepted)
            return {};
        QCoreApplication::processEvents();
        // A failed import also ends accepted, without an object.
        HubObject *created = wizard.createdObjectId();
        return created ? openAll({ created }) : QVector<HubObject *>();
    }
    default:
        return {};
    }
}

HubObject *createNewObject(int type, int parentId, QWidget *parent)
{
    HubObjectManager *manager = HubObjectManager::instance();
    // Tested before the parent lookup, since a project has no parent to find; parentId is not read
    // on this path.
    if (type == DBNameSpace::Project) {
        HubCreateProjectDialog dialog(parent);
        dialog.setWindowTitle(HubObjectCreation::tr("Create New %1")
                                  .arg(manager->typeName(DBNameSpace::Project, Genitive, 1)));
        // The dialog's exec() makes the project as well.
        return dialog.exec() == 1 ? dialog.project() : nullptr;
    }
    HubObject *parentObject = manager->object(parentId);
    if (!parentObject)
        return nullptr;
    EnterNameDialog dialog(manager->objectNames(type, parentId), GuiNameSpace::sortedUsedWords(),
                           objectNamePattern, parent);
    dialog.setPatternRule(objectNameRule());
    dialog.setWindowTitle(HubObjectCreation::tr("Add %1 for %2 '%3'")
                              .arg(manager->typeName(objectType(type), Nominative, 1),
                                   parentObject->typeName(Genitive, 1), parentObject->dbPath()));
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    QCoreApplication::processEvents();
    const QString name = dialog.name();
    // The word is remembered before the object is created, so it stays in the list even if
    // createObject() then fails.
    GuiNameSpace::appendUsedWord(name);
    return manager->createObject(objectType(type), name, parentId);
}
