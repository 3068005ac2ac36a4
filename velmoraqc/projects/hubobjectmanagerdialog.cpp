/*
 * Shows one project's objects as a three-level tree and keeps the rows in step with the
 * HubObjectManager. setCurrentObject() stores the project id and rebuilds the rows; after that the
 * manager's signals change single rows, except that an opened project rebuilds them all. User
 * actions go the other way, through the manager or the add, rename and remove functions. Rows are
 * built from a type and an id, so handlers look the object up afresh. Code that writes to rows
 * blocks the tree's signals first, because itemChanged would otherwise treat the write as a user's
 * edit.
 */
#include "hubobjectmanagerdialog.h"

#include "hubobject.h"
#include "hubobjectcreation.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "hubobjecttreeitem.h"
#include "hubobjectwidgetcontroller.h"
#include "hubprojecttree.h"

#include <dbunreadableobject.h>
#include <objectname.h>
#include <uniquetextdelegate.h>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

// Holds plain pointers and owns nothing: the widgets, layouts and actions belong to the dialog
// through Qt's parent and layout ownership, so deleting the Form leaves them alive.
struct HubObjectManagerDialog::Form
{
    QAction *pActionNew2DLine;
    QAction *pActionNew3DSurvey;
    QAction *pActionNewSps;
    QGridLayout *gridLayout_2;
    QHBoxLayout *horizontalLayout;
    QGridLayout *gridLayout;
    QTreeWidget *pTreeWidget;
    QToolButton *pToolButtonNew;
    QToolButton *pToolButtonRemove;
    QSpacerItem *horizontalSpacer;
    QStackedWidget *pStackedWidget;
    QWidget *pWidgetEmpty;
    QWidget *page_2;
    QLabel *pLabelUnreadable;
    QSpacerItem *horizontalSpacer_2;
    QPushButton *pushButton;

