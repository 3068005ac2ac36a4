/*
 * Keeps a tree of the map window's objects and turns what its rows show into how the layers are
 * drawn: row order becomes z values, check boxes become visibility and the transparency column
 * becomes opacity. The manager's signals add, refresh and delete rows, and m_items finds a row by
 * object id and kind, with group rows under id -1. User edits come back through the tree's
 * itemChanged signal, so code that changes rows blocks the tree's signals wherever that handler
 * must not run. Hiding a row is separate from unchecking it: it stops the layer drawing but leaves
 * its visibility alone. writeState and readState carry order and row states to and from the
 * settings document.
 */
#include "mvobjectview.h"

#include "mvmapwindow.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectviewitem.h"
#include "mvobjectviewwindow.h"

#include <formhelpers.h>
#include <doublevaluedelegate.h>
#include <graphicslayer.h>
#include <graphicsscene.h>
#include <guinamespace.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubobjectoperations.h>
#include <staysontopguard.h>
#include <uniquetextdelegate.h>

#include <QDomElement>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using FormHelpers::named;

namespace {

// updateZValues counts down from here in steps of one, so the first object row gets 2147483646. A
// double holds whole numbers of this size exactly, which keeps neighbouring rows distinct.
const double TopZValue = 2147483647.0;

// Tool tips name the control's shortcut.
void setShortcutToolTip(QObject *control, const QString &text, const QKeySequence &shortcut)
{
    // Set by property name because actions and buttons both have a toolTip property but share no
    // base class with a setter for it. The text must contain %1 for the shortcut.
    control->setProperty("toolTip", text.arg(shortcut.toString(QKeySequence::PortableText)));
}

// The layer and its children draw nothing while hidden; visibility stays as it is.
void setDrawing(GraphicsLayer *layer, bool drawing)
{
    if (!layer)
        return;
    // This flag, unlike visibility, is not passed on to child items, so the loop below sets it on
    // each direct child as well. Leaving visibility alone lets the check box state survive a hide
    // and show.
    layer->setFlag(QGraphicsItem::ItemHasNoContents, !drawing);
    for (QGraphicsItem *child : layer->childItems())
        child->setFlag(QGraphicsItem::ItemHasNoContents, !drawing);
}

// The state all children share, PartiallyChecked when they differ, Checked without children.
Qt::CheckState commonState(const QTreeWidgetItem *group)
{
    if (group->childCount() == 0)
        return Qt::Checked;
    const Qt::CheckState first = group->child(0)->checkState(0);
    for (int i = 1; i < group->childCount(); ++i) {
        if (group->child(i)->checkState(0) != first)
            return Qt::PartiallyChecked;
    }
    return first;
}

// The transparency text the children share, for the group's own row. Children showing 30 and 30
// give 30, while 30 and 50 give the dashes; a group without children gives 0, the text a new row
// starts with.
QString commonText(const QTreeWidgetItem *group)
{
    if (group->childCount() == 0)
        return QStringLiteral("0");
    const QString first = group->child(0)->text(1);
    for (int i = 1; i < group->childCount(); ++i) {
        if (group->child(i)->text(1) != first)
            return QStringLiteral("---");
    }
    return first;
}

} // namespace

MVObjectView::MVObjectView(MVObjectManager *manager, MVObjectViewWindow *window, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_window(window)
    , m_tree(named(new QTreeWidget, "pTreeWidget"))
    , m_add(named(new QToolButton, "pToolButtonAdd"))
    , m_remove(named(new QToolButton, "pToolButtonRemove"))
    , m_up(named(new QToolButton, "pToolButtonUp"))
    , m_down(named(new QToolButton, "pToolButtonDown"))
    , m_addBasemap(named(new QAction(QIcon(QStringLiteral(":/objects/basemapplus.svg")),
                                     tr("Basemap..."), this),
                         "pActionAddBasemap"))
    , m_addBinningGrid(named(new QAction(QIcon(QStringLiteral(":/objects/binninggridplus.svg")),
                                         tr("Binning Grid..."), this),
                             "pActionAddBinningGrid"))
    , m_nameDelegate(new UniqueTextDelegate(this))
    , m_transparencyDelegate(new DoubleValueDelegate(this))
{
    // The form is built before the connections are made, so nothing set up there reaches the
    // handlers.
    buildForm();
    // closeEditor carries this enum as an argument; the registered name lets Qt copy it where it
    // has to, as in a queued delivery.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>("QAbstractItemDelegate::EndEditHint");
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            &MVObjectView::treeWidgetCurrentItemChanged);
    connect(m_tree, &QTreeWidget::itemChanged, this, &MVObjectView::treeWidgetItemChanged);
    connect(m_nameDelegate, &QAbstractItemDelegate::closeEditor, this,
            &MVObjectView::delegateObjectNameCloseEditor);
    connect(m_transparencyDelegate, &DoubleValueDelegate::valueChanged, this,
            &MVObjectView::delegateTransparencyValueChanged);
    connect(m_addBasemap, &QAction::triggered, this, &MVObjectView::addBasemap);
    connect(m_addBinningGrid, &QAction::triggered, this, &MVObjectView::addBinningGrid);
    connect(m_remove, &QToolButton::clicked, this, &MVObjectView::toolButtonRemoveClicked);
    connect(m_up, &QToolButton::clicked, this, &MVObjectView::toolButtonUpClicked);
    connect(m_down, &QToolButton::clicked, this, &MVObjectView::toolButtonDownClicked);
    connect(m_manager, &MVObjectManager::objectCreated, this, &MVObjectView::objectCreated);
    connect(m_manager, &MVObjectManager::aboutToRemoveObject, this,
            &MVObjectView::aboutToRemoveObject);
    connect(m_manager, &MVObjectManager::objectRemoved, this, &MVObjectView::objectRemoved);
    connect(m_manager, &MVObjectManager::objectUpdated, this, &MVObjectView::objectUpdated);
    // The window's settings signals, when the window has them.
    if (auto *source = dynamic_cast<QObject *>(window)) {
        // The window is known here only by its interface, which need not be a QObject. The signals
        // are therefore looked up by name at run time, and a window that lacks one is simply left
        // unconnected.
        const QMetaObject *meta = source->metaObject();
        if (meta->indexOfSignal("dbSettingsLoaded()") >= 0)
            connect(source, SIGNAL(dbSettingsLoaded()), this, SLOT(settingsLoaded()));
        if (meta->indexOfSignal("dbSettingsSaved()") >= 0)
            connect(source, SIGNAL(dbSettingsSaved()), this, SLOT(settingsSaved()));
    }
}

