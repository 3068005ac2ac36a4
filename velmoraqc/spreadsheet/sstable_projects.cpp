/*
 * Moves the window between projects and database folders, and keeps its title, actions, recent
 * list and resume row in step with the store. A change of project closes the old one through
 * closeProject before openProject makes the new one current, opens its attributes and geometry
 * databases, and then opens its objects. A change of folder closes the project first, then loops
 * in checkDatabasePath until a database opens or the user gives up. The object handlers react to
 * changes in the store, using the names kept in projectNames to tell projects apart and to
 * recognise renames. The manager's current project id is the shared state: it is -1 between
 * projects, and the title and the record counts are worked out from it.
 */
#include "sstable.h"
#include "sstable_p.h"

#include "ssattributesmanager.h"
#include "ssindexingkeysdialog.h"
#include "ssrecentprojects.h"
#include "sssegyfilescheck.h"

#include <dbmanager.h>
#include <dbproject.h>
#include <dbunreadableobject.h>
#include <hubdbpathdialog.h>
#include <hubobject.h>
#include <hubobjectcreation.h>
#include <hubobjectmanager.h>
#include <hubobjectmanagerdialog.h>
#include <hubobjectoperations.h>
#include <hubprojectmanagerdialog.h>
#include <hubremapsdialog.h>
#include <mvgeometryattributesmanager.h>
#include <prompter.h>
#include <selectitemsdialog.h>
#include <staysontopguard.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Data of the recent menu's clear entry. The project entries get no data, which reads as 0, so a
// nonzero value is enough to tell them apart.
const int clearRecentData = 32;
// Limits the menu, not the list: with 13 entries kept, the first 10 are shown and the other 3 stay
// in the list.
const int shownRecentProjects = 10;

// The values follow the order of the buttons in askDatabasePath, but the switch there maps the
// buttons one by one and does not rely on it.
enum DatabasePathChoice { Retry, BrowseNewLocation, Close };

// What the user wants after the folder proved missing or the database would not open there.
DatabasePathChoice askDatabasePath(const QString &problem, QWidget *parent)
{
    const QString text = problem + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Browse New Location' to browse the path.") + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Close' to close the application.");
    // The answer is compared with positions in this list of titles, so reordering the buttons
    // needs the same change in the switch below.
    const int choice = Prompter::instance()->chooseInTitleOnlyBox(
        parent, QMessageBox::Question, SSTable::tr("Warning"), text,
        { SSTable::tr("Retry"), SSTable::tr("Browse New Location"), SSTable::tr("Close") });
    switch (choice) {
    case 1:
        return BrowseNewLocation;
    case 2:
        return Close;
    // The first button and any answer not listed above mean another try, so only the Close button
    // makes checkDatabasePath give up.
    default:
        return Retry;
    }
}

// Sets the folder and opens the database there; on a refusal the earlier path comes back and
// the store's error is returned. The failure relay is held back: the caller reports it.
bool openDatabaseAt(HubObjectManager *manager, const QString &folder, QString *error)
{
    // Must be read before the next line overwrites it.
    const QString previous = manager->databasePath();
    manager->setDatabasePath(folder);
    // Holds back all of the manager's signals until the function returns, not just the failure.
    // Whatever depends on the newly opened store therefore has to be refreshed by the caller, as
    // moveDatabase does.
    const QSignalBlocker blocker(manager);
    if (manager->open())
        return true;
    *error = manager->dbManager()->lastError();
    manager->setDatabasePath(previous);
    return false;
}

