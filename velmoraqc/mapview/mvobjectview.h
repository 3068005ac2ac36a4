#ifndef MVOBJECTVIEW_H
#define MVOBJECTVIEW_H

#include "mvnamespace.h"
#include "mvobjectviewstate.h"

#include <dbnamespace.h>

#include <QAbstractItemDelegate>
#include <QMap>
#include <QPair>
#include <QWidget>

class DoubleValueDelegate;
class HubObject;
class MVObject;
class MVObjectManager;
class MVObjectViewItem;
class MVObjectViewWindow;
class QAction;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class UniqueTextDelegate;

// The layers tree of the map window: the map objects that have a layer of their own, grouped by
// kind where the kind has common settings. Its order is the stacking order (first on top), its
// check boxes the layers' visibility, its second column their transparency; it renames the
// project objects behind the layers, removes basemaps and binning grids, chooses the settings
// page shown and adds basemaps and binning grids. It follows the map object manager's signals
// and keeps its order and item states in the settings document.
class MVObjectView : public QWidget, public MVObjectViewState
{
    Q_OBJECT

public:
    MVObjectView(MVObjectManager *manager, MVObjectViewWindow *window, QWidget *parent = nullptr);
    ~MVObjectView() override;

    QWidget *treeViewport() const;
    // Wide enough for both columns, so that a dock laid out anew shows the transparency column
    // beside names that run long (as translated group names do); a restored dock keeps its width.
    QSize sizeHint() const override;
    // -1 for a group item and without a current item.
    int currentObjectId() const;
    // The kind of the current group item, else 0.
    MVNameSpace::ObjectType currentGroupType() const;
    // Makes the item current again so that the settings page follows.
    void setCurrentObject(int id);
    void setCurrentGroupItem(MVNameSpace::ObjectType type);
    // Group items of the kinds with common settings in the mask, in bit order.
    void appendGroupItems(int mask);
    // Hiding keeps check boxes and visibility; the layers just draw nothing.
    void setGroupItemVisible(MVNameSpace::ObjectType type, bool visible);
    void setObjectItemVisible(int id, bool visible);

    void writeState(QDomElement &element) override;
    void readState(const QDomElement &element) override;

    // The tree's actions, which the window's "Add" menu may share.
    QAction *addBasemapAction() const;
    QAction *addBinningGridAction() const;

public slots:
    void addBasemap();
    void addBinningGrid();

private slots:
    void treeWidgetCurrentItemChanged();
    void treeWidgetItemChanged(QTreeWidgetItem *item, int column);
    void delegateObjectNameCloseEditor();
    void delegateTransparencyValueChanged(double value);
    void toolButtonRemoveClicked();
    void toolButtonUpClicked();
    void toolButtonDownClicked();
    void objectCreated(int objId);
    void aboutToRemoveObject(int objId);
    void objectRemoved(int objId);
    void objectUpdated(int objId);
    void settingsLoaded();
    void settingsSaved();

private:
    using Key = QPair<int, int>;

    void buildForm();
    MVObjectViewItem *item(int id, int type) const;
    MVObjectViewItem *groupItem(int type) const;
    MVObjectViewItem *objectItem(int id) const;
    MVObjectViewItem *currentItem() const;
    // The item of the object of that kind and project object, or the kind's group item.
    MVObjectViewItem *storedItem(int type, int parentId) const;
    void updateZValues();
    void repaintScene();
    void setItemVisible(MVObjectViewItem *item, bool visible);
    void applyCheckState(MVObjectViewItem *item);
    void updateGroupCheckState(QTreeWidgetItem *group);
    void applyTransparency(MVObjectViewItem *item, int value);
    void updateGroupTransparency(QTreeWidgetItem *group);
    void showPatternItems(bool hasShots);
    // The nearest visible top-level item above (step -1) or below (step 1); null when none.
    QTreeWidgetItem *visibleNeighbour(QTreeWidgetItem *item, int step) const;
    void fitNameColumn();
    int topLevelNamesWidth() const;
    void moveUp(QTreeWidgetItem *item);
    // The group of a kind whose first object was just added goes last in the tree, so that its
    // pictures lie under every data layer; a group that already showed objects stays where the
    // user has seen it.
    void putGroupUnderData(MVNameSpace::ObjectType type);
    // After adding: first among its kind, drawn above the others, current.
    void putFirst(MVObject *object);
    // Takes back an addition that failed half way and says why.
    void undoAddition(MVObject *object, DBNameSpace::ObjectType type, const QString &message);
    bool isModeOn() const;

    MVObjectManager *m_manager;
    MVObjectViewWindow *m_window;
    QTreeWidget *m_tree;
    QToolButton *m_add;
    QToolButton *m_remove;
    QToolButton *m_up;
    QToolButton *m_down;
    QAction *m_addBasemap;
    QAction *m_addBinningGrid;
    UniqueTextDelegate *m_nameDelegate;
    DoubleValueDelegate *m_transparencyDelegate;
    QMap<Key, MVObjectViewItem *> m_items;
};

#endif // MVOBJECTVIEW_H
