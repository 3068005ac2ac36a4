/*
 * Tree rows that carry an object type and an id, both set at construction, so that code handed a
 * row can tell what it stands for.
 */
#include "hubobjecttreeitem.h"

HubObjectTreeItem::HubObjectTreeItem(int objectType, int objectId, QTreeWidgetItem *parent)
    : QTreeWidgetItem(parent)
    , m_objectType(objectType)
    , m_objectId(objectId)
{ }

HubObjectTreeItem::HubObjectTreeItem(int objectType, int objectId, QTreeWidget *parent)
    : QTreeWidgetItem(parent)
    , m_objectType(objectType)
    , m_objectId(objectId)
{ }

int HubObjectTreeItem::objectType() const
{
    return m_objectType;
}

int HubObjectTreeItem::objectId() const
{
    return m_objectId;
}