// Names, in one box, the objects of the project whose records cannot be read: the store left
// them out, and the project opened without them.
void warnOfUnreadableObjects(HubObjectManager *manager, const HubObject *project, QWidget *parent)
{
    // Asks for all types in any state, so disabled objects are reported too.
    const QList<DBUnreadableObject> objects = manager->unreadableObjects(
        DBNameSpace::AllTypes, project->objectId(), DBNameSpace::AnyState);
    if (objects.isEmpty())
        return;
    QStringList lines;
    for (const DBUnreadableObject &object : objects)
        lines << SSTable::tr("%1 '%2': %3")
                     .arg(manager->typeTitle(DBNameSpace::ObjectType(object.typeId), 1),
                          object.name, object.reason);
    const QString text =
        SSTable::tr("These objects of the project '%1' cannot be read and have been left out:")
            .arg(project->name())
        + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
        + SSTable::tr("They can be removed in 'Objects Managing...'.");
    StaysOnTopGuard guard(parent);
    Prompter::instance()->choose(parent, QMessageBox::Warning, SSTable::tr("Warning"), text,
                                 { SSTable::tr("OK") });
}

// A row of the resume point after a dataset's records go: a row among them moves to the first
// record after them, a row past them moves back by their number.
int resumeRowWithout(int row, int before, int count)
{
    // With 100 records before the dataset and 50 in it, row 80 stays, row 120 becomes 100 and row
    // 200 becomes 150. Row 100 stays as well: once the records are gone, it is the first one after
    // them.
    if (row <= before)
        return row;
    return row < before + count ? before : row - count;
}

} // namespace

// Leaves the store open in a folder and returns true, or returns false for an empty path or when
// the user presses Close. A store that was open is closed first, even when the path is empty, so a
// caller that gets false has lost the earlier database too.
bool SSTable::checkDatabasePath(const QString &path, QWidget *parent)
{
    HubObjectManager *manager = objectManager();
    if (manager->isOpen()) {
        manager->close();
        manager->clear();
    }
    if (path.isEmpty())
        return false;
    QString candidate = path;
    for (;;) {
        QString problem;
        QString error;
        // The folder is tested first so that a missing disk gets its own message and the store is
        // asked to open only an existing folder. The second branch does the opening itself, inside
        // the condition, and ends the loop when it succeeds.
        if (!QFileInfo(candidate).isDir())
            problem = SSTable::tr("The database path '%1' is not exist. Perhaps an external HDD is "
                                  "turned off or there is another problem. Please, correct the "
                                  "problem and press 'Retry'.")
                          .arg(QDir::toNativeSeparators(candidate));
        else if (openDatabaseAt(manager, candidate, &error))
            return true;
        else
            problem = SSTable::tr("The project database at '%1' could not be opened: %2. Please, "
                                  "correct the problem and press 'Retry'.")
                          .arg(QDir::toNativeSeparators(candidate), error);
        switch (askDatabasePath(problem, parent)) {
        case Close:
            return false;
        case BrowseNewLocation: {
            const QString folder = Prompter::instance()->existingFolder(
                parent, SSTable::tr("Select Database Path"), candidate);
            // An empty answer means that no folder was picked. The old candidate is kept and tried
            // again, which brings the question back if the problem is still there.
            if (!folder.isEmpty())
                candidate = QDir::toNativeSeparators(folder);
            break;
        }
        // The candidate is unchanged, so the loop repeats the same folder. There is no limit on
        // the number of tries.
        case Retry:
            break;
        }
    }
}

QStringList SSTable::recentProjects() const
{
    return d->recent.entries();
}