MVObjectView::~MVObjectView() = default;

void MVObjectView::buildForm()
{
    setObjectName(QStringLiteral("MVObjectView"));
    setWindowTitle(tr("Form"));
    resize(328, 377);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({ tr("Layer"), tr("Transparency") });
    m_tree->header()->setSectionsMovable(false);
    m_tree->header()->setDefaultSectionSize(150);
    // The names column widens to its names (fitNameColumn): the transparency column keeps its
    // title's width beside it instead of stretching into what is left.
    m_tree->header()->setStretchLastSection(false);
    GuiNameSpace::fitSectionsToTitles(m_tree->header());
    m_nameDelegate->setPattern(objectNamePattern);
    m_tree->setItemDelegateForColumn(0, m_nameDelegate);
    m_transparencyDelegate->setEditorType(0);
    // Transparency is a percentage: 0 is opaque and 100 invisible, as applyTransparency converts
    // it.
    m_transparencyDelegate->setRange(0.0, 100.0);
    m_transparencyDelegate->setDecimals(0);
    m_tree->setItemDelegateForColumn(1, m_transparencyDelegate);

    m_addBasemap->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    m_addBinningGrid->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    for (QAction *action : { m_addBasemap, m_addBinningGrid }) {
        // Only inside the tree's dock, so the window's own Ctrl+B and Ctrl+G stay unambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // An action's shortcut works only through a widget that holds the action. Adding it to
        // this view makes the view and its children the area in which the shortcut answers.
        addAction(action);
    }
    setShortcutToolTip(m_addBasemap, tr("Add Basemap (%1)"), m_addBasemap->shortcut());
    setShortcutToolTip(m_addBinningGrid, tr("Add Binning Grid (%1)"),
                       m_addBinningGrid->shortcut());
    auto *menu = new QMenu(m_add);
    menu->addAction(m_addBasemap);
    menu->addAction(m_addBinningGrid);
    m_add->setMenu(menu);
    m_add->setPopupMode(QToolButton::MenuButtonPopup);
    // A click on the button itself adds a basemap, and its arrow opens the menu with both
    // commands.
    m_add->setDefaultAction(m_addBasemap);
    // Must follow setDefaultAction, which copies the action's enabled state to the button.
    // settingsLoaded turns the button on and settingsSaved turns it off again.
    m_add->setEnabled(false);

    const struct
    {
        QToolButton *button;
        const char *icon;
        const char *shortcut;
        QString toolTip;
    } buttons[] = {
        { m_remove, ":/objects/remove.svg", "Del", tr("Remove Layer (%1)") },
        { m_up, ":/up.svg", "Ctrl+Up", tr("Move Up Layers (%1)") },
        { m_down, ":/down.svg", "Ctrl+Down", tr("Move Down Layers (%1)") },
    };
    for (const auto &b : buttons) {
        // The text has to be set before the shortcut, because setText replaces a button's shortcut
        // with the mnemonic found in the text, here none.
        b.button->setText(QStringLiteral("..."));
        b.button->setIcon(QIcon(QLatin1String(b.icon)));
        b.button->setShortcut(QKeySequence(QLatin1String(b.shortcut)));
        setShortcutToolTip(b.button, b.toolTip, b.button->shortcut());
        // Off until a row becomes current; treeWidgetCurrentItemChanged then decides for each
        // button.
        b.button->setEnabled(false);
    }
    auto *layout = new QGridLayout(this);
    // The tree spans the five columns of the button row below it, where the expanding spacer
    // pushes the two move buttons to the right edge.
    layout->addWidget(m_tree, 0, 0, 1, 5);
    layout->addWidget(m_add, 1, 0);
    layout->addWidget(m_remove, 1, 1);
    layout->addItem(new QSpacerItem(177, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    layout->addWidget(m_up, 1, 3);
    layout->addWidget(m_down, 1, 4);
}

QAction *MVObjectView::addBasemapAction() const
{
    return m_addBasemap;
}

QAction *MVObjectView::addBinningGridAction() const
{
    return m_addBinningGrid;
}

QWidget *MVObjectView::treeViewport() const
{
    return m_tree->viewport();
}

// Asks for enough width to show both columns without a horizontal scroll bar. With names 200,
// transparency 90, a frame of 1, a scroll bar of 16 and margins of 9, that is 200 + 90 + 2 + 16 +
// 18 = 326. The form's own hint wins when it is larger.
QSize MVObjectView::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    const int names = qMax(m_tree->columnWidth(0), topLevelNamesWidth());
    const int columns = names + m_tree->columnWidth(1) + 2 * m_tree->frameWidth()
        + m_tree->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    hint.setWidth(qMax(hint.width(), columns + margins.left() + margins.right()));
    return hint;
}

// The names column's width that the top-level items need, hidden ones too: the dock is first
// laid out before an opened project shows its groups.
int MVObjectView::topLevelNamesWidth() const
{
    QStyleOptionViewItem option;
    option.initFrom(m_tree);
    const int icon = m_tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_tree);
    // A view without an icon size of its own draws icons at the style's small size, so the
    // measurement uses the same.
    option.decorationSize = m_tree->iconSize().isValid() ? m_tree->iconSize() : QSize(icon, icon);
    const QAbstractItemModel *model = m_tree->model();
    // With root decoration on, top-level rows are moved right by one indentation step to make room
    // for the expand arrow.
    const int indentation = m_tree->rootIsDecorated() ? m_tree->indentation() : 0;
    int width = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The delegate is asked directly, row by row, since it measures a row whether or not the
        // view shows it.
        width = qMax(width, m_tree->itemDelegate(index)->sizeHint(option, index).width());
    }
    // An empty tree gives 0 without the indentation, which leaves the present column width to
    // decide in sizeHint.
    return width ? width + indentation : 0;
}

