/*
 * Checks relation files on disk in a temporary directory: row order, matching a row against the
 * format, replacing the format and refusing the other kind of file. The fixture gives each test an
 * open, empty file with a five-word format, so a test starts by adding rows or by closing it.
 * Values go in by their position in the format and come back in that order, or in the order of the
 * words asked for.
 */
#include "geopointfile.h"
#include "georelationfile.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace GeoNameSpace;

GeoFormat relationFormat()
{
    return GeoFormat { GeoWord("FieldRecordNumber", "Field Record Number", Int32Coding),
                       GeoWord("SourceLine", "Source Line", DoubleCoding),
                       GeoWord("PointNumber", "Point Number", DoubleCoding),
                       GeoWord("FieldTapeNumber", "Field Tape Number", TextCoding),
                       GeoWord("LineIndex", "Line Index", Int32Coding) };
}

class GeoRelationFileTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may take the file as
    // open and formatted.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file.setFileName(dir.filePath("set.x"));
        ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
        ASSERT_TRUE(file.setFormat(relationFormat()));
    }

    // Declared before the file and so destroyed after it: the directory is deleted only once the
    // file object is gone.
    QTemporaryDir dir;
    GeoRelationFile file;
};

TEST_F(GeoRelationFileTest, RowsKeepInsertionOrderAcrossReopening)
{
    // Identical relations and keys out of order: nothing merged, nothing sorted.
    const QList<QVector<QVariant>> relations {
        { 30, 5001.5, 101.0, "T1", 7 },
        { 10, 5001.5, 101.0, "T1", 8 },
        { 20, 5000.0, 102.0, "a,b;c", 9 },
        { 10, 5001.5, 101.0, "T1", 8 },
    };
    ASSERT_TRUE(file.beginTransaction());
    for (const QVector<QVariant> &relation : relations)
        ASSERT_TRUE(file.addRelation(relation)) << qPrintable(file.lastError());
    ASSERT_TRUE(file.endTransaction());
    file.close();

    // A second object reads the rows back, so nothing the first one held in memory can help.
    GeoRelationFile reopened(dir.filePath("set.x"));
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(reopened.format(), relationFormat());
    EXPECT_EQ(reopened.count(), 4);
    EXPECT_EQ(reopened.values(QStringList()), relations);
    const QList<QVector<QVariant>> lines =
        reopened.values(QStringList { "LineIndex", "FieldRecordNumber" });
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QVector<QVariant>({ 7, 30 }));
    EXPECT_EQ(lines.at(2), QVector<QVariant>({ 9, 20 }));

    // Rows 0, 1 and 3 meet both conditions. The integer 101 finds the stored double 101.0, and the
    // duplicate row counts twice, which gives 30, 10, 10.
    const QList<QVector<QVariant>> matching =
        reopened.values({ "SourceLine", "PointNumber" }, { 5001.5, 101 }, { "FieldRecordNumber" });
    ASSERT_EQ(matching.size(), 3);
    EXPECT_EQ(matching.at(0).first(), QVariant(30));
    EXPECT_EQ(matching.at(1).first(), QVariant(10));
    EXPECT_EQ(matching.at(2).first(), QVariant(10));
}

TEST_F(GeoRelationFileTest, RelationsMustMatchTheFormat)
{
    // Two values for five words: the row is refused whole and lastError() says why.
    EXPECT_FALSE(file.addRelation({ 1, 2.0 }));
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_EQ(file.count(), 0);
}

TEST_F(GeoRelationFileTest, SetFormatEmptiesTheTable)
{
    ASSERT_TRUE(file.addRelation({ 1, 2.0, 3.0, "t", 0 }));
    const GeoFormat other { GeoWord("FromChannel", "From Channel", Int32Coding) };
    ASSERT_TRUE(file.setFormat(other));
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.format(), other);
    ASSERT_TRUE(file.addRelation({ 12 }));
    EXPECT_EQ(file.values(QStringList()), QList<QVector<QVariant>>({ { 12 } }));
}

TEST_F(GeoRelationFileTest, PointAndRelationFilesDoNotOpenEachOther)
{
    file.close();
    // The fixture has already made set.x a relation file; the second half tries the reverse with a
    // fresh point file.
    GeoPointFile points(dir.filePath("set.x"));
    EXPECT_FALSE(points.open());
    GeoPointFile realPoints(dir.filePath("set.r"));
    ASSERT_TRUE(realPoints.open());
    realPoints.close();
    GeoRelationFile relations(dir.filePath("set.r"));
    EXPECT_FALSE(relations.open());
}

} // namespace
