/*
 * Shows the R, S and X files of one SPS object in three table tabs and switches between browsing
 * and editing them. A change in the name box loads the object's files into the tables, and the
 * object manager's signals keep the box's list in step with the project. While the edit action is
 * checked, those signals pass through deferNotice(), which lets them through, queues them or ends
 * the editing. Leaving the editing settles the edits on the three undo stacks and then replays the
 * queue. File type, tab index and stack index are one and the same number, 0 to 2.
 */
#include "spsstable.h"

#include "spssassigngeometrydialog.h"
#include "spsseditmode.h"
#include "spsseditspsmode.h"
#include "spssfilesrebuilder.h"
#include "spsssettingsdialog.h"
#include "spsssettingsreader.h"
#include "spsssettingswriter.h"
#include "spsstablewidget.h"
#include "spssundocommand.h"
#include "ui_spsstable.h"

#include <aboutdialog.h>
#include <busycursor.h>
#include <exeexecutablethread.h>
#include <exemessage.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <guinamespace.h>
#include <helpprocess.h>
#include <hubbody.h>
#include <hubobjectmanager.h>
#include <hubsps.h>
#include <progressdialog.h>
#include <prompter.h>
#include <staysontopguard.h>
#include <velmoraresources.h>

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QUndoGroup>
#include <QUndoStack>

#include <utility>

namespace {

// Name of the body object under a project that holds row height and column widths as text. Load
// and save have to use the same name, or stored settings are not found again.
const char SettingsBodyName[] = "SPSSpreadSheetSettings";
// Group in the program settings for the window's layout, which belongs to the program and not to a
// project.
const char WindowSettingsGroup[] = "SPSSpreadSheet";

} // namespace

// State the window keeps between calls. The stacks are held by value, so the undo group has to let
// go of them before this struct is deleted.
struct SpsSSTablePrivate
{
    QShortcut *helpShortcut = nullptr;
    QUndoGroup *undoGroup = nullptr;
    // One stack per table, indexed by file type. The undo group makes the current tab's stack the
    // one that Undo and Redo work on.
    QUndoStack stacks[3];
    // True while the next showEvent() still has to restore the stored layout. closeEvent() sets it
    // again, so a reopened window restores anew.
    bool firstShow = true;
    // The project whose stored table settings could not be read: closing it leaves them be.
    int unreadSettingsProject = -1;
    // Notices (kind, object id) that came while the tables were edited, in arrival order.
    QList<QPair<int, int>> pendingNotices;
    // Runs filesRebuilder during rebuildFiles(), which waits for the thread before it returns, so
    // no job outlives that call.
    ExeExecutableThread thread;
    SpsSSFilesRebuilder filesRebuilder;
};

