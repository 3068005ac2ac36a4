/*
 * Checks that a snapshot of the window objects is a detached copy. The first test fills a
 * quadrangle and a moveout window, takes the snapshot, then changes the windows and deletes the
 * manager before reading anything back. The second takes a snapshot with no manager created and
 * expects lookups to give null.
 */
#include <sswindowsnapshot.h>
#include <tdmoveoutcurvewindowslayer.h>
#include <tdobjectmanager.h>
#include <tdquadranglewindowslayer.h>
#include <tdwindowsobject.h>

#include <gtest/gtest.h>

namespace {

// storedId is the key that snapshot.window() takes later and comes back as parentId; the object's
// own id() is a separate number.
TDWindowsObject *openWindow(int storedId, WindowNameSpace::Type kind)
{
    auto *window = static_cast<TDWindowsObject *>(
        TDObjectManager::instance()->createObject(TDWindowsObject::Type, storedId));
    window->setKind(kind);
    window->setLimitationType(WindowNameSpace::ChannelLimitation);
    return window;
}

} // namespace

TEST(WindowSnapshot, KeepsTheWindowsAsTheyWereWhenTaken)
{
    TDObjectManager::createInstance();
    TDWindowsObject *quadrangle = openWindow(7, WindowNameSpace::Quadrangle);
    const QVector<QPointF> vertices { { 0, 0 }, { 10, 0 }, { 10, 5 }, { 0, 5 } };
    static_cast<TDQuadrangleWindowsLayer *>(quadrangle->layer())->setVertices(vertices);
    TDWindowsObject *moveout = openWindow(9, WindowNameSpace::MoveoutCurve);
    // The cast is unchecked, so the kind given to openWindow must be the one whose layer has this
    // class.
    auto *curve = static_cast<TDMoveoutCurveWindowsLayer *>(moveout->layer());
    curve->setWaveVelocity(0.003);
    curve->setTimeZero(2e5);
    curve->setTimeWindowSize(4e4);
    curve->setLimitations(10, 900);
    // Read now, because the checks run after the manager is deleted.
    const int quadrangleId = quadrangle->id();

    const SSWindowSnapshot snapshot;
    // The user goes on editing, then closes the trace display.
    static_cast<TDQuadrangleWindowsLayer *>(quadrangle->layer())->setVertices({});
    curve->setWaveVelocity(1.0);
    TDObjectManager::deleteInstance();

    const SSWindowGeometry *q = snapshot.window(7);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id, quadrangleId);
    EXPECT_EQ(q->parentId, 7);
    EXPECT_EQ(q->kind, WindowNameSpace::Quadrangle);
    EXPECT_EQ(q->limitationType, WindowNameSpace::ChannelLimitation);
    EXPECT_EQ(q->vertices, vertices);
    const SSWindowGeometry *m = snapshot.window(9);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, WindowNameSpace::MoveoutCurve);
    EXPECT_DOUBLE_EQ(m->waveVelocity, 0.003);
    EXPECT_DOUBLE_EQ(m->timeZero, 2e5);
    EXPECT_DOUBLE_EQ(m->timeWindowSize, 4e4);
    EXPECT_DOUBLE_EQ(m->minimumLimitation, 10);
    EXPECT_DOUBLE_EQ(m->maximumLimitation, 900);
    // 8 lies between the stored ids 7 and 9, so a nearest-match lookup would fail here.
    EXPECT_EQ(snapshot.window(8), nullptr);
}

TEST(WindowSnapshot, EmptyWithoutATraceDisplay)
{
    const SSWindowSnapshot snapshot;
    EXPECT_EQ(snapshot.window(7), nullptr);
}