// Finds a row by object id and kind together. A key that is not there gives null, which the
// callers test for.
MVObjectViewItem *MVObjectView::item(int id, int type) const
{
    return m_items.value(Key(id, type));
}

// Group rows share the id -1 and differ by kind, so there is at most one per kind. Null for kinds
// that have no group.
MVObjectViewItem *MVObjectView::groupItem(int type) const
{
    return item(-1, type);
}

// The kind half of the key comes from the manager, so this works only while the manager still
// finds the object; objectRemoved has to search by id instead.
MVObjectViewItem *MVObjectView::objectItem(int id) const
{
    const MVObject *object = m_manager->object(id);
    return object ? item(id, object->type()) : nullptr;
}

MVObjectViewItem *MVObjectView::currentItem() const
{
    // The cast holds because the rows of this tree are created as MVObjectViewItem.
    return static_cast<MVObjectViewItem *>(m_tree->currentItem());
}

int MVObjectView::currentObjectId() const
{
    const MVObjectViewItem *current = currentItem();
    // -1 stands both for no current row and for a group row, whose objectId is -1 too.
    return current ? current->objectId : -1;
}

MVNameSpace::ObjectType MVObjectView::currentGroupType() const
{
    const MVObjectViewItem *current = currentItem();
    // Gives 0 unless a group row is current, so an object row does not pass for its group.
    return current && current->objectId < 0 ? MVNameSpace::ObjectType(current->objectType)
                                            : MVNameSpace::ObjectType(0);
}

void MVObjectView::setCurrentObject(int id)
{
    {
        // Clearing the current row silently first makes the call below a real change even when
        // that row was already current, so treeWidgetCurrentItemChanged runs again. An id without
        // a row leaves nothing current.
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(nullptr);
    }
    if (MVObjectViewItem *found = objectItem(id))
        m_tree->setCurrentItem(found);
}

void MVObjectView::setCurrentGroupItem(MVNameSpace::ObjectType type)
{
    {
        // Silent for the same reason as in setCurrentObject: choosing the group that is already
        // current must still run the handler.
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(nullptr);
    }
    if (MVObjectViewItem *group = groupItem(type))
        m_tree->setCurrentItem(group);
}

void MVObjectView::appendGroupItems(int mask)
{
    // Each flag, text and check state set below would otherwise come back as a user edit through
    // itemChanged.
    const QSignalBlocker blocker(m_tree);
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        // The mask selects kinds by bit. Kinds without a common record get no group, since their
        // objects stand at the top level, and a kind that already has a group is skipped, so
        // repeated calls add no duplicates.
        if (!(mask & type) || !MVNameSpace::hasCommonSettings(type) || groupItem(type))
            continue;
        auto *group = new MVObjectViewItem(m_tree, -1, type);
        group->setFlags(group->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        group->setIcon(0, MVNameSpace::objectTypeIcon(type));
        group->setText(0, MVNameSpace::objectTypeName(type));
        group->setCheckState(0, Qt::Checked);
        group->setText(1, QStringLiteral("0"));
        m_items.insert(Key(-1, type), group);
    }
}