// The order matters: the widgets come before their users, the edit modes before mode(1) is
// connected, and the undo group's signals before its first active stack.
SpsSSTable::SpsSSTable(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::SpsSSTable)
    , d(new SpsSSTablePrivate)
{
    initVelmoraResources();
    // Queued connections need argument types known to the meta-type system, and
    // fileWidgetActivated() has this one in its signature.
    qRegisterMetaType<SpsSSNameSpace::FileType>("SpsSSNameSpace::FileType");
    ui->setupUi(this);
    ui->pToolBarMain->addWidget(ui->pLabelSpsName);
    ui->pToolBarMain->addWidget(ui->pComboBoxSpsName);
    // The two toggle actions join the window's own action list, from which the context menu and
    // the tool bar menu are filled through actions().
    addAction(ui->pToolBarMain->toggleViewAction());
    addAction(ui->pToolBarEdit->toggleViewAction());
    d->helpShortcut = new QShortcut(QKeySequence(QKeySequence::HelpContents), this, nullptr,
                                    nullptr, Qt::WindowShortcut);
    // Without a help collection the help commands are left out, as in the main window.
    const bool help = HelpProcess::hasCollection(1) || HelpProcess::hasCollection(2);
    ui->pActionSpsSpreadSheetHelp->setVisible(help);
    d->helpShortcut->setEnabled(help);

    SpsSSEditMode::createModes(this);

    connect(ui->pActionEditSps, &QAction::toggled, this, &SpsSSTable::actionEditSpsToggled);
    connect(ui->pActionInsertRowBeforeCurrent, &QAction::triggered, this,
            &SpsSSTable::actionInsertRowBeforeCurrentTriggered);
    connect(ui->pActionInsertRowAfterCurrent, &QAction::triggered, this,
            &SpsSSTable::actionInsertRowAfterCurrentTriggered);
    // Removal goes straight to the editing mode, while the two insert actions pass through this
    // window, which closes the cell editor first.
    connect(ui->pActionRemoveRow, &QAction::triggered,
            static_cast<SpsSSEditSpsMode *>(SpsSSEditMode::mode(1)), &SpsSSEditSpsMode::removeRow);
    connect(ui->pActionUndo, &QAction::triggered, this, &SpsSSTable::actionUndoTriggered);
    connect(ui->pActionRedo, &QAction::triggered, this, &SpsSSTable::actionRedoTriggered);
    connect(ui->pActionGeometryAssigment, &QAction::triggered, this,
            &SpsSSTable::actionGeometryAssigmentTriggered);
    connect(ui->pActionSort, &QAction::toggled, this, &SpsSSTable::actionSortToggled);
    connect(ui->pActionSettings, &QAction::triggered, this, &SpsSSTable::actionSettingsTriggered);
    connect(ui->pActionSpsSpreadSheetHelp, &QAction::triggered, this,
            &SpsSSTable::actionSpsSpreadSheetHelpTriggered);
    connect(ui->pActionAbout, &QAction::triggered, this, &SpsSSTable::actionAboutTriggered);
    connect(ui->pActionAlwaysOnTop, &QAction::toggled, this, &SpsSSTable::actionAlwaysOnTopToggled);
    connect(ui->pMenuToolBars, &QMenu::aboutToShow, this, &SpsSSTable::menuToolBarsShown);
    connect(d->helpShortcut, &QShortcut::activated, this, &SpsSSTable::actionHelpContentsTriggered);
    connect(ui->pActionClose, &QAction::triggered, this, &QWidget::close);
    // No entry left current: no object is shown any more.
    connect(ui->pComboBoxSpsName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                if (index < 0)
                    clearTables();
                else
                    comboBoxSpsNameChanged(ui->pComboBoxSpsName->itemText(index));
            });
    connect(ui->pTabWidget, &QTabWidget::currentChanged, this, &SpsSSTable::tabWidgetChanged);

    d->undoGroup = new QUndoGroup(this);
    // Relies on the three file types being consecutive numbers from 0, the valid indexes of the
    // stacks.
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
    // As the group's signals are connected above, this call also disables Undo and Redo: an empty
    // stack reports empty texts.
    d->undoGroup->setActiveStack(&d->stacks[ui->pTabWidget->currentIndex()]);

    // These are the same slots that applyNotice() calls later for notices held back during the
    // editing.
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
    // With the group deleted, clearing the stacks no longer reaches undoTextChanged() and
    // redoTextChanged(), which use ui.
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
    // Also reached with tab index -1, when no tab is current; tabWidgetChanged() and
    // enableRowActions() test for the null.
    default:
        return nullptr;
    }
}

int SpsSSTable::spsObjectId() const
{
    const QComboBox *names = ui->pComboBoxSpsName;
    // The id travels as item data, put there by fillComboBox().
    return names->currentIndex() >= 0 ? names->currentData().toInt() : -1;
}