// Does not close the project that was open before: the caller runs closeProject first. An unknown
// id or an object of another type is ignored. After a failed check the window is left without an
// open project.
void SSTable::openProject(int id)
{
    HubObjectManager *manager = objectManager();
    HubObject *project = manager->object(id);
    if (!project || project->typeId() != DBNameSpace::Project)
        return;
    // Children the user agrees to give up. They are only collected here, because
    // aboutToRemoveObject returns at once while the attributes database is closed and would leave
    // their records and the resume row alone.
    QList<int> removals;
    if (!testFiles(id, &removals))
        return;
    // Has to come before the removals below: recordsBefore walks the datasets of the current
    // project to find which rows a removed dataset held.
    manager->setCurrentProjectId(id);
    // The cast relies on the type check at the top of the method.
    const auto *record = static_cast<const DBProject *>(project->dbObject());
    SSAttributesManager *attributes = attributesManager();
    attributes->setFileName(record->attributesFileName());
    attributes->open();
    // With the attributes database open, the records of the objects given up go with them.
    for (int removal : removals) {
        // Looked up again by id, so an object that an earlier removal has already taken along is
        // skipped.
        if (HubObject *object = manager->object(removal))
            removeObject(object);
    }
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    geometry->setFileName(record->geometryAttributesFormatFileName());
    geometry->open();

    // The objects in the mask below and the project itself are not opened yet at this point, so a
    // refusal has only the two databases and the current project id to undo.
    if (!SSSegyFilesCheck(project, this).run()) {
        attributes->close(true);
        geometry->close();
        manager->setCurrentProjectId(-1);
        return;
    }
    const int others =
        DBNameSpace::Sps | DBNameSpace::Basemap | DBNameSpace::BinningGrid | DBNameSpace::Window;
    for (HubObject *object : manager->objects(others, id, DBNameSpace::AnyState))
        manager->openObject(object->objectId());
    // The project is opened after the objects above. closeProject goes the other way and closes
    // the project before its objects.
    manager->openObject(id);
    warnOfUnreadableObjects(manager, project, this);
    // Reached only when both checks have passed, so a project that could not be opened is not
    // moved up by this method.
    d->recent.moveToFront(recentKey(project->name()));
}

// A project without objects is not tested. A child whose files are missing may be given up
// alone; the project's own missing files leave only the whole project to remove.
bool SSTable::testFiles(int projectId, QList<int> *removals)
{
    HubObjectManager *manager = objectManager();
    const QList<HubObject *> children =
        manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState);
    if (children.isEmpty())
        return true;
    HubObject *project = manager->object(projectId);
    // An empty answer means that nothing is missing; otherwise it is the path shown to the user.
    const QString projectFile = project->missingFile();
    if (!projectFile.isEmpty()) {
        const QString text =
            tr("The data for the project '%1' has been corrupted: '%2' is missing. Do You want "
               "to remove the project '%1'?")
                .arg(project->name(), QDir::toNativeSeparators(projectFile));
        if (Prompter::instance()->question(this, tr("Warning"), text) == QMessageBox::Yes) {
            // Dropped here by hand: this runs before openProject opens the attributes database,
            // and without that aboutToRemoveObject returns before it gets to the recent list.
            d->recent.remove(recentKey(project->name()));
            removeObject(project);
        }
        // False after either answer: the project is gone or still lacks its file, and openProject
        // must stop in both cases.
        return false;
    }
    for (HubObject *child : children) {
        const QString missing = child->missingFile();
        if (missing.isEmpty())
            continue;
        const QString text =
            tr("The files of %1 '%2' in project '%3' are missing: '%4'. Do You want to remove %1 "
               "'%2' from the project?")
                .arg(child->typeName(RussianNameSpace::Nominative, 1), child->name(),
                     project->name(), QDir::toNativeSeparators(missing));
        // One refusal abandons the whole opening. The ids collected from earlier children are then
        // dropped by openProject, so nothing is removed: agreeing to two children and refusing the
        // third keeps all three.
        if (Prompter::instance()->question(this, tr("Warning"), text) != QMessageBox::Yes)
            return false;
        removals->append(child->objectId());
    }
    return true;
}

// Can be called when no project is open: if the id finds no object, closing the objects is
// skipped, while the databases and the current id are still reset. With clearTable false the
// attributes database stays open.
void SSTable::closeProject(int id, bool clearTable)
{
    endMonitoring();
    HubObjectManager *manager = objectManager();
    if (manager->isOpen() && manager->object(id)) {
        manager->closeObject(id);
        // Takes the project, closed just above, and the Body type out of the set of all types.
        const int closable = DBNameSpace::AllTypes & ~DBNameSpace::Project & ~DBNameSpace::Body;
        for (HubObject *object : manager->objects(closable, id, DBNameSpace::AnyState))
            manager->closeObject(object->objectId());
    }
    if (clearTable && attributesManager()->isOpen())
        attributesManager()->close(true);
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    if (geometry->isOpen())
        geometry->close();
    manager->setCurrentProjectId(-1);
}