    static QAction *action(QDialog *dialog, const char *name, const char *icon)
    {
        auto *action = new QAction(dialog);
        action->setObjectName(QLatin1String(name));
        action->setIcon(QIcon(QLatin1String(icon)));
        return action;
    }

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("HubObjectManagerDialog"));
        dialog->resize(841, 491);
        pActionNew2DLine = action(dialog, "pActionNew2DLine", ":/objects/lineplus.svg");
        pActionNew3DSurvey = action(dialog, "pActionNew3DSurvey", ":/objects/surveyplus.svg");
        pActionNewSps = action(dialog, "pActionNewSps", ":/objects/spsplus.svg");

        gridLayout_2 = new QGridLayout(dialog);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        // Made without a parent because a widget has one top-level layout, here gridLayout_2;
        // addLayout() below takes ownership of the nested ones.
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        gridLayout = new QGridLayout;
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        pTreeWidget = new QTreeWidget(dialog);
        pTreeWidget->setObjectName(QStringLiteral("pTreeWidget"));
        pTreeWidget->header()->setSectionsMovable(false);
        gridLayout->addWidget(pTreeWidget, 0, 0, 1, 3);
        pToolButtonNew = new QToolButton(dialog);
        pToolButtonNew->setObjectName(QStringLiteral("pToolButtonNew"));
        // A click on the button runs its default action, while the arrow beside it opens the menu
        // of the added actions.
        pToolButtonNew->setPopupMode(QToolButton::MenuButtonPopup);
        gridLayout->addWidget(pToolButtonNew, 1, 0);
        pToolButtonRemove = new QToolButton(dialog);
        pToolButtonRemove->setObjectName(QStringLiteral("pToolButtonRemove"));
        pToolButtonRemove->setIcon(QIcon(QStringLiteral(":/objects/remove.svg")));
        gridLayout->addWidget(pToolButtonRemove, 1, 1);
        horizontalSpacer = new QSpacerItem(140, 19, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addItem(horizontalSpacer, 1, 2);
        horizontalLayout->addLayout(gridLayout);

        pStackedWidget = new QStackedWidget(dialog);
        pStackedWidget->setObjectName(QStringLiteral("pStackedWidget"));
        // The pages are created without a parent, as addWidget() hands them to the stack.
        // showPane() picks them by pointer, not by index.
        pWidgetEmpty = new QWidget;
        pWidgetEmpty->setObjectName(QStringLiteral("pWidgetEmpty"));
        pStackedWidget->addWidget(pWidgetEmpty);
        page_2 = new QWidget;
        page_2->setObjectName(QStringLiteral("page_2"));
        pStackedWidget->addWidget(page_2);
        pLabelUnreadable = new QLabel;
        pLabelUnreadable->setObjectName(QStringLiteral("pLabelUnreadable"));
        pLabelUnreadable->setWordWrap(true);
        pLabelUnreadable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pLabelUnreadable->setMargin(9);
        pStackedWidget->addWidget(pLabelUnreadable);
        // The stretch of 1 gives extra width to the pane, not to the tree's column.
        horizontalLayout->addWidget(pStackedWidget, 1);
        gridLayout_2->addLayout(horizontalLayout, 0, 0, 1, 2);

        horizontalSpacer_2 = new QSpacerItem(472, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout_2->addItem(horizontalSpacer_2, 1, 0);
        pushButton = new QPushButton(dialog);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        gridLayout_2->addWidget(pushButton, 1, 1);

        QWidget::setTabOrder(pTreeWidget, pToolButtonNew);
        QWidget::setTabOrder(pToolButtonNew, pToolButtonRemove);
        QWidget::setTabOrder(pToolButtonRemove, pushButton);

        // Comes after all the widgets and actions exist, since it writes through their pointers.
        retranslateUi(dialog);
        // Close has nothing to apply: renames and check box changes go to the store as they are
        // made.
        QObject::connect(pushButton, &QPushButton::clicked, dialog, &QDialog::accept);
        // Wires only slots that follow Qt's on_object_signal naming. The dialog's own slots do
        // not, so the constructor connects them one by one.
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(HubObjectManagerDialog::tr("Form"));
        pActionNew2DLine->setText(HubObjectManagerDialog::tr("New 2D Line..."));
        pActionNew2DLine->setToolTip(HubObjectManagerDialog::tr("New 2D Line"));
        pActionNew3DSurvey->setText(HubObjectManagerDialog::tr("New 3D Survey..."));
        pActionNew3DSurvey->setToolTip(HubObjectManagerDialog::tr("New 3D Survey"));
        pActionNewSps->setText(HubObjectManagerDialog::tr("New SPS..."));
        pActionNewSps->setToolTip(HubObjectManagerDialog::tr("New SPS"));
        pTreeWidget->headerItem()->setText(0, HubObjectManagerDialog::tr("Name"));
        // Lasts only until the constructor calls setDefaultAction(), which gives the button the
        // action's text, icon and tool tip.
        pToolButtonNew->setText(HubObjectManagerDialog::tr("..."));
        pToolButtonRemove->setToolTip(HubObjectManagerDialog::tr("Remove"));
        pToolButtonRemove->setText(HubObjectManagerDialog::tr("..."));
        pushButton->setText(HubObjectManagerDialog::tr("Close"));
    }
};

namespace {

Qt::CheckState checkState(const HubObject *object)
{
    return object->isEnabled() ? Qt::Checked : Qt::Unchecked;
}

// Object rows other than the project's can be removed; group rows name no object.
bool isRemovable(const HubObjectTreeItem *item)
{
    return item && item->objectId() >= 0 && item->objectType() != DBNameSpace::Project;
}

} // namespace