// Loads the named SPS object of the current project into the three tables. A name that finds none
// leaves the tables as they are.
void SpsSSTable::comboBoxSpsNameChanged(const QString &text)
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(DBNameSpace::Sps, text, manager->currentProjectId());
    if (!object || object->typeId() != DBNameSpace::Sps)
        return;
    auto *sps = static_cast<HubSps *>(object);
    // Indexed by file type below, so the order has to stay R, S, X. An entry may be null; its
    // table then gets no database and an empty format.
    const GeoDatabaseFile *files[] = { sps->rFile(), sps->sFile(), sps->xFile() };
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
        SpsSSTableWidget *widget = fileWidget(type);
        // Database and format go before update(), which counts the rows in the one and builds the
        // page statement from the names in the other.
        widget->setDatabase(files[type] ? files[type]->database() : nullptr);
        widget->setFormat(files[type] ? files[type]->format() : GeoFormat());
        widget->update(true);
    }
}

// Refills the list silently, then settles on the wanted name, the object shown before, or none.
// The first of these loads the tables through the box's signal.
void SpsSSTable::fillComboBox(int projectId, bool clear, const QString &current)
{
    QComboBox *names = ui->pComboBoxSpsName;
    // Read before clear() drops the item data it comes from.
    const int shown = spsObjectId();
    {
        const QSignalBlocker blocker(names);
        if (clear)
            names->clear();
        for (HubObject *object : HubObjectManager::instance()->objects(DBNameSpace::Sps, projectId,
                                                                       DBNameSpace::EnabledState))
            names->addItem(QIcon(), object->name(), object->objectId());
        // addItem() on an empty box makes its first entry current. Going back to -1 while blocked
        // makes the later setCurrentIndex(entry) a real change, so the tables are loaded even when
        // the entry has the same index as before.
        names->setCurrentIndex(-1);
    }
    const int entry = names->findText(current, Qt::MatchCaseSensitive);
    if (entry >= 0) {
        names->setCurrentIndex(entry);
        return;
    }
    // The name box and the tables always show the same object, or none.
    const int kept = names->findData(shown);
    if (kept >= 0) {
        // The tables already hold this object. With the signal on, they would be read again and
        // jump back to the first record.
        const QSignalBlocker blocker(names);
        names->setCurrentIndex(kept);
        return;
    }
    clearTables();
}

void SpsSSTable::clearTables()
{
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        fileWidget(type)->clear();
}

void SpsSSTable::objectOpened(int objId)
{
    if (deferNotice(Opened, objId))
        return;
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(objId);
    if (!object)
        return;
    if (object->typeId() == DBNameSpace::Project) {
        const QList<HubObject *> sps =
            manager->objects(DBNameSpace::Sps, objId, DBNameSpace::EnabledState);
        fillComboBox(objId, false, sps.isEmpty() ? QString() : sps.first()->name());
        // Comes after fillComboBox(): loading an object sizes the columns for their titles, and
        // the stored widths have to replace those sizes.
        loadSpreadsheetSettings(objId);
    } else if (object->typeId() == DBNameSpace::Sps) {
        HubObject *parent = manager->object(object->parentId());
        // Under a project that is not open the object is not listed here; the project's own
        // opening lists its enabled objects.
        if (parent && parent->typeId() == DBNameSpace::Project && parent->isOpen())
            fillComboBox(parent->objectId(), true, object->name());
    }
}

void SpsSSTable::objectUpdated(int objId)
{
    if (deferNotice(Updated, objId))
        return;
    HubObject *object = HubObjectManager::instance()->object(objId);
    if (!object || object->typeId() != DBNameSpace::Sps)
        return;
    const int entry = ui->pComboBoxSpsName->findData(objId);
    if (entry >= 0) {
        // Removing the current entry moves the box to a neighbour, or to -1 when the list runs
        // empty. Its signal then loads that object or empties the tables.
        if (!object->isEnabled())
            ui->pComboBoxSpsName->removeItem(entry);
        else
            ui->pComboBoxSpsName->setItemText(entry, object->name());
    } else if (object->isEnabled() && object->isOpen()) {
        // An enabled, open object not yet listed becomes the shown one, as its name is passed as
        // the wanted one.
        fillComboBox(object->parentId(), true, object->name());
    }
}

