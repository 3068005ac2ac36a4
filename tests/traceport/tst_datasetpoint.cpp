/*
 * Checks DatasetPoint, a GeoPoint whose three words hold the original x, the original y and a file
 * offset. Values go in through the named setters or through the base class's word functions, and
 * both ways must read back alike. Rounding happens when the original coordinate is read, not when
 * it is stored.
 */
#include <datasetpoint.h>

#include <gtest/gtest.h>

TEST(DatasetPoint, StartsAtOriginWithThreeWords)
{
    DatasetPoint point;
    EXPECT_EQ(point.coordinate(), QPointF(0, 0));
    EXPECT_EQ(point.wordCount(), 3);
    EXPECT_EQ(point.fileOffset(), 0);
}

TEST(DatasetPoint, OriginalCoordinateRoundsLikeVariantToInt)
{
    struct Case
    {
        QPointF stored;
        QPointF read;
    };
    // Halves go up rather than away from zero: 2.5 reads as 3, but -2.5 as -2.
    const Case cases[] = { { { 1234.6, -5.4 }, { 1235, -5 } },
                           { { 2.5, -2.5 }, { 3, -2 } },
                           { { -0.4, 0.49 }, { 0, 0 } },
                           { { 6543210.5, -1e6 }, { 6543211, -1000000 } } };
    for (const Case &c : cases) {
        DatasetPoint point;
        point.setOriginalCoordinate(c.stored);
        EXPECT_EQ(point.originalCoordinate(), c.read);
        // The words keep the doubles.
        EXPECT_EQ(point.wordValue(DatasetPoint::OriginalXWord).type(), QVariant::Double);
        // The word is not rounded: a stored y of 0.49 reads as 0 through originalCoordinate() but
        // stays 0.49 here.
        EXPECT_EQ(point.wordValue(DatasetPoint::OriginalYWord).toDouble(), c.stored.y());
    }
}

TEST(DatasetPoint, FileOffsetIsWordTwo)
{
    DatasetPoint point;
    point.setFileOffset(123456789);
    EXPECT_EQ(point.fileOffset(), 123456789);
    EXPECT_EQ(point.wordValue(DatasetPoint::FileOffsetWord), QVariant(123456789));
}

TEST(DatasetPoint, CopiesFromGeoPointKeepWords)
{
    GeoPoint geo(QPointF(10.5, 20.25));
    geo.setWordCount(3);
    geo.setWordValue(0, 500000.4);
    geo.setWordValue(1, 6000000.6);
    geo.setWordValue(2, 4242);

    DatasetPoint point(geo);
    EXPECT_EQ(point.coordinate(), geo.coordinate());
    EXPECT_EQ(point.wordValues(), geo.wordValues());
    EXPECT_EQ(point.originalCoordinate(), QPointF(500000, 6000001));
    EXPECT_EQ(point.fileOffset(), 4242);

    DatasetPoint assigned;
    assigned = geo;
    // The cast selects the comparison of the base class, which is the type of geo.
    EXPECT_EQ(static_cast<const GeoPoint &>(assigned), geo);
    DatasetPoint copy(point);
    EXPECT_EQ(static_cast<const GeoPoint &>(copy), geo);
}
