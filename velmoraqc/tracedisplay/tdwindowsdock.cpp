// The windows controller's dock: a table that mirrors the scene windows (name, visibility, kind
// and limitation), selection in step with the scene, renaming and hiding in place, removal.
#include "tdwindowswidgetcontroller.h"
#include "tdwindowswidgetcontroller_p.h"

#include "dockwidget.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "objectname.h"
#include "ssattributesthread.h"
#include "staysontopguard.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdwindowslayer.h"
#include "tdwindowsobject.h"
#include "uniquetextdelegate.h"

#include <QAction>
#include <QMainWindow>
#include <QTableWidget>

namespace {

// Table items carry the scene window's id in their type.
constexpr int ItemTypeBase = 1000;
// The check-box editor of the name column.
constexpr int CheckingEditorRole = Qt::UserRole + 101;

TDObjectManager *manager()
{
    return TDObjectManager::instance();
}

// Searches window objects only, so the id of another kind of scene object gives null, as does a
// missing manager. The slots below rely on this to ignore objects that are not windows.
TDWindowsObject *sceneWindow(int id)
{
    if (!manager())
        return nullptr;
    for (TDObject *object : manager()->objects(TDNameSpace::WindowsObject))
        if (object->id() == id)
            return static_cast<TDWindowsObject *>(object);
    return nullptr;
}

} // namespace

// Builds the dock and its form, then connects the table and the manager. Methods that reach into
// the form's table need this to have run; setVisible() alone copes with a missing dock.
void TDWindowsWidgetController::createDock()
{
    d->dock = new DockWidget;
    d->dock->setObjectName(QStringLiteral("WindowMainToolBar"));
    d->dock->setWindowTitle(HubObjectManager::instance()->typeTitle(DBNameSpace::Window, 2));
    d->dock->setAllowedAreas(Qt::NoDockWidgetArea);
    auto *widget = new QWidget;
    d->form.setupUi(widget);
    d->dock->setWidget(widget);
    d->dock->resize(750, 250);
    QTableWidget *table = d->form.pTableWidgetWindows;
    // The kind and limitation columns are hidden but still filled by objectUpdated().
    table->setColumnHidden(1, true);
    table->setColumnHidden(2, true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every window name of the project is taken, enabled or not: the store refuses duplicates.
    auto *delegate = new UniqueTextDelegate(table);
    // The names are asked for whenever the delegate calls this, not captured now, so windows added
    // or renamed in the store later count too.
    delegate->setRefusedNames([] {
        HubObjectManager *hub = HubObjectManager::instance();
        return hub->objectNames(DBNameSpace::Window, hub->currentProjectId());
    });
    table->setItemDelegateForColumn(0, delegate);
    d->form.pSplitter->setSizes({ 100, 300 });
    d->form.pToolButtonRemoveWindow->setShortcut(QKeySequence(QKeySequence::Delete));
    d->form.pToolButtonRemoveWindow->setToolTip(
            tr("%1 (%2)").arg(tr("Remove Window"),
                              QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText)));

    auto *addQuadrangle = new QAction(QIcon(QStringLiteral(":/quadranglewindowplus.svg")),
                                      tr("Quadrangle Window..."), widget);
    addQuadrangle->setObjectName(QStringLiteral("pActionAddQuadrangleWindow"));
    addQuadrangle->setToolTip(tr("Add Quadrangle Window"));
    auto *addMoveout = new QAction(QIcon(QStringLiteral(":/moveoutcurvewindowplus.svg")),
                                   tr("Moveout Curve Window..."), widget);
    addMoveout->setObjectName(QStringLiteral("pActionAddMoveoutCurveWindow"));
    addMoveout->setToolTip(tr("Add Moveout Curve Window"));
    d->form.pToolButtonAddWindow->addActions({ addQuadrangle, addMoveout });
    d->form.pToolButtonAddWindow->setDefaultAction(addQuadrangle);
    // The button keeps the kind added last.
    connect(addQuadrangle, &QAction::triggered, this, [this, addQuadrangle] {
        d->form.pToolButtonAddWindow->setDefaultAction(addQuadrangle);
        addQuadrangleWindow();
    });
    connect(addMoveout, &QAction::triggered, this, [this, addMoveout] {
        d->form.pToolButtonAddWindow->setDefaultAction(addMoveout);
        addMoveoutCurveWindow();
    });

    connect(d->form.pToolButtonSettings, &QToolButton::clicked, this,
            &TDWindowsWidgetController::toolButtonSettingsClicked);
    connect(d->form.pToolButtonHideShowParameters, &QToolButton::clicked, this,
            &TDWindowsWidgetController::toolButtonHideShowParametersClicked);
    connectParameterPages();
    // The empty page stands until a window is selected.
    d->form.pStackedWidget->setCurrentWidget(d->form.pWidgetEmpty);

    connect(table, &QTableWidget::itemSelectionChanged, this,
            &TDWindowsWidgetController::tableWidgetWindowsSelectionChanged);
    // The model also reports what the code itself writes into the table, which is why the slots
    // below switch tableSignalsEnabled off around their writes.
    connect(table->model(), &QAbstractItemModel::dataChanged, this,
            &TDWindowsWidgetController::tableWidgetWindowsDataChanged);
    connect(d->form.pToolButtonRemoveWindow, &QToolButton::clicked, this,
            &TDWindowsWidgetController::toolButtonRemoveWindowClicked);
    if (TDObjectManager *objects = manager()) {
        connect(objects, &TDObjectManager::objectCreated, this,
                &TDWindowsWidgetController::objectCreated);
        connect(objects, &TDObjectManager::objectUpdated, this,
                &TDWindowsWidgetController::objectUpdated);
        connect(objects, &TDObjectManager::objectRemoved, this,
                &TDWindowsWidgetController::objectRemoved);
    }
}

