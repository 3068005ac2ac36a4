/*
 * Checks that rewriting the words of the points in a GeoPointFile either succeeds as a whole or
 * changes nothing. The fixture writes 40 points in the old format to a temporary file, and the
 * conversion function turns the words of one point into those of the new format. One test
 * relayouts the file and compares format, words, coordinates and extents with what was written;
 * the other makes relayout fail in several ways and compares table dumps taken before and after.
 * Both close and reopen the file, so the result is also checked as stored, not just as held by the
 * open object.
 */
#include "geobindata.h"
#include "geopointfile.h"
#include "geotestsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace GeoNameSpace;

// Every column of "Bin" and "Point" in row order, as text: what a failed relayout must keep.
QStringList tables(GeoPointFile *file)
{
    QStringList rows;
    QSqlQuery query(*file->database());
    for (const QString &table : { QStringLiteral("Bin"), QStringLiteral("Point") }) {
        query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (query.next()) {
            QStringList fields;
            // The column count comes from the record, so a change in a column that no test names
            // still shows up in the comparison.
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            rows << table + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Leaves out "BinData", the column that holds the point entries and so has to change in a
// relayout. Ordering by "CubeId" makes two lists comparable even if rows were written back in
// another order.
QStringList binExtents(GeoPointFile *file)
{
    QStringList rows;
    QSqlQuery query(*file->database());
    query.exec(QStringLiteral("SELECT \"CubeId\", \"MinX\", \"MinY\", \"MaxX\", \"MaxY\", "
                              "\"MinFactor\", \"MaxFactor\" FROM \"Bin\" ORDER BY \"CubeId\""));
    while (query.next()) {
        QStringList fields;
        // 17 significant digits give each double a distinct text, so equal strings mean equal
        // values with no tolerance.
        for (int i = 0; i < 7; ++i)
            fields << QString::number(query.value(i).toDouble(), 'g', 17);
        rows << fields.join(QLatin1Char(','));
    }
    return rows;
}

// Offsets (64-bit) and a count per point; coordinates that a six-decimal text would round.
class GeoPointRelayoutTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running. The format has to be set before the
    // points are written, as their three words follow it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file.setFileName(dir.filePath(QStringLiteral("bins.gap")));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.setFormat(oldFormat()));
        // An 8 by 5 grid with a step of 25: point 10 lies in column 2, row 1, and has the words
        // 120, 30000000000 and 11. From point 1 on the second word exceeds a signed 32-bit
        // integer, so a narrowing conversion would be caught.
        for (int i = 0; i < 40; ++i) {
            const double x = 7000000.123456789 + (i % 8) * 25.0 + 1e-7 * i;
            const double y = 0.1 + 0.2 + (i / 8) * 25.0;
            original << GeoTest::point(x, y, { qint64(i) * 12, qint64(i) * 3000000000LL, i + 1 });
        }
        GeoTest::writeLevelOfDetail(&file, original);
        ASSERT_EQ(file.points().size(), 40);
    }

    static GeoFormat oldFormat()
    {
        return { GeoWord(QStringLiteral("Offset"), QStringLiteral("Offset"), Int64Coding),
                 GeoWord(QStringLiteral("RoseOffset"), QStringLiteral("RoseOffset"), Int64Coding),
                 GeoWord(QStringLiteral("RoseCount"), QStringLiteral("RoseCount"), Int32Coding) };
    }

    // The offset scaled from records of 12 bytes to 20, the rose run kept, a new empty run.
    static GeoFormat newFormat()
    {
        return { GeoWord(QStringLiteral("Offset"), QStringLiteral("Offset"), Int64Coding),
                 GeoWord(QStringLiteral("NewOffset"), QStringLiteral("NewOffset"), Int64Coding),
                 GeoWord(QStringLiteral("NewCount"), QStringLiteral("NewCount"), Int32Coding),
                 GeoWord(QStringLiteral("RoseOffset"), QStringLiteral("RoseOffset"), Int64Coding),
                 GeoWord(QStringLiteral("RoseCount"), QStringLiteral("RoseCount"), Int32Coding) };
    }

    // The words must come in the order of newFormat(): old word 1 moves to 3 and old word 2 to 4.
    // Point 3 goes from (36, 9000000000, 4) to (60, 0, 0, 9000000000, 4).
    static bool scale(const GeoPoint &point, QVector<QVariant> *words, QString *)
    {
        *words = { point.wordValue(0).toLongLong() / 12 * 20, qint64(0), 0, point.wordValue(1),
                   point.wordValue(2) };
        return true;
    }

    // Declared before the file so that it is destroyed after it: the file object is gone before
    // the directory is removed.
    QTemporaryDir dir;
    GeoPointFile file;
    // Point i has the count i + 1.
    QList<GeoPoint> original;
};

TEST_F(GeoPointRelayoutTest, EveryBandAndPointTakesTheNewWordsWithExactCoordinates)
{
    const QStringList extents = binExtents(&file);
    // Taken before the relayout as the reference for the last query of the same kind. The
    // rectangle encloses the whole grid, so only the second argument limits the result.
    const int levelPoints = file.points(QRectF(0, 0, 1e8, 1e8), 0.6 * GeoTest::Diagonal, true).size();
    ASSERT_TRUE(file.relayout(newFormat(), scale)) << qPrintable(file.lastError());

    EXPECT_EQ(file.format(), newFormat());
    EXPECT_EQ(binExtents(&file), extents) << "Bin's other columns stay";
    EXPECT_EQ(file.count(), 40);
    for (const bool levels : { false, true }) {
        const QList<GeoPoint> points =
            levels ? file.points(QRectF(0, 0, 1e8, 1e8), 0.0, true) : file.points();
        ASSERT_EQ(points.size(), 40);
        for (const GeoPoint &point : points) {
            // The count identifies the point, so the check needs no particular order of results. A
            // count lost in the move would read as 0 and give -1, which the next line stops before
            // it is used as an index.
            const int i = point.wordValue(4).toInt() - 1;
            ASSERT_GE(i, 0);
            EXPECT_EQ(point.coordinate(), original.at(i).coordinate()) << "bit for bit";
            EXPECT_EQ(point.wordValue(0).toLongLong(), qint64(i) * 20);
            EXPECT_EQ(point.wordValue(3).toLongLong(), qint64(i) * 3000000000LL);
            EXPECT_EQ(point.wordValue(2).toInt(), 0);
        }
    }
    EXPECT_EQ(file.points(QRectF(0, 0, 1e8, 1e8), 0.6 * GeoTest::Diagonal, true).size(),
              levelPoints)
        << "coarser bands keep their points";
    file.close();
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.format(), newFormat());
    for (const GeoPoint &point : file.points())
        EXPECT_EQ(point.wordValue(0).toLongLong(), (point.wordValue(4).toInt() - 1) * 20);
}

