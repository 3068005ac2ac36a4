/*
 * Collects SEG-Y files in a table and runs an executor over them on a worker thread to assign
 * geometry. The table's first column is the file list itself: adding checks against it, and
 * starting reads the names back from it. The worker's progress, messages and end come back as
 * signals. Closing by any route ends in closeEvent(), which tells a finished run from others by
 * the hidden assign button and decides the dialog's result. setSpsId() has to be called before a
 * run.
 */
#include "spssassigngeometrydialog.h"

#include "spssassigngeometryexecutor.h"
#include "ui_spssassigngeometrydialog.h"

#include <bubbletip.h>
#include <dbdataset.h>
#include <exeexecutablethread.h>
#include <guinamespace.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubsegyfunctions.h>
#include <hubselectobjectsdialog.h>
#include <prompter.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QtEndian>

namespace {

const char PathKey[] = "SEG_YPath";
const QChar MicroSign(0x00b5);

// The caller hands the item to the table, which then owns it.
QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

struct SpsSSAssignGeometryDialogPrivate
{
    // Stays -1 until setSpsId() is called.
    int spsId = -1;
    QString path;
    SpsSSAssignGeometryExecutor executor;
    // Declared after the executor, so it is destroyed before the executor it points to.
    ExeExecutableThread thread;
};

SpsSSAssignGeometryDialog::SpsSSAssignGeometryDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SpsSSAssignGeometryDialog)
    , d(new SpsSSAssignGeometryDialogPrivate)
{
    d->thread.setExecutor(&d->executor);
    ui->setupUi(this);
    connect(ui->pPushButtonAddFromDatabase, &QPushButton::clicked, this,
            &SpsSSAssignGeometryDialog::pushButtonAddFromDatabaseClicked);
    connect(ui->pPushButtonAddSEGYFiles, &QPushButton::clicked, this,
            &SpsSSAssignGeometryDialog::pushButtonAddSEGYFilesClicked);
    connect(ui->pPushButtonRemove, &QPushButton::clicked, this,
            &SpsSSAssignGeometryDialog::pushButtonRemoveClicked);
    connect(ui->pPushButtonClear, &QPushButton::clicked, this,
            &SpsSSAssignGeometryDialog::pushButtonClearClicked);
    ui->pTableWidget->setHorizontalHeaderLabels({ tr("File name"),
                                                  tr("Sample Rate [%1sec]").arg(MicroSign),
                                                  tr("Trace Length [%1sec]").arg(MicroSign) });
    // Set for the whole header, so names and numbers get the same left alignment.
    ui->pTableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->pTableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->pTableWidget->setColumnWidth(0, 200);
    // Paths of one survey share their folders and differ at their ends: a path too long for its
    // column loses its middle, and its tool tip holds it whole.
    ui->pTableWidget->setTextElideMode(Qt::ElideMiddle);
    // The micro sign's header needs its whole text.
    ui->pTableWidget->resizeColumnToContents(1);
    connect(ui->pTableWidget, &QTableWidget::itemSelectionChanged, this,
            &SpsSSAssignGeometryDialog::tableWidgetSelectionChanged);
    connect(ui->pPushButtonShowLog, &QPushButton::clicked, this,
            &SpsSSAssignGeometryDialog::pushButtonShowLogClicked);
    ui->pWidgetLog->hide();
    connect(ui->pPushButtonAssignGeometry, &QPushButton::clicked, this,
            &SpsSSAssignGeometryDialog::pushButtonAssignGeometryClicked);
    connect(ui->pPushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(&d->thread, &ExeExecutableThread::emitProgress, ui->pProgressBar,
            &QProgressBar::setValue);
    // The signal is overloaded, so its signature has to be spelled out. It is connected twice: the
    // log takes every message, scanMessage() picks those worth a bubble.
    connect(&d->thread,
            QOverload<const ExeMessage &, const QString &>::of(&ExeExecutableThread::emitMessage),
            ui->pWidgetLog, &MessageViewerWidget::addMessage);
    connect(&d->thread,
            QOverload<const ExeMessage &, const QString &>::of(&ExeExecutableThread::emitMessage),
            this, &SpsSSAssignGeometryDialog::scanMessage);
    connect(&d->thread, &ExeExecutableThread::exited, this, &SpsSSAssignGeometryDialog::assignDone);
    readSettings();
}

SpsSSAssignGeometryDialog::~SpsSSAssignGeometryDialog()
{
    // The result is Accepted only after closeEvent() saw a finished run, so a cancelled dialog
    // does not change the stored folder.
    if (result() == QDialog::Accepted)
        writeSettings();
    delete d;
    delete ui;
}

void SpsSSAssignGeometryDialog::setSpsId(int id)
{
    d->spsId = id;
}

bool SpsSSAssignGeometryDialog::isRunning() const
{
    return d->thread.isRunning();
}

void SpsSSAssignGeometryDialog::readSettings()
{
    // The home directory serves until a folder has been stored.
    d->path =
        GuiNameSpace::programSettings().value(QLatin1String(PathKey), QDir::homePath()).toString();
}

void SpsSSAssignGeometryDialog::writeSettings()
{
    GuiNameSpace::programSettings().setValue(QLatin1String(PathKey), d->path);
}

// Remove needs a selection, clear needs a row. The assign button is not handled here, so the
// handlers that add or remove rows set it themselves.
void SpsSSAssignGeometryDialog::enableButtons()
{
    ui->pPushButtonRemove->setEnabled(!ui->pTableWidget->selectedItems().isEmpty());
    ui->pPushButtonClear->setEnabled(ui->pTableWidget->rowCount() > 0);
}

// A file that cannot be opened or has an impossible size is left out and the rest still get in;
// the failures are gathered and shown in one warning at the end.
void SpsSSAssignGeometryDialog::addFiles(const QStringList &fileNames)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QStringList listed;
    for (int row = 0; row < ui->pTableWidget->rowCount(); ++row)
        listed << ui->pTableWidget->item(row, 0)->text();
    QStringList unopened, unparsed;
    for (const QString &fileName : fileNames) {
        // The table holds native separators, so names have to be converted before they are
        // compared.
        const QString native = QDir::toNativeSeparators(fileName);
        if (listed.contains(native))
            continue;
        // Closed by its destructor at the end of each pass.
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            unopened << QStringLiteral("'%1'").arg(native);
        else if (!isSegyFileSizeValid(&file))
            unparsed << QStringLiteral("'%1'").arg(native);
        else
            addFileRow(&file);
    }
    // Restored before the warning, which would otherwise come up under the busy cursor.
    QApplication::restoreOverrideCursor();
    enableButtons();
    QStringList sentences;
    if (!unopened.isEmpty())
        sentences << tr("Cannot open SEG-Y files:<b><br />%1</b>")
                         .arg(unopened.join(QStringLiteral("<br />")));
    if (!unparsed.isEmpty())
        sentences << tr("Cannot parse SEG-Y files:<b><br />%1</b>")
                         .arg(unparsed.join(QStringLiteral("<br />")));
    if (!sentences.isEmpty())
        Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                     sentences.join(QStringLiteral("<br /><br />")), { tr("OK") });
}

