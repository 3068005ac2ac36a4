/*
 * Covers renaming and removing stored objects together with their folders and files. A rename
 * moves the folder, then the files named after the object, and stores the new name; a cancelled
 * prompt or a refusing store must bring all of it back. The fixture's prompter records the message
 * boxes and supplies answers set beforehand, while its store can refuse updates or removals or
 * force a path. Open databases and child objects matter too, because they are closed around the
 * change and reopened after a rename.
 */
#include "hubfixture.h"

#include <dbmanager.h>
#include <dbunreadableobject.h>
#include <geometryattributesparameters.h>
#include <hubobjectoperations.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <algorithm>

namespace {

// %1 takes the file's path with native separators and %2 the object's old name. The tests compare
// the whole text, so any change of wording has to be made here too.
const char fileMessage[] =
    "Cannot rename file '%1' (corresponds to '%2').\nPerhaps an external HDD is turned off or "
    "there is another problem.\nPlease, correct the problem and press 'Retry'.\nPress 'Cancel' "
    "to cancel operation.";
const char folderMessage[] =
    "Cannot rename directory '%1' (corresponds to '%2').\nPerhaps an external HDD is turned off "
    "or there is another problem.\nPlease, correct the problem and press 'Retry'.\nPress "
    "'Cancel' to cancel operation.";

// Adds helpers to the fixture that build folders with known files, list them and work out paths,
// so a test can compare a folder before and after an operation.
class HubOperations : public HubFixture
{
protected:
    // Creates the object with its folder and writes one file per given name, each holding its own
    // name as content. An empty list leaves the folder as created.
    HubObject *objectWithFiles(DBNameSpace::ObjectType type, const QString &name, int parentId,
                               const QStringList &fileNames)
    {
        HubObject *object = createWithFolder(type, name, parentId);
        for (const QString &file : fileNames)
            writeFile(object->internalPath() + QLatin1Char('/') + file, file.toUtf8());
        return object;
    }

    // The files of a project folder without SQLite's journal companions.
    static QStringList databaseFiles(const QString &folder)
    {
        QStringList result = files(folder);
        // remove_if only moves the kept names to the front; erase then cuts off the rest. The
        // companions may be there while a database is open, so a full listing would make the
        // expected lists unreliable.
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [](const QString &file) {
                                        return file.endsWith(QLatin1String("-wal"))
                                            || file.endsWith(QLatin1String("-shm"));
                                    }),
                     result.end());
        return result;
    }

    // Asks for the path from type, name and parent, so it also works for a name no object has yet
    // or has no longer.
    QString folderOf(DBNameSpace::ObjectType type, const QString &name, int parentId)
    {
        return manager->internalPath(type, name, parentId);
    }

    // The project "a" open as the current project: both databases and one open SPS set.
    HubObject *openCurrentProject()
    {
        HubObject *project = objectWithFiles(DBNameSpace::Project, QStringLiteral("a"), -1, {});
        manager->setCurrentProjectId(project->objectId());
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        attributes->setFileName(project->internalPath() + QStringLiteral("/a.att"));
        EXPECT_TRUE(attributes->open());
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        geometry->setFileName(project->internalPath() + QStringLiteral("/a.gaf"));
        EXPECT_TRUE(geometry->open());
        // The databases' files exist once they were written.
        attributes->close(false);
        geometry->close();
        EXPECT_TRUE(attributes->open());
        EXPECT_TRUE(geometry->open());
        HubObject *sps =
            createWithFolder(DBNameSpace::Sps, QStringLiteral("S"), project->objectId());
        EXPECT_TRUE(sps->open());
        return project;
    }
};

} // namespace

