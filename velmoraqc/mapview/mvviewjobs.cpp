// The map window's geometry-attribute jobs: editing the word list, adding a word and computing
// the binning grids' values, each job in the window's job thread behind a modal progress dialog.

#include "mvview.h"

#include "mvabstractaddgeometryattributeworddialog.h"
#include "mvabstractgeometryattributesparametersdialog.h"
#include "mvbinninggridfiles.h"
#include "mvdialogrunner.h"
#include "mveditmode.h"
#include "mvgeometryattributesmanager.h"
#include "mvgeometryattributestools.h"
#include "mvhistogrampagecontroller.h"
#include "mvroles.h"
#include "mvview_p.h"

#include <autoprogressdialog.h>
#include <checkitemsdialog.h>
#include <hubobjectmanager.h>
#include <progressdialog.h>
#include <prompter.h>
#include <ssattributesmanager.h>
#include <staysontopguard.h>

#include <QAction>
#include <QScopedPointer>
#include <QSet>

namespace {

// Asked for anew before each job, so a reused job object works on the project that is current when
// it starts.
int currentProject()
{
    return HubObjectManager::instance()->currentProjectId();
}

// The names of the new words whose parameters differ from the old ones of the same name.
QStringList changedWords(const GeometryAttributesParameters &oldParameters,
                         const GeometryAttributesParameters &newParameters)
{
    // For old words A and B and new words A, with other parameters, and C, the result is A alone.
    // C has no old partner and is skipped, and the removed B is not visited, because the loop runs
    // over the new list.
    QStringList names;
    for (const GeometryAttributeWordParameters *word : newParameters) {
        // Matched by name and not by position, so a reordered list does not count as a change.
        const GeometryAttributeWordParameters *old = oldParameters[word->name()];
        if (old && !old->isEqual(*word))
            names.append(word->name());
    }
    return names;
}

// Deletes the word objects of both lists that the kept list does not hold: a clone handed to
// the parameters dialog loses the words the user removed, the dialog's list has the added ones.
void dropWords(const GeometryAttributesParameters &a, const GeometryAttributesParameters &b,
               const GeometryAttributesParameters &kept)
{
    // A set, because a word kept by the user is in both lists and must be deleted once. With clone
    // 1, 2, 3 and dialog list 1, 3, 4, an empty kept list deletes all four, while keeping the
    // dialog's list deletes just 2.
    QSet<GeometryAttributeWordParameters *> words;
    for (GeometryAttributeWordParameters *word : a + b)
        words.insert(word);
    for (GeometryAttributeWordParameters *word : kept)
        words.remove(word);
    qDeleteAll(words);
}

// Hands back the dialog it was given so that callers can create and prepare it in one expression.
// The thread's progress values go unscaled into this range of 0 to 100.
QProgressDialog *newProgressDialog(QProgressDialog *dialog, const QString &title,
                                   const QString &label)
{
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setRange(0, 100);
    dialog->setValue(0);
    return dialog;
}

} // namespace

// Returns true when editing has been left and a job may start. On a refusal the check mark is put
// back and the caller gives up before changing anything.
bool MVView::leaveGeometryAttributesEditing()
{
    // Remembered because the mode may have been off already; restoring a plain true would then
    // check an action that was not checked.
    const bool checked = d->pActionGeometryAttributesMode->isChecked();
    setModeAction(d->pActionGeometryAttributesMode, false);
    if (leaveExclusiveMode(7, true))
        return true;
    setModeAction(d->pActionGeometryAttributesMode, checked);
    return false;
}

// Runs one job to its end and returns whether it succeeded. The connections have to be made before
// run(), or the dialog would miss the progress.
bool MVView::runJob(ExeAbstractExecutor *job, QProgressDialog *dialog, bool reportsProgress)
{
    ExeExecutableThread *thread = d->jobs.thread();
    // The cleaner passes false, so its dialog gets neither values nor messages from the thread and
    // keeps its first label.
    if (reportsProgress) {
        connect(thread, &ExeExecutableThread::emitProgress, dialog, &QProgressDialog::setValue);
        connect(thread, qOverload<const QString &>(&ExeExecutableThread::emitMessage), dialog,
                &QProgressDialog::setLabelText);
    }
    return d->jobs.run(job, dialog);
}

void MVView::showJobError(const QString &text)
{
    // Every failure the job reported, each naming its grid and reason.
    const QStringList errors = d->jobs.errors();
    // The general text comes first, then one line per error: two errors give three lines. With no
    // errors the text stands alone, without a trailing line break.
    showError(errors.isEmpty() ? text : text + QLatin1Char('\n') + errors.join(QLatin1Char('\n')));
}

void MVView::showError(const QString &text)
{
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}

