#include "sstable.h"
#include "sstable_p.h"

#include "ssattributesmanager.h"
#include "ssrealtimemonitor.h"
#include "ssrealtimemonitoringparametersdialog.h"
#include "ssrealtimemonitormessages.h"

#include <prompter.h>
#include <statusbar.h>
#include <staysontopguard.h>
#include <tddisplay.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// The row to resume from once COUNT records, all computed, came in at row BEFORE: a row at or
// after them moves past them; no calculation begun (row 0) stays so.
int resumeRowWith(int row, int before, int count)
{
    return row == 0 || row < before ? row : row + count;
}

// Both folders exist and differ (as the file system resolves them), and the storage is
// writable: a monitor must never take its own copies in again.
bool monitoringPathsValid(const SSRealTimeMonitoringParameters &parameters)
{
    if (parameters.monitoringPath().isEmpty() || parameters.storagePath().isEmpty())
        return false;
    const QFileInfo watched(parameters.monitoringPath());
    const QFileInfo storage(parameters.storagePath());
    return watched.isDir() && storage.isDir() && storage.isWritable()
        && watched.canonicalFilePath() != storage.canonicalFilePath();
}

} // namespace

SSRealTimeMonitoringParameters SSTable::realTimeMonitoringParameters() const
{
    return d->monitor.parameters();
}

SSRealTimeMonitor *SSTable::realTimeMonitor() const
{
    return &d->monitor;
}

void SSTable::connectMonitor()
{
    // Listed before a box shows the text.
    for (auto signal : { &SSRealTimeMonitor::notice, &SSRealTimeMonitor::warning,
                         &SSRealTimeMonitor::error })
        connect(&d->monitor, signal, d->pMonitorMessages, &SSRealTimeMonitorMessages::addMessage);
    connect(&d->monitor, &SSRealTimeMonitor::warning, this, &SSTable::realTimeMonitorWarning);
    connect(&d->monitor, &SSRealTimeMonitor::error, this, &SSTable::realTimeMonitorError);
    connect(&d->monitor, &SSRealTimeMonitor::stageChanged, d->pMonitorStage, &QLabel::setText);
    connect(&d->monitor, &SSRealTimeMonitor::notice, d->pStatusBar, &StatusBar::showFlashMessage);
    connect(&d->monitor, &SSRealTimeMonitor::idle, this, &SSTable::realTimeMonitorIdle);
    // The monitor adds a dataset and computes its records itself: the row a calculation reached
    // moves with the records before it, or the table would look uncalculated from then on.
    connect(&d->monitor, &SSRealTimeMonitor::fileTaken, this, [this](const QString &, int id) {
        SSAttributesManager *attributes = attributesManager();
        attributes->setFromRowCalculation(resumeRowWith(attributes->fromRowCalculation(),
                                                        recordsBefore(id),
                                                        attributes->objectRecordCount(id)));
        updateResumeCalculationActionState();
    });
    connect(d->pActionRealTimeMonitoring, &QAction::toggled, this,
            &SSTable::realTimeMonitoringTriggered);
    connect(d->pActionRealTimeMonitoringParameters, &QAction::triggered, this,
            &SSTable::realTimeMonitoringParametersTriggered);
}

void SSTable::realTimeMonitoringTriggered(bool on)
{
    if (!on) {
        d->monitor.stop();
        d->pTraceDisplay->setMonitoring(false);
        if (!d->monitor.isBusy())
            lockForMonitoring(false);
        return;
    }
    StaysOnTopGuard guard(this);
    if (!monitoringPathsValid(d->monitor.parameters())) {
        Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                     tr("Please, select valid paths for monitoring."),
                                     { tr("OK") });
        uncheckMonitoring();
        return;
    }
    const QStringList pending = d->monitor.pendingFiles();
    bool takePending = false;
    if (!pending.isEmpty()) {
        QStringList names;
        for (const QString &path : pending.mid(0, 10))
            names.append(QFileInfo(path).fileName());
        if (pending.size() > 10)
            names.append(QStringLiteral("…"));
        takePending =
            Prompter::instance()->question(
                this, tr("Warning"),
                tr("%1 file(s) in the monitoring folder were not imported: %2. Do You want to "
                   "import them now?")
                    .arg(pending.size())
                    .arg(names.join(QStringLiteral(", "))))
            == QMessageBox::Yes;
    }
    d->monitor.start(takePending);
    d->pTraceDisplay->setMonitoring(d->showVerdict);
    lockForMonitoring(true);
}

void SSTable::realTimeMonitoringParametersTriggered()
{
    StaysOnTopGuard guard(this);
    SSRealTimeMonitoringParametersDialog dialog(this);
    dialog.setWindowTitle(tr("Real-time Monitoring Parameters"));
    dialog.setParameters(d->monitor.parameters());
    dialog.setShowMessageInTraceDisplay(d->showVerdict);
    if (dialog.exec() != QDialog::Accepted)
        return;
    d->monitor.setParameters(dialog.parameters());
    d->showVerdict = dialog.showMessageInTraceDisplay();
}

void SSTable::realTimeMonitorWarning(const QString &message)
{
    reportMonitorStop(QMessageBox::Warning, tr("Warning"), message);
}

void SSTable::realTimeMonitorError(const QString &message)
{
    reportMonitorStop(QMessageBox::Critical, tr("Error"), message);
}

void SSTable::realTimeMonitorIdle()
{
    d->pMonitorStage->clear();
    if (!d->pActionRealTimeMonitoring->isChecked())
        lockForMonitoring(false);
}

void SSTable::reportMonitorStop(QMessageBox::Icon icon, const QString &title,
                                const QString &message)
{
    {
        StaysOnTopGuard guard(this);
        Prompter::instance()->choose(this, icon, title, message, { tr("OK") });
    }
    uncheckMonitoring();
    realTimeMonitoringTriggered(false);
}

void SSTable::uncheckMonitoring()
{
    const QSignalBlocker blocker(d->pActionRealTimeMonitoring);
    d->pActionRealTimeMonitoring->setChecked(false);
}

// The commands that must not run while files are taken in; on release the project rules
// decide "Open Project..." and "Resume Calculation...".
void SSTable::lockForMonitoring(bool locked)
{
    for (QAction *action :
         { d->pActionNew, d->pActionProjectsManaging, d->pActionObjectsManaging,
           d->pActionDatabasePath, d->pToolButtonAddAction, d->pActionCalculate,
           d->pActionApplyProcessing, d->pActionAttributesParameters, d->pActionAddAttribute,
           d->pActionTableConfiguration, d->pActionRealTimeMonitoringParameters })
        action->setEnabled(!locked);
    d->pMenuAdd->setEnabled(!locked);
    if (locked) {
        d->pActionOpen->setEnabled(false);
        d->pActionResumeCalculation->setEnabled(false);
    } else {
        updateOpenProjectActionState();
        updateResumeCalculationActionState();
    }
}

// Before the stores close: the file in work ends or pauses, and a failure is recorded, not
// reported (the monitor's halt). The monitor's other signals go through: a file whose
// calculation ended meanwhile must still move the row to resume from.
void SSTable::stopMonitorSilently()
{
    d->monitor.stopAndWait();
}

bool SSTable::isMonitoring() const
{
    return d->pActionRealTimeMonitoring->isChecked() || d->monitor.isBusy();
}

void SSTable::endMonitoring()
{
    if (!d->monitor.isRunning() && !d->monitor.isBusy())
        return;
    uncheckMonitoring();
    d->pTraceDisplay->setMonitoring(false);
    stopMonitorSilently();
    lockForMonitoring(false);
}