TEST_F(HubOperations, RenameWithoutFolderChangesOnlyTheRecord)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    QSignalSpy opened(manager, &HubObjectManager::objectOpened);
    QSignalSpy closed(manager, &HubObjectManager::objectClosed);
    QSignalSpy updated(manager, &HubObjectManager::objectUpdated);
    // Opened on the wrapper, not through the manager, so no signal comes from here either.
    project->open();
    EXPECT_TRUE(renameObject(project, QStringLiteral("Q"), nullptr));
    EXPECT_EQ(project->name(), QStringLiteral("Q"));
    EXPECT_TRUE(project->isOpen()) << "closed and reopened around the rename";
    EXPECT_EQ(opened.count() + closed.count(), 0) << "the guard emits nothing";
    EXPECT_EQ(updated.count(), 1);
    // Without this the lookup could be answered by the cached wrapper and would not show that the
    // name was stored.
    manager->clear();
    EXPECT_NE(manager->object(DBNameSpace::Project, QStringLiteral("Q"), -1), nullptr)
        << "the store has the new name";
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(HubOperations, RenameToTheSameNameTouchesNothing)
{
    HubObject *project =
        objectWithFiles(DBNameSpace::Project, QStringLiteral("P"), -1, { "P.att", "x" });
    // The same name counts as success, not as a conflict with the object's own existing folder.
    EXPECT_TRUE(renameObject(project, QStringLiteral("P"), nullptr));
    EXPECT_EQ(files(project->internalPath()), (QStringList { "P.att", "x" }));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(HubOperations, RenamingTheCurrentProjectReopensItsDatabasesUnderTheNewNames)
{
    HubObject *project = openCurrentProject();
    const int spsId =
        manager->object(DBNameSpace::Sps, QStringLiteral("S"), project->objectId())->objectId();
    ASSERT_TRUE(renameObject(project, QStringLiteral("b"), nullptr));

    const QString folder = folderOf(DBNameSpace::Project, QStringLiteral("b"), -1);
    // The databases are open again here, which is why journal companions are filtered out.
    EXPECT_EQ(databaseFiles(folder), (QStringList { "b.att", "b.gaf" }));
    EXPECT_FALSE(QFileInfo::exists(folderOf(DBNameSpace::Project, QStringLiteral("a"), -1)));
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
    EXPECT_TRUE(attributes->isOpen());
    EXPECT_EQ(attributes->fileName(), folder + QStringLiteral("/b.att"));
    EXPECT_TRUE(geometry->isOpen());
    EXPECT_EQ(geometry->fileName(), folder + QStringLiteral("/b.gaf"));
    EXPECT_TRUE(manager->object(spsId)->isOpen()) << "children reopen in the moved folder";
}

TEST_F(HubOperations, RenameTouchesOnlyFilesNamedAfterTheObject)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    // What follows the object's name in a file name decides. For "L", "L.baf" and "L_FFID.idx"
    // become "M.baf" and "M_FFID.idx", while "LL.txt" stays because another letter follows. A file
    // named exactly like the object is renamed too: "img" becomes "pic", and "img2" stays.
    const struct
    {
        DBNameSpace::ObjectType type;
        QString oldName;
        QString newName;
        QStringList before;
        QStringList after;
    } cases[] = {
        { DBNameSpace::Line,
          "L",
          "M",
          { "L_sou.ptd", "L.baf", "L_FFID.idx", "other.txt", "LL.txt" },
          { "LL.txt", "M.baf", "M_FFID.idx", "M_sou.ptd", "other.txt" } },
        // The rose cache named like the grid keeps its name.
        { DBNameSpace::BinningGrid,
          "Fold",
          "Bin",
          { "Fold.gap", "Fold.gaa", "Fold.gac" },
          { "Bin.gaa", "Bin.gap", "Fold.gac" } },
        // Part of the name is no regular expression: "a.c" does not match "abc".
        { DBNameSpace::Sps, "a.c", "d", { "a.c.r", "abc.r" }, { "abc.r", "d.r" } },
        { DBNameSpace::Basemap, "img", "pic", { "img", "img2" }, { "img2", "pic" } },
    };
    for (const auto &c : cases) {
        HubObject *object = objectWithFiles(c.type, c.oldName, project->objectId(), c.before);
        ASSERT_TRUE(renameObject(object, c.newName, nullptr)) << qPrintable(c.oldName);
        EXPECT_EQ(files(folderOf(c.type, c.newName, project->objectId())), c.after)
            << qPrintable(c.oldName);
        EXPECT_EQ(object->name(), c.newName);
    }
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(HubOperations, CancelAtTheSecondFileRestoresFolderAndFiles)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    HubObject *sps = objectWithFiles(DBNameSpace::Sps, QStringLiteral("S"), project->objectId(),
                                     { "S.r", "S.s", "S.x" });
    const QString folder = sps->internalPath();
    // Block the rename of whichever file the folder lists second.
    QStringList order = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    const QString second = order.at(1);
    // Puts the new initial in place of the old one: if "S.s" is second, the blocker is "T.s", the
    // very name that file should get.
    const QString blocker = QStringLiteral("T") + second.mid(1);
    writeFile(folder + QLatin1Char('/') + blocker);
    // A new file can change the order in which the folder is listed. The order is read again, and
    // the test goes on only if the same file is still second once the blocker is left out.
    order = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    order.removeAll(blocker);
    ASSERT_EQ(order.at(1), second);

    // The number is the position of the button: 0 is Retry and 1 is Cancel.
    prompter.choices = { 1 };
    EXPECT_FALSE(renameObject(sps, QStringLiteral("T"), nullptr));
    EXPECT_EQ(sps->name(), QStringLiteral("S"));
    // The first file had been renamed by then, so finding its old name shows it was renamed back.
    // The blocker moved along with the folder and returns with it.
    EXPECT_EQ(files(folder), (QStringList { "S.r", "S.s", "S.x", blocker }));
    EXPECT_FALSE(
        QFileInfo::exists(folderOf(DBNameSpace::Sps, QStringLiteral("T"), project->objectId())));
    ASSERT_EQ(prompter.boxes.size(), 1);
    // The folder is renamed before its files, so the message names the file inside the new folder,
    // still under its old file name.
    const QString movedFile = folderOf(DBNameSpace::Sps, QStringLiteral("T"), project->objectId())
        + QLatin1Char('/') + second;
    EXPECT_EQ(prompter.boxes.at(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter.boxes.at(0).text,
              QString::fromLatin1(fileMessage).arg(QDir::toNativeSeparators(movedFile), "S"));
    EXPECT_EQ(prompter.boxes.at(0).buttons, (QStringList { "Retry", "Cancel" }));
}

TEST_F(HubOperations, FolderRenameIsRetriedUntilTheUserCancelsOrItWorks)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    HubObject *sps =
        objectWithFiles(DBNameSpace::Sps, QStringLiteral("S"), project->objectId(), { "S.r" });
    const QString taken = folderOf(DBNameSpace::Sps, QStringLiteral("T"), project->objectId());
    ASSERT_TRUE(QDir().mkpath(taken));
    // An empty target wouldn't be enough, as POSIX systems let a folder be renamed onto an empty
    // one.
    writeFile(taken + QStringLiteral("/in-the-way"));

    prompter.choices = { 0, 1 };
    EXPECT_FALSE(renameObject(sps, QStringLiteral("T"), nullptr));
    ASSERT_EQ(prompter.boxes.size(), 2);
    // The folder hasn't moved at this point, so the message gives its old path.
    EXPECT_EQ(
        prompter.boxes.at(0).text,
        QString::fromLatin1(folderMessage).arg(QDir::toNativeSeparators(sps->internalPath()), "S"));
    EXPECT_EQ(files(sps->internalPath()), QStringList { "S.r" });

    prompter.boxes.clear();
    prompter.choices = { 0 };
    // Runs while the box is answered and clears the way, so the retry that follows succeeds and no
    // second box appears. The path is captured by value.
    prompter.onChoose = [taken] { QDir(taken).removeRecursively(); };
    EXPECT_TRUE(renameObject(sps, QStringLiteral("T"), nullptr));
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(files(taken), QStringList { "T.r" });
}

