/*
 * Lets the user name a new object and stores it under its parent. createNewObject gathers the
 * names already taken, runs a modal name dialog and passes the accepted name to HubObjectManager,
 * whose wrapper it returns. A null result means that the parent was not found, the dialog was not
 * accepted or the manager gave no object.
 */
#include "hubobjectcreation.h"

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

// Free functions have no class context for translations, so the context is fixed here.
QString tr(const char *text)
{
    return QCoreApplication::translate("HubObjectCreation", text);
}

DBNameSpace::ObjectType objectType(int type)
{
    return static_cast<DBNameSpace::ObjectType>(type);
}

QStringList sortedUsedWords()
{
    // The sorting works on a local list, so the order GuiNameSpace keeps is not touched.
    QStringList words = GuiNameSpace::lastUsedWords();
    words.sort();
    return words;
}

// The names the new object may not take: those of its type under the same parent.
QStringList namesInUse(int type, int parentId)
{
    QStringList names;
    const QList<HubObject *> objects =
        HubObjectManager::instance()->objects(type, parentId, DBNameSpace::AnyState);
    for (HubObject *object : objects)
        names.append(object->name());
    return names;
}

} // namespace

QVector<HubObject *> addObjects(int type, int parentId, QWidget *parent)
{
    Q_UNUSED(parent)
    if (type != DBNameSpace::Project && !HubObjectManager::instance()->object(parentId))
        return {};
    // The import dialogs of datasets and SPS sets come next; until then nothing is imported.
    return {};
}

HubObject *createNewObject(int type, int parentId, QWidget *parent)
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *parentObject = manager->object(parentId);
    if (!parentObject)
        return nullptr;
    EnterNameDialog dialog(namesInUse(type, parentId), sortedUsedWords(), objectNamePattern,
                           parent);
    // The three-argument arg() fills the places in one pass, so a "%1" inside a path is not
    // replaced again.
    dialog.setWindowTitle(tr("Add %1 for %2 '%3'")
                              .arg(manager->typeName(objectType(type), Nominative, 1),
                                   parentObject->typeName(Genitive, 1), parentObject->dbPath()));
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Pending events run here, and they may delete wrappers. parentObject is therefore not used
    // after the dialog; the creation goes by parentId.
    QCoreApplication::processEvents();
    const QString name = dialog.name();
    GuiNameSpace::appendUsedWord(name);
    return manager->createObject(objectType(type), name, parentId);
}