void SpsSSAssignGeometryDialog::addFileRow(QFile *file)
{
    // SEG-Y starts with a 3200-byte text header, followed by the 400-byte binary header. The seek
    // is absolute, so it does not matter where the size check left the file.
    file->seek(3200);
    const QByteArray header = file->read(400);
    // Big-endian numbers, with the sample interval at offset 16 and the samples per trace at
    // offset 20 of the binary header. A short read gives 0 for both instead of reading past the
    // buffer.
    const qint16 interval =
        header.size() == 400 ? qFromBigEndian<qint16>(header.constData() + 16) : 0;
    const qint16 samples =
        header.size() == 400 ? qFromBigEndian<qint16>(header.constData() + 20) : 0;
    const int row = ui->pTableWidget->rowCount();
    ui->pTableWidget->insertRow(row);
    const QString path = QDir::toNativeSeparators(file->fileName());
    QTableWidgetItem *name = readOnlyItem(path);
    name->setToolTip(path);
    ui->pTableWidget->setItem(row, 0, name);
    ui->pTableWidget->setItem(row, 1, readOnlyItem(QStringLiteral("%L1").arg(interval)));
    // The product is formed in 32 bits: 1500 samples at 2000 microseconds give 3000000, far beyond
    // 16 bits. The L in the format groups the digits by locale.
    ui->pTableWidget->setItem(row, 2,
                              readOnlyItem(QStringLiteral("%L1").arg(qint32(samples) * interval)));
}

void SpsSSAssignGeometryDialog::pushButtonAddFromDatabaseClicked()
{
    HubSelectObjectsDialog chooser(this);
    chooser.setProjectId(HubObjectManager::instance()->currentProjectId());
    chooser.setObjectTypes(DBNameSpace::Line | DBNameSpace::Survey);
    chooser.setWindowTitle(tr("Select Objects"));
    if (chooser.exec() != QDialog::Accepted)
        return;
    // Lets the closed chooser disappear from the screen before the files are opened.
    QCoreApplication::processEvents();
    QStringList fileNames;
    for (int id : chooser.selectedObjects()) {
        HubObject *object = HubObjectManager::instance()->object(id);
        // An id may no longer have an object, and the cast below relies on the object being a line
        // or a survey.
        if (!object
            || (object->typeId() != DBNameSpace::Line && object->typeId() != DBNameSpace::Survey))
            continue;
        fileNames << static_cast<DBDataset *>(object->dbObject())->fileName();
    }
    addFiles(fileNames);
    ui->pPushButtonAssignGeometry->setEnabled(ui->pTableWidget->rowCount() > 0);
}

