// The pick of the map's point modes: the nearest point of the SPS shots files around a click,
// topmost object first, hidden ones included, ties to the first met; the reach follows the zoom.

#include "mvspsfixture.h"
#include "spsfixtures.h"

#include <geopoint.h>
#include <geopointfile.h>
#include <graphicslayer.h>
#include <graphicsview.h>
#include <hubsps.h>
#include <mvobjectmanager.h>
#include <mvpointpick.h>
#include <spsnamespace.h>

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace {

// Coordinates are passed as text, the way they stand in the record.
QByteArray shot(const char *line, const char *point, const char *x, const char *y)
{
    return SpsFixtures::pointRecord('S', line, point, x, y);
}

} // namespace

class MVPointPickTest : public MVSpsTest
{
protected:
    void SetUp() override
    {
        MVSpsTest::SetUp();
        // Shots 101 and 201 share one position, so a click there is a tie that only the stacking
        // order can settle. 202 lies 50 to the right of them and 102 lies 300.
        a = importSps("A", {},
                      { shot("1", "101", "1000", "1000"), shot("1", "102", "1300", "1000") }, {});
        b = importSps("B", {},
                      { shot("2", "201", "1000", "1000"), shot("2", "202", "1050", "1000") }, {});
        // A fatal failure in SetUp() keeps the test body from running, so shotsLayer() and
        // describe() can use the sets and their shots objects without checks.
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(spsObject(MVNameSpace::SpsShotsObject, a->objectId()));
        ASSERT_TRUE(spsObject(MVNameSpace::SpsShotsObject, b->objectId()));
    }

    GraphicsLayer *shotsLayer(HubSps *sps)
    {
        return spsObject(MVNameSpace::SpsShotsObject, sps->objectId())->layer();
    }

    // "<set>:<point number>" of the hit, "none" without one.
    QString describe(const MVPointPick::Hit &hit)
    {
        if (!hit.isValid())
            return QStringLiteral("none");
        // Whatever is not a child of A is taken for B, which holds only while the fixture imports
        // just these two sets.
        auto *sps = hit.object->parentId() == a->objectId() ? a : b;
        // The word is found by its place in the format of the owning set's own file, since
        // wordValue() takes an index and not a name.
        const int index =
            sps->sFile()->format().index(SpsNameSpace::toString(SpsNameSpace::PointNumber));
        return QStringLiteral("%1:%2").arg(sps == a ? "A" : "B",
                                           hit.point.wordValue(index).toString());
    }

    HubSps *a = nullptr;
    HubSps *b = nullptr;
};

TEST_F(MVPointPickTest, NearestShotByStrictlySmallerDistanceTopmostFirst)
{
    const struct
    {
        const char *name;
        QPointF click;
        bool aOnTop;
        bool hideB;
        // The square reaches 100 to each side of the click. From (1040, 1000) shot 202 is 10 away
        // and the shared position 40, so the lower layer wins. Around (1150, 1150) the square
        // starts at y = 1050, above the y = 1000 of all shots. Around (1300, 1090) it spans x 1200
        // to 1400 and holds only 102, although B is on top.
        const char *expected;
    } cases[] = {
        { "tie goes to the topmost object (A)", { 1000, 1000 }, true, false, "A:101" },
        { "tie goes to the topmost object (B)", { 1000, 1000 }, false, false, "B:201" },
        { "nearer point of the lower object wins", { 1040, 1000 }, true, false, "B:202" },
        { "a hidden layer is searched", { 1040, 1000 }, true, true, "B:202" },
        { "nothing inside the square", { 1150, 1150 }, true, false, "none" },
        { "only the square's points count", { 1300, 1090 }, false, false, "A:102" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shotsLayer(a)->setZValue(c.aOnTop ? 20 : 10);
        shotsLayer(b)->setZValue(c.aOnTop ? 10 : 20);
        // Set on each pass, because the layers live through the whole loop and would keep the
        // hidden state of an earlier case.
        shotsLayer(b)->setVisible(!c.hideB);
        const MVPointPick pick(c.click, 1.0, 100.0);
        EXPECT_EQ(describe(pick.nearestPoint(MVNameSpace::SpsShotsObject)), c.expected);
    }
}

TEST_F(MVPointPickTest, OnlyTheMaskedKindsAreSearched)
{
    // Two shots lie exactly under the click, so a search that ignored the mask would return a hit.
    const MVPointPick pick(QPointF(1000, 1000), 1.0, 100.0);
    EXPECT_FALSE(pick.nearestPoint(MVNameSpace::SpsReceiversObject).isValid());
}

TEST_F(MVPointPickTest, ReachAndThinningAreScreenLengthsOfTheEventsView)
{
    showOn(QRectF(0, 0, 2000, 2000));
    GraphicsView *view = MVObjectManager::instance()->view();
    auto pickAt = [&](const QPointF &scenePoint) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setWidget(view->viewport());
        event.setScenePos(scenePoint);
        return MVPointPick::fromEvent(&event);
    };
    const MVPointPick near = pickAt(QPointF(1000, 1000));
    // The scene length of one viewport pixel; taking the difference of two mapped points cancels
    // the scroll offset.
    const double pixel = view->mapToScene(QPoint(1, 0)).x() - view->mapToScene(QPoint(0, 0)).x();
    EXPECT_NEAR(near.reach(), 15 * std::sqrt(2.0) * pixel, 1e-6 * pixel);
    EXPECT_NEAR(near.thinning(), 10 * std::sqrt(2.0) * pixel, 1e-6 * pixel);
    EXPECT_EQ(near.square(), QRectF(1000 - near.reach(), 1000 - near.reach(), 2 * near.reach(),
                                    2 * near.reach()));

    // Showing twice the width and height halves the scale, so the same screen length covers twice
    // the scene length.
    view->setViewRect(QRectF(0, 0, 4000, 4000), Qt::KeepAspectRatio, false);
    EXPECT_NEAR(pickAt(QPointF(1000, 1000)).reach() / near.reach(), 2.0, 1e-3);
}

TEST(MVPointPick, NearestInsideTakesOnlyPointsInTheSquareAndKeepsTheFirstOfATie)
{
    const MVPointPick pick(QPointF(0, 0), 1.0, 10.0);
    const struct
    {
        const char *name;
        QVector<QPointF> points;
        // The expected value is an index into points, or -1. The squared distances of "nearest"
        // are 50, 5 and 9, giving index 1; in the tie all three points are 5 away. The corner (10,
        // 10) counts as inside, while (0, 11) is nearer but lies beyond the reach of 10.
        int expected;
    } cases[] = {
        { "none", {}, -1 },
        { "outside the square", { { 11, 0 }, { 0, -10.5 } }, -1 },
        { "nearest", { { 5, 5 }, { 1, 2 }, { -3, 0 } }, 1 },
        { "tie keeps the first", { { 3, 4 }, { -4, 3 }, { 5, 0 } }, 0 },
        { "corner inside, nearer outside is skipped", { { 10, 10 }, { 0, 11 } }, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pick.nearestInside(c.points), c.expected);
    }
}