void SSTable::switchProject(int id)
{
    // Asked before anything is closed, so a refusal leaves the current project as it was.
    if (!concludeModuleEdits())
        return;
    // Override cursors stack, so this call needs its matching restore at the end; a return added
    // in between would leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    closeProject(objectManager()->currentProjectId(), true);
    openProject(id);
    updateTitle();
    QApplication::restoreOverrideCursor();
}

void SSTable::newTriggered()
{
    StaysOnTopGuard guard(this);
    HubObject *project = createNewObject(DBNameSpace::Project, -1, this);
    if (project)
        switchProject(project->objectId());
}

void SSTable::openTriggered()
{
    StaysOnTopGuard guard(this);
    HubObjectManager *manager = objectManager();
    const int current = manager->currentProjectId();
    QStringList names;
    QList<QIcon> icons;
    for (HubObject *project : manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState)) {
        // The open project is not offered. Names and icons are appended together, so that both
        // lists keep the same order.
        if (project->objectId() == current)
            continue;
        names.append(project->name());
        icons.append(project->icon());
    }
    SelectItemsDialog dialog(this);
    dialog.setItems(names, icons);
    dialog.setWindowTitle(tr("Open Project"));
    dialog.resize(100, 220);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Pending events are handled before the long work starts. They may change the current project,
    // which is compared again before switching.
    QCoreApplication::processEvents();
    const QList<int> selected = dialog.selectedItems();
    if (selected.isEmpty())
        return;
    // The selection is a position in the dialog's list, which lacks the open project, so the
    // project is found by its name and not by that position.
    HubObject *project =
        manager->object(DBNameSpace::Project, dialog.itemText(selected.first()), -1);
    if (project && project->objectId() != manager->currentProjectId())
        switchProject(project->objectId());
}

void SSTable::projectsManagingTriggered()
{
    // The answer covers the whole time the dialog is open: the connections below close and open
    // projects without asking again.
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    HubProjectManagerDialog dialog(this);
    dialog.setWindowTitle(tr("Projects Managing"));
    connect(&dialog, &HubProjectManagerDialog::openProject, this, [this](int id) {
        closeProject(objectManager()->currentProjectId(), true);
        openProject(id);
    });
    connect(&dialog, &HubProjectManagerDialog::closeProject, this, &SSTable::closeProject);
    dialog.exec();
    // Brings the title up to date once, for whatever the two connections did while the dialog ran.
    updateTitle();
}

void SSTable::objectsManagingTriggered()
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    HubObjectManager *manager = objectManager();
    HubObject *project = manager->object(manager->currentProjectId());
    if (!project || project->typeId() != DBNameSpace::Project)
        return;
    d->pObjectManagerDialog->setCurrentObject(project->objectId());
    d->pObjectManagerDialog->setWindowTitle(
        tr("Objects Managing of %1 '%2'")
            .arg(project->typeName(RussianNameSpace::Genitive, 1), project->dbPath()));
    d->pObjectManagerDialog->exec();
}

void SSTable::addObjectTriggered()
{
    StaysOnTopGuard guard(this);
    // There is no sender when the method is called directly and not through a signal; nothing is
    // added then.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // The button takes over the action just used, so the next click on it repeats the same kind of
    // addition.
    d->pToolButtonAdd->setDefaultAction(action);
    addObjects(action->data().toInt(), objectManager()->currentProjectId(), this);
}

// The open menu shows the plain object icons; the closed menu and the tool button those with a
// plus sign.
void SSTable::addObjectMenuShown()
{
    d->pActionAddLine->setIcon(QIcon(QStringLiteral(":/objects/line.svg")));
    d->pActionAddSurvey->setIcon(QIcon(QStringLiteral(":/objects/survey.svg")));
    d->pActionAddSps->setIcon(QIcon(QStringLiteral(":/objects/sps.svg")));
}

