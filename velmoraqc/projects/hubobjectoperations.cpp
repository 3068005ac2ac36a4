#include "hubobjectoperations.h"

#include "hubcloseguard.h"
#include "hubobject.h"
#include "hubobjectmanager.h"

#include <dbmanager.h>
#include <dbunreadableobject.h>
#include <filesystemnamespace.h>
#include <prompter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QQueue>

namespace {

// The translation context of the functions below.
struct HubObjectOperations
{
    Q_DECLARE_TR_FUNCTIONS(HubObjectOperations)
};

// Bodies and windows live in the store only; a top-level one shares its path with a project
// of the same name, so its path must never be touched.
bool keepsFiles(int type)
{
    return type != DBNameSpace::Body && type != DBNameSpace::Window;
}

bool isContained(const HubObjectManager *manager, const QString &folder, const QString &name)
{
    return FileSystemNameSpace::isContainedFolder(folder, name, manager->filesRoot());
}

// Asks until the step succeeds or the user cancels; false when cancelled.
template<typename Step>
bool retry(Step step, QWidget *parent, const char *message, const QString &path,
           const QString &objectName)
{
    const QString text =
        HubObjectOperations::tr(message).arg(QDir::toNativeSeparators(path), objectName);
    while (!step()) {
        const int retryButton = 0;
        if (Prompter::instance()->choose(
                parent, QMessageBox::Question, HubObjectOperations::tr("Warning"), text,
                { HubObjectOperations::tr("Retry"), HubObjectOperations::tr("Cancel") })
            != retryButton)
            return false;
    }
    return true;
}

const char folderMessage[] = QT_TRANSLATE_NOOP(
    "HubObjectOperations",
    "Cannot rename directory '%1' (corresponds to '%2').\nPerhaps an external HDD is turned off "
    "or there is another problem.\nPlease, correct the problem and press 'Retry'.\nPress "
    "'Cancel' to cancel operation.");
const char fileMessage[] = QT_TRANSLATE_NOOP(
    "HubObjectOperations",
    "Cannot rename file '%1' (corresponds to '%2').\nPerhaps an external HDD is turned off or "
    "there is another problem.\nPlease, correct the problem and press 'Retry'.\nPress 'Cancel' "
    "to cancel operation.");

// The new name of a file of the object, or an empty text for a file that keeps its name: the
// file named like the object, or starting with its name and "." or "_". A grid's rose caches
// are named after words, not after the grid.
QString renamedFile(const HubObject *object, const QString &file, const QString &oldName,
                    const QString &newName)
{
    if (object->typeId() == DBNameSpace::BinningGrid
        && QFileInfo(file).suffix() == QLatin1String("gac"))
        return QString();
    if (file == oldName)
        return newName;
    if (file.startsWith(oldName + QLatin1Char('.')) || file.startsWith(oldName + QLatin1Char('_')))
        return newName + file.mid(oldName.length());
    return QString();
}

// The folder and file renames of one rename, undone in reverse order when needed.
class FolderRename
{
public:
    FolderRename(HubObject *object, const QString &oldName, const QString &newName, QWidget *parent)
        : m_object(object)
        , m_oldName(oldName)
        , m_newName(newName)
        , m_parent(parent)
    { }

    // False when the user cancelled or a folder lies outside the files root; nothing stays
    // renamed then.
    bool run()
    {
        HubObjectManager *manager = m_object->manager();
        const QString oldFolder =
            manager->internalPath(m_object->typeId(), m_oldName, m_object->parentId());
        if (!keepsFiles(m_object->typeId()) || oldFolder.isEmpty() || !QFileInfo(oldFolder).isDir())
            return true;
        const QString newFolder =
            manager->internalPath(m_object->typeId(), m_newName, m_object->parentId());
        if (!isContained(manager, oldFolder, m_oldName)
            || !isContained(manager, newFolder, m_newName))
            return false;
        if (m_oldName == m_newName)
            return true;
        m_parentFolder = QFileInfo(oldFolder).dir();
        if (!retry([this] { return m_parentFolder.rename(m_oldName, m_newName); }, m_parent,
                   folderMessage, oldFolder, m_oldName))
            return false;
        m_folderRenamed = true;
        return renameFiles(QDir(newFolder));
    }

    void undo()
    {
        const QDir folder(m_parentFolder.filePath(m_newName));
        for (int i = m_files.size() - 1; i >= 0; --i)
            QFile::rename(folder.filePath(m_files.at(i).first),
                          folder.filePath(m_files.at(i).second));
        m_files.clear();
        if (m_folderRenamed)
            m_parentFolder.rename(m_newName, m_oldName);
        m_folderRenamed = false;
    }

private:
    bool renameFiles(const QDir &folder)
    {
        const QStringList files = folder.entryList(QDir::Files, QDir::NoSort);
        for (const QString &file : files) {
            const QString renamed = renamedFile(m_object, file, m_oldName, m_newName);
            if (renamed.isEmpty())
                continue;
            const QString from = folder.filePath(file);
            const QString to = folder.filePath(renamed);
            if (!retry([&] { return QFile::rename(from, to); }, m_parent, fileMessage, from,
                       m_oldName)) {
                undo();
                return false;
            }
            m_files.append(qMakePair(renamed, file));
        }
        return true;
    }