DockWidget *TDWindowsWidgetController::dock() const
{
    return d->dock;
}

// Adding the dock to an area hands it to the main window; it then floats, since no area is allowed
// for docking. It is hidden in between so that it does not appear docked for a moment.
void TDWindowsWidgetController::install(QMainWindow *window, bool visible)
{
    window->addDockWidget(Qt::LeftDockWidgetArea, d->dock);
    d->dock->hide();
    d->dock->setFloating(true);
    setVisible(visible);
}

// The interactive tools follow the dock's visibility, and are switched even when there is no dock.
void TDWindowsWidgetController::setVisible(bool visible)
{
    if (d->dock)
        d->dock->setVisible(visible);
    activateInteractiveTools(visible);
}

// Compares item types: scene id 7 is the row whose first item has type 1007. Every row must
// already have an item in column 0, as this reads it without a check. Gives -1 when no row
// matches.
int TDWindowsWidgetController::rowOf(int sceneId) const
{
    QTableWidget *table = d->form.pTableWidgetWindows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->type() == ItemTypeBase + sceneId)
            return row;
    return -1;
}

// Null for a row without an item, and also when the scene no longer holds the window the row
// stands for.
TDWindowsObject *TDWindowsWidgetController::windowOfRow(int row) const
{
    QTableWidgetItem *item = d->form.pTableWidgetWindows->item(row, 0);
    return item ? sceneWindow(item->type() - ItemTypeBase) : nullptr;
}

void TDWindowsWidgetController::objectCreated(int id)
{
    if (!sceneWindow(id))
        return;
    // The new item has no text and no check mark yet. Were its change handled as an edit,
    // tableWidgetWindowsDataChanged() would give the window an empty name and hide it.
    d->tableSignalsEnabled = false;
    QTableWidget *table = d->form.pTableWidgetWindows;
    const int row = table->rowCount();
    table->insertRow(row);
    // The id goes into the item's type, which is fixed at construction, so later edits of the row
    // cannot lose it. Name, icon and check mark are left to objectUpdated().
    auto *name = new QTableWidgetItem(ItemTypeBase + id);
    name->setData(CheckingEditorRole, true);
    name->setData(EditableRole, true);
    name->setFlags(name->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    table->setItem(row, 0, name);
    for (int column : { 1, 2 }) {
        auto *item = new QTableWidgetItem(ItemTypeBase + id);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, column, item);
    }
    d->tableSignalsEnabled = true;
}