// The rebuilder object is reused, so all five inputs are set before a run. On failure the message
// has already been shown when false is returned, and the caller just has to release its new words.
bool MVView::runRebuilder(const GeoFormat &oldFormat, const GeoFormat &newFormat,
                          const GeometryAttributesParameters &oldParameters,
                          const GeometryAttributesParameters &newParameters)
{
    d->rebuilder->setObjectId(currentProject());
    d->rebuilder->setOldFormat(oldFormat);
    d->rebuilder->setNewFormat(newFormat);
    d->rebuilder->setOldParameters(oldParameters);
    d->rebuilder->setNewParameters(newParameters);
    auto *dialog = newProgressDialog(new ProgressDialog(this),
                                     tr("Geometry Attributes Rebuilding"),
                                     tr("Geometry attributes rebuilding is in progress..."));
    // A null button removes Cancel from the dialog, as the callers know just two outcomes, rebuilt
    // or failed.
    dialog->setCancelButton(nullptr);
    if (runJob(d->rebuilder.get(), dialog, true))
        return true;
    showJobError(tr("Geometry attributes could not be rebuilt; the words stay as they were."));
    return false;
}

bool MVView::runCleaner(const QStringList &words)
{
    d->cleaner->setObjectId(currentProject());
    d->cleaner->setWordNames(words);
    // CustomizeWindowHint drops the default title bar controls, and the other two flags bring back
    // the title and the system menu, but no close button.
    auto *dialog = newProgressDialog(
        new AutoProgressDialog(this, Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                         | Qt::CustomizeWindowHint),
        tr("Geometry Attributes Cleaning"), tr("Geometry attributes cleaning is in progress..."));
    dialog->setCancelButton(nullptr);
    if (runJob(d->cleaner.get(), dialog, false))
        return true;
    // Names the words concerned, because by now the new parameters are in use and the user has to
    // calculate these again.
    showJobError(tr("Geometry attributes could not be cleaned: calculate the changed geometry "
                    "attributes (%1) again.")
                     .arg(words.join(QStringLiteral(", "))));
    return false;
}

// Edits a copy of the words, then rebuilds the files if the basis differs, hands the new words to
// the manager and cleans the changed ones. Each early exit must release the copy and the words
// added in the dialog.
void MVView::geometryAttributesParametersTriggered()
{
    StaysOnTopGuard guard(this);
    if (!leaveGeometryAttributesEditing())
        return;
    MVGeometryAttributesManager *manager = MVGeometryAttributesManager::instance();
    const GeoFormat oldFormat = manager->format();
    const GeometryAttributesParameters oldParameters = manager->parameters();
    QScopedPointer<MVAbstractGeometryAttributesParametersDialog> dialog(
        MVGeometryAttributesTools::instance()->createParametersDialog(this));
    // The dialog works on this copy, so a cancelled edit leaves the manager's words alone, and the
    // old values remain for changedWords() to compare with.
    const GeometryAttributesParameters clone = oldParameters.clone();
    dialog->setFormatAndParameters(oldFormat, clone);
    dialog->setWindowTitle(tr("Geometry Attributes Configuration"));
    if (mvRunDialog(dialog.data()) != QDialog::Accepted) {
        dropWords(clone, dialog->parameters(), {});
        return;
    }
    const GeoFormat newFormat = dialog->format();
    const GeometryAttributesParameters newParameters = dialog->parameters();
    // Two separate questions decide the work: changed parameters call for cleaning, a different
    // basis for a rebuild. Either, both or neither may apply.
    const QStringList changed = changedWords(oldParameters, newParameters);
    const bool sameBasis = oldFormat.compareBasis(newFormat);
    // Asks just when there is work to do; an edit that needs neither step goes through without a
    // question.
    if ((!changed.isEmpty() || !sameBasis)
        && Prompter::instance()->question(
               this, tr("Warning"),
               tr("Attributes has been edited. Press Yes to accept the editing (this operation "
                  "may take some time). Press No to cancel."))
            != QMessageBox::Yes) {
        dropWords(clone, newParameters, {});
        return;
    }
    // The files keep the old layout after a failed rebuild, so the old words stay.
    if (!sameBasis && !runRebuilder(oldFormat, newFormat, oldParameters, newParameters)) {
        dropWords(clone, newParameters, {});
        return;
    }
    if (!sameBasis || !changed.isEmpty()) {
        // The manager takes over the new list, so what is released here are the copied words that
        // the user removed in the dialog.
        dropWords(clone, {}, newParameters);
        manager->setParameters(newParameters);
    } else {
        // Nothing of substance changed, so the manager keeps its own word objects and the whole
        // copy is released.
        dropWords(clone, newParameters, {});
    }
    // Follows the rebuild and the switch to the new words. The result is not used: a failure is
    // reported, but the new configuration stays.
    if (!changed.isEmpty())
        runCleaner(changed);
    // Reached with an unchanged basis as well, so the format from the dialog is taken over even
    // when no job ran.
    manager->setFormat(newFormat);
    // The grids' files were rewritten while the layers kept their ranges and drawings.
    refreshGeometryAttributesLayers({});
}

