/*
 * Carries a changed check state through the item tree. The model's own itemChanged signal enters
 * the slot, which recomputes the ancestors from their children and then overwrites the
 * descendants.
 */
#include "hubobjecttreemodel.h"

HubObjectTreeModel::HubObjectTreeModel(int rows, int columns, QObject *parent)
    : QStandardItemModel(rows, columns, parent)
{
    connect(this, &QStandardItemModel::itemChanged, this, &HubObjectTreeModel::itemChanged);
}

void HubObjectTreeModel::itemChanged(QStandardItem *item)
{
    if (!item)
        return;
    // The states set here must not come back as further itemChanged signals.
    const bool wasBlocked = blockSignals(true);
    updateParentCheckState(item->parent());
    updateChildCheckStates(item);
    blockSignals(wasBlocked);
    // The block also held back the signals that tell views of single changes, so this one, sent
    // after unblocking, makes them refresh.
    emit layoutChanged();
}

void HubObjectTreeModel::updateParentCheckState(QStandardItem *item)
{
    for (; item; item = item->parent()) {
        const int rows = item->rowCount();
        if (rows == 0)
            continue;
        // The first child sets the candidate: checked, checked, unchecked turns partial at row 2,
        // and the loop stops there.
        Qt::CheckState state = item->child(0)->checkState();
        for (int row = 1; row < rows; ++row) {
            if (item->child(row)->checkState() != state) {
                state = Qt::PartiallyChecked;
                break;
            }
        }
        item->setCheckState(state);
    }
}

void HubObjectTreeModel::updateChildCheckStates(QStandardItem *item)
{
    const Qt::CheckState state = item->checkState();
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        child->setCheckState(state);
        updateChildCheckStates(child);
    }
}