// Copies the scene window into its row, the reverse of tableWidgetWindowsDataChanged(). An id
// without a window or without a row is ignored.
void TDWindowsWidgetController::objectUpdated(int id)
{
    TDWindowsObject *window = sceneWindow(id);
    const int row = rowOf(id);
    if (!window || row < 0)
        return;
    // The selected window's page shows what changed in the scene.
    if (manager()->selectedWindowsObject() == window)
        showParameters(window);
    // The cells change one by one, and the handler reads name and check mark together: after the
    // new text alone it would push the old check mark back into the window.
    d->tableSignalsEnabled = false;
    QTableWidget *table = d->form.pTableWidgetWindows;
    table->item(row, 0)->setText(window->name());
    table->item(row, 0)->setIcon(windowTypeIcon(window->kind()));
    table->item(row, 0)->setCheckState(window->isVisible() ? Qt::Checked : Qt::Unchecked);
    table->item(row, 1)->setText(windowTypeName(window->kind()));
    table->item(row, 2)->setText(SSAttributesThread::headerWordLabel(window->limitationType()));
    d->tableSignalsEnabled = true;
}

void TDWindowsWidgetController::objectRemoved(int id)
{
    // The row is found by the id in the table alone, so this works even when the manager has
    // already dropped the window.
    const int row = rowOf(id);
    if (row < 0)
        return;
    d->tableSignalsEnabled = false;
    d->form.pTableWidgetWindows->removeRow(row);
    d->tableSignalsEnabled = true;
    objectChanged(nullptr);
    // The notice may name the window, or be owed to it alone.
    showLimitationNotice();
}

// Brings a selection made elsewhere into the table. A null window, or one without a row, clears
// the selection.
void TDWindowsWidgetController::selectRow(TDWindowsObject *window)
{
    QTableWidget *table = d->form.pTableWidgetWindows;
    const int row = window ? rowOf(window->id()) : -1;
    // Keeps itemSelectionChanged from sending the selection back to the scene. Its slot is thus
    // skipped, so the remove button has to be set here as well.
    const QSignalBlocker blocker(table);
    table->clearSelection();
    table->setCurrentIndex(QModelIndex());
    if (row >= 0)
        table->selectRow(row);
    d->form.pToolButtonRemoveWindow->setEnabled(row >= 0);
}

// The way from the table to the scene: the first selected item's row decides the window, and an
// empty selection passes null on to the layer selection and the parameter page.
void TDWindowsWidgetController::tableWidgetWindowsSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = d->form.pTableWidgetWindows->selectedItems();
    TDWindowsObject *window = selected.isEmpty() ? nullptr : windowOfRow(selected.first()->row());
    selectLayer(window);
    showParameters(window);
    d->form.pToolButtonRemoveWindow->setEnabled(window);
}

// Names and visibility live in the scene window until the save step stores them.
void TDWindowsWidgetController::tableWidgetWindowsDataChanged(const QModelIndex &index)
{
    // Lets through only edits of the name column, which holds both the text and the check box.
    if (!d->tableSignalsEnabled || index.column() != 0)
        return;
    TDWindowsObject *window = windowOfRow(index.row());
    if (!window)
        return;
    QTableWidgetItem *item = d->form.pTableWidgetWindows->item(index.row(), 0);
    // The signal does not say here whether the text or the check mark changed, so both are copied;
    // the unchanged one just keeps its value.
    window->setName(item->text());
    window->setVisible(item->checkState() == Qt::Checked);
    if (auto *layer = static_cast<TDWindowsLayer *>(window->layer())) {
        layer->setName(window->name());
        layer->setEditing(isEditing());
    }
    // Stops the manager's signals until the method ends, so that updateObject() does not return
    // through objectUpdated() and refill the row being edited. Other listeners of the manager hear
    // nothing of this edit either.
    const QSignalBlocker blocker(manager());
    manager()->updateObject(window->id());
    showLimitationNotice();
}

// Does not touch the table: the row goes when the manager reports the removal to objectRemoved().
void TDWindowsWidgetController::toolButtonRemoveWindowClicked()
{
    const QList<QTableWidgetItem *> selected = d->form.pTableWidgetWindows->selectedItems();
    if (TDWindowsObject *window =
                selected.isEmpty() ? nullptr : windowOfRow(selected.first()->row()))
        removeObject(window);
}