HubObjectManagerDialog::HubObjectManagerDialog(QWidget *parent)
    : QDialog(parent,
              Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_form(new Form)
{
    // Must come first, since the connections below reach the widgets through m_form. The tree
    // stays empty until setCurrentObject() is called.
    m_form->setupUi(this);
    // closeEditor carries an EndEditHint, and a queued connection copies the signal's arguments
    // into an event, which needs the type registered by name.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>("QAbstractItemDelegate::EndEditHint");

    auto *delegate = new UniqueTextDelegate(this);
    // Queued: the rename may show boxes and must run after the editor has gone.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            &HubObjectManagerDialog::delegateCloseEditor, Qt::QueuedConnection);
    m_form->pTreeWidget->setItemDelegate(delegate);

    connect(m_form->pTreeWidget, &QTreeWidget::currentItemChanged, this,
            &HubObjectManagerDialog::treeWidgetCurrentItemChanged);
    connect(m_form->pTreeWidget, &QTreeWidget::itemChanged, this,
            &HubObjectManagerDialog::treeWidgetItemChanged);

    const QList<QPair<QAction *, int>> actions {
        { m_form->pActionNew2DLine, DBNameSpace::Line },
        { m_form->pActionNew3DSurvey, DBNameSpace::Survey },
        { m_form->pActionNewSps, DBNameSpace::Sps },
    };
    for (const auto &action : actions) {
        // The type travels in the action's data, so one slot can serve all three actions.
        action.first->setData(action.second);
        connect(action.first, &QAction::triggered, this,
                &HubObjectManagerDialog::actionNewObjectTriggered);
        m_form->pToolButtonNew->addAction(action.first);
    }
    m_form->pToolButtonNew->setDefaultAction(m_form->pActionNew2DLine);
    connect(m_form->pToolButtonRemove, &QToolButton::clicked, this,
            &HubObjectManagerDialog::toolButtonRemoveClicked);

    HubObjectManager *manager = HubObjectManager::instance();
    connect(manager, &HubObjectManager::objectOpened, this, &HubObjectManagerDialog::objectOpened);
    connect(manager, &HubObjectManager::aboutToRemoveObject, this,
            &HubObjectManagerDialog::aboutToRemoveObject);
    connect(manager, &HubObjectManager::objectUpdated, this,
            &HubObjectManagerDialog::objectUpdated);
}

HubObjectManagerDialog::~HubObjectManagerDialog()
{
    delete m_form;
}

// The id is not checked here: for an unknown object or one that is not a project, fillTree()
// leaves the tree empty.
void HubObjectManagerDialog::setCurrentObject(int id)
{
    m_projectId = id;
    fillTree();
    HubObjectTreeItem *item = itemForObject(HubObjectManager::instance()->object(id));
    // The blocker of fillTree() has ended, so selecting a row fires currentItemChanged, which
    // fills the pane and sets the Remove button.
    m_form->pTreeWidget->setCurrentItem(item);
    // The rebuild reports nothing: without a row to select, the pane and Remove follow here.
    if (!item)
        treeWidgetCurrentItemChanged(nullptr);
}

// Rebuilds the whole tree from m_projectId. Every row is deleted first, so a row pointer taken
// before the call must not be used after it. Blocking the widget's signals does not block its
// model, so the view still repaints.
void HubObjectManagerDialog::fillTree()
{
    QTreeWidget *tree = m_form->pTreeWidget;
    const QSignalBlocker blocker(tree);
    // Cleared before the project is checked, so a missing project leaves no rows of the previous
    // one behind.
    tree->clear();
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *project = manager->object(m_projectId);
    if (!project || project->typeId() != DBNameSpace::Project)
        return;

    auto *projectItem = new HubObjectTreeItem(DBNameSpace::Project, m_projectId, tree);
    projectItem->setText(0, project->name());
    projectItem->setIcon(0, project->icon());
    projectItem->setExpanded(true);
    for (DBNameSpace::ObjectType type : hubProjectTreeTypes()) {
        auto *group = new HubObjectTreeItem(type, -1, projectItem);
        // objectOpened() finds the group again by this very text, so both places must ask for the
        // title in the same way.
        group->setText(0, manager->typeTitle(type, 2));
        group->setIcon(0, manager->icon(type));
        group->setExpanded(true);
        for (HubObject *object : manager->objects(type, m_projectId, DBNameSpace::AnyState))
            addObjectItem(object, group);
        for (const DBUnreadableObject &object :
             manager->unreadableObjects(type, m_projectId, DBNameSpace::AnyState))
            addUnreadableItem(object, group);
    }
}

void HubObjectManagerDialog::addObjectItem(HubObject *object, QTreeWidgetItem *group)
{
    auto *item = new HubObjectTreeItem(object->typeId(), object->objectId(), group);
    item->setText(0, object->name());
    item->setData(0, EditableRole, true);
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once the row holds a check state, so the state is set for a
    // disabled object too.
    item->setCheckState(0, checkState(object));
}

// An object whose record cannot be read: named, with the reason, and only to be removed.
void HubObjectManagerDialog::addUnreadableItem(const DBUnreadableObject &object,
                                               QTreeWidgetItem *group)
{
    auto *item = new HubObjectTreeItem(object.typeId, object.objectId, group);
    item->setText(0, object.name);
    item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    item->setToolTip(0, unreadableText(object));
    // Replaces the flags instead of adding to them: without the editable and checkable ones the
    // row can be neither renamed nor toggled, yet it can still be selected to read the reason or
    // to remove it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

// Serves both the row's tool tip and the pane, so the two give the same reason.
QString HubObjectManagerDialog::unreadableText(const DBUnreadableObject &object)
{
    return tr("This object cannot be read: %1").arg(object.reason);
}

// All three values have to match. Group rows share the id -1 and are told apart by type and title;
// an object row is found only while its text equals the name asked for.
HubObjectTreeItem *HubObjectManagerDialog::findItem(int type, const QString &name, int id) const
{
    return findRow([&](const HubObjectTreeItem *item) {
        return item->objectType() == type && item->objectId() == id && item->text(0) == name;
    });
}

HubObjectTreeItem *HubObjectManagerDialog::itemForId(int id) const
{
    // Without the test, -1 would match the first group row, and aboutToRemoveObject() would delete
    // the group.
    return id < 0 ? nullptr
                  : findRow([id](const HubObjectTreeItem *item) { return item->objectId() == id; });
}

// Visits the project row, then the groups, then the objects: with groups A and B the order is
// project, A, B, A's rows, B's rows. Only the first top-level row is a starting point, as
// fillTree() makes no other. An empty tree gives null.
HubObjectTreeItem *HubObjectManagerDialog::findRow(
    const std::function<bool(const HubObjectTreeItem *)> &matches) const
{
    QQueue<QTreeWidgetItem *> queue;
    if (QTreeWidgetItem *top = m_form->pTreeWidget->topLevelItem(0))
        queue.enqueue(top);
    while (!queue.isEmpty()) {
        QTreeWidgetItem *next = queue.dequeue();
        // The cast relies on each row having been made as a HubObjectTreeItem; a plain
        // QTreeWidgetItem must not be added to this tree.
        auto *item = static_cast<HubObjectTreeItem *>(next);
        if (matches(item))
            return item;
        for (int i = 0; i < next->childCount(); ++i)
            queue.enqueue(next->child(i));
    }
    return nullptr;
}

HubObjectTreeItem *HubObjectManagerDialog::itemForObject(HubObject *object) const
{
    // Null is accepted, so callers can pass the result of a manager lookup unchecked.
    return object ? findItem(object->typeId(), object->name(), object->objectId()) : nullptr;
}

HubObjectTreeItem *HubObjectManagerDialog::currentItem() const
{
    return static_cast<HubObjectTreeItem *>(m_form->pTreeWidget->currentItem());
}

void HubObjectManagerDialog::showPane(HubObjectTreeItem *item)
{
    HubObjectManager *manager = HubObjectManager::instance();
    // A group row has the id -1 as well, so it takes the same path as no row at all and ends on
    // the empty page.
    const int id = item ? item->objectId() : -1;
    HubObject *object = id >= 0 ? manager->object(id) : nullptr;
    if (!object) {
        // An object whose record cannot be read shows why, and nothing else.
        const DBUnreadableObject unreadable =
            id >= 0 ? manager->unreadableObject(id) : DBUnreadableObject();
        QWidget *page = m_form->pWidgetEmpty;
        if (unreadable.isValid()) {
            m_form->pLabelUnreadable->setText(unreadableText(unreadable));
            page = m_form->pLabelUnreadable;
        }
        m_form->pStackedWidget->setCurrentWidget(page);
        return;
    }
    // Override cursors form a stack, so this one must be matched by the restore below; a return
    // added in between would leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (!HubObjectWidgetController::showObject(object->typeId(), object->objectId(),
                                               m_form->pStackedWidget))
        m_form->pStackedWidget->setCurrentWidget(m_form->pWidgetEmpty);
    QApplication::restoreOverrideCursor();
}