void SpsSSTable::objectClosed(int objId)
{
    if (deferNotice(Closed, objId))
        return;
    HubObject *object = HubObjectManager::instance()->object(objId);
    if (!object)
        return;
    // The shown object's files are closed: the tables must not read them any more.
    if (object->typeId() == DBNameSpace::Sps && objId == spsObjectId()) {
        clearTables();
        return;
    }
    if (object->typeId() != DBNameSpace::Project)
        return;
    {
        // Unblocked, clearing would emit an index of -1, and the connected handler would empty the
        // tables before their column widths are saved below.
        const QSignalBlocker blocker(ui->pComboBoxSpsName);
        ui->pComboBoxSpsName->clear();
    }
    // The widths are read from the tables before these let their columns go.
    saveSpreadsheetSettings(objId);
    clearTables();
}

void SpsSSTable::objectRemoved(int objId)
{
    if (deferNotice(Removed, objId))
        return;
    // The id alone is enough here: unlike the other three slots, this one does not ask the manager
    // for the object.
    const int entry = ui->pComboBoxSpsName->findData(objId);
    if (entry >= 0)
        ui->pComboBoxSpsName->removeItem(entry);
}

void SpsSSTable::loadSpreadsheetSettings(int projectId)
{
    // Each load starts with no project marked, so a mark left from an earlier project does not
    // stop a later save.
    d->unreadSettingsProject = -1;
    auto *body = static_cast<HubBody *>(HubObjectManager::instance()->object(
        DBNameSpace::Body, QLatin1String(SettingsBodyName), projectId));
    // An empty text holds nothing to keep.
    if (!body || body->data().isEmpty())
        return;
    QByteArray text = body->data().toUtf8();
    // The buffer reads from text itself, which therefore has to live as long as the reader.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    SpsSSSettingsReader reader(&buffer);
    {
        const BusyCursor busy;
        if (reader.read()) {
            const QList<int> widths[] = { reader.widgetRFileSettings(),
                                          reader.widgetSFileSettings(),
                                          reader.widgetXFileSettings() };
            for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
                // A height below one row of pixels would hide every row.
                if (reader.rowHeight() >= 1)
                    fileWidget(type)->setRowHeight(reader.rowHeight());
                // Widths are applied from the first column on, up to the shorter of list and
                // table: 5 stored widths on 7 columns leave the last two alone.
                fileWidget(type)->setColumnWidths(widths[type]);
            }
            return;
        }
    }
    d->unreadSettingsProject = projectId;
    const StaysOnTopGuard guard(this);
    Prompter::instance()->choose(
        this, QMessageBox::Warning, tr("Warning"),
        tr("The SPS spreadsheet settings stored in the project could not be read (%1). They are "
           "left as they are stored.")
            .arg(reader.errorString()),
        { tr("OK") });
}

