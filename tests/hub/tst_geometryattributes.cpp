/*
 * Checks the geometry attribute words, the list that holds them, the cache record format and the
 * bin point that records where each rose word's data lies. Words are built from an integer type or
 * as a standard list, pass through text and back, and are compared with isEqual(). List copies
 * share their word pointers while clones own new ones, so each set of words is freed once with
 * deleteAll(). The bin point is followed from its setters through a plain point and a point file
 * and back.
 */
#include <geometryattributesparameters.h>
#include <geometryattributespoint.h>
#include <geonamespace.h>
#include <geopointfile.h>
#include <offsetlimitationparameters.h>

#include <QScopedPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace GeometryAttributesNameSpace;

TEST(GeometryAttributes, StandardListHasOneWordPerTypeWithFixedNames)
{
    // The names are stored in every project's files: they must never change.
    const QStringList names { "Fold", "MinOffset", "MaxOffset", "OffsetSum", "OffsetRose" };
    const GeoFormat format = standartFormat();
    EXPECT_EQ(format.names(), names);
    GeometryAttributesParameters parameters = GeometryAttributesParameters::standartParameters();
    ASSERT_EQ(parameters.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // Word values start at 1 and list positions at 0: "Fold" at position 0 is type 1 and
        // "OffsetRose" at position 4 is type 5.
        const auto word = static_cast<Word>(i + 1);
        EXPECT_EQ(parameters.at(i)->name(), names.at(i));
        EXPECT_EQ(parameters.at(i)->type(), word);
        EXPECT_TRUE(parameters.at(i)->isEnabled());
        EXPECT_EQ(toString(word), names.at(i));
        EXPECT_EQ(format.at(i).dataCoding(), dataCoding(word));
        EXPECT_FALSE(realWordName(word).isEmpty());
    }
    EXPECT_TRUE(toString(static_cast<Word>(6)).isEmpty());
    parameters.deleteAll();
}

TEST(GeometryAttributes, CacheRecordIsOffsetThenAngle)
{
    const GeoFormat format = cacheFormat();
    ASSERT_EQ(format.size(), 2);
    EXPECT_EQ(format.at(0).name(), QStringLiteral("Offset"));
    EXPECT_EQ(format.at(0).dataCoding(), int(GeoNameSpace::FloatCoding));
    EXPECT_EQ(format.at(1).name(), QStringLiteral("Angle"));
    EXPECT_EQ(format.at(1).dataCoding(), int(GeoNameSpace::Int32Coding));
}

TEST(GeometryAttributes, CreateGivesTheClassOfTheType)
{
    // Only the first and last types carry an offset limitation; the three between them are plain.
    const struct
    {
        int type;
        GeometryAttributeWordParameters::Kind kind;
    } cases[] = { { 1, GeometryAttributeWordParameters::OffsetLimitationKind },
                  { 2, GeometryAttributeWordParameters::PlainKind },
                  { 3, GeometryAttributeWordParameters::PlainKind },
                  { 4, GeometryAttributeWordParameters::PlainKind },
                  { 5, GeometryAttributeWordParameters::OffsetLimitationKind } };
    for (const auto &c : cases) {
        QScopedPointer<GeometryAttributeWordParameters> word(
            GeometryAttributeWordParameters::create(QStringLiteral("w"), c.type, false));
        EXPECT_EQ(word->kind(), c.kind) << c.type;
        EXPECT_EQ(int(word->type()), c.type);
        EXPECT_FALSE(word->isEnabled());
    }
}