// current is null when no row is left or selected; isRemovable() and showPane() both accept that.
void HubObjectManagerDialog::treeWidgetCurrentItemChanged(QTreeWidgetItem *current)
{
    auto *item = static_cast<HubObjectTreeItem *>(current);
    m_form->pToolButtonRemove->setEnabled(isRemovable(item));
    showPane(item);
}

// itemChanged fires for any change to a row, including the text of a rename, so the check state is
// compared with the object's flag and an equal one ends the call. When the user clears the box of
// an enabled object, checked is false and isEnabled() true: the flag becomes false, and if the
// store refuses, both the flag and the box go back to true.
void HubObjectManagerDialog::treeWidgetItemChanged(QTreeWidgetItem *changed)
{
    // Only object rows have a check box to follow.
    if (!(changed->flags() & Qt::ItemIsUserCheckable))
        return;
    auto *item = static_cast<HubObjectTreeItem *>(changed);
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(item->objectId());
    const bool checked = item->checkState(0) == Qt::Checked;
    if (!object || object->isEnabled() == checked)
        return;
    // updateObject() receives only the id, so the object must hold the new flag before the call.
    object->setEnabled(checked);
    if (manager->updateObject(item->objectId()))
        return;
    // The store kept the old flag: so do the cached record and the row.
    object->setEnabled(!checked);
    const QSignalBlocker blocker(m_form->pTreeWidget);
    item->setCheckState(0, checkState(object));
}

