/*
 * Carries the main window's commands that work on the attribute store and its files: configuring
 * and adding words, statistics, calculation and text export. The job objects live in d and are
 * reused, so a command first loads one with the project id, format and parameters. It then passes
 * it to runJob, which builds the progress dialog, waits and reports a failure. Commands that
 * change the table format remember the old record format, update the store, and only then re-lay
 * the files, because the rebuilder reads the new format from the store. Calculation shares its
 * resume row with the store, and that row decides whether "resume" is offered.
 */
#include "sstable.h"
#include "sstable_p.h"

#include "ssaddattributeworddialog.h"
#include "ssattributesmanager.h"
#include "ssattributesparameterscheckdialog.h"
#include "ssattributesparametersdialog.h"
#include "ssattributesparameterswidget.h"
#include "ssattributestablewidget.h"
#include "ssstatisticsdialog.h"
#include "sstablesettingsdialog.h"
#include "sswindowdependencies.h"

#include <autoprogressdialog.h>
#include <checkitemsdialog.h>
#include <exeexecutablethread.h>
#include <progressdialog.h>
#include <prompter.h>
#include <qualitycoefficientparameters.h>
#include <staysontopguard.h>
#include <tddisplay.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The progress dialog of each job kind: the class, whether the user may dismiss it, its texts
// and its button (none: the job's end closes it).
struct ProgressKind
{
    // An automatic dialog gets no progress values; it is hidden when the job thread exits.
    bool automatic;
    // Leaves out the window's close button, so the user has no obvious way to dismiss the dialog.
    bool restricted;
    const char *title;
    const char *label;
    // Null removes the button, and then no dialog signal is wired to the thread's cancel.
    const char *button;
};

