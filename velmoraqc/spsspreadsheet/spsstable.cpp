#include "spsstable.h"

#include "spssassigngeometrydialog.h"
#include "spsseditmode.h"
#include "spsseditspsmode.h"
#include "spssfilesrebuilder.h"
#include "spsssettingsreader.h"
#include "spsssettingswriter.h"
#include "spsstablewidget.h"
#include "spssundocommand.h"
#include "ui_spsstable.h"

#include <exeexecutablethread.h>
#include <exemessage.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubbody.h>
#include <hubobjectmanager.h>
#include <hubsps.h>
#include <progressdialog.h>
#include <prompter.h>
#include <staysontopguard.h>
#include <velmoraresources.h>

#include <QApplication>
#include <QBuffer>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

const char SettingsBodyName[] = "SPSSpreadSheetSettings";

} // namespace

struct SpsSSTablePrivate
{
    QUndoGroup *undoGroup = nullptr;
    QUndoStack stacks[3];
    int spsObjectId = -1;
    ExeExecutableThread thread;
    SpsSSFilesRebuilder filesRebuilder;
};

SpsSSTable::SpsSSTable(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::SpsSSTable)
    , d(new SpsSSTablePrivate)
{
    initVelmoraResources();
    qRegisterMetaType<SpsSSNameSpace::FileType>("SpsSSNameSpace::FileType");
    ui->setupUi(this);
    ui->pToolBarMain->addWidget(ui->pLabelSpsName);
    ui->pToolBarMain->addWidget(ui->pComboBoxSpsName);
    addAction(ui->pToolBarMain->toggleViewAction());
    addAction(ui->pToolBarEdit->toggleViewAction());

    SpsSSEditMode::createModes(this);

    connect(ui->pActionEditSps, &QAction::toggled, this, &SpsSSTable::actionEditSpsToggled);
    connect(ui->pActionInsertRowBeforeCurrent, &QAction::triggered, this,
            &SpsSSTable::actionInsertRowBeforeCurrentTriggered);
    connect(ui->pActionInsertRowAfterCurrent, &QAction::triggered, this,
            &SpsSSTable::actionInsertRowAfterCurrentTriggered);
    connect(ui->pActionRemoveRow, &QAction::triggered,
            static_cast<SpsSSEditSpsMode *>(SpsSSEditMode::mode(1)), &SpsSSEditSpsMode::removeRow);
    connect(ui->pActionUndo, &QAction::triggered, this, &SpsSSTable::actionUndoTriggered);
    connect(ui->pActionRedo, &QAction::triggered, this, &SpsSSTable::actionRedoTriggered);
    connect(ui->pActionGeometryAssigment, &QAction::triggered, this,
            &SpsSSTable::actionGeometryAssigmentTriggered);
    connect(ui->pActionSort, &QAction::toggled, this, &SpsSSTable::actionSortToggled);
    connect(ui->pActionClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->pComboBoxSpsName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { comboBoxSpsNameChanged(ui->pComboBoxSpsName->itemText(index)); });
    connect(ui->pTabWidget, &QTabWidget::currentChanged, this, &SpsSSTable::tabWidgetChanged);

    d->undoGroup = new QUndoGroup(this);
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
        SpsSSTableWidget *widget = fileWidget(type);
        widget->setFileType(SpsSSNameSpace::FileType(type));
        widget->setUndoStack(&d->stacks[type]);
        widget->setSortingEnabled(false);
        connect(widget, &SpsSSTableWidget::currentRowChanged, this,
                &SpsSSTable::widgetFileCurrentRowChanged);
        d->undoGroup->addStack(&d->stacks[type]);
    }
    connect(d->undoGroup, &QUndoGroup::undoTextChanged, this, &SpsSSTable::undoTextChanged);
    connect(d->undoGroup, &QUndoGroup::redoTextChanged, this, &SpsSSTable::redoTextChanged);
    d->undoGroup->setActiveStack(&d->stacks[ui->pTabWidget->currentIndex()]);

    HubObjectManager *manager = HubObjectManager::instance();
    connect(manager, &HubObjectManager::objectOpened, this, &SpsSSTable::objectOpened);
    connect(manager, &HubObjectManager::objectClosed, this, &SpsSSTable::objectClosed);
    connect(manager, &HubObjectManager::objectUpdated, this, &SpsSSTable::objectUpdated);
    connect(manager, &HubObjectManager::objectRemoved, this, &SpsSSTable::objectRemoved);
}