// Redraws the whole scene after layers were switched on or off; does nothing when the manager has
// no map window or the window no scene.
void MVObjectView::repaintScene()
{
    const MVMapWindow *window = MVMapWindow::ofParent(m_manager);
    if (window && window->scene())
        window->scene()->update();
}

// Shows or hides a row and starts or stops the drawing of its layer, or of its children's layers
// for a group. Check states are not touched, so showing a group again brings back just what was
// checked before.
void MVObjectView::setItemVisible(MVObjectViewItem *target, bool visible)
{
    target->setHidden(!visible);
    if (target->objectId >= 0) {
        if (const MVObject *object = m_manager->object(target->objectId))
            setDrawing(object->layer(), visible);
    }
    // The child rows are not hidden one by one, as a hidden parent already takes them out of
    // sight. Their layers know nothing of the tree and have to be switched here.
    for (int i = 0; i < target->childCount(); ++i) {
        const auto *child = static_cast<MVObjectViewItem *>(target->child(i));
        if (const MVObject *object = m_manager->object(child->objectId))
            setDrawing(object->layer(), visible);
    }
    repaintScene();
    // Signals are on here, so if a row was current the handler runs and deactivates its object. A
    // caller that wants a current row must choose it after its last call of this method, as
    // settingsLoaded does.
    m_tree->setCurrentItem(nullptr);
    if (visible)
        fitNameColumn();
}

// Widens the names column to the longest name shown (the translated group names run long); a
// width that fits, the template's or the user's, stays.
void MVObjectView::fitNameColumn()
{
    // The tree's own override is protected; the view's is public.
    const QAbstractItemView *view = m_tree;
    m_tree->setColumnWidth(0, qMax(m_tree->columnWidth(0), view->sizeHintForColumn(0)));
}

void MVObjectView::setGroupItemVisible(MVNameSpace::ObjectType type, bool visible)
{
    if (MVObjectViewItem *group = groupItem(type))
        setItemVisible(group, visible);
}

void MVObjectView::setObjectItemVisible(int id, bool visible)
{
    if (MVObjectViewItem *found = objectItem(id))
        setItemVisible(found, visible);
}

void MVObjectView::updateZValues()
{
    // Rows are visited from top to bottom and take falling z values, so a higher row is drawn over
    // a lower one. A single object followed by a group of two gets TopZValue - 1, then - 2 and - 3
    // for the children.
    double z = TopZValue;
    const auto stack = [&](const QTreeWidgetItem *entry) {
        const auto *viewItem = static_cast<const MVObjectViewItem *>(entry);
        // Group rows have no layer of their own and use up no z value.
        if (viewItem->objectId < 0)
            return;
        const MVObject *object = m_manager->object(viewItem->objectId);
        if (!object)
            return;
        // Counted down before the layer is tested, so an object without a layer still keeps its
        // place in the sequence.
        z -= 1.0;
        if (object->layer())
            object->layer()->setZValue(z);
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = m_tree->topLevelItem(i);
        if (top->childCount() == 0)
            stack(top);
        for (int c = 0; c < top->childCount(); ++c)
            stack(top->child(c));
    }
}

bool MVObjectView::isModeOn() const
{
    // Without a window the mode counts as off.
    return m_window && m_window->isActivePatternAttributesModeActivated();
}

