#ifndef MVOBJECTVIEWITEM_H
#define MVOBJECTVIEWITEM_H

#include <QTreeWidgetItem>

// One item of the layers tree: a map object (its id) or, with id -1, the group of a kind.
class MVObjectViewItem : public QTreeWidgetItem
{
public:
    MVObjectViewItem(QTreeWidget *tree, int objectId, int objectType);
    MVObjectViewItem(QTreeWidgetItem *parent, int objectId, int objectType);

    int objectId;
    int objectType;
};

#endif // MVOBJECTVIEWITEM_H
