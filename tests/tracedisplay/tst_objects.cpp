/*
 * Exercises the manager of display objects: the standard objects it starts with, where their
 * layers sit in the scene, lookup by type and parent id, selection, update and removal. The
 * fixture tests share one manager singleton, already tied to a scene and view, and add window
 * objects to it as needed. The last test does without both and creates and deletes the singleton
 * itself.
 */
#include "tdfixture.h"

#include "gridlayer.h"
#include "tdmarkinglinesobject.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"
#include "tdwindowsobject.h"
#include "tdzoomobject.h"
#include "zoomlayer.h"

#include <QSignalSpy>

using namespace TDNameSpace;

class Objects : public DisplayTest
{
protected:
    TDObjectManager *manager() const { return TDObjectManager::instance(); }
    // Sets the kind between creation and adding, so the manager receives an object that already
    // has it. The stored id becomes the parent id under which object(WindowsObject, storedId)
    // finds it; the test keeps a plain pointer and does not delete it.
    TDWindowsObject *addWindow(int storedId)
    {
        auto *object = static_cast<TDWindowsObject *>(manager()->createObject(WindowsObject, storedId));
        object->setKind(WindowNameSpace::Quadrangle);
        manager()->addObject(object);
        return object;
    }
};

TEST_F(Objects, StandardObjectsInTableOrderWithAscendingIds)
{
    const QVector<TDObject *> all = manager()->objects(AllObjects);
    QVector<int> types;
    for (int i = 0; i < all.size(); ++i) {
        types.append(all.at(i)->type());
        // The first object has no predecessor; its id is pinned to 0 below, so the nine objects
        // have ids 0 to 8.
        if (i > 0) {
            EXPECT_EQ(all.at(i)->id(), all.at(i - 1)->id() + 1);
        }
        EXPECT_EQ(all.at(i)->parentId(), -1);
    }
    EXPECT_EQ(
        types,
        QVector<int>({ ZoomObject, MarkingLinesObject, TracesObject, FirstBreaksObject, LmoObject,
                       InteractiveToolsTraceObject, InteractiveToolsTraceSegmentObject,
                       InteractiveToolsQuadrangleObject, ActiveTraceObject }));
    EXPECT_EQ(all.first()->id(), 0);
}

TEST_F(Objects, LayersSitWhereTheirKindsBelong)
{
    TDObject *lmo = manager()->object(LmoObject, -1);
    ASSERT_TRUE(lmo);
    EXPECT_EQ(lmo->layer(), nullptr);

    TDZoomObject *zoom = manager()->zoomObject();
    ASSERT_TRUE(zoom && dynamic_cast<ZoomLayer *>(zoom->layer()));
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_FALSE(zoom->layer()->isVisible());
    EXPECT_EQ(zoom->layer()->scene(), scene);
    EXPECT_EQ(zoom->layer()->parentItem(), nullptr);

    auto *grid = dynamic_cast<GridLayer *>(manager()->markingLinesObject()->layer());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->parentItem(), nullptr);
    EXPECT_EQ(grid->scene(), scene);
    // Among siblings a larger z value is drawn on top, and 15 exceeds the 10 expected of the
    // traces layer.
    EXPECT_EQ(grid->zValue(), 15);
    EXPECT_EQ(grid->pen().color(), QColor(127, 127, 127, 127));
    EXPECT_TRUE(grid->horizontalLinesVisible());
    EXPECT_FALSE(grid->verticalLinesVisible());

    TDTracesLayer *traces = manager()->tracesObject()->tracesLayer();
    // 0x10000 is 65536, QGraphicsItem::UserType, where the types of custom items begin.
    EXPECT_EQ(traces->type(), 0x10000);
    EXPECT_EQ(traces->zValue(), 10);
    EXPECT_TRUE(traces->flags() & QGraphicsItem::ItemClipsToShape);
    EXPECT_TRUE(traces->flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    EXPECT_EQ(traces->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    EXPECT_TRUE(traces->isFitToView());

    TDWindowsObject *windowObject = addWindow(40);
    EXPECT_EQ(windowObject->layer()->parentItem(), traces);
    EXPECT_EQ(manager()->graphicsView(), view);
}

TEST_F(Objects, SameParentIdFindsTheSmallerId)
{
    TDWindowsObject *first = addWindow(7);
    TDWindowsObject *second = addWindow(7);
    EXPECT_LT(first->id(), second->id());
    EXPECT_EQ(manager()->object(WindowsObject, 7), first);
    EXPECT_EQ(manager()->object(WindowsObject, 8), nullptr);
    // The types passed to the manager and controllers are powers of two; 3 would mix two bits, so
    // nothing is created.
    EXPECT_EQ(manager()->createObject(3), nullptr);
}

TEST_F(Objects, SelectedWindowIsTheFirstSelectedLayer)
{
    TDWindowsObject *first = addWindow(1);
    TDWindowsObject *second = addWindow(2);
    EXPECT_EQ(manager()->selectedWindowsObject(), nullptr);
    // Qt ignores setSelected() on an item without this flag. Both windows get it, so the result
    // depends on the selection alone.
    for (TDWindowsObject *w : { first, second })
        w->layer()->setFlag(QGraphicsItem::ItemIsSelectable);
    second->layer()->setSelected(true);
    EXPECT_EQ(manager()->selectedWindowsObject(), second);
}

TEST_F(Objects, UpdateOfAHiddenObjectHidesItsLayerAndSignals)
{
    TDObject *traces = manager()->tracesObject();
    QSignalSpy updated(manager(), &TDObjectManager::objectUpdated);
    traces->setVisible(false);
    manager()->updateObject(traces->id());
    EXPECT_FALSE(traces->layer()->isVisible());
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toInt(), traces->id());

    // No object has id 1000, so the signal count stays at 1.
    manager()->updateObject(1000);
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(Objects, RemovalReceiversStillFindTheObject)
{
    TDWindowsObject *object = addWindow(5);
    const int id = object->id();
    bool found = false;
    // The lambda runs inside removeObject(), and found turns true only if the lookup still
    // succeeds and the signal carries the right id.
    QObject::connect(manager(), &TDObjectManager::aboutToRemoveObject, [&](int removing) {
        found = manager()->object(WindowsObject, 5) && removing == id;
    });
    QSignalSpy removed(manager(), &TDObjectManager::objectRemoved);
    // The window's layer is already counted here, so removal must lower the count by exactly one.
    const int layersBefore = layer()->childItems().size();
    manager()->removeObject(id);
    EXPECT_TRUE(found);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(manager()->object(WindowsObject, 5), nullptr);
    EXPECT_EQ(layer()->childItems().size(), layersBefore - 1);
}

TEST(ObjectsHeadless, WithoutASceneTheManagerDeletesTheLayers)
{
    TDObjectManager *manager = TDObjectManager::createInstance();
    auto *object = static_cast<TDWindowsObject *>(manager->createObject(WindowsObject, 3));
    object->setKind(WindowNameSpace::MoveoutCurve);
    // Over the traces layer, so the manager must delete the child before its parent.
    manager->addObject(object);
    EXPECT_EQ(object->layer()->parentItem(), manager->tracesObject()->layer());
    EXPECT_EQ(manager->graphicsView(), nullptr);
    // Deleting a QGraphicsItem deletes its children too, so with the parent first the window
    // object would be left with a dangling layer pointer.
    TDObjectManager::deleteInstance();
    EXPECT_EQ(TDObjectManager::instance(), nullptr);
}