void SpsSSTable::saveSpreadsheetSettings(int projectId)
{
    // A stored text that could not be read is the user's to mend, not this window's to replace.
    if (projectId == d->unreadSettingsProject)
        return;
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object =
        manager->object(DBNameSpace::Body, QLatin1String(SettingsBodyName), projectId);
    if (!object) {
        object =
            manager->createObject(DBNameSpace::Body, QLatin1String(SettingsBodyName), projectId);
        if (!object)
            return;
        // A body found above keeps its type; a newly created one needs it set.
        static_cast<HubBody *>(object)->setDataType(DBNameSpace::SettingsBody);
    }
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    SpsSSSettingsWriter writer(&buffer);
    // One height serves the three tables, since both the load and the settings dialog set them
    // alike; reading it from the R table is enough.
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
    // An index outside 0 to 2 leaves the group without a stack, which disables Undo and Redo.
    d->undoGroup->setActiveStack(index >= 0 && index < 3 ? &d->stacks[index] : nullptr);
    // While editing, a tab change concerns the row actions alone; fileWidgetActivated() belongs to
    // browsing.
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

// The insert and remove commands start from the current row of the shown table and do nothing
// without one, so the actions follow it.
void SpsSSTable::enableRowActions()
{
    const SpsSSTableWidget *widget = fileWidget(ui->pTabWidget->currentIndex());
    const bool hasRow = widget && widget->currentRow() >= 0;
    ui->pActionInsertRowBeforeCurrent->setEnabled(hasRow);
    ui->pActionInsertRowAfterCurrent->setEnabled(hasRow);
    ui->pActionRemoveRow->setEnabled(hasRow);
}

// Connected to the three tables, yet it asks the current tab's one: a signal from a hidden table
// just repeats the same answer.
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

// The group reports an empty text when nothing can be undone. A command pushed without a text
// would leave the action disabled, so commands need one.
void SpsSSTable::undoTextChanged(const QString &text)
{
    ui->pActionUndo->setEnabled(!text.isEmpty());
}

void SpsSSTable::redoTextChanged(const QString &text)
{
    ui->pActionRedo->setEnabled(!text.isEmpty());
}

// Sorting and editing exclude each other: a checked sort action disables the edit action here, and
// actionEditSpsToggled() disables the sort action in turn.
void SpsSSTable::actionSortToggled(bool on)
{
    ui->pActionEditSps->setEnabled(!on);
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        fileWidget(type)->setSortingEnabled(on);
}

void SpsSSTable::actionInsertRowBeforeCurrentTriggered()
{
    // The cell editor is closed before the insertion moves rows under it.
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
    dialog.setSpsId(spsObjectId());
    dialog.setWindowTitle(tr("Geometry Assigment"));
    dialog.exec();
}

bool SpsSSTable::save()
{
    if (!ui->pActionEditSps->isChecked())
        return true;
    {
        // With the signal on, unchecking would run leaveEditing() through actionEditSpsToggled()
        // and lose its result, and the call below would run it a second time.
        const QSignalBlocker blocker(ui->pActionEditSps);
        ui->pActionEditSps->setChecked(false);
    }
    return leaveEditing();
}

// Looks at the undo side alone: on a stack whose commands have been undone one by one no edit is
// left to ask about.
bool SpsSSTable::canUndo() const
{
    for (const QUndoStack &stack : d->stacks) {
        if (stack.canUndo())
            return true;
    }
    return false;
}

// Mode 1 is the editing and mode 0 the browsing one. They get opposite flags, so one is switched
// on as the other goes off.
void SpsSSTable::setEditModes(bool editing)
{
    SpsSSEditMode::mode(1)->activate(editing);
    SpsSSEditMode::mode(0)->activate(!editing);
    // Commands keep their table, yet another object's tables would hide what is edited.
    ui->pComboBoxSpsName->setEnabled(!editing);
}

void SpsSSTable::actionEditSpsToggled(bool on)
{
    if (!on) {
        leaveEditing();
        return;
    }
    setEditModes(true);
    ui->pActionSort->setEnabled(false);
}

// Works in a fixed order: close the editor, switch the modes, ask, keep or undo, clear the stacks,
// replay the queued notices. A refusal returns through resumeEditing() before the last two steps,
// so stacks and queue stay as they are.
bool SpsSSTable::leaveEditing()
{
    fileWidget(ui->pTabWidget->currentIndex())->closeEditor();
    setEditModes(false);
    ui->pActionInsertRowBeforeCurrent->setEnabled(false);
    ui->pActionInsertRowAfterCurrent->setEnabled(false);
    ui->pActionRemoveRow->setEnabled(false);
    if (canUndo()) {
        const StaysOnTopGuard guard(this);
        // Escape and the close button cancel: only No drops the edits.
        const QMessageBox::StandardButton answer = Prompter::instance()->question(
            this, tr("Warning"),
            tr("Files has been edited. Press Yes to accept edit (and rebuild indexes). Press No "
               "to cancel."),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // No undoes the edits and Yes rebuilds the files. On Cancel the || skips the rebuild, and
        // a failed rebuild ends in the same branch.
        if (answer == QMessageBox::No) {
            undoEdits();
        } else if (answer != QMessageBox::Yes || !rebuildFiles()) {
            // Cancelled, or the files that failed keep their tables: the editing goes on, with
            // the edits on their stacks, for another try or for undoing them.
            resumeEditing();
            return false;
        }
        // undoEdits() does not refresh the widgets, so they are read again here, once for the
        // whole set of edits.
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            fileWidget(type)->update(true);
    }
    // undoEdits() leaves the stack indexes where they were, so uncleared stacks would offer steps
    // that are already undone. After Yes, the kept edits can no longer be undone.
    for (QUndoStack &stack : d->stacks)
        stack.clear();
    ui->pActionSort->setEnabled(true);
    // Comes last, with the edit action unchecked: deferNotice() now lets the notices through
    // instead of queuing them again.
    applyPendingNotices();
    return true;
}

void SpsSSTable::resumeEditing()
{
    // The action is checked silently because setEditModes() is called directly. The sort action is
    // still disabled, as leaveEditing() enables it on success alone.
    const QSignalBlocker blocker(ui->pActionEditSps);
    ui->pActionEditSps->setChecked(true);
    setEditModes(true);
}

void SpsSSTable::abandonEditing()
{
    {
        // Unchecked first and silently, so that no question is asked and the notices replayed at
        // the end find the editing over.
        const QSignalBlocker blocker(ui->pActionEditSps);
        ui->pActionEditSps->setChecked(false);
    }
    fileWidget(ui->pTabWidget->currentIndex())->closeEditor();
    setEditModes(false);
    ui->pActionInsertRowBeforeCurrent->setEnabled(false);
    ui->pActionInsertRowAfterCurrent->setEnabled(false);
    ui->pActionRemoveRow->setEnabled(false);
    // The commands are dropped, not undone: undo() would work on files that are gone.
    for (QUndoStack &stack : d->stacks)
        stack.clear();
    ui->pActionSort->setEnabled(true);
    applyPendingNotices();
}

bool SpsSSTable::deferNotice(Notice notice, int objId)
{
    if (!ui->pActionEditSps->isChecked())
        return false;
    if (takesShownObject(notice, objId)) {
        // The queued notices are replayed inside this call and the caller handles the present one
        // after it, so the order of arrival is kept.
        abandonEditing();
        return false;
    }
    // A new name for a listed object that stays listed changes no table.
    HubObject *object = HubObjectManager::instance()->object(objId);
    if (notice == Updated && object && object->isEnabled()
        && ui->pComboBoxSpsName->findData(objId) >= 0)
        return false;
    d->pendingNotices << qMakePair(int(notice), objId);
    return true;
}

bool SpsSSTable::takesShownObject(Notice notice, int objId) const
{
    const int shown = spsObjectId();
    if (shown < 0)
        return false;
    // For the shown object itself, removal and closing count; for its parent, tested below,
    // closing does.
    if (objId == shown)
        return notice == Removed || notice == Closed;
    const HubObject *object = HubObjectManager::instance()->object(shown);
    return notice == Closed && object && object->parentId() == objId;
}

void SpsSSTable::applyNotice(Notice notice, int objId)
{
    switch (notice) {
    case Opened:
        objectOpened(objId);
        break;
    case Closed:
        objectClosed(objId);
        break;
    case Updated:
        objectUpdated(objId);
        break;
    case Removed:
        objectRemoved(objId);
        break;
    }
}

void SpsSSTable::applyPendingNotices()
{
    // The queue is emptied before the replay, so a notice queued meanwhile starts a new list and
    // does not change the one being walked.
    const QList<QPair<int, int>> notices = std::exchange(d->pendingNotices, {});
    for (const QPair<int, int> &notice : notices)
        applyNotice(Notice(notice.first), notice.second);
}

void SpsSSTable::menuToolBarsShown()
{
    ui->pMenuToolBars->clear();
    ui->pMenuToolBars->addActions(actions());
}

void SpsSSTable::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

void SpsSSTable::actionAlwaysOnTopToggled(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flags hides the window.
    show();
}

void SpsSSTable::actionSettingsTriggered()
{
    const StaysOnTopGuard guard(this);
    SpsSSSettingsDialog dialog(this);
    dialog.setRowHeight(fileWidget(SpsSSNameSpace::RFile)->rowHeight());
    dialog.setWindowTitle(tr("Settings"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        fileWidget(type)->setRowHeight(dialog.rowHeight());
}

void SpsSSTable::actionSpsSpreadSheetHelpTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("sps_window/sps_window.html"));
}

void SpsSSTable::actionHelpContentsTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("index.html"));
}