// Gives a new object its row, shows the rows that depend on its kind and restacks the layers.
// Kinds without a common record get a top-level row, the others a row under their group, and
// topmost kinds no row.
void MVObjectView::objectCreated(int objId)
{
    MVObject *object = m_manager->object(objId);
    if (!object)
        return;
    const MVNameSpace::ObjectType type = object->type();
    if (!MVNameSpace::isTopmostObjectType(type)) {
        MVObjectViewItem *created = nullptr;
        // A group the user unchecked stays hidden for what comes later (a dataset taken in by
        // the monitor, say).
        bool groupUnchecked = false;
        {
            const QSignalBlocker blocker(m_tree);
            if (!MVNameSpace::hasCommonSettings(type)) {
                created = new MVObjectViewItem(m_tree, objId, type);
                created->setIcon(0, MVNameSpace::objectTypeIcon(type));
            } else if (MVObjectViewItem *group = groupItem(type)) {
                // Read before the new child is added, because an empty group must not count as
                // unchecked: there was nothing in it for the user to hide. For a group with
                // children, Unchecked means that they all are.
                groupUnchecked = group->childCount() > 0 && group->checkState(0) == Qt::Unchecked;
                created = new MVObjectViewItem(group, objId, type);
                created->setIcon(0, object->icon());
                created->setData(0, EditableRole, true);
                group->setExpanded(true);
            } else {
                // A kind that belongs in a group but whose group was never appended gets no row
                // and no place in the stacking.
                return;
            }
            created->setFlags(created->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
            m_items.insert(Key(objId, type), created);
            created->setText(0, object->name());
            const bool visible =
                !groupUnchecked && object->layer() && object->layer()->isVisible();
            created->setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
            created->setText(1, QStringLiteral("0"));
        }
        // Pattern attributes stay out of the tree while their mode is on; any other group appears
        // with its new object.
        if (MVNameSpace::hasCommonSettings(type)
            && !(type == MVNameSpace::AttributesObject && isModeOn()))
            setGroupItemVisible(type, true);
        // The row was filled with signals blocked, so its state is applied by hand. This is what
        // hides the layer of an object that arrives in an unchecked group, and it brings the
        // group's box up to date.
        applyCheckState(created);
        fitNameColumn();
    }
    if (type == MVNameSpace::BasemapObject) {
        // However it came (the command, another window, the project opening before its stored
        // order is read), the first basemap must not hide the data layers.
        putGroupUnderData(type);
    } else if (type == MVNameSpace::DatasetShotsObject) {
        showPatternItems(true);
    } else if (type == MVNameSpace::AttributesObject && isModeOn()) {
        // The group is hidden already in this mode; the call is needed to stop the new object's
        // layer from drawing as well.
        setGroupItemVisible(MVNameSpace::AttributesObject, false);
    } else if (type == MVNameSpace::SpsShotsObject) {
        // The SPS pattern is of use only together with shots, so its row appears when they do;
        // aboutToRemoveObject hides it with the last of them.
        if (const MVObject *pattern = m_manager->spsActivePatternObject())
            setObjectItemVisible(pattern->id(), true);
    }
    // Comes last because the steps above may have moved a group, and z values follow the final row
    // order.
    updateZValues();
}

// The active pattern, or the active pattern attributes while that mode is on.
void MVObjectView::showPatternItems(bool hasShots)
{
    const MVObject *pattern = m_manager->activePatternObject();
    const MVObject *attributes = m_manager->activePatternAttributesObject();
    // Both rows are set on each call, so switching the mode swaps them: at most one is shown, and
    // neither without shots.
    if (pattern)
        setObjectItemVisible(pattern->id(), hasShots && !isModeOn());
    if (attributes)
        setObjectItemVisible(attributes->id(), hasShots && isModeOn());
}

// Hides the rows that lose their purpose with this object. It relies on the manager still finding
// the object; the row itself is deleted later, in objectRemoved.
void MVObjectView::aboutToRemoveObject(int objId)
{
    const MVObject *object = m_manager->object(objId);
    MVObjectViewItem *found = object ? item(objId, object->type()) : nullptr;
    if (!found)
        return;
    const MVNameSpace::ObjectType type = object->type();
    // The count still includes the object that is going. Two objects mean one stays and the group
    // remains shown; one means the group is about to be empty and gets hidden.
    const bool more = m_manager->objects(type).size() > 1;
    if (found->parent() && !(type == MVNameSpace::AttributesObject && isModeOn()))
        setGroupItemVisible(type, more);
    if (type == MVNameSpace::DatasetShotsObject) {
        const MVObject *shown =
            isModeOn() ? m_manager->activePatternAttributesObject() : m_manager->activePatternObject();
        if (shown)
            setObjectItemVisible(shown->id(), more);
    } else if (type == MVNameSpace::SpsShotsObject) {
        if (const MVObject *pattern = m_manager->spsActivePatternObject())
            setObjectItemVisible(pattern->id(), more);
    }
}

void MVObjectView::objectRemoved(int objId)
{
    // Only the id is compared, because the kind can no longer be asked of the manager.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it.key().first != objId)
            continue;
        MVObjectViewItem *removed = it.value();
        // The parent must be read before the row is deleted; it is needed afterwards to recompute
        // the group's box and transparency without this child.
        QTreeWidgetItem *parent = removed->parent();
        // The entry leaves the map before the row is deleted, so no lookup made while the tree
        // reacts to the deletion can return a dying row. The iterator is invalid from here on,
        // hence the return below.
        m_items.erase(it);
        delete removed;
        if (parent) {
            updateGroupCheckState(parent);
            updateGroupTransparency(parent);
        }
        return;
    }
}

void MVObjectView::objectUpdated(int objId)
{
    const MVObject *object = m_manager->object(objId);
    MVObjectViewItem *found = object ? item(objId, object->type()) : nullptr;
    // Objects of topmost kinds have no row and end here.
    if (!found)
        return;
    found->setText(0, object->name());
    const bool visible = object->layer() && object->layer()->isVisible();
    found->setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
}

// Brings the tree in line with what the project holds once its settings are read: each group is
// shown only if the manager has objects that call for it.
void MVObjectView::settingsLoaded()
{
    m_add->setEnabled(true);
    const bool hasShots = !m_manager->objects(MVNameSpace::DatasetShotsObject).isEmpty();
    const bool hasSpsShots = !m_manager->objects(MVNameSpace::SpsShotsObject).isEmpty();
    const bool hasBasemaps = !m_manager->objects(MVNameSpace::BasemapObject).isEmpty();
    const bool hasGrids = !m_manager->objects(MVNameSpace::GeometryAttributesObject).isEmpty();
    // The three dataset kinds appear together, and the presence of shots decides for all of them.
    for (MVNameSpace::ObjectType type : { MVNameSpace::DatasetReceiversObject,
                                          MVNameSpace::DatasetShotsObject,
                                          MVNameSpace::DatasetCdpsObject })
        setGroupItemVisible(type, hasShots);
    setGroupItemVisible(MVNameSpace::BasemapObject, hasBasemaps);
    setGroupItemVisible(MVNameSpace::SpsReceiversObject, hasSpsShots);
    setGroupItemVisible(MVNameSpace::SpsShotsObject, hasSpsShots);
    if (const MVObject *pattern = m_manager->spsActivePatternObject())
        setObjectItemVisible(pattern->id(), hasSpsShots);
    setGroupItemVisible(MVNameSpace::GeometryAttributesObject, hasGrids);
    showPatternItems(hasShots);
    // While the mode is on, showPatternItems shows the single active attributes row instead of
    // this group.
    setGroupItemVisible(MVNameSpace::AttributesObject, hasShots && !isModeOn());
    // The settings dock shows the current item's page, and hiding and showing the groups above
    // left none: the first item shown takes the dock, which would stay empty otherwise.
    if (QTreeWidgetItem *first = visibleNeighbour(nullptr, 1))
        m_tree->setCurrentItem(first);
}