void SpsSSAssignGeometryDialog::pushButtonAddSEGYFilesClicked()
{
    // The chosen folder is remembered for the next selection; cancelling gives an empty list and
    // leaves it alone.
    const QStringList fileNames = Prompter::instance()->openFileNames(
        this, tr("Select SEG-Y Files"), d->path,
        tr("SEG-Y files (*.sgy *.SGY *.segy *.SEGY);;All files (*)"));
    if (fileNames.isEmpty())
        return;
    QCoreApplication::processEvents();
    addFiles(fileNames);
    ui->pPushButtonAssignGeometry->setEnabled(ui->pTableWidget->rowCount() > 0);
    d->path = QFileInfo(fileNames.first()).absolutePath();
}

void SpsSSAssignGeometryDialog::pushButtonRemoveClicked()
{
    QList<int> rows;
    for (const QModelIndex &index : ui->pTableWidget->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no order, and the shift below needs ascending rows.
    std::sort(rows.begin(), rows.end());
    // Each removal moves later rows up by one, so i rows are already gone at step i. Rows 1, 3, 4
    // are removed as 1, 2, 2.
    for (int i = 0; i < rows.size(); ++i)
        ui->pTableWidget->removeRow(rows.at(i) - i);
    enableButtons();
    ui->pPushButtonAssignGeometry->setEnabled(ui->pTableWidget->rowCount() > 0);
}

void SpsSSAssignGeometryDialog::pushButtonClearClicked()
{
    ui->pTableWidget->clearContents();
    // Dropping the rows keeps the column headers, which a full clear() would remove.
    ui->pTableWidget->setRowCount(0);
    enableButtons();
    ui->pPushButtonAssignGeometry->setEnabled(false);
}

void SpsSSAssignGeometryDialog::tableWidgetSelectionChanged()
{
    enableButtons();
}

void SpsSSAssignGeometryDialog::pushButtonShowLogClicked()
{
    BubbleTip::hideTip();
    // isHidden() tells whether the log itself was hidden, regardless of the state of its parents.
    // The bubble goes first, as it points at this button.
    const bool show = ui->pWidgetLog->isHidden();
    ui->pPushButtonShowLog->setText(show ? tr("Hide Log") : tr("Show Log"));
    ui->pWidgetLog->setVisible(show);
}

void SpsSSAssignGeometryDialog::pushButtonAssignGeometryClicked()
{
    // Not enabled again when the run ends: assignDone() hides the assign button, so a dialog
    // serves one run.
    ui->pWidgetWorkingWidgetsContainer->setEnabled(false);
    ui->pWidgetLogWidgetsContainer->setEnabled(true);
    ui->pPushButtonAssignGeometry->setEnabled(false);
    QStringList fileNames;
    // Eliding changes only what is painted; the item's text is still the whole path.
    for (int row = 0; row < ui->pTableWidget->rowCount(); ++row)
        fileNames << ui->pTableWidget->item(row, 0)->text();
    // Everything is handed over before the start, as the worker uses the executor from then on.
    d->executor.setObjectId(d->spsId);
    d->executor.setFileNames(fileNames);
    d->executor.setHeaderWords(defaultDatasetHeader());
    d->executor.setKeepTracesWithoutGeometry(ui->pCheckBoxKeepTracesWithoutGeometry->isChecked());
    d->thread.start(QThread::InheritPriority);
}

void SpsSSAssignGeometryDialog::scanMessage(const ExeMessage &message, const QString &)
{
    // Bubbles are for errors and debug messages, and only while the log is hidden; with the log
    // open the message is already in view.
    if (!(message.type() & (ExeMessage::Error | ExeMessage::Debug)) || !ui->pWidgetLog->isHidden())
        return;
    const QPoint centre =
        ui->pPushButtonShowLog->mapToGlobal(ui->pPushButtonShowLog->rect().center());
    BubbleTip::showTip(tr("Error"), message.message(), centre, 10000, true, true, this);
}

void SpsSSAssignGeometryDialog::assignDone()
{
    // The hidden button is also the mark by which closeEvent() knows that the run has ended.
    ui->pPushButtonAssignGeometry->hide();
    ui->pPushButtonCancel->setText(tr("Close"));
}

// Escape reaches a dialog as reject(), which would hide it without a close event. Going through
// close() gives Escape, the cancel button and the window frame the same question.
void SpsSSAssignGeometryDialog::reject()
{
    close();
}

void SpsSSAssignGeometryDialog::closeEvent(QCloseEvent *event)
{
    // Ignored on every path: done() hides the dialog and sets the result itself, and answering No
    // has to leave it open.
    event->ignore();
    if (ui->pPushButtonAssignGeometry->isHidden()) {
        done(QDialog::Accepted);
        return;
    }
    // Without a run in progress there is nothing to lose, so the dialog is rejected without
    // asking.
    if (d->thread.isRunning()) {
        if (Prompter::instance()->question(this, tr("Warning"),
                                           tr("Do You want to cancel geometry assignment?"),
                                           QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        d->thread.cancel();
        // cancel() is followed by a wait because the thread and its executor are deleted with the
        // dialog and must not be in use then.
        d->thread.wait();
    }
    done(QDialog::Rejected);
}
