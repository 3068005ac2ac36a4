#ifndef HUBOBJECTMANAGERDIALOG_H
#define HUBOBJECTMANAGERDIALOG_H

#include <QDialog>

#include <functional>

class DBUnreadableObject;
class HubObject;
class HubObjectTreeItem;
class QTreeWidgetItem;

// The objects of the current project: a tree with the project at the root, a group row per
// object type and a row per object (one whose record cannot be read marked, to be removed
// only), beside the information pane of the selected row. Objects are added, removed, renamed in
// place and enabled by their check box here; the tree follows the object manager's opened,
// about-to-remove and updated signals.
class HubObjectManagerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubObjectManagerDialog(QWidget *parent = nullptr);
    ~HubObjectManagerDialog() override;

    // Shows the objects of the project and selects its row.
    void setCurrentObject(int id);

private slots:
    void delegateCloseEditor();
    void treeWidgetCurrentItemChanged(QTreeWidgetItem *item);
    void treeWidgetItemChanged(QTreeWidgetItem *item);
    void actionNewObjectTriggered();
    void toolButtonRemoveClicked();
    void objectOpened(int id);
    void aboutToRemoveObject(int id);
    void objectUpdated(int id);

private:
    void fillTree();
    // The first row, breadth first from the project row, of that type, text and id.
    HubObjectTreeItem *findItem(int type, const QString &name, int id) const;
    // The row of the object's id; null for a group's id (-1).
    HubObjectTreeItem *itemForId(int id) const;
    HubObjectTreeItem *findRow(const std::function<bool(const HubObjectTreeItem *)> &matches) const;
    HubObjectTreeItem *itemForObject(HubObject *object) const;
    HubObjectTreeItem *currentItem() const;
    // Appends the object's row to the group; the caller blocks the tree's signals.
    void addObjectItem(HubObject *object, QTreeWidgetItem *group);
    void addUnreadableItem(const DBUnreadableObject &object, QTreeWidgetItem *group);
    static QString unreadableText(const DBUnreadableObject &object);
    // The pane of the row's object, or the empty page.
    void showPane(HubObjectTreeItem *item);

    struct Form;
    Form *m_form;
    int m_projectId = -1;
};

#endif // HUBOBJECTMANAGERDIALOG_H
