// Choosing a seismogram on the map in the program: a left click of edit mode 2 reaches the main
// window, which activates the record in the attributes table and the trace display; the active
// pattern redraws round it without moving the map.

#include "mvpatternfixture.h"

#include <graphicsview.h>
#include <mvactivepatternlayer.h>
#include <mvactivepatternsettings.h>
#include <mvactivepatternwidgetcontroller.h>
#include <ssattributesmanager.h>
#include <sstable.h>

#include <QTest>

namespace {

using Shot = MVPatternTest::Shot;

QVector<Shot> threeShots()
{
    return { { 1, { 1000, 0 }, { { 0, 0 }, { 100, 0 } } },
             { 2, { 2000, 0 }, { { 0, 0 }, { 200, 0 } } },
             { 3, { 3000, 0 }, { { 0, 0 }, { 100, 0 } } } };
}

} // namespace

class ActivePatternPick : public MVPatternTest
{
};

TEST_F(ActivePatternPick, AClickActivatesTheSeismogramEverywhereWithoutMovingTheMap)
{
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    patternSettings()->setPositionOnCenter(true);
    for (int record : { 3, 2 }) {
        SCOPED_TRACE(record);
        // The chosen shot lies off the middle of the view, where centring would move it.
        showMapRect(QRectF(record * 1000.0 - 250, -300, 1500, 600));
        const QRectF before = graphicsView()->viewRect();
        clickMap(QPointF(record * 1000.0 + 10, 5));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !shownTraces().isEmpty() && shownTraces().first().first() == record; },
            5000));
        EXPECT_EQ(store->activatedObjectId(), surveyIds.first());
        EXPECT_EQ(store->activatedKeys().value(0).toInt(), record);
        EXPECT_EQ(patternLayer()->centrePoint(), QPointF(record * 1000.0, 0));
        EXPECT_EQ(graphicsView()->viewRect(), before);
        EXPECT_TRUE(patternController()->centreOnActivation());
    }
}
