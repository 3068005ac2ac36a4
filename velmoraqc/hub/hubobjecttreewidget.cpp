/*
 * Wires a two-column view to HubObjectTreeModel and maps integer ids to the items of its rows.
 * addItem builds both items, hangs them under the parent's name item and records them in a hash,
 * where itemData and later addItem calls find them. The model owns the items and the hash only
 * borrows them, so the two must be emptied together.
 */
#include "hubobjecttreewidget.h"

#include "hubobjecttreemodel.h"

#include <nulldelegate.h>
#include <objectname.h>
#include <uniquetextdelegate.h>

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QTreeView>

struct HubObjectTreeWidgetPrivate
{
    // The two items of a row.
    struct Row
    {
        // A default Row holds null pointers, which is how nameItem() answers null for an unknown
        // id.
        QStandardItem *name = nullptr;
        QStandardItem *extra = nullptr;
    };

    QTreeView *view = nullptr;
    HubObjectTreeModel *model = nullptr;
    QHash<int, Row> rows;
    // Raised before use, so the first row gets 0 and -1 never names a row.
    int lastId = -1;

    // The row's name item; null for an id that names no row.
    QStandardItem *nameItem(int id) const { return rows.value(id).name; }
};

HubObjectTreeWidget::HubObjectTreeWidget(QWidget *parent)
    : QWidget(parent)
    , d(new HubObjectTreeWidgetPrivate)
{
    d->view = new QTreeView(this);
    d->view->header()->setSectionsMovable(false);
    // setModel() does not take ownership, so the view is made the model's parent.
    d->model = new HubObjectTreeModel(0, 2, d->view);
    d->model->setHorizontalHeaderLabels({ tr("Name"), tr("Extra") });
    d->view->setModel(d->model);
    d->view->setItemDelegateForColumn(0, new UniqueTextDelegate(this));
    d->view->setItemDelegateForColumn(1, new NullDelegate(this));
    d->view->setColumnWidth(0, 200);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    setLayout(layout);
}

HubObjectTreeWidget::~HubObjectTreeWidget() = default;

int HubObjectTreeWidget::addItem(const HubObjectTreeItemData &data, int parentId)
{
    const int id = ++d->lastId;
    auto *name = new QStandardItem(data.icon, data.name);
    // The item belongs to no model yet, so these settings do not set off the model's itemChanged
    // handling.
    name->setCheckable(true);
    name->setCheckState(Qt::Checked);
    name->setEditable(data.editable);
    // Other rows get no value under this role, which reads as false.
    if (data.editable)
        name->setData(true, EditableRole);
    auto *extra = new QStandardItem(data.extra);
    QStandardItem *parent = d->nameItem(parentId);
    if (!parent)
        parent = d->model->invisibleRootItem();
    parent->appendRow({ name, extra });
    d->rows.insert(id, { name, extra });
    // The item has a valid index only once its row is in the model, so this must follow
    // appendRow().
    d->view->expand(name->index());
    return id;
}

int HubObjectTreeWidget::addItem(const QString &name, const QIcon &icon, int checkState,
                                 const QString &extra, bool editable, int parentId)
{
    HubObjectTreeItemData data;
    data.name = name;
    data.icon = icon;
    data.checkState = checkState;
    data.extra = extra;
    data.editable = editable;
    return addItem(data, parentId);
}

HubObjectTreeItemData HubObjectTreeWidget::itemData(int id) const
{
    HubObjectTreeItemData data;
    const auto row = d->rows.constFind(id);
    if (row == d->rows.cend())
        return data;
    data.name = row->name->text();
    data.icon = row->name->icon();
    data.checkState = row->name->checkState();
    data.extra = row->extra->text();
    data.editable = true;
    return data;
}

void HubObjectTreeWidget::setExtraVisible(bool visible)
{
    d->view->header()->setSectionHidden(1, !visible);
}

void HubObjectTreeWidget::clear()
{
    // The model deletes the items: their ids must not reach them any more.
    d->rows.clear();
    // Unlike the model's clear(), this keeps the columns and their header labels.
    d->model->setRowCount(0);
}