SpsSSTable::~SpsSSTable()
{
    // The stacks go before the widgets their commands point at.
    delete d->undoGroup;
    for (QUndoStack &stack : d->stacks)
        stack.clear();
    delete d;
    delete ui;
}

bool SpsSSTable::isSortEnabled() const
{
    return ui->pActionSort->isChecked();
}

QComboBox *SpsSSTable::comboBoxSpsName() const
{
    return ui->pComboBoxSpsName;
}

QTabWidget *SpsSSTable::tabWidget() const
{
    return ui->pTabWidget;
}

SpsSSTableWidget *SpsSSTable::fileWidget(int fileType) const
{
    switch (fileType) {
    case SpsSSNameSpace::RFile:
        return ui->pWidgetRFile;
    case SpsSSNameSpace::SFile:
        return ui->pWidgetSFile;
    case SpsSSNameSpace::XFile:
        return ui->pWidgetXFile;
    default:
        return nullptr;
    }
}

int SpsSSTable::spsObjectId() const
{
    return d->spsObjectId;
}

void SpsSSTable::comboBoxSpsNameChanged(const QString &text)
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(DBNameSpace::Sps, text, manager->currentProjectId());
    if (!object || object->typeId() != DBNameSpace::Sps)
        return;
    auto *sps = static_cast<HubSps *>(object);
    d->spsObjectId = sps->objectId();
    const GeoDatabaseFile *files[] = { sps->rFile(), sps->sFile(), sps->xFile() };
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
        SpsSSTableWidget *widget = fileWidget(type);
        widget->setDatabase(files[type] ? files[type]->database() : nullptr);
        widget->setFormat(files[type] ? files[type]->format() : GeoFormat());
        widget->update(true);
    }
}

void SpsSSTable::fillComboBox(int projectId, bool clear, const QString &current)
{
    QComboBox *names = ui->pComboBoxSpsName;
    {
        const QSignalBlocker blocker(names);
        if (clear)
            names->clear();
        for (HubObject *object : HubObjectManager::instance()->objects(DBNameSpace::Sps, projectId,
                                                                       DBNameSpace::EnabledState))
            names->addItem(QIcon(), object->name(), object->objectId());
        names->setCurrentIndex(-1);
    }
    names->setCurrentIndex(names->findText(current, Qt::MatchCaseSensitive));
}

void SpsSSTable::objectOpened(int objId)
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(objId);
    if (!object)
        return;
    if (object->typeId() == DBNameSpace::Project) {
        const QList<HubObject *> sps =
            manager->objects(DBNameSpace::Sps, objId, DBNameSpace::EnabledState);
        fillComboBox(objId, false, sps.isEmpty() ? QString() : sps.first()->name());
        loadSpreadsheetSettings();
    } else if (object->typeId() == DBNameSpace::Sps) {
        HubObject *parent = manager->object(object->parentId());
        if (parent && parent->typeId() == DBNameSpace::Project && parent->isOpen())
            fillComboBox(parent->objectId(), true, object->name());
    }
}

void SpsSSTable::objectUpdated(int objId)
{
    HubObject *object = HubObjectManager::instance()->object(objId);
    if (!object || object->typeId() != DBNameSpace::Sps)
        return;
    const int entry = ui->pComboBoxSpsName->findData(objId);
    if (entry >= 0) {
        if (!object->isEnabled())
            ui->pComboBoxSpsName->removeItem(entry);
        else
            ui->pComboBoxSpsName->setItemText(entry, object->name());
    } else if (object->isEnabled() && object->isOpen()) {
        fillComboBox(object->parentId(), true, object->name());
    }
}

void SpsSSTable::objectClosed(int objId)
{
    HubObject *object = HubObjectManager::instance()->object(objId);
    if (!object || object->typeId() != DBNameSpace::Project)
        return;
    {
        const QSignalBlocker blocker(ui->pComboBoxSpsName);
        ui->pComboBoxSpsName->clear();
    }
    // The files are closing: the tables must not read them any more.
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        fileWidget(type)->setDatabase(nullptr);
    d->spsObjectId = -1;
    saveSpreadsheetSettings();
}

void SpsSSTable::objectRemoved(int objId)
{
    const int entry = ui->pComboBoxSpsName->findData(objId);
    if (entry >= 0)
        ui->pComboBoxSpsName->removeItem(entry);
}

