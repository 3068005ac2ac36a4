// The attribute colour map over datasets the importer wrote from SEG-Y files.

#include "mvpatternfixture.h"

#include <mvattributeslayer.h>
#include <mvattributesobject.h>
#include <mvobjectmanager.h>

#include <gtest/gtest.h>

namespace {

using Shot = MVPatternTest::Shot;

MVAttributesLayer *attributesLayer(int datasetId)
{
    for (MVObject *object : MVObjectManager::instance()->objects(MVNameSpace::AttributesObject)) {
        if (object->parentId() == datasetId)
            return static_cast<MVAttributesObject *>(object)->attributesLayer();
    }
    return nullptr;
}

} // namespace

// Post-stack traces carry no shot coordinates: every field record of the first file lies at the
// origin, where one point takes the record of the last; the map notes that dataset alone.
TEST_F(MVPatternTest, SeismogramsOfAFileWithoutShotCoordinatesAreNoted)
{
    const QVector<QPointF> receivers = { { 0, 0 }, { 100, 0 } };
    const int project = createSurveys("P", shotKeys(),
                                      { { { 1, { 0, 0 }, receivers },
                                          { 2, { 0, 0 }, receivers },
                                          { 3, { 0, 0 }, receivers } },
                                        { { 4, { 1000, 0 }, receivers },
                                          { 5, { 2000, 0 }, receivers } } });
    openProject(project);
    ASSERT_EQ(surveyIds.size(), 2);
    const MVAttributesLayer *stacked = attributesLayer(surveyIds.at(0));
    const MVAttributesLayer *shots = attributesLayer(surveyIds.at(1));
    ASSERT_TRUE(stacked && shots);
    EXPECT_TRUE(stacked->note().contains("2 of 3 seismograms have no point of their own"))
        << qPrintable(stacked->note());
    EXPECT_EQ(shots->note(), QString());
}