void MVView::addGeometryAttributeWordTriggered()
{
    MVGeometryAttributesManager *manager = MVGeometryAttributesManager::instance();
    const GeoFormat oldFormat = manager->format();
    const GeometryAttributesParameters oldParameters = manager->parameters();
    QStringList names;
    for (const GeoWord &word : oldFormat)
        names.append(word.realName());
    QScopedPointer<MVAbstractAddGeometryAttributeWordDialog> dialog(
        MVGeometryAttributesTools::instance()->createAddWordDialog(this));
    dialog->setNegative(names);
    dialog->setWindowTitle(tr("Add Geometry Attribute"));
    if (mvRunDialog(dialog.data()) != QDialog::Accepted)
        return;
    // Requested after the dialog was accepted, so cancelling it asks for no name. This is the
    // internal name; the one typed by the user goes into the format beside it.
    const QString name = SSAttributesManager::instance(QString())->nextAttributeName();
    // Without a free internal name the word would have no column to live in.
    if (name.isEmpty()) {
        showError(tr("Cannot add geometry attribute: %1")
                      .arg(SSAttributesManager::instance(QString())->lastError()));
        return;
    }
    // Format and parameters must grow together at the same end, because the calculation pairs
    // their entries by index.
    GeoFormat newFormat = oldFormat;
    newFormat.append(GeoWord(name, dialog->name(),
                             GeometryAttributesNameSpace::dataCoding(dialog->type())));
    GeometryAttributesParameters newParameters = oldParameters.clone();
    newParameters.append(GeometryAttributeWordParameters::create(name, dialog->type(), true));
    if (!runRebuilder(oldFormat, newFormat, oldParameters, newParameters)) {
        // The list is a full copy plus the added word, so all of it can be deleted without
        // touching the manager's words.
        newParameters.deleteAll();
        return;
    }
    manager->setParameters(newParameters);
    manager->setFormat(newFormat);
    refreshGeometryAttributesLayers({});
}

void MVView::calculateGeometryAttributesTriggered()
{
    StaysOnTopGuard guard(this);
    if (!leaveGeometryAttributesEditing())
        return;
    MVGeometryAttributesManager *manager = MVGeometryAttributesManager::instance();
    const GeoFormat format = manager->format();
    const GeometryAttributesParameters parameters = manager->parameters();
    QStringList names;
    QList<bool> checks;
    // Entry i of the format gives the shown name and entry i of the parameters the check mark; the
    // shorter list sets the limit.
    for (int i = 0; i < format.size() && i < parameters.size(); ++i) {
        names.append(format.at(i).realName());
        checks.append(parameters.at(i)->isEnabled());
    }
    CheckItemsDialog dialog(this);
    dialog.setItems(names, checks);
    dialog.setWindowTitle(tr("Geometry Attributes Calculation"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // The list is not cloned here as in the two slots above: the check marks go into the listed
    // word objects themselves, before the job starts and regardless of how it ends.
    for (int i = 0; i < parameters.size() && i < dialog.count(); ++i)
        parameters.at(i)->setEnabled(dialog.isItemChecked(i));
    d->calculator->setObjectId(currentProject());
    d->calculator->setFormat(format);
    d->calculator->setParameters(parameters);
    // The calculator is reused, so a cancellation of the previous run has to be cleared or it
    // would be read again after this one.
    d->calculator->setCancelled(false);
    auto *progress = newProgressDialog(new ProgressDialog(this),
                                       tr("Geometry Attributes Calculation"),
                                       tr("Geometry attributes calculation is in progress..."));
    // The calculation is the one job here that can be cancelled; the request goes to the thread
    // that runs it.
    connect(progress, &QProgressDialog::canceled, d->jobs.thread(),
            &ExeExecutableThread::cancel);
    const bool done = runJob(d->calculator.get(), progress, true);
    const bool cancelled = d->calculator->isCancelled();
    // Runs after success, failure and cancellation alike. If the user cancels during the third
    // grid, the two finished ones are still refreshed.
    refreshGeometryAttributesLayers(d->calculator->completedObjects());
    // A cancelled run also counts as not done, but the user asked for it, so no error is shown.
    if (!done && !cancelled)
        showJobError(tr("Geometry attributes calculation failed."));
}

// Takes the ids of the grids whose calculation was completed. The other callers pass an empty
// list, which skips the marks and just updates the layers and ranges.
void MVView::refreshGeometryAttributesLayers(const QList<int> &completed)
{
    MVObjectManager *objects = MVObjectManager::instance();
    // A grid the run did not finish keeps showing that its bins are stale.
    for (int id : completed) {
        // An id without an object, an object of another type or a grid without the files layer
        // ends in null and is passed over.
        MVObject *grid = objects->object(id);
        auto *files = grid && grid->type() == MVNameSpace::GeometryAttributesObject
            ? MVRoles::layer<MVBinningGridFiles>(grid)
            : nullptr;
        if (files)
            files->setEditing(false);
    }
    // The layers count their new bins first: the ranges are read only from grids with bins.
    objects->updateLayers(MVNameSpace::GeometryAttributesObject, MVNameSpace::Modify);
    // Without a histogram controller for the grids there are no ranges to update, and the layers
    // alone are refreshed.
    if (auto *ranges = MVRoles::commonController<MVHistogramPageController>(
            MVNameSpace::GeometryAttributesObject))
        ranges->updateRanges();
}