TEST_F(HubOperations, StoreRefusalRestoresEverything)
{
    HubObject *project = openCurrentProject();
    store->refuseUpdates = true;
    EXPECT_FALSE(renameObject(project, QStringLiteral("b"), nullptr));
    const QString folder = folderOf(DBNameSpace::Project, QStringLiteral("a"), -1);
    EXPECT_EQ(project->name(), QStringLiteral("a"));
    EXPECT_EQ(databaseFiles(folder), (QStringList { "a.att", "a.gaf" }));
    EXPECT_FALSE(QFileInfo::exists(folderOf(DBNameSpace::Project, QStringLiteral("b"), -1)));
    // The database managers must point at the old paths again and be open, or later work would go
    // to files that no longer exist.
    EXPECT_EQ(SSAttributesManager::instance(QString())->fileName(),
              folder + QStringLiteral("/a.att"));
    EXPECT_TRUE(SSAttributesManager::instance(QString())->isOpen());
    EXPECT_EQ(MVGeometryAttributesManager::instance(QString())->fileName(),
              folder + QStringLiteral("/a.gaf"));
    EXPECT_TRUE(MVGeometryAttributesManager::instance(QString())->isOpen());
    EXPECT_TRUE(
        manager->object(DBNameSpace::Sps, QStringLiteral("S"), project->objectId())->isOpen());
}

