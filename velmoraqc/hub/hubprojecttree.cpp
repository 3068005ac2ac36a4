/*
 * Lists one project's objects as a checkable tree and reads the ticked ones back. Filling the tree
 * yields a map from row id to object id, and the reading step looks up each key of that map in the
 * tree, so a map belongs with the tree it was filled from.
 */
#include "hubprojecttree.h"

#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubobjecttreewidget.h"

#include <dbprojecttype.h>

QList<DBNameSpace::ObjectType> hubProjectTreeTypes()
{
    const auto *type = static_cast<const DBProjectType *>(
        HubObjectManager::instance()->objectType(DBNameSpace::Project));
    // Without a project type the list is empty, and a filled tree then holds just the project row.
    QList<DBNameSpace::ObjectType> types =
        type ? type->childTypes() : QList<DBNameSpace::ObjectType>();
    types.removeAll(DBNameSpace::Body);
    return types;
}

QMap<int, int> hubFillProjectTree(HubObjectTreeWidget *tree, int projectId, int typeMask,
                                  int *rootRow)
{
    QMap<int, int> rows;
    if (rootRow)
        *rootRow = -1;
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *project = manager->object(projectId);
    if (!project || project->typeId() != DBNameSpace::Project)
        return rows;
    const int root =
        tree->addItem(project->name(), project->icon(), Qt::Checked, QString(), false, -1);
    if (rootRow)
        *rootRow = root;
    for (DBNameSpace::ObjectType t : hubProjectTreeTypes()) {
        // Types act as bit flags here, so one mask can pick several groups.
        if (!(typeMask & t))
            continue;
        const QList<HubObject *> objects = manager->objects(t, projectId, DBNameSpace::AnyState);
        if (objects.isEmpty())
            continue;
        const int group = tree->addItem(manager->typeTitle(t, 2),
                                        manager->icon(t), Qt::Checked, QString(), false, root);
        for (HubObject *object : objects)
            rows.insert(
                tree->addItem(object->name(), QIcon(), Qt::Checked, QString(), false, group),
                object->objectId());
    }
    return rows;
}

QList<int> hubCheckedObjects(const HubObjectTreeWidget *tree, const QMap<int, int> &rows)
{
    QList<int> ids;
    // The map holds object rows alone, so a checked project or group row adds no id.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (tree->itemData(it.key()).checkState == Qt::Checked)
            ids << it.value();
    }
    return ids;
}