TEST_F(GeoPointRelayoutTest, AFailureLeavesTheFileAsItWas)
{
    const struct
    {
        const char *fault;
        // Returns void because ASSERT_TRUE can only be used in such functions; a failure there
        // leaves the lambda, not the test.
        std::function<void()> prepare;
        GeoPointFile::Relayout words;
    } cases[] = {
        { "a Bin entry shorter than the format",
          [this] {
              QSqlQuery query(*file.database());
              ASSERT_TRUE(query.exec(QStringLiteral(
                  "UPDATE \"Bin\" SET \"BinData\" = \"BinData\" || ';1,2,3' WHERE \"CubeId\" = "
                  "(SELECT MAX(\"CubeId\") FROM \"Bin\")")));
          },
          scale },
        { "a refused point", [] {},
          [](const GeoPoint &point, QVector<QVariant> *words, QString *error) {
              *error = QStringLiteral("refused");
              // Count 33 belongs to point 32, so the conversion succeeds for the other points and
              // the refusal concerns a single one. The error text is set beforehand, as scale()
              // never writes one.
              return point.wordValue(2).toInt() != 33 && scale(point, words, error);
          } },
        { "an empty Bin entry", [this] {
              QSqlQuery query(*file.database());
              ASSERT_TRUE(query.exec(QStringLiteral(
                  "UPDATE \"Bin\" SET \"BinData\" = \"BinData\" || ';' WHERE \"CubeId\" = "
                  "(SELECT MIN(\"CubeId\") FROM \"Bin\")")));
          },
          scale },
    };
    // The cases share one file, and what a prepare step adds to "Bin" stays there for the next
    // case. The reference dump is therefore taken anew each time, after the step and before the
    // relayout.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        c.prepare();
        const QStringList before = tables(&file);
        EXPECT_FALSE(file.relayout(newFormat(), c.words));
        EXPECT_FALSE(file.lastError().isEmpty());
        EXPECT_EQ(file.format(), oldFormat());
        EXPECT_EQ(tables(&file), before);
        file.close();
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.format(), oldFormat()) << "the file kept its format too";
        EXPECT_EQ(tables(&file), before);
    }
}

} // namespace