void SSTable::addObjectMenuHidden()
{
    d->pActionAddLine->setIcon(QIcon(QStringLiteral(":/objects/lineplus.svg")));
    d->pActionAddSurvey->setIcon(QIcon(QStringLiteral(":/objects/surveyplus.svg")));
    d->pActionAddSps->setIcon(QIcon(QStringLiteral(":/objects/spsplus.svg")));
}

void SSTable::indexingKeysTriggered()
{
    StaysOnTopGuard guard(this);
    SSIndexingKeysDialog dialog(this);
    dialog.setWindowTitle(tr("Grouping Keys Editor"));
    dialog.setTemplates(-1);
    dialog.exec();
}

void SSTable::remapsTriggered()
{
    StaysOnTopGuard guard(this);
    HubRemapsDialog dialog(this);
    dialog.setWindowTitle(tr("Remaps Editor"));
    dialog.loadTemplates(-1);
    dialog.exec();
}

// Moves the program to another database folder; giving the new folder up closes the window.
void SSTable::databasePathTriggered()
{
    StaysOnTopGuard guard(this);
    HubDBPathDialog dialog(objectManager()->databasePath(), this);
    dialog.setWindowTitle(tr("Select Database Path"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();
    // Asked only after a folder has been accepted, and before moveDatabase closes anything.
    if (!concludeModuleEdits())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool relocated = moveDatabase(dialog.path());
    QApplication::restoreOverrideCursor();
    // The earlier database is already closed by now, so there is nothing to go back to. The busy
    // cursor has been taken off before the window closes.
    if (!relocated)
        close();
}

// Closes the open project and moves the program to the database folder; the window then shows
// the folder it is on. False when the folder was given up.
bool SSTable::moveDatabase(const QString &path)
{
    // The project is closed while its own store is still open, because closeProject skips the
    // objects of a closed store and checkDatabasePath closes it next.
    closeProject(objectManager()->currentProjectId(), true);
    const bool moved = checkDatabasePath(path, nullptr);
    // Done whether or not the move succeeded. The ids in projectNames belong to the old database,
    // and on failure the closed store leaves the names empty and the Open action disabled.
    readProjectNames();
    updateTitle();
    updateOpenProjectActionState();
    return moved;
}

// Projects are not exported or imported as archives.
void SSTable::exportToArchiveTriggered() { }

void SSTable::importFromArchiveTriggered() { }

void SSTable::projectMenuShown()
{
    d->pMenuRecent->clear();
    // The list is also locked while monitoring runs, since choosing an entry could switch
    // projects.
    d->pMenuRecent->setEnabled(!d->recent.isEmpty() && !isMonitoring());
    if (d->recent.isEmpty())
        return;
    HubObjectManager *manager = objectManager();
    HubObject *open = manager->isOpen() ? manager->object(manager->currentProjectId()) : nullptr;
    const QString openKey = open ? recentKey(open->name()) : QString();
    const QIcon icon = manager->icon(DBNameSpace::Project);
    for (const QString &entry : d->recent.entries().mid(0, shownRecentProjects)) {
        QAction *action = d->pMenuRecent->addAction(icon, entry);
        // The open project stays visible in the list but cannot be chosen.
        action->setEnabled(entry != openKey);
    }
    d->pMenuRecent->addSeparator();
    d->pMenuRecent->addAction(tr("Clear Recent Projects List"))->setData(clearRecentData);
}

void SSTable::recentMenuTriggered(QAction *action)
{
    if (action->data().toInt() == clearRecentData) {
        d->recent.clear();
        d->pMenuRecent->clear();
        return;
    }
    QCoreApplication::processEvents();
    const QString entry = action->text();
    d->recent.moveToFront(entry);
    // The first part is the database folder and the last is the project's name.
    const QStringList parts = SSRecentProjects::split(entry);
    HubObjectManager *manager = objectManager();
    // An entry from another folder needs the database moved first. moveDatabase leaves no current
    // project, so the later switchProject finds none to close.
    if (parts.first() != manager->databasePath()) {
        if (!concludeModuleEdits())
            return;
        if (!moveDatabase(parts.first())) {
            close();
            return;
        }
    }
    HubObject *project = manager->object(DBNameSpace::Project, parts.last(), -1);
    // Nothing happens if the database no longer has a project of that name or if it is the one
    // already open.
    if (project && project->objectId() != manager->currentProjectId())
        switchProject(project->objectId());
}

void SSTable::attributesCleared()
{
    // The stored row is reset before the Resume action is updated, so that the action reflects the
    // new value.
    attributesManager()->setFromRowCalculation(0);
    updateResumeCalculationActionState();
}

void SSTable::objectCreated(int id)
{
    HubObject *object = objectManager()->object(id);
    if (!object || object->typeId() != DBNameSpace::Project)
        return;
    // Remembered so that a later rename can be matched to this name.
    d->projectNames.insert(id, object->name());
    updateOpenProjectActionState();
}

void SSTable::aboutToRemoveObject(int id)
{
    HubObjectManager *manager = objectManager();
    HubObject *object = manager->object(id);
    SSAttributesManager *attributes = attributesManager();
    // The object is still in the store here, so its name, record count and place among the
    // datasets can be read. With the attributes database closed nothing is adjusted, not even the
    // recent list.
    if (!object || !attributes->isOpen())
        return;
    switch (object->typeId()) {
    case DBNameSpace::Project:
        d->recent.removeProject(manager->databasePath(), object->name());
        break;
    case DBNameSpace::Line:
    case DBNameSpace::Survey:
        // With datasets of 40, 30 and 60 records and a resume row of 120, removing the second
        // gives 90. Removing the third gives 70, because row 120 lies among its rows 70 to 129.
        attributes->setFromRowCalculation(resumeRowWithout(attributes->fromRowCalculation(),
                                                           recordsBefore(id),
                                                           attributes->objectRecordCount(id)));
        break;
    case DBNameSpace::Window:
        clearWindowDependencies(id);
        break;
    default:
        break;
    }
}

// Only a project's removal changes the title or the number of projects to open. A container's
// removal reports each of its objects, and counting the projects asks the store each time.
void SSTable::objectRemoved(int id)
{
    // Removing an id that is not in the hash gives 0, so for objects other than known projects the
    // method ends here.
    if (!d->projectNames.remove(id))
        return;
    updateTitle();
    updateOpenProjectActionState();
}

void SSTable::objectUpdated(int id)
{
    HubObjectManager *manager = objectManager();
    HubObject *object = manager->object(id);
    if (!object)
        return;
    if (object->typeId() == DBNameSpace::Project) {
        // The store already has the new name, so the old one can come only from this hash. It has
        // to be read before the insert below replaces it.
        const QString oldName = d->projectNames.value(id);
        // An update that left the name alone needs neither the recent list nor the title changed.
        if (oldName == object->name())
            return;
        d->projectNames.insert(id, object->name());
        d->recent.rename(manager->databasePath(), oldName, object->name());
        updateTitle();
    } else if (object->typeId() == DBNameSpace::Window && !object->isEnabled()
               && attributesManager()->isOpen()) {
        // A disabled window is treated like a removed one: what depends on it is cleared.
        clearWindowDependencies(id);
    } else if (object->typeId() == DBNameSpace::Sps) {
        updatepSpsSpreadSheetActionState();
    }
}

void SSTable::objectOpened(int id)
{
    HubObject *object = objectManager()->object(id);
    if (!object)
        return;
    switch (object->typeId()) {
    case DBNameSpace::Project:
    case DBNameSpace::Sps:
        updatepSpsSpreadSheetActionState();
        break;
    case DBNameSpace::Line:
    case DBNameSpace::Survey:
        updateResumeCalculationActionState();
        break;
    default:
        break;
    }
}

void SSTable::objectClosed(int id)
{
    HubObject *object = objectManager()->object(id);
    if (object
        && (object->typeId() == DBNameSpace::Project || object->typeId() == DBNameSpace::Sps))
        updatepSpsSpreadSheetActionState();
}

// The store went away: release what holds files open without asking the store again, tell the
// user, and end the program with a failure code.
void SSTable::databaseFailed()
{
    if (d->databaseFailed)
        return;
    // Set before the message box, whose event loop can deliver further failures; those return at
    // the check above without a second box.
    d->databaseFailed = true;
    stopMonitorSilently();
    attributesManager()->close(false);
    MVGeometryAttributesManager::instance()->close();
    objectManager()->closeFiles();
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                 objectManager()->dbManager()->lastError(), { tr("OK") });
    // Tells the event loop to stop with code 1. It does not end the process on the spot, so
    // control still returns to the caller.
    QCoreApplication::exit(1);
}

void SSTable::projectOpened()
{
    applyProjectActionStates(true);
    readSettings();
}

void SSTable::projectClosed()
{
    applyProjectActionStates(false);
    writeSettings();
}

void SSTable::applyProjectActionStates(bool opened)
{
    updateOpenProjectActionState();
    for (QAction *action : qAsConst(d->projectActions))
        action->setEnabled(opened);
    for (QWidget *widget : qAsConst(d->projectWidgets))
        widget->setEnabled(opened);
    for (QAction *action :
         { d->pActionExportToTextFile, d->pActionUnqualified, d->pActionCalculate,
           d->pActionApplyProcessing, d->pActionAttributesParameters, d->pActionAddAttribute,
           d->pActionStatistics, d->pActionTableConfiguration, d->pActionRealTimeMonitoring,
           d->pActionRealTimeMonitoringParameters })
        action->setEnabled(opened);
    // An open project is not enough for Resume, so its state is worked out separately; without a
    // project it is simply disabled.
    if (opened)
        updateResumeCalculationActionState();
    else
        d->pActionResumeCalculation->setEnabled(false);
    // Checking Unqualified turns these two switches off even while a project is open.
    const bool switches = opened && !d->pActionUnqualified->isChecked();
    d->pActionSeparateFiles->setEnabled(switches);
    d->pActionPutDownUnqualified->setEnabled(switches);
}

void SSTable::updateOpenProjectActionState()
{
    HubObjectManager *manager = objectManager();
    const int projects = manager->isOpen()
        ? manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState).size()
        : 0;
    // The open attributes database stands for an open project. With two projects there is always
    // another to choose; a single one can be opened only while none is open, and with none the
    // action is disabled.
    d->pActionOpen->setEnabled(projects >= 2 || (projects == 1 && !attributesManager()->isOpen()));
}

void SSTable::updateTitle()
{
    // Built from the end forwards: each known part is put in front, giving "Project 'A' - Database
    // Path 'D' - Velmora QC". Both values go into one arg call, so a percent sequence in a path or
    // name is not taken for a placeholder.
    QString title = tr("Velmora QC");
    HubObjectManager *manager = objectManager();
    if (!manager->databasePath().isEmpty())
        title = tr("Database Path '%1' - %2").arg(manager->databasePath(), title);
    // Asking a closed store would report a failure.
    HubObject *project = manager->isOpen() ? manager->object(manager->currentProjectId()) : nullptr;
    if (project)
        title = tr("Project '%1' - %2").arg(project->name(), title);
    setWindowTitle(title);
}

void SSTable::readProjectNames()
{
    // Cleared before the store is checked, so that names from an earlier database do not survive
    // when the store is closed.
    d->projectNames.clear();
    HubObjectManager *manager = objectManager();
    if (!manager->isOpen())
        return;
    for (HubObject *project : manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState))
        d->projectNames.insert(project->objectId(), project->name());
}