TEST_F(HubOperations, TemplateNamedLikeAProjectRenamesNoFolder)
{
    HubObject *project =
        objectWithFiles(DBNameSpace::Project, QStringLiteral("P"), -1, { "P.att" });
    // A body without a parent is a template; it gets the same path as a project of that name.
    HubObject *keys = create(DBNameSpace::Body, QStringLiteral("P"));
    ASSERT_EQ(keys->internalPath(), project->internalPath()) << "the shared path this is about";
    EXPECT_TRUE(renameObject(keys, QStringLiteral("Q"), nullptr));
    EXPECT_EQ(files(project->internalPath()), QStringList { "P.att" });
    EXPECT_FALSE(QFileInfo::exists(folderOf(DBNameSpace::Project, QStringLiteral("Q"), -1)));
}

TEST_F(HubOperations, RemovingAProjectClosesThenRemovesTheWholeSubtree)
{
    HubObject *project =
        objectWithFiles(DBNameSpace::Project, QStringLiteral("P"), -1, { "notes.txt" });
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    // An open database inside the folder has to be closed before the folder can go; some platforms
    // refuse to delete a file in use.
    attributes->setFileName(project->internalPath() + QStringLiteral("/P.att"));
    ASSERT_TRUE(attributes->open());
    HubObject *line = createWithFolder(DBNameSpace::Line, QStringLiteral("L"), project->objectId());
    HubObject *sps = createWithFolder(DBNameSpace::Sps, QStringLiteral("S"), project->objectId());
    HubObject *window = create(DBNameSpace::Window, QStringLiteral("W"), project->objectId());
    ASSERT_TRUE(line->open());
    ASSERT_TRUE(sps->open());
    // Ids and folder path are read before the removal, which takes the wrappers with it. Positions
    // 1 and 2 are the open line and set used below.
    const QList<int> ids { project->objectId(), line->objectId(), sps->objectId(),
                           window->objectId() };
    const QString folder = project->internalPath();

    QStringList events;
    auto record = [&](const char *what) {
        return
            [&events, what](int id) { events.append(QStringLiteral("%1 %2").arg(what).arg(id)); };
    };
    QObject::connect(manager, &HubObjectManager::aboutToCloseObject, record("aboutToClose"));
    QObject::connect(manager, &HubObjectManager::objectClosed, record("closed"));
    QObject::connect(manager, &HubObjectManager::objectRemoved, record("removed"));

    QString error;
    EXPECT_TRUE(removeObject(project, &error)) << qPrintable(error);
    QCoreApplication::processEvents();
    // The open children close first, in the store's order, then every record goes.
    const QStringList closing { QStringLiteral("aboutToClose %1").arg(ids.at(1)),
                                QStringLiteral("closed %1").arg(ids.at(1)),
                                QStringLiteral("aboutToClose %1").arg(ids.at(2)),
                                QStringLiteral("closed %1").arg(ids.at(2)) };
    // Two open children with two events each and four removals: 2 * 2 + 4 = 8. Stopping here on a
    // mismatch keeps the slices below meaningful.
    ASSERT_EQ(events.size(), closing.size() + ids.size()) << qPrintable(events.join(", "));
    EXPECT_EQ(events.mid(0, closing.size()), closing);
    // Only the number of removals is checked, not the order in which the records go.
    EXPECT_EQ(events.mid(closing.size()).filter(QStringLiteral("removed")).size(), ids.size());
    EXPECT_FALSE(QFileInfo::exists(folder));
    for (int id : ids) {
        EXPECT_FALSE(manager->cachedIds().contains(id)) << id;
        EXPECT_EQ(manager->object(id), nullptr) << id;
    }
}