void SpsSSTable::loadSpreadsheetSettings()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    HubObjectManager *manager = HubObjectManager::instance();
    auto *body = static_cast<HubBody *>(manager->object(
        DBNameSpace::Body, QLatin1String(SettingsBodyName), manager->currentProjectId()));
    if (body) {
        QByteArray text = body->data().toUtf8();
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        SpsSSSettingsReader reader(&buffer);
        reader.read();
        const QList<int> widths[] = { reader.widgetRFileSettings(), reader.widgetSFileSettings(),
                                      reader.widgetXFileSettings() };
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
            // A height below one row of pixels would hide every row.
            if (reader.rowHeight() >= 1)
                fileWidget(type)->setRowHeight(reader.rowHeight());
            fileWidget(type)->setColumnWidths(widths[type]);
        }
    }
    QApplication::restoreOverrideCursor();
}

void SpsSSTable::saveSpreadsheetSettings()
{
    HubObjectManager *manager = HubObjectManager::instance();
    const int projectId = manager->currentProjectId();
    HubObject *object =
        manager->object(DBNameSpace::Body, QLatin1String(SettingsBodyName), projectId);
    if (!object) {
        object =
            manager->createObject(DBNameSpace::Body, QLatin1String(SettingsBodyName), projectId);
        if (!object)
            return;
        static_cast<HubBody *>(object)->setDataType(DBNameSpace::SettingsBody);
    }
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    SpsSSSettingsWriter writer(&buffer);
    writer.setRowHeight(fileWidget(SpsSSNameSpace::RFile)->rowHeight());
    writer.setWidgetRFileSettings(fileWidget(SpsSSNameSpace::RFile)->columnWidths());
    writer.setWidgetSFileSettings(fileWidget(SpsSSNameSpace::SFile)->columnWidths());
    writer.setWidgetXFileSettings(fileWidget(SpsSSNameSpace::XFile)->columnWidths());
    writer.write();
    buffer.close();
    static_cast<HubBody *>(object)->setData(QString::fromUtf8(text));
    manager->updateObject(object->objectId());
}

void SpsSSTable::tabWidgetChanged(int index)
{
    d->undoGroup->setActiveStack(index >= 0 && index < 3 ? &d->stacks[index] : nullptr);
    if (ui->pActionEditSps->isChecked()) {
        enableRowActions();
        return;
    }
    SpsSSTableWidget *widget = fileWidget(index);
    if (!widget)
        return;
    QStringList words;
    QVector<QVariant> values;
    widget->currentRowValues(&words, &values);
    emit fileWidgetActivated(SpsSSNameSpace::FileType(index), words, values);
}

void SpsSSTable::enableRowActions()
{
    const SpsSSTableWidget *widget = fileWidget(ui->pTabWidget->currentIndex());
    const bool hasRow = widget && widget->currentRow() >= 0;
    ui->pActionInsertRowBeforeCurrent->setEnabled(hasRow);
    ui->pActionInsertRowAfterCurrent->setEnabled(hasRow);
    ui->pActionRemoveRow->setEnabled(hasRow);
}

void SpsSSTable::widgetFileCurrentRowChanged()
{
    if (ui->pActionEditSps->isChecked())
        enableRowActions();
}

void SpsSSTable::actionUndoTriggered()
{
    d->undoGroup->undo();
}

void SpsSSTable::actionRedoTriggered()
{
    d->undoGroup->redo();
}

void SpsSSTable::undoTextChanged(const QString &text)
{
    ui->pActionUndo->setEnabled(!text.isEmpty());
}

void SpsSSTable::redoTextChanged(const QString &text)
{
    ui->pActionRedo->setEnabled(!text.isEmpty());
}

void SpsSSTable::actionSortToggled(bool on)
{
    ui->pActionEditSps->setEnabled(!on);
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        fileWidget(type)->setSortingEnabled(on);
}

void SpsSSTable::actionInsertRowBeforeCurrentTriggered()
{
    fileWidget(ui->pTabWidget->currentIndex())->closeEditor();
    static_cast<SpsSSEditSpsMode *>(SpsSSEditMode::mode(1))->insertRowBeforeCurrent();
}

void SpsSSTable::actionInsertRowAfterCurrentTriggered()
{
    fileWidget(ui->pTabWidget->currentIndex())->closeEditor();
    static_cast<SpsSSEditSpsMode *>(SpsSSEditMode::mode(1))->insertRowAfterCurrent();
}

