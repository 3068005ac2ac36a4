/*
 * Tests how the object manager numbers, finds, announces and removes window objects, and how a
 * window's kind decides which layer holds its geometry. The fixture makes a new manager before
 * each of its tests and deletes it afterwards, and the windows are made through that shared
 * instance. The last test does without the fixture, because there the manager belongs to a parent
 * object whose deletion must clear the instance.
 */
#include "tdmoveoutcurvewindowslayer.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TDWindowsObject *createWindow(int parentId, WindowNameSpace::Type kind)
{
    // The cast is unchecked, so 8 has to stay the type number for which the manager makes a
    // TDWindowsObject.
    auto *window =
        static_cast<TDWindowsObject *>(TDObjectManager::instance()->createObject(8, parentId));
    window->setKind(kind);
    return window;
}

class WindowObjects : public ::testing::Test
{
protected:
    void SetUp() override { TDObjectManager::createInstance(); }
    void TearDown() override { TDObjectManager::deleteInstance(); }
};

} // namespace

TEST_F(WindowObjects, IdsInCreationOrderAndLookupByParent)
{
    TDObjectManager *manager = TDObjectManager::instance();
    // The spy has to be attached before the first window is made, or the count of 3 below would
    // fall short.
    QSignalSpy created(manager, &TDObjectManager::objectCreated);
    TDWindowsObject *first = createWindow(500, WindowNameSpace::Quadrangle);
    TDWindowsObject *second = createWindow(501, WindowNameSpace::MoveoutCurve);
    TDWindowsObject *sameParent = createWindow(500, WindowNameSpace::MoveoutCurve);
    EXPECT_EQ(first->id() + 1, second->id());
    EXPECT_EQ(second->id() + 1, sameParent->id());
    ASSERT_EQ(created.count(), 3);
    EXPECT_EQ(created.at(2).at(0).toInt(), sameParent->id());

    // Two windows have parent 500, and the lookup gives the one made first. The type has to match
    // as well, so 16 with the same parent finds nothing.
    EXPECT_EQ(manager->object(8, 500), first);
    EXPECT_EQ(manager->object(8, 501), second);
    EXPECT_EQ(manager->object(8, 502), nullptr);
    EXPECT_EQ(manager->object(16, 500), nullptr);
    EXPECT_EQ(manager->objects(8).size(), 3);
    // The traces and the trace region, in id order: no window among them.
    EXPECT_EQ(manager->objects(64 | 4),
              QVector<TDObject *>({ manager->object(4, -1), manager->object(64, -1) }));
    EXPECT_EQ(manager->createObject(3, 500), nullptr);
}

TEST_F(WindowObjects, RemovalAnnouncesBeforeAndAfter)
{
    TDObjectManager *manager = TDObjectManager::instance();
    TDWindowsObject *first = createWindow(500, WindowNameSpace::Quadrangle);
    TDWindowsObject *second = createWindow(500, WindowNameSpace::Quadrangle);
    // Copied while the object exists, since the id is used again after the removal.
    const int id = first->id();
    bool foundBefore = false;
    // The second removal below runs this slot again and then finds the other window, so
    // foundBefore has to be checked before it.
    QObject::connect(manager, &TDObjectManager::aboutToRemoveObject,
                     [&](int) { foundBefore = manager->object(8, 500) == first; });
    QSignalSpy removed(manager, &TDObjectManager::objectRemoved);
    manager->removeObject(id);
    EXPECT_TRUE(foundBefore);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(manager->object(8, 500), second);
    manager->removeObject(id); // unknown id: only the signals
    EXPECT_EQ(removed.count(), 2);
}

TEST_F(WindowObjects, KindMakesTheLayerThatHoldsTheGeometry)
{
    TDWindowsObject *quadrangle = createWindow(1, WindowNameSpace::Quadrangle);
    quadrangle->setLimitationType(WindowNameSpace::ChannelLimitation);
    EXPECT_EQ(quadrangle->kind(), WindowNameSpace::Quadrangle);
    EXPECT_EQ(quadrangle->limitationType(), WindowNameSpace::ChannelLimitation);
    auto *layer = dynamic_cast<TDQuadrangleWindowsLayer *>(quadrangle->layer());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->vertices().isEmpty());
    EXPECT_EQ(layer->currentVertex(), -1);
    const QVector<QPointF> points { { 0, 0 }, { 10, 0 }, { 10, 5 }, { 0, 5 } };
    layer->setVertices(points);
    EXPECT_EQ(layer->vertices(), points);

    TDWindowsObject *moveout = createWindow(2, WindowNameSpace::MoveoutCurve);
    auto *curve = dynamic_cast<TDMoveoutCurveWindowsLayer *>(moveout->layer());
    ASSERT_NE(curve, nullptr);
    // A new curve starts with 0.002 m per microsecond (2000 m/s), a zero time of 1.5 s and a
    // length of 0.5 s. Both limits are 0, and as they are exclusive, no offset lies between them
    // until they are set.
    EXPECT_DOUBLE_EQ(curve->waveVelocity(), 0.002);
    EXPECT_DOUBLE_EQ(curve->timeZero(), 1.5e6);
    EXPECT_DOUBLE_EQ(curve->timeWindowSize(), 500000);
    EXPECT_DOUBLE_EQ(curve->minimumLimitation(), 0);
    EXPECT_DOUBLE_EQ(curve->maximumLimitation(), 0);

    TDWindowsObject *none = createWindow(3, WindowNameSpace::UndefinedWindow);
    EXPECT_EQ(none->layer(), nullptr);
}

TEST(WindowObjectsInstance, GoneWithItsParent)
{
    auto *parent = new QObject;
    TDObjectManager *manager = TDObjectManager::createInstance(parent);
    EXPECT_EQ(TDObjectManager::instance(), manager);
    delete parent;
    EXPECT_EQ(TDObjectManager::instance(), nullptr);
}