// Runs whenever an editor closes, committed or not; the row's EditAcceptedRole flag tells the two
// apart.
void HubObjectManagerDialog::delegateCloseEditor()
{
    HubObjectTreeItem *item = currentItem();
    if (!item || !item->data(0, EditAcceptedRole).toBool())
        return;
    {
        // An editor that later closes without a commit must not rename again.
        const QSignalBlocker blocker(m_form->pTreeWidget);
        item->setData(0, EditAcceptedRole, false);
    }
    HubObject *object = HubObjectManager::instance()->object(item->objectId());
    if (!object)
        return;
    // Copied before the rename, because its prompts can run an event loop in which the row is
    // deleted; item must not be used after renameObject().
    const int type = item->objectType();
    const int id = item->objectId();
    const QString name = item->text(0);
    // On success the row already shows the typed text. On refusal the object has its old name
    // while the row still has the typed one, so the search uses the typed name: for a refused
    // change from A to B, the row B is found and set back to A.
    if (renameObject(object, name, this))
        return;
    // Refused: the row shows the name the object kept. The boxes of the rename may have let
    // the tree change, so the row is looked up again.
    if (HubObjectTreeItem *row = findItem(type, name, id)) {
        const QSignalBlocker blocker(m_form->pTreeWidget);
        row->setText(0, object->name());
    }
}

void HubObjectManagerDialog::actionNewObjectTriggered()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // here.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // The button remembers the last choice: its next plain click repeats this type.
    m_form->pToolButtonNew->setDefaultAction(action);
    // The new objects reach the tree when they are opened.
    addObjects(action->data().toInt(), m_projectId, this);
}

void HubObjectManagerDialog::toolButtonRemoveClicked()
{
    HubObjectTreeItem *item = currentItem();
    // The row is not deleted here. It goes when the manager announces the removal, so a declined
    // or failed attempt before that point leaves it in place.
    if (isRemovable(item))
        removeObjectAsk(item->objectId(), this);
}

void HubObjectManagerDialog::objectOpened(int id)
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(id);
    if (!object)
        return;
    if (object->typeId() == DBNameSpace::Project) {
        // Rebuilds for m_projectId, which need not be the project that was just opened.
        fillTree();
    } else if (m_projectId >= 0 && object->parentId() == m_projectId && !itemForObject(object)) {
        // A row of its own once, under the group of its type, while its project is open.
        HubObject *parent = manager->object(object->parentId());
        QTreeWidgetItem *group = findItem(object->typeId(), manager->typeTitle(object->typeId(), 2), -1);
        if (parent && parent->typeId() == DBNameSpace::Project && parent->isOpen() && group) {
            // The blocker ends with this block, so the selection below still fires
            // currentItemChanged and the pane follows. When several objects are opened in turn,
            // each is selected as it arrives and the last one stays selected.
            const QSignalBlocker blocker(m_form->pTreeWidget);
            addObjectItem(object, group);
        }
    }
    m_form->pTreeWidget->setCurrentItem(itemForObject(object));
}

// By the id alone: an object whose record cannot be read has a row but no wrapper.
void HubObjectManagerDialog::aboutToRemoveObject(int id)
{
    // Deleting an item takes it out of its tree, and deleting null does nothing, so an id without
    // a row is fine. Signals stay on here, so the pane and the Remove button follow if the current
    // row changes.
    delete itemForId(id);
}

void HubObjectManagerDialog::objectUpdated(int id)
{
    HubObject *object = HubObjectManager::instance()->object(id);
    HubObjectTreeItem *item = itemForObject(object);
    if (!item)
        return;
    {
        // Values copied from the object must not come back through treeWidgetItemChanged() as if
        // the user had clicked the box.
        const QSignalBlocker blocker(m_form->pTreeWidget);
        item->setText(0, object->name());
        // Setting a check state would give the project row a check box.
        if (item->objectType() != DBNameSpace::Project)
            item->setCheckState(0, checkState(object));
    }
    // The pane shows the current row only, so an update of another object leaves it alone.
    if (item == currentItem())
        showPane(item);
}