void SpsSSTable::actionGeometryAssigmentTriggered()
{
    const StaysOnTopGuard guard(this);
    SpsSSAssignGeometryDialog dialog(this);
    dialog.setSpsId(d->spsObjectId);
    dialog.setWindowTitle(tr("Geometry Assigment"));
    dialog.exec();
}

void SpsSSTable::save()
{
    if (!ui->pActionEditSps->isChecked())
        return;
    {
        const QSignalBlocker blocker(ui->pActionEditSps);
        ui->pActionEditSps->setChecked(false);
    }
    actionEditSpsToggled(false);
}

bool SpsSSTable::canUndo() const
{
    for (const QUndoStack &stack : d->stacks) {
        if (stack.canUndo())
            return true;
    }
    return false;
}

void SpsSSTable::actionEditSpsToggled(bool on)
{
    if (!on)
        fileWidget(ui->pTabWidget->currentIndex())->closeEditor();
    SpsSSEditMode::mode(1)->activate(on);
    SpsSSEditMode::mode(0)->activate(!on);
    // Commands keep their table, yet another object's tables would hide what is edited.
    ui->pComboBoxSpsName->setEnabled(!on);
    if (on) {
        ui->pActionSort->setEnabled(false);
        return;
    }
    ui->pActionInsertRowBeforeCurrent->setEnabled(false);
    ui->pActionInsertRowAfterCurrent->setEnabled(false);
    ui->pActionRemoveRow->setEnabled(false);
    if (canUndo()) {
        const StaysOnTopGuard guard(this);
        const QMessageBox::StandardButton answer = Prompter::instance()->question(
            this, tr("Warning"),
            tr("Files has been edited. Press Yes to accept edit (and rebuild indexes). Press No "
               "to cancel."),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            if (!rebuildFiles()) {
                // The files that failed keep their tables: stay in editing, with the edits on
                // their stacks, for another try or for undoing them.
                const QSignalBlocker blocker(ui->pActionEditSps);
                ui->pActionEditSps->setChecked(true);
                SpsSSEditMode::mode(0)->activate(false);
                SpsSSEditMode::mode(1)->activate(true);
                ui->pComboBoxSpsName->setEnabled(false);
                return;
            }
        } else {
            undoEdits();
        }
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            fileWidget(type)->update(true);
    }
    for (QUndoStack &stack : d->stacks)
        stack.clear();
    ui->pActionSort->setEnabled(true);
}

bool SpsSSTable::rebuildFiles()
{
    HubObjectManager *manager = HubObjectManager::instance();
    QList<int> ids;
    for (HubObject *object :
         manager->objects(DBNameSpace::Sps, manager->currentProjectId(), DBNameSpace::EnabledState))
        ids << object->objectId();
    d->filesRebuilder.setObjectIds(ids);
    d->thread.setExecutor(&d->filesRebuilder);

    ProgressDialog dialog(this,
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.setWindowTitle(tr("Rebuild SPS Files"));
    dialog.setLabelText(tr("Rebuild SPS files is in progress..."));
    dialog.setCancelButton(nullptr);
    dialog.setRange(0, 100);
    dialog.setValue(0);
    QStringList errors;
    QList<QMetaObject::Connection> connections {
        connect(&d->thread, &ExeExecutableThread::emitProgress, &dialog,
                &QProgressDialog::setValue),
        connect(&d->thread, QOverload<const QString &>::of(&ExeExecutableThread::emitMessage),
                &dialog, &QProgressDialog::setLabelText),
        connect(
            &d->thread,
            QOverload<const ExeMessage &, const QString &>::of(&ExeExecutableThread::emitMessage),
            this, [&errors](const ExeMessage &message) { errors << message.message(); }),
        // A job that ends short of 100 must not leave the dialog open.
        connect(&d->thread, &ExeExecutableThread::exited, &dialog, [&dialog] { dialog.done(0); }),
    };
    d->thread.start(QThread::InheritPriority);
    dialog.exec();
    d->thread.wait();
    // The job's last messages are still on their way.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
    emit filesRebuilt();
    if (d->thread.result())
        return true;
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                 errors.join(QStringLiteral("<br />")), { tr("OK") });
    return false;
}

void SpsSSTable::undoEdits()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    for (QUndoStack &stack : d->stacks) {
        for (int i = stack.index() - 1; i >= 0; --i) {
            auto *command =
                static_cast<SpsSSUndoCommand *>(const_cast<QUndoCommand *>(stack.command(i)));
            command->setUpdateWidget(false);
            command->undo();
        }
    }
    QApplication::restoreOverrideCursor();
}
