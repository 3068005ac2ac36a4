/*
 * Turns the project's enabled windows into checkable list items and the items back into window
 * ids. fill() stores each window's id in its item; checkedIds() and mergedIds() read it from
 * there, so a list has to be filled here first. Nothing is cached: each call asks the object
 * manager again.
 */
#include "sswindowlist.h"

#include "amplitudesratioparameters.h"
#include "windowsparameters.h"

#include "hubobject.h"
#include "hubobjectmanager.h"

#include <QListWidget>

namespace {

QList<HubObject *> enabledWindows()
{
    HubObjectManager *hub = HubObjectManager::instance(QString());
    return hub->objects(DBNameSpace::Window, hub->currentProjectId(), DBNameSpace::EnabledState);
}

// The state is not tested, so a disabled window passes, while a deleted one or one of another
// project does not.
bool isProjectWindow(int id)
{
    HubObjectManager *hub = HubObjectManager::instance(QString());
    HubObject *object = hub->object(id);
    return object && object->typeId() == DBNameSpace::Window
        && object->parentId() == hub->currentProjectId();
}

} // namespace

QList<int> SSWindowList::enabledWindowIds()
{
    QList<int> ids;
    for (HubObject *window : enabledWindows())
        ids.append(window->objectId());
    return ids;
}

void SSWindowList::setEnabledWindows(AttributeWordParameters *record)
{
    const QList<int> ids = enabledWindowIds();
    if (auto *windows = dynamic_cast<WindowsParameters *>(record))
        windows->setWindowIds(ids);
    // Not an else: each cast is tried by itself, and a null record or one of another kind is left
    // as it is.
    if (auto *ratio = dynamic_cast<AmplitudesRatioParameters *>(record)) {
        ratio->setWindowIds1(ids);
        ratio->setWindowIds2(ids);
    }
}

void SSWindowList::fill(QListWidget *list, const QList<int> &ids)
{
    // This also deletes the old items, and with them any checks not yet read.
    list->clear();
    for (HubObject *window : enabledWindows()) {
        auto *item = new QListWidgetItem(window->icon(), window->name());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, window->objectId());
        item->setCheckState(ids.contains(window->objectId()) ? Qt::Checked : Qt::Unchecked);
        list->addItem(item);
    }
}

QList<int> SSWindowList::checkedIds(const QListWidget *list)
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

QList<int> SSWindowList::mergedIds(const QListWidget *list, const QList<int> &oldIds)
{
    // With 3 checked, 5 unchecked and old ids 5, 9, 3, where 9 is disabled, the result is 3, 9.
    // The user unchecked 5, so it must not return; 9 could not be shown and is kept.
    QList<int> listed;
    for (int row = 0; row < list->count(); ++row)
        listed.append(list->item(row)->data(Qt::UserRole).toInt());
    QList<int> ids = checkedIds(list);
    for (int id : oldIds) {
        if (!listed.contains(id) && !ids.contains(id) && isProjectWindow(id))
            ids.append(id);
    }
    return ids;
}