void SpsSSTable::actionAboutTriggered()
{
    const StaysOnTopGuard guard(this);
    AboutDialog dialog(this);
    dialog.exec();
}

void SpsSSTable::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (d->firstShow)
        restoreWindowSettings();
    // closeEvent() leaves the group without a stack, so each showing gives it the current tab's
    // one again.
    d->undoGroup->setActiveStack(&d->stacks[ui->pTabWidget->currentIndex()]);
}

void SpsSSTable::closeEvent(QCloseEvent *event)
{
    if (ui->pActionEditSps->isChecked() && !save()) {
        // The edits could not be kept: the window stays open with them.
        event->ignore();
        return;
    }
    saveWindowSettings();
    d->firstShow = true;
    ui->pTabWidget->setCurrentIndex(SpsSSNameSpace::XFile);
    QMainWindow::closeEvent(event);
    // Comes after the tab change above, whose slot could set a stack again. Undo and Redo then
    // stay disabled until the next showing.
    d->undoGroup->setActiveStack(nullptr);
    emit closed();
}

void SpsSSTable::restoreWindowSettings()
{
    // "Always on Top" below may show the window again and so come back through showEvent.
    d->firstShow = false;
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(QLatin1String(WindowSettingsGroup));
    const QString state = QStringLiteral("MainWindow/State");
    // On a first run the layout built from the form is stored, so that restoreState() has
    // something to read.
    if (!settings.contains(state))
        settings.setValue(state, saveState(0));
    restoreState(settings.value(state).toByteArray(), 0);
    setGeometry(
        settings.value(QStringLiteral("MainWindow/Geometry"), QRect(150, 150, 300, 300)).toRect());
    // Added to the present state with |, so other state bits stay as they are.
    if (settings.value(QStringLiteral("MainWindow/Maximized"), false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    ui->pActionAlwaysOnTop->setChecked(
        settings.value(QStringLiteral("MainWindow/AlwaysOnTop"), false).toBool());
}

void SpsSSTable::saveWindowSettings()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(QLatin1String(WindowSettingsGroup));
    // Keys and version number have to match restoreWindowSettings(): restoreState() rejects a
    // state saved under another version.
    settings.setValue(QStringLiteral("MainWindow/State"), saveState(0));
    settings.setValue(QStringLiteral("MainWindow/Geometry"), geometry());
    settings.setValue(QStringLiteral("MainWindow/Maximized"), isMaximized());
    settings.setValue(QStringLiteral("MainWindow/AlwaysOnTop"),
                      ui->pActionAlwaysOnTop->isChecked());
}

// Runs the job in d->thread while the progress dialog's event loop keeps the interface alive. It
// covers the enabled SPS objects of the current project, not just the shown one, and emits
// filesRebuilt() on failure too.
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
    // Kept so that they can be cut at the end: d->thread lives on, while errors and dialog are
    // locals, and the next rebuild connects anew.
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
    // The dialog may close on a full bar before the thread has ended, and the result is read after
    // that end.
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

// Undoes the applied commands of each table, newest first: with a stack index of 3, commands 2, 1
// and 0. It calls the commands directly and not the stack, so the caller has to clear the stacks
// afterwards.
void SpsSSTable::undoEdits()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    for (QUndoStack &stack : d->stacks) {
        for (int i = stack.index() - 1; i >= 0; --i) {
            // The cast holds as long as just SpsSSUndoCommand types are pushed on these stacks.
            auto *command =
                static_cast<SpsSSUndoCommand *>(const_cast<QUndoCommand *>(stack.command(i)));
            command->setUpdateWidget(false);
            command->undo();
        }
    }
    QApplication::restoreOverrideCursor();
}
