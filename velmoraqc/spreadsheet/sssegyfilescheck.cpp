/*
 * Walks through a project's datasets, tests the SEG-Y file of each and opens those that pass.
 * check() loops over one dataset: relocated() applies folder moves already chosen, fileState()
 * tests the resulting path, and ask() lets the user decide what to do about a bad one. browse()
 * feeds its choice back through m_folders and the dataset's record, which the next turn of the
 * loop reads again. Giving up ends the walk and closes what m_opened lists.
 */
#include "sssegyfilescheck.h"
#include "ssstartup.h"
#include "sstable.h"

#include <dbdataset.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubobjectoperations.h>
#include <hubsegyfunctions.h>
#include <prompter.h>
#include <staysontopguard.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QSettings>

namespace {

// The cast is unchecked, so the object's database record must be a DBDataset; run() selects Line
// and Survey objects for this.
DBDataset *record(HubObject *dataset)
{
    return static_cast<DBDataset *>(dataset->dbObject());
}

enum FileState { Unreadable, Damaged, Valid };

// A file that is missing or cannot be opened is Unreadable; one that opens but has a size
// isSegyFileSizeValid() rejects is Damaged. The difference decides whether ask() offers Retry.
FileState fileState(const QString &path)
{
    QFile file(path);
    if (!QFile::exists(path) || !file.open(QIODevice::ReadOnly))
        return Unreadable;
    return isSegyFileSizeValid(&file) ? Valid : Damaged;
}

const QString segyPathKey = QStringLiteral("SEG_YPath");

} // namespace

SSSegyFilesCheck::SSSegyFilesCheck(HubObject *project, QWidget *window)
    : m_project(project)
    , m_window(window)
{ }

bool SSSegyFilesCheck::run()
{
    HubObjectManager *manager = m_project->manager();
    // The list is held by value, so removing a dataset on the way does not disturb the loop.
    const QList<HubObject *> datasets = manager->objects(
        DBNameSpace::Line | DBNameSpace::Survey, m_project->objectId(), DBNameSpace::AnyState);
    for (HubObject *dataset : datasets) {
        if (!check(dataset)) {
            closeOpened();
            return false;
        }
    }
    return true;
}

bool SSSegyFilesCheck::check(HubObject *dataset)
{
    for (;;) {
        const QString path = relocated(dataset);
        const FileState state = fileState(path);
        if (state == Valid) {
            // Noted so that closeOpened() can close it if the user gives up at a later dataset.
            m_opened.append(dataset->objectId());
            dataset->manager()->openObject(dataset->objectId());
            return true;
        }
        switch (ask(dataset, path, state == Damaged)) {
        case Retry:
            // Leaves the switch, not the loop: the path is worked out and the file tested anew.
            break;
        case BrowseNewLocation:
            browse(dataset, path);
            break;
        case Remove:
            removeObject(dataset);
            return true;
        case CloseProject:
            return false;
        }
    }
}

// The first dataset of a folder maps the folder to itself. Once browse() has mapped "/old" to
// "/new", a record of "/old/b.sgy" is rewritten to "/new/b.sgy" before its file is tested.
QString SSSegyFilesCheck::relocated(HubObject *dataset)
{
    const QFileInfo recorded(record(dataset)->fileName());
    const QString folder = recorded.absolutePath();
    const QString now = m_folders.value(folder);
    if (now.isEmpty()) {
        m_folders.insert(folder, folder);
    } else if (now != folder) {
        setFileName(dataset, QDir(now).absoluteFilePath(recorded.fileName()));
    }
    return record(dataset)->fileName();
}

SSSegyFilesCheck::Choice SSSegyFilesCheck::ask(HubObject *dataset, const QString &path,
                                               bool readable) const
{
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString problem = readable
        ? SSTable::tr("Cannot parse SEG-Y file '%1' (corresponds to '%2'), it may be damaged.")
        : SSTable::tr("Cannot open SEG-Y file '%1' (corresponds to '%2'). Perhaps an external HDD "
                      "is turned off or there is another problem. Please, correct the problem and "
                      "press 'Retry'.");
    const QString text = problem.arg(file, dataset->name()) + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Browse New Location' to browse the actual SEG-Y file location.")
        + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Remove '%2' to remove it from the project.").arg(dataset->name())
        + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Close Project '%3' to close the current project.")
              .arg(m_project->name());
    QStringList buttons { SSTable::tr("Browse New Location"),
                          SSTable::tr("Remove '%1'").arg(dataset->name()),
                          SSTable::tr("Close Project '%1'").arg(m_project->name()) };
    // A damaged file does not mend itself: no Retry for it.
    const int first = readable ? BrowseNewLocation : Retry;
    if (!readable)
        buttons.prepend(SSTable::tr("Retry"));
    // Lives until the return, and so spans the whole time the box is open.
    const StaysOnTopGuard guard(m_window);
    const int choice = Prompter::instance()->chooseInTitleOnlyBox(
        m_window, QMessageBox::Question, SSTable::tr("Warning"), text, buttons);
    // The button index is shifted to the enum: without Retry, button 1 is 1 + 1 = Remove. A
    // negative result counts as the first button, so it never removes a dataset or closes the
    // project.
    return choice < 0 ? Choice(first) : Choice(first + choice);
}

// Only files named like the missing one are offered; the folder chosen holds the files of the
// recorded folder from now on.
void SSSegyFilesCheck::browse(HubObject *dataset, const QString &path)
{
    const QFileInfo missing(path);
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    const QString chosen = Prompter::instance()->openFileName(
        m_window, SSTable::tr("Select SEG-Y File"),
        settings->value(segyPathKey, QDir::homePath()).toString(), missing.fileName());
    // Nothing has changed on cancel, so check() tests the same path and asks again.
    if (chosen.isEmpty())
        return;
    const QString folder = QFileInfo(chosen).absolutePath();
    settings->setValue(segyPathKey, folder);
    // The key is the folder of the path that failed, because relocated() looks up the folder that
    // stands in the record.
    m_folders.insert(missing.absolutePath(), folder);
    setFileName(dataset, chosen);
}

void SSSegyFilesCheck::setFileName(HubObject *dataset, const QString &path)
{
    // updateObject() is given just the id, so the record must hold the new path before the call.
    record(dataset)->setFileName(path);
    dataset->manager()->updateObject(dataset->objectId());
}

// Closes datasets only; new paths and removals made before the user gave up stay.
void SSSegyFilesCheck::closeOpened()
{
    for (int id : m_opened)
        m_project->manager()->closeObject(id);
}
