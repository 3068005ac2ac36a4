#ifndef HUBPROJECTTREE_H
#define HUBPROJECTTREE_H

#include <dbnamespace.h>

#include <QList>
#include <QMap>

class HubObjectTreeWidget;

// The types of the group rows of a project's trees: the project type's child types, bodies left
// out, in their order.
QList<DBNameSpace::ObjectType> hubProjectTreeTypes();

// Adds to the tree a row for the project, under it a group row for each of the project's child
// types in the mask that has objects (bodies never), in the order of the project type's child
// types, and under each group a row per object. Every row is checked and not editable. Returns
// row id to object id of the object rows; rootRow gets the project row's id, or -1 when the id
// names no project (the tree then stays as it was).
QMap<int, int> hubFillProjectTree(HubObjectTreeWidget *tree, int projectId, int typeMask,
                                  int *rootRow = nullptr);

// The object ids of the fully checked rows among the given object rows, in row-id order.
QList<int> hubCheckedObjects(const HubObjectTreeWidget *tree, const QMap<int, int> &rows);

#endif // HUBPROJECTTREE_H