TEST(GeometryAttributes, OffsetLimitationRoundTripsThroughItsText)
{
    // The comparison below is exact, so the text must hold enough digits to give back the same
    // float: 12.345678f cut to six significant digits would read as 12.3457 and fail.
    OffsetLimitationParameters word(QStringLiteral("Rose"), OffsetRoseWord, true);
    word.setEnableOffsetLimitation(true);
    word.setMinimumOffset(12.345678f);
    word.setMaximumOffset(4321.125f);

    QScopedPointer<GeometryAttributeWordParameters> copy(
        GeometryAttributeWordParameters::create(QStringLiteral("Rose"), OffsetRoseWord, true));
    ASSERT_TRUE(copy->fromString(word.toString()));
    EXPECT_TRUE(copy->isEqual(word));
    // The cast holds because type 5 is created as the offset limitation class. The pointer only
    // looks into the copy, which keeps ownership.
    const auto *limited = static_cast<OffsetLimitationParameters *>(copy.data());
    EXPECT_EQ(limited->minimumOffset(), 12.345678f);
    EXPECT_EQ(limited->maximumOffset(), 4321.125f);

    // Refused are an empty text, two fields instead of three, a first field that is no number, a
    // first field of 2, and a second field that is no number.
    for (const char *bad : { "", "1;2", "x;1;2", "2;1;2", "1;a;2" })
        EXPECT_FALSE(copy->fromString(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(copy->isEqual(word)) << "a refused text changes nothing";

    copy->reset();
    EXPECT_FALSE(limited->isEnableOffsetLimitation());
    EXPECT_FALSE(copy->isEqual(word));
}

TEST(GeometryAttributes, CopiesShareWordsAndClonesDoNot)
{
    GeometryAttributesParameters parameters = GeometryAttributesParameters::standartParameters();
    const GeometryAttributesParameters shared = parameters;
    GeometryAttributesParameters cloned = parameters.clone();
    // Pointers are compared here, not contents: the copy holds the very same words.
    EXPECT_EQ(shared.at(0), parameters.at(0));
    ASSERT_EQ(cloned.size(), parameters.size());
    EXPECT_NE(cloned.at(0), parameters.at(0));
    EXPECT_TRUE(cloned.at(0)->isEqual(*parameters.at(0)));

    EXPECT_EQ(parameters.index(QStringLiteral("MaxOffset")), 2);
    EXPECT_EQ(parameters[QStringLiteral("MaxOffset")], parameters.at(2));
    EXPECT_EQ(parameters[1], parameters.at(1));
    // An unknown name gives index -1 and a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(parameters.index(QStringLiteral("none")), -1);
    EXPECT_EQ(parameters[QStringLiteral("none")], nullptr);
    EXPECT_TRUE(parameters.contains(QStringLiteral("Fold")));
    // Names are matched with case.
    EXPECT_FALSE(parameters.contains(QStringLiteral("fold")));
    // The shared copy is left out: its words are those of parameters, and deleting them again
    // would free them twice.
    parameters.deleteAll();
    cloned.deleteAll();
}

TEST(GeometryAttributes, BinPointKeepsItsRunsPerRoseWord)
{
    GeometryAttributesPoint point;
    point.setAttributesFileOffset(48);
    point.setCacheFilesCount(2);
    point.setCacheFileOffset(1, 800);
    point.setCacheFileCount(1, 25);
    // One word for the attributes offset plus an offset and a count per rose word: with two rose
    // words that is 1 + 2 * 2 = 5.
    EXPECT_EQ(point.wordCount(), GeometryAttributesPoint::format(2).size());
    // More rose words keep the runs so far; new ones are empty; positions outside read 0.
    point.setCacheFilesCount(3);
    EXPECT_EQ(point.attributesFileOffset(), 48);
    EXPECT_EQ(point.cacheFileOffset(1), 800);
    EXPECT_EQ(point.cacheFileCount(1), 25);
    EXPECT_EQ(point.cacheFileCount(2), 0);
    EXPECT_EQ(point.cacheFileOffset(3), 0);
    EXPECT_EQ(point.cacheFileCount(-1), 0);
    point.setCacheFileCount(5, 9); // ignored
    EXPECT_EQ(point.cacheFilesCount(), 3);
    // Through a plain point, as a point file gives it back.
    const GeoPoint stored = point;
    // The runs are rebuilt from the plain point alone, so they must lie in the data it carries.
    EXPECT_EQ(GeometryAttributesPoint(stored).cacheFileOffset(1), 800);
}

// The bin point file's words: offsets in 64 bits, so a rose cache past 2 GiB is addressed; a
// point with such offsets comes back whole from a point file.
TEST(GeometryAttributes, BinPointFormatNamesItsWordsAndHoldsLargeOffsets)
{
    const GeoFormat format = GeometryAttributesPoint::format(QStringList { "RoseA", "RoseB" });
    EXPECT_EQ(format.names(),
              (QStringList { "AttributesFileOffset", "RoseACacheFileOffset", "RoseACacheFileCount",
                             "RoseBCacheFileOffset", "RoseBCacheFileCount" }));
    const int codings[] = { GeoNameSpace::Int64Coding, GeoNameSpace::Int64Coding,
                            GeoNameSpace::Int32Coding, GeoNameSpace::Int64Coding,
                            GeoNameSpace::Int32Coding };
    for (int i = 0; i < format.size(); ++i)
        EXPECT_EQ(format.at(i).dataCoding(), codings[i]) << i;

    // Declared before the file, so it is destroyed after it and removes the folder once the file
    // object is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GeoPointFile file(dir.filePath("grid.gap"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(format));
    GeometryAttributesPoint point;
    // The count comes first, since setting a run at a position outside it is ignored.
    point.setCacheFilesCount(2);
    // 3000000000 exceeds the signed 32-bit limit of 2147483647, and 5000000000 also exceeds the
    // unsigned one of 4294967295, so a narrowed offset would come back changed.
    point.setAttributesFileOffset(Q_INT64_C(3000000000));
    point.setCacheFileOffset(1, Q_INT64_C(5000000000));
    point.setCacheFileCount(1, 360);
    point.setCoordinate(QPointF(500005.0, 7000005.0));
    ASSERT_TRUE(file.addPoints({ point }, QRectF(500000, 7000000, 25, 25), 0.0,
                               GeoPointFile::maximumFactor()));
    const QList<GeoPoint> points = file.points();
    ASSERT_EQ(points.size(), 1);
    const GeometryAttributesPoint back(points.first());
    EXPECT_EQ(back.attributesFileOffset(), Q_INT64_C(3000000000));
    EXPECT_EQ(back.cacheFileOffset(1), Q_INT64_C(5000000000));
    EXPECT_EQ(back.cacheFileCount(1), 360);
    EXPECT_EQ(back.coordinate(), QPointF(500005.0, 7000005.0));
}