    HubObject *m_object;
    QString m_oldName;
    QString m_newName;
    QWidget *m_parent;
    QDir m_parentFolder;
    bool m_folderRenamed = false;
    QList<QPair<QString, QString>> m_files; // (new name, old name)
};

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// False, with the reason, when an existing folder of the object lies outside the login's tree.
bool checkFolder(HubObjectManager *manager, const QString &folder, const QString &name,
                 QString *error)
{
    if (folder.isEmpty() || !QFileInfo::exists(folder)
        || isContained(manager, folder, name))
        return true;
    setError(error,
             HubObjectOperations::tr("The folder '%1' lies outside the project folders")
                 .arg(QDir::toNativeSeparators(folder)));
    return false;
}

// Removes the records of the id with everything under it, then the folder (empty: none).
bool removeRecordsAndFolder(HubObjectManager *manager, int id, const QString &folder,
                            QString *error)
{
    const bool hasFolder = !folder.isEmpty() && QFileInfo::exists(folder);
    if (!manager->removeObject(id)) {
        setError(error, manager->dbManager()->lastError());
        return false;
    }
    if (hasFolder && !FileSystemNameSpace::rmdir(folder)) {
        setError(error,
                 HubObjectOperations::tr("The folder '%1' could not be removed")
                     .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return true;
}

// The display path of an object without a readable record, as DBObject::dbPath gives it.
QString unreadablePath(HubObjectManager *manager, const DBUnreadableObject &object)
{
    const QString parentPath = manager->dbManager()->databasePath(object.parentId);
    if (parentPath.isEmpty())
        return object.name;
    const QString prefix = parentPath.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return prefix + parentPath + QLatin1Char('/') + object.name;
}

// Asks whether to remove the object; the type's names come declined.
bool confirmRemoval(const QString &typeGenitive, const QString &typeAccusative,
                    const QString &path, const QString &name, QWidget *parent)
{
    const QString title = HubObjectOperations::tr("Remove %1 '%2'").arg(typeGenitive, path);
    const QString text = HubObjectOperations::tr("Do You want to remove %1 '%2' from database?")
                             .arg(RussianNameSpace::inSentence(typeAccusative), name);
    if (Prompter::instance()->question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace

bool renameObject(HubObject *object, const QString &newName, QWidget *parent)
{
    const QString oldName = object->name();
    FolderRename rename(object, oldName, newName, parent);
    {
        HubCloseGuard guard(object);
        if (!rename.run())
            return false;
        object->setName(newName);
        guard.reopen();
    }
    if (object->manager()->updateObject(object->objectId()))
        return true;
    // The store kept the old name: so do the folder, the files and the open databases.
    HubCloseGuard guard(object);
    rename.undo();
    object->setName(oldName);
    return false;
}

bool removeObject(HubObject *object, QString *error)
{
    HubObjectManager *manager = object->manager();
    const QString folder = keepsFiles(object->typeId()) ? object->internalPath() : QString();
    if (!checkFolder(manager, folder, object->name(), error))
        return false;

    QQueue<HubObject *> queue;
    queue.enqueue(object);
    while (!queue.isEmpty()) {
        HubObject *next = queue.dequeue();
        if (next->isOpen())
            manager->closeObject(next->objectId());
        queue.append(
            manager->objects(DBNameSpace::AllTypes, next->objectId(), DBNameSpace::AnyState));
    }
    return removeRecordsAndFolder(manager, object->objectId(), folder, error);
}

bool removeUnreadableObject(const DBUnreadableObject &object, QString *error)
{
    HubObjectManager *manager = HubObjectManager::instance();
    const QString folder = keepsFiles(object.typeId)
        ? manager->internalPath(DBNameSpace::ObjectType(object.typeId), object.name,
                                object.parentId)
        : QString();
    // Its record never read, nothing of it was opened.
    return checkFolder(manager, folder, object.name, error)
        && removeRecordsAndFolder(manager, object.objectId, folder, error);
}

bool removeObjectAsk(int id, QWidget *parent)
{
    HubObjectManager *manager = HubObjectManager::instance();
    if (HubObject *object = manager->object(id))
        return confirmRemoval(object->typeName(RussianNameSpace::Genitive, 1),
                              object->typeName(RussianNameSpace::Accusative, 1), object->dbPath(),
                              object->name(), parent)
            && removeObject(object);
    const DBUnreadableObject unreadable = manager->unreadableObject(id);
    const auto type = DBNameSpace::ObjectType(unreadable.typeId);
    return unreadable.isValid()
        && confirmRemoval(manager->typeName(type, RussianNameSpace::Genitive, 1),
                          manager->typeName(type, RussianNameSpace::Accusative, 1),
                          unreadablePath(manager, unreadable), unreadable.name, parent)
        && removeUnreadableObject(unreadable);
}
