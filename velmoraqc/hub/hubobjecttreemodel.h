#ifndef HUBOBJECTTREEMODEL_H
#define HUBOBJECTTREEMODEL_H

#include <QStandardItemModel>

// Keeps the check states of a tree consistent: a changed row pushes its state down to every
// descendant, and each ancestor takes the common state of its children (partial when they
// differ). The states are set with the signals blocked and followed by one layoutChanged().
class HubObjectTreeModel : public QStandardItemModel
{
    Q_OBJECT

public:
    HubObjectTreeModel(int rows, int columns, QObject *parent = nullptr);

public slots:
    void itemChanged(QStandardItem *item);

private:
    static void updateParentCheckState(QStandardItem *item);
    static void updateChildCheckStates(QStandardItem *item);
};

#endif // HUBOBJECTTREEMODEL_H