// The counterpart of settingsLoaded: hides the groups and pattern rows and stops their drawing.
// The rows and their check states stay as they are.
void MVObjectView::settingsSaved()
{
    m_add->setEnabled(false);
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        if (MVNameSpace::hasCommonSettings(type))
            setGroupItemVisible(type, false);
    }
    for (const MVObject *object : { m_manager->activePatternObject(),
                                    m_manager->spsActivePatternObject(),
                                    m_manager->activePatternAttributesObject() }) {
        if (object)
            setObjectItemVisible(object->id(), false);
    }
}

// Carries a check box on to the layers. An object row sets its own layer and then refreshes its
// group's box; a group row pushes its state down to its children.
void MVObjectView::applyCheckState(MVObjectViewItem *target)
{
    const Qt::CheckState state = target->checkState(0);
    if (target->objectId >= 0) {
        const MVObject *object = m_manager->object(target->objectId);
        if (object && object->layer())
            object->layer()->setVisible(state == Qt::Checked);
        if (target->parent())
            updateGroupCheckState(target->parent());
    } else {
        // Without the blocker each child would come back through itemChanged and recompute the
        // group. Unchecking a group of three would turn its box to PartiallyChecked after the
        // first child, while the loop is still running.
        const QSignalBlocker blocker(m_tree);
        for (int i = 0; i < target->childCount(); ++i) {
            auto *child = static_cast<MVObjectViewItem *>(target->child(i));
            child->setCheckState(0, state);
            const MVObject *object = m_manager->object(child->objectId);
            if (object && object->layer())
                object->layer()->setVisible(state != Qt::Unchecked);
        }
    }
    repaintScene();
}

void MVObjectView::updateGroupCheckState(QTreeWidgetItem *group)
{
    // The group's box only reports here. Unblocked, the change would be taken as a click on the
    // group: unchecking one child of two would push PartiallyChecked down to both.
    const QSignalBlocker blocker(m_tree);
    group->setCheckState(0, commonState(group));
}

void MVObjectView::applyTransparency(MVObjectViewItem *target, int value)
{
    // Percent transparent to opacity: 0 gives 1.0, 30 gives (100 - 30) * 0.01 = 0.7 and 100 gives
    // 0.
    const double opacity = (100 - value) * 0.01;
    const QSignalBlocker blocker(m_tree);
    if (target->objectId >= 0) {
        const MVObject *object = m_manager->object(target->objectId);
        if (object && object->layer())
            object->layer()->setOpacity(opacity);
        target->setText(1, QString::number(value));
        if (target->parent())
            updateGroupTransparency(target->parent());
        return;
    }
    // A group passes its value to each child, so children that differed are equal afterwards.
    for (int i = 0; i < target->childCount(); ++i) {
        auto *child = static_cast<MVObjectViewItem *>(target->child(i));
        child->setText(1, QString::number(value));
        const MVObject *object = m_manager->object(child->objectId);
        if (object && object->layer())
            object->layer()->setOpacity(opacity);
    }
}

void MVObjectView::updateGroupTransparency(QTreeWidgetItem *group)
{
    // Blocked because the dashes for differing children are not a number: treeWidgetItemChanged
    // would read them as 0 and make the whole group opaque.
    const QSignalBlocker blocker(m_tree);
    group->setText(1, commonText(group));
}

// Entry point for changes made with the tree's signals on. Column 0 covers both the name and the
// check box, so a rename reapplies the check state too. Text in column 1 that is not a number
// counts as 0.
void MVObjectView::treeWidgetItemChanged(QTreeWidgetItem *changed, int column)
{
    auto *target = static_cast<MVObjectViewItem *>(changed);
    if (column == 0)
        applyCheckState(target);
    else if (column == 1)
        applyTransparency(target, changed->text(1).toInt());
}

void MVObjectView::delegateTransparencyValueChanged(double value)
{
    // The row being edited is taken to be the current one. The fraction is cut off, not rounded:
    // 45.9 becomes 45.
    if (MVObjectViewItem *current = currentItem())
        applyTransparency(current, int(std::trunc(value)));
}