TEST_F(HubOperations, StoreRefusingRemovalLeavesEveryFile)
{
    HubObject *project =
        objectWithFiles(DBNameSpace::Project, QStringLiteral("P"), -1, { "P.att", "P.gaf" });
    // The store's answer has to come before any file is deleted, as deleted files couldn't be
    // brought back.
    store->refuseRemovals = true;
    QString error;
    EXPECT_FALSE(removeObject(project, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(files(project->internalPath()), (QStringList { "P.att", "P.gaf" }));
    EXPECT_NE(manager->object(project->objectId()), nullptr);
}

TEST_F(HubOperations, FoldersOutsideTheLoginTreeAreNeverTouched)
{
    const QString outside = dir.filePath(QStringLiteral("x"));
    // Each case leads the object's path to a place that isn't a folder under the login's own: the
    // first by a login that climbs one level, the second by a name that does, the third by an
    // empty name that ends at the database folder itself, whose removal would take everything in
    // it.
    const struct
    {
        const char *label;
        QString login;
        QString forcedPath;
        QString victim; // the folder the store's path leads to
    } cases[] = {
        { "login ..", "..", QString(), dir.filePath(QStringLiteral("P")) },
        { "name ../x", QString(), databasePath + QStringLiteral("/../x"), outside },
        { "empty name", QString(), databasePath + QLatin1Char('/'), databasePath },
    };
    for (const auto &c : cases) {
        // Store and manager each hold the login, so both are set, and both are cleared again at
        // the end of the round.
        store->login = c.login;
        manager->setLogin(c.login);
        store->forcedPaths.clear();
        // The forced path takes the place of the one the store would build for "P"; the first case
        // has none and relies on the login alone.
        if (!c.forcedPath.isEmpty())
            store->forcedPaths.insert(QStringLiteral("P"), c.forcedPath);
        HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
        ASSERT_TRUE(QDir().mkpath(c.victim));
        writeFile(c.victim + QStringLiteral("/keep"));

        QString error;
        EXPECT_FALSE(removeObject(project, &error)) << c.label;
        EXPECT_TRUE(QFileInfo::exists(c.victim + QStringLiteral("/keep"))) << c.label;
        EXPECT_FALSE(renameObject(project, QStringLiteral("Q"), nullptr)) << c.label;
        EXPECT_TRUE(QFileInfo::exists(c.victim + QStringLiteral("/keep"))) << c.label;

        // With path and login back to normal, the record is removed through the manager alone, so
        // the next case can create its own "P".
        store->forcedPaths.clear();
        store->login.clear();
        manager->setLogin(QString());
        ASSERT_TRUE(manager->removeObject(project->objectId()));
        QCoreApplication::processEvents();
    }
}

TEST_F(HubOperations, RemovingATemplateNamedLikeAProjectKeepsTheProjectFolder)
{
    HubObject *project =
        objectWithFiles(DBNameSpace::Project, QStringLiteral("P"), -1, { "P.att" });
    HubObject *keys = create(DBNameSpace::Body, QStringLiteral("P"));
    // Removing the record succeeds even though its path is the project's folder, which has to
    // stay.
    EXPECT_TRUE(removeObject(keys));
    EXPECT_EQ(files(project->internalPath()), QStringList { "P.att" });
}

TEST_F(HubOperations, RemoveAskAsksThenRemoves)
{
    EXPECT_FALSE(removeObjectAsk(987654, nullptr));
    EXPECT_TRUE(prompter.boxes.isEmpty()) << "no question for an unknown id";

    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    const int id = project->objectId();
    HubObject *sps = create(DBNameSpace::Sps, QStringLiteral("S"), id);
    prompter.answers = { QMessageBox::No };
    EXPECT_FALSE(removeObjectAsk(sps->objectId(), nullptr));
    ASSERT_EQ(prompter.boxes.size(), 1);
    // The title names the object by its path and the text by its plain name, and each needs the
    // type name in a different grammatical case.
    EXPECT_EQ(prompter.boxes.at(0).title,
              QStringLiteral("Remove %1 '%2'")
                  .arg(manager->typeName(DBNameSpace::Sps, RussianNameSpace::Genitive, 1),
                       sps->dbPath()));
    EXPECT_EQ(
        prompter.boxes.at(0).text,
        QStringLiteral("Do You want to remove %1 '%2' from database?")
            .arg(RussianNameSpace::inSentence(manager->typeName(DBNameSpace::Sps, RussianNameSpace::Accusative, 1)),
                 QStringLiteral("S")));
    EXPECT_EQ(prompter.boxes.at(0).buttons,
              QStringList { QString::number(int(QMessageBox::Yes | QMessageBox::No)) });
    EXPECT_NE(manager->object(sps->objectId()), nullptr);

    prompter.answers = { QMessageBox::Yes };
    // Read before the removal, after which the wrapper must not be used.
    const int spsId = sps->objectId();
    EXPECT_TRUE(removeObjectAsk(spsId, nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->object(spsId), nullptr);
}

// An object whose record cannot be read has no wrapper and is in no list: it is still asked
// about and removed by its id, with its folder, and its name stays taken until then.
TEST_F(HubOperations, AnUnreadableObjectIsRemovedByItsIdWithItsFolder)
{
    HubObject *project = createWithFolder(DBNameSpace::Project, QStringLiteral("P"));
    const int p = project->objectId();
    const QString projectFolder = project->internalPath();
    HubObject *grid =
        objectWithFiles(DBNameSpace::BinningGrid, QStringLiteral("G"), p, { "G.gap", "G.gaa" });
    // Id, folder and path are read while the record is still readable; afterwards there is no
    // wrapper to ask.
    const int g = grid->objectId();
    const QString folder = grid->internalPath();
    const QString path = grid->dbPath();
    // Written straight to the database, past the store: a negative row count makes the record
    // unreadable on the next read.
    execBehindTheStore(
        QStringLiteral("UPDATE BinningGrid SET RowCount = -5 WHERE ObjId = %1").arg(g));
    // Watches the whole course from here on: neither the lookups nor the removal of the unreadable
    // grid may report a failure.
    QSignalSpy failed(manager, &HubObjectManager::failed);
    EXPECT_TRUE(manager->objects(DBNameSpace::AllTypes, p, DBNameSpace::AnyState).isEmpty());
    EXPECT_EQ(manager->object(g), nullptr);
    EXPECT_EQ(manager->objectNames(DBNameSpace::BinningGrid, p), QStringList { "G" });

    prompter.answers = { QMessageBox::No };
    EXPECT_FALSE(removeObjectAsk(g, nullptr));
    ASSERT_EQ(prompter.boxes.size(), 1);
    const auto typeName = [this](RussianNameSpace::Case c) {
        return manager->typeName(DBNameSpace::BinningGrid, c, 1);
    };
    EXPECT_EQ(prompter.boxes.at(0).title,
              QStringLiteral("Remove %1 '%2'").arg(typeName(RussianNameSpace::Genitive), path));
    // The name comes from the unreadable record, since no wrapper exists that could give it.
    EXPECT_EQ(prompter.boxes.at(0).text,
              QStringLiteral("Do You want to remove %1 'G' from database?")
                  .arg(RussianNameSpace::inSentence(typeName(RussianNameSpace::Accusative))));
    EXPECT_EQ(files(folder), (QStringList { "G.gaa", "G.gap" }));

    prompter.answers = { QMessageBox::Yes };
    QSignalSpy removed(manager, &HubObjectManager::objectRemoved);
    EXPECT_TRUE(removeObjectAsk(g, nullptr));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(projectFolder));
    // The id must no longer be known as an unreadable object either, or its name would stay taken.
    EXPECT_FALSE(manager->unreadableObject(g).isValid());
    EXPECT_TRUE(manager->objectNames(DBNameSpace::BinningGrid, p).isEmpty());
    EXPECT_EQ(failed.count(), 0) << qPrintable(manager->dbManager()->lastError());
}
