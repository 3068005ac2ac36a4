#ifndef HUBOBJECTTREEITEM_H
#define HUBOBJECTTREEITEM_H

#include <QTreeWidgetItem>

// A row of the objects-managing tree: the project, a group of one object type (id -1) or an
// object, appended after the parent's other rows.
class HubObjectTreeItem : public QTreeWidgetItem
{
public:
    HubObjectTreeItem(int objectType, int objectId, QTreeWidgetItem *parent);
    // A top-level row.
    HubObjectTreeItem(int objectType, int objectId, QTreeWidget *parent);

    int objectType() const;
    int objectId() const;

private:
    int m_objectType;
    int m_objectId;
};

#endif // HUBOBJECTTREEITEM_H
