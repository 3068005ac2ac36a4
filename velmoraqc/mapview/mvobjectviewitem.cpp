/*
 * Builds a tree item at top level or under a parent, storing its id and type.
 */
#include "mvobjectviewitem.h"

MVObjectViewItem::MVObjectViewItem(QTreeWidget *tree, int id, int type)
    : QTreeWidgetItem(tree, 0)
    , objectId(id)
    , objectType(type)
{ }

MVObjectViewItem::MVObjectViewItem(QTreeWidgetItem *parent, int id, int type)
    : QTreeWidgetItem(parent, 0)
    , objectId(id)
    , objectType(type)
{ }