// The position of an entry is its job kind, so the order must agree with the constants below and
// with the literal 0 that the export passes. The texts are only marked for translation here;
// createProgressDialog translates them when a dialog is built.
const ProgressKind progressKinds[] = {
    { false, false, QT_TRANSLATE_NOOP("SSTable", "Export Attributes"),
      QT_TRANSLATE_NOOP("SSTable", "Export attributes is in progress..."),
      QT_TRANSLATE_NOOP("SSTable", "Cancel") },
    { false, false, QT_TRANSLATE_NOOP("SSTable", "Attributes Calculation"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes calculation is in progress..."),
      QT_TRANSLATE_NOOP("SSTable", "Pause") },
    { false, true, QT_TRANSLATE_NOOP("SSTable", "Attributes Inspection"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes inspection is in progress..."), nullptr },
    { false, false, QT_TRANSLATE_NOOP("SSTable", "Attributes Statistics Calculation"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes statistics calculation is in progress..."),
      QT_TRANSLATE_NOOP("SSTable", "Cancel") },
    { true, true, QT_TRANSLATE_NOOP("SSTable", "Attributes Table Rebuilding"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes table rebuilding is in progress..."), nullptr },
    { true, true, QT_TRANSLATE_NOOP("SSTable", "Attributes Cleaning"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes cleaning is in progress..."), nullptr },
};

const int calculationKind = 1;
const int inspectionKind = 2;
const int statisticsKind = 3;
const int rebuildingKind = 4;
const int cleaningKind = 5;
// Index 0 is the geophysical format and 1 the technical one. The two-element arrays in
// attributesParametersTriggered use the same order and are walked together with this one.
const AttributesNameSpace::FormatType formatTypes[] = { AttributesNameSpace::GeophysicalFormat,
                                                        AttributesNameSpace::TechnicalFormat };

void appendOnce(QStringList *names, const QString &name)
{
    if (!names->contains(name))
        names->append(name);
}

// The words whose stored values the edit makes stale, each once (the cleaner blanks them):
// changed computations, the quality coefficients built on them, and the technical quality
// coefficient when its inputs changed.
QStringList staleAttributeNames(const AttributesParameters (&old)[2],
                                const AttributesParameters (&edited)[2])
{
    using namespace AttributesNameSpace;
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        // A word that the edit removed has no counterpart in the edited parameters and is not
        // reported, since there is no column left to blank.
        for (AttributeWordParameters *record : old[i]) {
            AttributeWordParameters *now = edited[i].value(record->name());
            if (now && !record->compareBaseParameters(now))
                appendOnce(&names, record->name());
        }
    }
    // Must follow the loop above, whose result it reads. For example, if the signal/noise word's
    // computation changed, each quality coefficient that names that word as an input is added,
    // even though its own parameters are the same. The edited records are used, so the inputs are
    // those chosen now.
    for (AttributeWordParameters *record : edited[0]) {
        const auto *quality = dynamic_cast<const QualityCoefficientParameters *>(record);
        if (quality
            && (names.contains(quality->signalNoiseName())
                || names.contains(quality->spectrumWidthName())
                || names.contains(quality->dominantFrequencyName())))
            appendOnce(&names, record->name());
    }
    // The technical coefficient depends on these two words by fixed name and not through
    // parameters, so it is tested separately.
    if (names.contains(toString(ZeroTracesAttribute))
        || names.contains(toString(NoiseTracesAttribute)))
        appendOnce(&names, toString(TechnicalQualityCoefficientAttribute));
    return names;
}

// One entry per word of the format: kept words keep their entry, new ones are shown.
AttributesGeometry followingGeometry(const AttributesFormat &format, const AttributesGeometry &old)
{
    // The result follows the order of the new format, and entries of words that are no longer in
    // it are dropped.
    AttributesGeometry result;
    for (const AttributeWord &word : format)
        result.append(old.contains(word.name()) ? old[word.name()]
                                                : AttributeWordGeometry(word.name(), true));
    return result;
}

// The export is written beside its file and moved into place once complete, as the converter
// writes; a device or pipe is written in place, since the move would put a file in its stead.
std::unique_ptr<QFileDevice> exportFile(const QString &fileName)
{
    // A path that does not exist yet counts as an ordinary file and gets the QSaveFile below.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile())
        return std::make_unique<QFile>(fileName);
    // Nothing appears under the target name until commit() is called; destroying the object
    // without it discards the written data.
    return std::make_unique<QSaveFile>(fileName);
}

} // namespace

// Values computed with a window that is gone or switched off are blanked by the cleaning job,
// under a dialog that the user cannot dismiss. The store announces the change while it holds
// its lock, which the job needs: the job runs once the store call has returned.
void SSTable::clearWindowDependencies(int windowId)
{
    // Takes the window out of the store's parameters and yields the words whose values relied on
    // it. With none, no job is queued.
    const QStringList names = SSWindowDependencies::removeWindow(
        attributesManager()->parameters(AttributesNameSpace::GeophysicalFormat), windowId);
    if (names.isEmpty())
        return;
    // Captured now because the queued call runs later, when another project may be open;
    // cleanAttributes compares it with the current one.
    const int projectId = objectManager()->currentProjectId();
    QMetaObject::invokeMethod(
        this, [this, projectId, names] { cleanAttributes(projectId, names); },
        Qt::QueuedConnection);
}

// Blanks the stored values of the named words in that project, then refreshes the table. The
// request may arrive through the event queue, so it is dropped if the store has closed or the
// project has changed in the meantime.
void SSTable::cleanAttributes(int projectId, const QStringList &names)
{
    SSAttributesManager *attributes = attributesManager();
    if (!attributes->isOpen() || objectManager()->currentProjectId() != projectId)
        return;
    d->cleaner.setObjectId(projectId);
    d->cleaner.setAttributeNames(names);
    runJob(&d->cleaner, cleaningKind);
    attributesCleared();
    emit attributes->updateContents(true);
}

// Call it after updateTableStructure, with a record format saved before that call: the new layout
// is read from the store here, and the files are still in the old one.
void SSTable::rebuildAttributesTable(const AttributesFormat &oldFormat)
{
    SSAttributesManager *attributes = attributesManager();
    d->rebuilder.setObjectId(objectManager()->currentProjectId());
    d->rebuilder.setFormat(oldFormat);
    d->rebuilder.setNewFormat(attributes->recordFormat());
    runJob(&d->rebuilder, rebuildingKind);
}

void SSTable::attributesParametersTriggered()
{
    using namespace AttributesNameSpace;
    // Pending edits in the module windows are settled first; if the user goes on editing there,
    // nothing has been changed yet.
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    // These snapshots must precede any update of the store, as they are what the edited values are
    // compared with further down.
    const AttributesFormat oldTable = attributes->recordFormat();
    const AttributesGeometry oldGeometry[] = { attributes->geometry(GeophysicalFormat),
                                               attributes->geometry(TechnicalFormat) };
    const AttributesParameters oldParameters[] = { attributes->parameters(GeophysicalFormat),
                                                   attributes->parameters(TechnicalFormat) };
    // The dialog owns its clones and frees them whatever the answer; the store gets clones.
    SSAttributesParametersDialog dialog(this);
    dialog.setWindowTitle(tr("Attributes Configuration"));
    dialog.setKeysFormat(attributes->keysFormat());
    for (FormatType type : formatTypes) {
        dialog.setFormat(attributes->format(type), type);
        dialog.setParameters(attributes->parameters(type).clone(), type);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Lets the closed dialog's pending events, such as repaints, be handled before the work below
    // starts.
    QCoreApplication::processEvents();
    const AttributesParameters edited[] = { dialog.parameters(GeophysicalFormat),
                                            dialog.parameters(TechnicalFormat) };
    const AttributesFormat formats[] = { dialog.format(GeophysicalFormat),
                                         dialog.format(TechnicalFormat) };
    const QStringList stale = staleAttributeNames(oldParameters, edited);
    // The user is asked when stored values would be blanked or the geophysical words changed. An
    // edit of limits alone goes through without the question, since it costs no values.
    if ((!stale.isEmpty() || !attributes->format(GeophysicalFormat).compareBasis(formats[0]))
        && Prompter::instance()->question(
               this, tr("Warning"),
               tr("Attributes has been edited. Press Yes to accept the editing (this operation "
                  "may take some time). Press No to cancel."))
            != QMessageBox::Yes)
        return;
    // Both formats are updated before the record format is compared, so a change in both costs one
    // rebuild instead of two.
    for (int i = 0; i < 2; ++i)
        attributes->updateTableStructure(formats[i], formatTypes[i]);
    if (!oldTable.compareBasis(attributes->recordFormat()))
        rebuildAttributesTable(oldTable);
    // Set after the structure, with one entry for each word of the new format.
    for (int i = 0; i < 2; ++i)
        attributes->setGeometry(followingGeometry(formats[i], oldGeometry[i]), formatTypes[i]);
    // Has to be worked out before the store receives the new parameters: oldParameters came from
    // the store without being cloned.
    const bool limitsChanged = !oldParameters[0].compareLimitParameters(edited[0])
        || !oldParameters[1].compareLimitParameters(edited[1]);
    for (int i = 0; i < 2; ++i)
        attributes->setParameters(edited[i].clone(), formatTypes[i]);
    const int projectId = objectManager()->currentProjectId();
    // Comes after the rebuild, so the cleaner meets files already in the new layout, and after the
    // new parameters are stored.
    if (!stale.isEmpty())
        cleanAttributes(projectId, stale);
    // Changed limits leave the computed values valid, so they are inspected again and not blanked.
    // The inspector is given the parameters just stored, and it runs last so that it sees the
    // cleaned values.
    if (limitsChanged) {
        d->inspector.setObjectId(projectId);
        d->inspector.setFormat(attributes->tableFormat(GeophysicalFormat));
        d->inspector.setParameters(attributes->parameters(GeophysicalFormat)
                                   + attributes->parameters(TechnicalFormat));
        runJob(&d->inspector, inspectionKind);
    }
    attributes->updateView(true);
}

// Appends one word to the geophysical format. Format, geometry and parameters each gain an entry
// for it, and the three must stay in step.
void SSTable::addAttributeTriggered()
{
    using namespace AttributesNameSpace;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    const AttributesFormat oldTable = attributes->recordFormat();
    const AttributesFormat format = attributes->format(GeophysicalFormat);
    AttributeWord word;
    if (!SSAddAttributeWordDialog::askNewWord(format, &word, this))
        return;
    AttributesGeometry geometry = attributes->geometry(GeophysicalFormat);
    geometry.append(AttributeWordGeometry(word.name(), true));
    // This clone passes to the store as it is; no dialog owns it, so it needs no second clone as
    // in attributesParametersTriggered.
    AttributesParameters parameters = attributes->parameters(GeophysicalFormat).clone();
    parameters.append(SSAttributesParametersWidget::createWordParameters(word));
    attributes->updateTableStructure(format + word, GeophysicalFormat);
    attributes->setGeometry(geometry, GeophysicalFormat);
    attributes->setParameters(parameters, GeophysicalFormat);
    // No comparison of formats is needed, because a new word changes the record layout.
    rebuildAttributesTable(oldTable);
    attributes->updateView(true);
}

void SSTable::tableConfigurationTriggered()
{
    using namespace AttributesNameSpace;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    SSTableSettingsDialog dialog(this);
    dialog.setKeysFormat(attributes->keysFormat());
    for (FormatType type : formatTypes) {
        dialog.setRowCount(attributes->format(type).size(), type);
        dialog.setFormat(attributes->format(type), type);
        dialog.setAttributesGeometry(attributes->geometry(type), type);
    }
    dialog.setTableSettings(tableSettings());
    dialog.setWindowTitle(tr("Attributes Table Configuration"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Taken after the dialog is accepted and before the loop below changes the store; taken later,
    // it would equal the new format and the rebuild would be skipped.
    const AttributesFormat oldTable = attributes->recordFormat();
    d->pTable->setRowHeight(dialog.tableSettings().rowHeight());
    for (FormatType type : formatTypes) {
        attributes->updateTableStructure(dialog.format(type), type);
        attributes->setGeometry(dialog.attributesGeometry(type), type);
    }
    // The table format's order is the record layout of the attribute files: a move re-lays them.
    if (!oldTable.compareBasis(attributes->recordFormat()))
        rebuildAttributesTable(oldTable);
    emit attributes->updateContents(true);
}

void SSTable::statisticsTriggered()
{
    using namespace AttributesNameSpace;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    const AttributesFormat format = attributes->tableFormat(GeophysicalFormat);
    const AttributesParameters parameters =
        attributes->parameters(GeophysicalFormat) + attributes->parameters(TechnicalFormat);
    AttributesFormat words;
    // Limits the run to words that have parameters, geophysical ones first, each looked up by name
    // in the table format.
    for (const AttributeWordParameters *record : parameters)
        words.append(format[record->name()]);
    d->statistics.setObjectId(objectManager()->currentProjectId());
    d->statistics.setFormat(words);
    // A cancelled run still leaves the finished values of the records read.
    runJob(&d->statistics, statisticsKind);
    SSStatisticsDialog dialog(d->statistics.statistics(), format, parameters, this);
    dialog.setWindowTitle(tr("Attributes Statistics"));
    dialog.exec();
}

QProgressDialog *SSTable::createProgressDialog(int kind)
{
    if (kind < 0 || kind >= int(sizeof(progressKinds) / sizeof(progressKinds[0])))
        return nullptr;
    const ProgressKind &k = progressKinds[kind];
    // CustomizeWindowHint switches off the default window buttons, and the close button is not
    // among the hints put back.
    const Qt::WindowFlags flags = k.restricted
        ? Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        : Qt::WindowFlags();
    QProgressDialog *dialog =
        k.automatic ? new AutoProgressDialog(this, flags) : new ProgressDialog(this, flags);
    dialog->setWindowTitle(SSTable::tr(k.title));
    dialog->setLabelText(SSTable::tr(k.label));
    ExeExecutableThread *thread = d->jobs.thread();
    if (k.button) {
        dialog->setCancelButtonText(SSTable::tr(k.button));
        // A generic lambda, because the two signals it connects belong to different classes.
        // Stopping a calculation counts as a pause, so that kind also refreshes the resume action.
        const auto stopsTheJob = [this, dialog, thread, kind](auto signal) {
            connect(dialog, signal, thread, &ExeExecutableThread::cancel);
            if (kind == calculationKind)
                connect(dialog, signal, this, &SSTable::attributesCalculationPaused);
        };
        stopsTheJob(&QProgressDialog::canceled);
        // Escape rejects the dialog without canceled(): it must stop the job all the same.
        stopsTheJob(&QDialog::rejected);
    } else {
        dialog->setCancelButton(nullptr);
    }
    if (k.automatic)
        connect(thread, &ExeExecutableThread::exited, dialog, &QWidget::hide);
    else
        connect(thread, &ExeExecutableThread::emitProgress, dialog, &QProgressDialog::setValue);
    dialog->setRange(0, 100);
    dialog->setValue(0);
    return dialog;
}

// The kind must be one that createProgressDialog knows, since its result is used without a null
// test.
bool SSTable::runJob(ExeAbstractExecutor *job, int kind, const QString &failure)
{
    QProgressDialog *dialog = createProgressDialog(kind);
    // Read before the run, as the dialog is not touched again once it has been handed over.
    const QString title = dialog->windowTitle();
    if (d->jobs.run(job, dialog))
        return true;
    showJobErrors(title, failure);
    return false;
}

void SSTable::showJobErrors(const QString &title, const QString &failure)
{
    // The job's own errors come first, then the caller's text, then a general one. An English
    // statistics run that fails without either shows "Attributes Statistics Calculation failed."
    QString text = d->jobs.errors().join(QLatin1Char('\n'));
    if (text.isEmpty())
        text = failure.isEmpty() ? tr("%1 failed.").arg(title) : failure;
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}

void SSTable::calculateTriggered()
{
    // The enabled state of the resume action tells whether an unfinished calculation is stored.
    // Without one there is nothing to ask, and the run starts at row 0.
    if (!d->pActionResumeCalculation->isEnabled()) {
        resumeCalculationTriggered(false);
        return;
    }
    QMessageBox::StandardButton answer;
    {
        // The guard ends with this block, before the calculation opens dialogs under a guard of
        // its own.
        StaysOnTopGuard guard(this);
        answer = Prompter::instance()->question(
            this, tr("Warning"),
            tr("Attributes calculation has been launched. Do You want to resume calculation?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    // Yes continues from the stored row, No starts again from row 0, and Cancel leaves everything
    // as it was.
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        resumeCalculationTriggered(answer == QMessageBox::Yes);
}

void SSTable::resumeCalculationTriggered()
{
    resumeCalculationTriggered(true);
}

void SSTable::resumeCalculationTriggered(bool resume)
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    AttributesFormat format;
    if (!chooseAttributes(&format))
        return;
    // Off during the run and left off after a complete one; an incomplete run has it worked out
    // again below.
    d->pActionResumeCalculation->setEnabled(false);
    SSAttributesManager *attributes = attributesManager();
    // With a stored row of 240, resuming starts at 240 and a fresh calculation at 0.
    setCalculator(format, resume ? attributes->fromRowCalculation() : 0, -1);
    const bool complete = runJob(&d->calculator, calculationKind);
    // Where a pause, a failure or the end left the calculator.
    attributes->setFromRowCalculation(d->calculator.startRow());
    if (!complete)
        updateResumeCalculationActionState();
    attributes->updateView(true);
}

// Computes the one record of the activated seismogram, without a progress dialog. It does not
// store the calculator's row, so the resume point of a paused full calculation is kept.
void SSTable::calculateForActivePatternTriggered()
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    AttributesFormat format;
    if (!chooseAttributes(&format))
        return;
    SSAttributesManager *attributes = attributesManager();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // No record of the activated seismogram: the calculator would read a start row of -1 as
    // row 0 and compute the wrong record.
    const int row = attributes->activatedRow(format);
    bool computed = false;
    if (row >= 0) {
        setCalculator(format, row, 1);
        computed = d->jobs.run(&d->calculator);
    }
    // Restored before either return and before the error message, so the busy cursor does not stay
    // on.
    QApplication::restoreOverrideCursor();
    // Having no matching record is not a failure: it ends quietly, where the test below would
    // report an error because computed is still false.
    if (row < 0)
        return;
    if (!computed)
        showJobErrors(SSTable::tr(progressKinds[calculationKind].title), QString());
    attributes->updateView(true);
}

bool SSTable::chooseAttributes(AttributesFormat *format)
{
    SSAttributesManager *attributes = attributesManager();
    *format = attributes->tableFormat(AttributesNameSpace::GeophysicalFormat);
    const AttributesParameters parameters =
        attributes->parameters(AttributesNameSpace::GeophysicalFormat)
        + attributes->parameters(AttributesNameSpace::TechnicalFormat);
    QStringList texts;
    QList<bool> checks;
    for (const AttributeWordParameters *p : parameters) {
        // A word that the table format lacks is listed under its plain name.
        const int word = format->index(p->name());
        texts << (word >= 0 ? format->at(word).title() : p->name());
        checks << p->isEnabled();
    }
    CheckItemsDialog list(this);
    list.setItems(texts, checks);
    list.setWindowTitle(tr("Attributes Calculation"));
    if (list.exec() != QDialog::Accepted)
        return false;
    // Item i is parameter i: two words may share a display name.
    for (int i = 0; i < list.count() && i < parameters.size(); ++i)
        parameters.at(i)->setEnabled(list.isItemChecked(i));
    const bool valid =
        std::all_of(parameters.cbegin(), parameters.cend(), [](const AttributeWordParameters *p) {
            // Invalid parameters matter only for words that are going to be calculated.
            return !p->isEnabled() || p->isValid(nullptr);
        });
    if (valid)
        return true;
    SSAttributesParametersCheckDialog check(this);
    check.setWindowTitle(tr("Warning"));
    check.setParameters(parameters, *format);
    return check.exec() == QDialog::Accepted;
}

// The calculator is reused, so every run must pass through here to replace the inputs of the
// previous one. The apply-processing flag is not among them: applyProcessingTriggered sets it and
// it lasts from run to run.
void SSTable::setCalculator(const AttributesFormat &format, int startRow, int rowCount)
{
    SSAttributesManager *attributes = attributesManager();
    d->calculator.setObjectId(objectManager()->currentProjectId());
    d->calculator.setFormat(format);
    for (AttributesNameSpace::FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
        d->calculator.setParameters(attributes->parameters(type), type);
    d->calculator.setProcedures(TDTraceManager::instance()->procedures());
    // A pause left the flag raised.
    d->calculator.setCancelled(false);
    d->calculator.setStartRow(startRow);
    d->calculator.setRowCount(rowCount);
}

void SSTable::attributesCalculationPaused()
{
    // The command stores the reached row only after the dialog has gone.
    QTimer::singleShot(10, this, &SSTable::updateResumeCalculationActionState);
}

void SSTable::applyProcessingTriggered(bool checked)
{
    d->calculator.setApplyProcessing(checked);
}

bool SSTable::isApplyProcessingChecked() const
{
    return d->pActionApplyProcessing->isChecked();
}

void SSTable::seismogramActivated()
{
    // Asking for the traces would drop the list the trace display has just processed.
    const bool hasTraces = TDTraceManager::instance()->traceCount() > 0;
    d->pActionCalculateForActivePattern->setEnabled(hasTraces);
    if (hasTraces) {
        d->pActionTraceDisplay->setEnabled(true);
        return;
    }
    // Without traces the display has nothing to show, so it is closed, unchecked and disabled.
    if (d->pTraceDisplay->isVisible())
        d->pTraceDisplay->close();
    {
        // The action is brought in line with the closed window; blocking its signals keeps this
        // from being handled as a user's click.
        const QSignalBlocker blocker(d->pActionTraceDisplay);
        d->pActionTraceDisplay->setChecked(false);
    }
    d->pActionTraceDisplay->setEnabled(false);
}

void SSTable::updateResumeCalculationActionState()
{
    SSAttributesManager *attributes = attributesManager();
    if (!attributes->isOpen())
        return;
    const int row = attributes->fromRowCalculation();
    // Row 0 means nothing was begun, and a row equal to the record count means all was done. With
    // 1000 records, a stored row of 240 enables the action, while 0 and 1000 disable it.
    d->pActionResumeCalculation->setEnabled(row != 0 && row != attributes->recordCount(false));
}

void SSTable::exportToTextFileTriggered()
{
    StaysOnTopGuard guard(this);
    const QString fileName = Prompter::instance()->saveFileName(
        this, tr("Export Attributes to Textual File"), d->recent.exportPath(),
        tr("Text files (*.txt);;All files (*)"));
    if (fileName.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(fileName);
    // Owned here and lent to the exporter as a plain pointer; it stays alive throughout the run
    // because runJob waits for the job.
    const std::unique_ptr<QFileDevice> file = exportFile(fileName);
    if (!file->open(QIODevice::WriteOnly)) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     tr("Cannot open file '%1'").arg(shown), { tr("OK") });
        return;
    }
    // The words shown on the current tab.
    SSAttributesManager *attributes = attributesManager();
    const AttributesNameSpace::FormatType type = attributes->formatType();
    d->exporter.setDevice(file.get());
    d->exporter.setObjectId(objectManager()->currentProjectId());
    d->exporter.setFormat(attributes->shownFormat(type));
    d->exporter.setParameters(attributes->parameters(type));
    const QString failure = tr("Cannot write file '%1'").arg(shown);
    // A failed export leaves the file as it was: the one beside it goes with the QSaveFile.
    if (!runJob(&d->exporter, 0, failure))
        return;
    // Null for the plain QFile of a device or pipe, which is simply closed. A QSaveFile needs
    // commit() to take the target's place, and that step can fail even after a successful export.
    auto *beside = qobject_cast<QSaveFile *>(file.get());
    if (!beside) {
        file->close();
    } else if (!beside->commit()) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), failure,
                                     { tr("OK") });
        return;
    }
    // Reached only after a successful export, so a failed one does not change the folder offered
    // next time.
    d->recent.setExportPath(QFileInfo(fileName).absolutePath());
}