// The nearest top-level row shown in the direction of step, 1 for down and -1 for up, or null at
// the end. Hidden rows are passed over: with A, a hidden B and C, the neighbour below A is C. A
// null start has index -1, so a step of 1 begins at the first row.
QTreeWidgetItem *MVObjectView::visibleNeighbour(QTreeWidgetItem *from, int step) const
{
    for (int i = m_tree->indexOfTopLevelItem(from) + step; i >= 0 && i < m_tree->topLevelItemCount();
         i += step) {
        if (!m_tree->topLevelItem(i)->isHidden())
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

// Makes the manager follow the current row and sets the buttons to what that row allows. It works
// from the tree's state rather than the signal's arguments.
void MVObjectView::treeWidgetCurrentItemChanged()
{
    MVObjectViewItem *current = currentItem();
    if (!current) {
        m_manager->activateObject(-1);
        return;
    }
    const int type = current->objectType;
    // Only basemaps and binning grids can be removed or moved within their group; the order of
    // other children is fixed.
    const bool reorderable = type == MVNameSpace::BasemapObject
        || type == MVNameSpace::GeometryAttributesObject;
    QTreeWidgetItem *parent = current->parent();
    m_remove->setEnabled(parent && reorderable);
    if (parent) {
        const int index = parent->indexOfChild(current);
        m_up->setEnabled(reorderable && index > 0);
        m_down->setEnabled(reorderable && index < parent->childCount() - 1);
    } else {
        // Top-level rows of any kind can be moved, but a move goes past the next row shown, so
        // hidden neighbours alone do not enable a button.
        m_up->setEnabled(visibleNeighbour(current, -1) != nullptr);
        m_down->setEnabled(visibleNeighbour(current, 1) != nullptr);
    }
    if (current->objectId >= 0) {
        m_manager->activateObject(current->objectId);
        if (type == MVNameSpace::BasemapObject) {
            // The binding tools follow the newly chosen basemap.
            if (m_window)
                m_window->setBasemapBindingMode(m_window->basemapBindingMode());
            // Basemap rows leave before the reset below, which would undo the binding mode just
            // applied again.
            return;
        }
    } else {
        m_manager->activateCommonObject(MVNameSpace::ObjectType(type));
    }
    // Any other row sets the binding mode to 0, unless the window has its basemap mode activated.
    if (m_window && !m_window->isBasemapModeActivated())
        m_window->setBasemapBindingMode(0);
}

void MVObjectView::moveUp(QTreeWidgetItem *moved)
{
    // Taking a row out of the tree loses its expanded state, so it is noted here and restored once
    // the row is back.
    const bool expanded = moved->isExpanded();
    if (QTreeWidgetItem *parent = moved->parent()) {
        const int index = parent->indexOfChild(moved);
        if (index <= 0)
            return;
        const QSignalBlocker blocker(m_tree);
        parent->takeChild(index);
        parent->insertChild(index - 1, moved);
    } else {
        QTreeWidgetItem *above = visibleNeighbour(moved, -1);
        if (!above)
            return;
        const QSignalBlocker blocker(m_tree);
        m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(moved));
        // The row above comes before the moved one, so taking the latter out does not shift its
        // index. With A, a hidden B and C, moving C up gives C, A, B: one click passes the hidden
        // row.
        m_tree->insertTopLevelItem(m_tree->indexOfTopLevelItem(above), moved);
    }
    moved->setExpanded(expanded);
    // Going through no current row makes the next call a change, so the handler runs and sets the
    // move buttons for the new position.
    m_tree->setCurrentItem(nullptr);
    m_tree->setCurrentItem(moved);
    updateZValues();
}

void MVObjectView::toolButtonUpClicked()
{
    if (QTreeWidgetItem *current = m_tree->currentItem())
        moveUp(current);
}

// Moves the current row down by moving the row below it up: A, B becomes B, A. This way moveUp
// alone holds the rules for order, expansion and z values.
void MVObjectView::toolButtonDownClicked()
{
    QTreeWidgetItem *current = m_tree->currentItem();
    if (!current)
        return;
    QTreeWidgetItem *below = nullptr;
    // child gives null for an index past the last child, so the last row of a group ends at the
    // test below.
    if (QTreeWidgetItem *parent = current->parent())
        below = parent->child(parent->indexOfChild(current) + 1);
    else
        below = visibleNeighbour(current, 1);
    if (!below)
        return;
    m_tree->setCurrentItem(below);
    moveUp(below);
    // moveUp leaves the row it moved current, so the choice goes back to the row the user is
    // moving, and its buttons are set again.
    m_tree->setCurrentItem(current);
}

void MVObjectView::delegateObjectNameCloseEditor()
{
    MVObjectViewItem *current = currentItem();
    // Closing an editor is not enough; the row must also carry the accepted mark, or nothing is
    // renamed.
    if (!current || !current->data(0, EditAcceptedRole).toBool())
        return;
    const MVObject *object = m_manager->object(current->objectId);
    // The name belongs to the project object, so the record is looked up by the map object's
    // parentId and not by its own id.
    HubObject *record = object ? HubObjectManager::instance()->object(object->parentId()) : nullptr;
    if (record)
        renameObject(record, current->text(0), this);
    // The store's notification brings the name back through objectUpdated; a refused name too.
    objectUpdated(current->objectId);
}

void MVObjectView::toolButtonRemoveClicked()
{
    const MVObject *object = m_manager->object(currentObjectId());
    if (!object)
        return;
    // Held to the end of the method, so it spans the whole of removeObjectAsk.
    const StaysOnTopGuard guard(this);
    // The row is not touched here; it goes when the manager announces the removal.
    removeObjectAsk(object->parentId(), this);
}

// Finds the row for a stored kind and project object id. Group rows are stored with parent id -1,
// so when no object with a row matches, the kind's group row is returned, or null if it has none.
MVObjectViewItem *MVObjectView::storedItem(int type, int parentId) const
{
    const MVObject *object = m_manager->object(MVNameSpace::ObjectType(type), parentId);
    MVObjectViewItem *found = object ? item(object->id(), type) : nullptr;
    return found ? found : groupItem(type);
}

// Stores the rows from top to bottom, each group ahead of its children, both as an order list and
// as one element per row with its state. Objects are named by kind and project object id, which
// storedItem resolves again.
void MVObjectView::writeState(QDomElement &element)
{
    QStringList order;
    QDomDocument document = element.ownerDocument();
    const auto write = [&](const QTreeWidgetItem *entry) {
        const auto *viewItem = static_cast<const MVObjectViewItem *>(entry);
        const MVObject *object =
            viewItem->objectId >= 0 ? m_manager->object(viewItem->objectId) : nullptr;
        const int parentId = object ? object->parentId() : -1;
        // For a kind numbered 8, a group holding project objects 12 and 15 gives -1,8;12,8;15,8.
        order << QStringLiteral("%1,%2").arg(parentId).arg(viewItem->objectType);
        QDomElement child = document.createElement(QStringLiteral("Item"));
        child.setAttribute(QStringLiteral("expanded"), entry->isExpanded() ? 1 : 0);
        child.setAttribute(QStringLiteral("checkState"), int(entry->checkState(0)));
        child.setAttribute(QStringLiteral("transparency"), entry->text(1));
        child.setAttribute(QStringLiteral("objectType"), viewItem->objectType);
        child.setAttribute(QStringLiteral("parentId"), parentId);
        element.appendChild(child);
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = m_tree->topLevelItem(i);
        write(top);
        for (int c = 0; c < top->childCount(); ++c)
            write(top->child(c));
    }
    element.setAttribute(QStringLiteral("objectNameColumnWidth"), m_tree->columnWidth(0));
    element.setAttribute(QStringLiteral("itemsOrder"), order.join(QLatin1Char(';')));
}

void MVObjectView::readState(const QDomElement &element)
{
    m_tree->setColumnWidth(0, element.attribute(QStringLiteral("objectNameColumnWidth")).toInt());
    {
        // Covers both loops, so they change the rows alone: layer visibility and opacity are not
        // set from here.
        const QSignalBlocker blocker(m_tree);
        // Each listed row is moved to the end of its level in turn, which leaves the listed rows
        // in stored order behind those not listed. Rows A, B, C with the order C, A become A, B, C
        // and then B, C, A.
        for (const QString &entry :
             element.attribute(QStringLiteral("itemsOrder")).split(QLatin1Char(';'))) {
            const QStringList parts = entry.split(QLatin1Char(','));
            bool typeRead = false;
            // An empty or missing order still yields one empty entry; its kind does not read as a
            // number, so it is skipped.
            const int type = parts.last().toInt(&typeRead);
            MVObjectViewItem *moved = typeRead ? storedItem(type, parts.first().toInt()) : nullptr;
            if (!moved)
                continue;
            if (QTreeWidgetItem *parent = moved->parent()) {
                parent->takeChild(parent->indexOfChild(moved));
                parent->addChild(moved);
            } else {
                m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(moved));
                m_tree->addTopLevelItem(moved);
            }
        }
        // Runs after the reordering, because taking a row out to move it would lose the expanded
        // state restored here.
        for (QDomElement child = element.firstChildElement(QStringLiteral("Item")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("Item"))) {
            MVObjectViewItem *stored =
                storedItem(child.attribute(QStringLiteral("objectType")).toInt(),
                           child.attribute(QStringLiteral("parentId")).toInt());
            if (!stored)
                continue;
            stored->setExpanded(child.attribute(QStringLiteral("expanded")).toInt() != 0);
            stored->setCheckState(
                0, Qt::CheckState(child.attribute(QStringLiteral("checkState")).toInt()));
            stored->setText(1, child.attribute(QStringLiteral("transparency")));
        }
    }
    // The moves above raised no handler, so the layers are restacked here to match the restored
    // order.
    updateZValues();
}

// Moves a group to the bottom of the tree, where z values are lowest, so its layers lie under the
// others. The caller must run updateZValues afterwards, as objectCreated does.
void MVObjectView::putGroupUnderData(MVNameSpace::ObjectType type)
{
    MVObjectViewItem *group = groupItem(type);
    // Acts only for a group's first child. Later ones leave the group where it is, so an order the
    // user has chosen since is kept.
    if (!group || group->childCount() != 1)
        return;
    const bool expanded = group->isExpanded();
    const QSignalBlocker blocker(m_tree);
    m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(group));
    m_tree->addTopLevelItem(group);
    group->setExpanded(expanded);
}
