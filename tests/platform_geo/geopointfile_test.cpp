/*
 * Tests the point file, an SQLite database with the points in two tables: "Point" has one row per
 * point, and "Bin" has one text entry per cell and level-of-detail band. addPoints writes a "Bin"
 * entry for any band, and "Point" rows as well when the band starts at factor 0. A flag in
 * "PointSource" tells which table points() has to trust after an edit, and triggers keep it up to
 * date. The tests open the file, set its format and then write, in that order, and often use raw
 * SQL on the same database to see what was really stored.
 */
#include "geopointfile.h"
#include "georelationfile.h"
#include "geotestsupport.h"

#include <QDir>
#include <QFile>
#include <QMultiMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace GeoNameSpace;
using GeoTest::Diagonal;

QStringList columnsOf(QSqlDatabase *db, const QString &table)
{
    QSqlQuery query(*db);
    query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QStringList columns;
    while (query.next())
        columns << query.value(1).toString();
    return columns;
}

// A failed query, such as one on a missing table, gives -1, so it cannot be taken for an empty
// table.
int rowsOf(QSqlDatabase *db, const QString &table)
{
    QSqlQuery query(*db);
    query.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    return query.next() ? query.value(0).toInt() : -1;
}

// Takes the first word of each point as its id. Duplicates collapse in the set, so comparing its
// size with the list's size shows whether a point was served twice.
QSet<int> ids(const QList<GeoPoint> &points)
{
    QSet<int> result;
    for (const GeoPoint &p : points)
        result.insert(p.wordValue(0).toInt());
    return result;
}

// Coordinates in a fixed order, to compare selections that may come in different orders.
QVector<QPointF> sorted(QVector<QPointF> coordinates)
{
    // Ties on x are broken by y, otherwise points in one column could end in a different order in
    // each list.
    std::sort(coordinates.begin(), coordinates.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    return coordinates;
}

QVector<QPointF> coordinatesOf(const QList<GeoPoint> &points)
{
    QVector<QPointF> result;
    for (const GeoPoint &p : points)
        result << p.coordinate();
    return sorted(result);
}

// Gives each test its own temporary folder. The file is declared after the folder and so is
// destroyed before it, which matters because the database lives inside.
class GeoPointFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the name is set here. Tests open the file themselves, since several check what
        // happens before or during the first open.
        file.setFileName(path("points.ptd"));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static GeoFormat idFormat()
    {
        return GeoFormat { GeoWord(QStringLiteral("Id"), QStringLiteral("Id"), Int32Coding) };
    }

    QTemporaryDir dir;
    GeoPointFile file;
};

TEST_F(GeoPointFileTest, OpenCreatesAnEmptyFileWhenMissing)
{
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(QFile::exists(path("points.ptd")));
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(file.format().isEmpty());
    EXPECT_TRUE(file.points().isEmpty());
    EXPECT_TRUE(file.boundRect().isNull());
    // The schema's single write still lays large pages and leaves a write-ahead log.
    QSqlQuery pragma(*file.database());
    ASSERT_TRUE(pragma.exec(QStringLiteral("PRAGMA page_size")) && pragma.next());
    EXPECT_EQ(pragma.value(0).toInt(), 32768);
    ASSERT_TRUE(pragma.exec(QStringLiteral("PRAGMA journal_mode")) && pragma.next());
    EXPECT_EQ(pragma.value(0).toString(), QStringLiteral("wal"));
    // Ends the pending read before the file closes its connection.
    pragma.finish();
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.database(), nullptr);
}

TEST_F(GeoPointFileTest, AnEmptyFileOpensAsANewGeoFile)
{
    // A file of zero bytes has no content that could belong to another program, so it is treated
    // as new instead of being refused.
    QFile empty(path("points.ptd"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    ASSERT_TRUE(file.setFormat(idFormat()));
    file.close();
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.format(), idFormat());
}

TEST_F(GeoPointFileTest, OpenFailsWithoutNameOrFolder)
{
    // Neither failure may leave anything behind: no name means nothing to create, and a missing
    // folder is reported rather than made.
    GeoPointFile unnamed;
    EXPECT_FALSE(unnamed.open());
    GeoPointFile lost(path("missing/points.ptd"));
    EXPECT_FALSE(lost.open());
    EXPECT_FALSE(lost.isOpen());
    EXPECT_FALSE(QDir(path("missing")).exists());
}

TEST_F(GeoPointFileTest, OpenRefusesFilesOfAnotherKindAndLeavesThemAsTheyWere)
{
    // Three kinds of wrong file follow: plain text, a foreign database and a database of this
    // library's relation type. Each passes further into the opening checks than the one before, so
    // refusing the text alone would not be enough.
    QFile text(path("text.ptd"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("H26 not a geo file\nR 1001 2001\n");
    text.close();
    {
        // An SQLite database of someone else's.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        other.setDatabaseName(path("foreign.db"));
        ASSERT_TRUE(other.open());
        // The foreign database has a table called "Point" on purpose: the table name by itself
        // must not make it a point file.
        QSqlQuery(other).exec("CREATE TABLE \"Point\"(a)");
        other.close();
    }
    // Qt wants no QSqlDatabase object left when a connection is removed, which is why the block
    // above ends first.
    QSqlDatabase::removeDatabase("foreign");
    GeoRelationFile relations(path("relations.x"));
    ASSERT_TRUE(relations.open());
    relations.close();

    for (const QString name : { "text.ptd", "foreign.db", "relations.x" }) {
        QFile before(path(name));
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        // The bytes are kept for comparison because setting a journal mode or page size on a
        // database can already rewrite its header. The check must therefore come before any such
        // step, and no "-wal" file may appear beside the original.
        const QByteArray bytes = before.readAll();
        before.close();

        GeoPointFile points(path(name));
        EXPECT_FALSE(points.open()) << qPrintable(name);
        EXPECT_FALSE(points.isOpen());
        QFile after(path(name));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes) << qPrintable(name);
        EXPECT_FALSE(QFile::exists(path(name) + "-wal")) << qPrintable(name);
    }
    EXPECT_TRUE(GeoTest::geoConnectionNames().isEmpty());
}

TEST_F(GeoPointFileTest, SetFormatRecreatesPointAndLeavesBinUntouched)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    // The same point goes into two bands. The one from 0 fills "Point" and "Bin", the one from 1
    // upwards fills "Bin" alone, so "Bin" has two rows and "Point" one before the format changes.
    ASSERT_TRUE(file.addPoints({ GeoTest::point(1, 2, { 5 }) }, QRectF(0, 0, 50, 50), 0, 1));
    ASSERT_TRUE(file.addPoints({ GeoTest::point(1, 2, { 5 }) }, QRectF(0, 0, 50, 50), 1,
                               GeoPointFile::maximumFactor()));

    // Word names may hold spaces, quotes and Cyrillic letters.
    const GeoFormat format { GeoWord(QStringLiteral("Receiver Line"), "Line", DoubleCoding),
                             GeoWord(QStringLiteral("Пикет \"N\""), "Point", Int32Coding),
                             GeoWord(QStringLiteral("Code"), "Code", TextCoding),
                             GeoWord(QStringLiteral("Big"), "Big", Int64Coding),
                             GeoWord(QStringLiteral("Static"), "Static", FloatCoding) };
    ASSERT_TRUE(file.setFormat(format)) << qPrintable(file.lastError());
    EXPECT_EQ(columnsOf(file.database(), "Point"),
              QStringList({ "PointXCoordinate", "PointYCoordinate", "Receiver Line", "Пикет \"N\"",
                            "Code", "Big", "Static" }));
    // Rows of "Point" have the old columns and cannot survive a new layout. "Bin" keeps its values
    // as text in a single column, so its table need not be made again.
    EXPECT_EQ(rowsOf(file.database(), "Point"), 0);
    EXPECT_EQ(rowsOf(file.database(), "Bin"), 2);
    EXPECT_TRUE(columnsOf(file.database(), "Bin").mid(0, 2)
                == QStringList({ "CubeId", "BinData" }));
    EXPECT_EQ(file.format(), format);
    EXPECT_EQ(file.count(), 0);
}

// What a file holds besides its rows: its tables, triggers and the format it keeps.
QStringList schemaOf(QSqlDatabase *db)
{
    QStringList rows;
    QSqlQuery query(*db);
    // Sorting by name makes two files comparable even if their tables and triggers were created in
    // a different order. The stored SQL is included, so a changed column type or trigger body also
    // shows.
    query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (query.next())
        rows << query.value(0).toString() + " " + query.value(1).toString() + ": "
                + query.value(2).toString();
    // The fields are taken by position, so the order of the columns in "Format" matters here.
    // Sorting by "Position" gives the words in format order.
    query.exec(QStringLiteral("SELECT * FROM \"Format\" ORDER BY \"Position\""));
    while (query.next())
        rows << query.value(1).toString() + "," + query.value(2).toString() + ","
                + query.value(3).toString();
    query.exec(QStringLiteral("SELECT \"FromBin\" FROM \"PointSource\""));
    while (query.next())
        rows << "FromBin " + query.value(0).toString();
    return rows;
}

TEST_F(GeoPointFileTest, CreateMakesWhatOpenAndSetFormatMake)
{
    const GeoFormat formats[] = {
        GeoFormat(),
        idFormat(),
        GeoFormat { GeoWord(QStringLiteral("Receiver Line"), "Line", DoubleCoding),
                    GeoWord(QStringLiteral("Пикет \"N\""), "Point", Int32Coding),
                    GeoWord(QStringLiteral("Code"), "Code", TextCoding) },
    };
    const QList<GeoPoint> points { GeoTest::point(1, 2, { 7, 8, "a" }),
                                   GeoTest::point(3, 4, { 9, 10, "b" }) };
    int k = 0;
    for (const bool synchronous : { true, false })
        for (const GeoFormat &format : formats) {
            GeoPointFile made(path(QStringLiteral("made%1.ptd").arg(k)));
            // The counter moves on after the second name, so each pair shares a number and no pair
            // meets files of an earlier round, which create would refuse.
            GeoPointFile opened(path(QStringLiteral("opened%1.ptd").arg(k++)));
            made.setSynchronous(synchronous);
            ASSERT_TRUE(made.create(format)) << qPrintable(made.lastError());
            QSqlQuery mode(*made.database());
            ASSERT_TRUE(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
            // The write-ahead log is expected with both settings of setSynchronous, so a file made
            // quickly ends in the same journal mode.
            EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
            mode.finish();
            ASSERT_TRUE(opened.open() && opened.setFormat(format));
            EXPECT_EQ(made.format(), format);
            EXPECT_EQ(schemaOf(made.database()), schemaOf(opened.database()));
            QList<GeoPoint> laidOut;
            for (const GeoPoint &point : points) {
                laidOut << point;
                // The sample points have three words while the formats have none, one or three.
                // Cutting the count to the format's size makes each point fit: under idFormat only
                // the 7 and the 9 stay.
                laidOut.last().setWordCount(format.size());
            }
            for (GeoPointFile *file : { &made, &opened })
                ASSERT_TRUE(file->addPoints(laidOut, QRectF(0, 0, 50, 50), 0,
                                            GeoPointFile::maximumFactor()));
            // Closing and reopening shows that the schema and rows of the created file are on disk
            // and not just in the open object. The schemas are compared again because the first
            // write may add to them.
            made.close();
            ASSERT_TRUE(made.open());
            EXPECT_EQ(made.format(), format);
            EXPECT_EQ(made.points(), opened.points());
            EXPECT_EQ(made.points(QRectF(0, 0, 50, 50), 1, true),
                      opened.points(QRectF(0, 0, 50, 50), 1, true));
            EXPECT_EQ(schemaOf(made.database()), schemaOf(opened.database()));
        }
}

TEST_F(GeoPointFileTest, CreateRefusesAnExistingFileOrAMissingFolder)
{
    ASSERT_TRUE(file.open() && file.setFormat(idFormat()));
    file.close();
    QFile foreign(path("foreign.ptd"));
    // One existing file is a valid point file and the other is not; create must refuse both, as it
    // never takes over what is already there.
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly) && foreign.write("not a geo file") > 0);
    foreign.close();
    for (const QString &name : { QStringLiteral("points.ptd"), QStringLiteral("foreign.ptd") }) {
        GeoPointFile existing(path(name));
        EXPECT_FALSE(existing.create(GeoFormat()));
        EXPECT_FALSE(existing.isOpen());
        EXPECT_FALSE(existing.lastError().isEmpty());
    }
    // A refused create must not have emptied the good file, so its format is read back.
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.format(), idFormat());
    ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
    EXPECT_EQ(foreign.readAll(), QByteArray("not a geo file"));
    GeoPointFile lost(path("missing/points.ptd"));
    EXPECT_FALSE(lost.create(idFormat()));
    EXPECT_FALSE(QDir(path("missing")).exists());
}

TEST_F(GeoPointFileTest, SetFormatRefusesNamesThatClash)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    // SQLite compares column names without regard to case, so "pointxcoordinate" meets the
    // built-in coordinate column and "Line" meets "LINE". RowId is SQLite's own name for a row's
    // key, and a column of that name would hide it. An empty name and the coding 3 are refused
    // too.
    const GeoFormat clashes[] = {
        GeoFormat { GeoWord("pointxcoordinate", "x", DoubleCoding) },
        GeoFormat { GeoWord("Line", "a", DoubleCoding), GeoWord("LINE", "b", DoubleCoding) },
        GeoFormat { GeoWord("", "empty", DoubleCoding) },
        GeoFormat { GeoWord("Odd", "odd", 3) },
        GeoFormat { GeoWord("RowId", "row", Int32Coding) },
    };
    for (const GeoFormat &format : clashes) {
        EXPECT_FALSE(file.setFormat(format)) << qPrintable(format.first().name());
        EXPECT_FALSE(file.lastError().isEmpty());
        // The refusal must come before the old table is dropped, or the file would be left without
        // a usable format.
        EXPECT_EQ(file.format(), idFormat());
    }
}

TEST_F(GeoPointFileTest, LevelOfDetailBandsServeEachFactor)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    // 10 x 10 points 10 apart: four dense 50 x 50 cells of 25 points each.
    const QList<GeoPoint> points = GeoTest::grid(10, 10);
    GeoTest::writeLevelOfDetail(&file, points);

    const QRectF everything(-1000, -1000, 3000, 3000);
    struct BandCase
    {
        double factor;
        int expected;
    };
    // Divided over the four cells, the counts are 25, 5, 3 and 1 points. A band begins at its
    // lower limit: 0.5 * Diagonal already gives the 20 of the next band. The largest factor must
    // still find the coarsest band, while a negative one lies below them all and finds nothing.
    const BandCase cases[] = {
        { 0.0, 100 },
        { 0.25 * Diagonal, 100 },
        { 0.5 * Diagonal, 20 },
        { 0.75 * Diagonal, 12 },
        { Diagonal, 4 },
        { 1e300, 4 },
        { GeoPointFile::maximumFactor(), 4 },
        { -1.0, 0 },
    };
    for (const BandCase &c : cases) {
        const QList<GeoPoint> served = file.points(everything, c.factor, true);
        EXPECT_EQ(served.size(), c.expected) << "factor " << c.factor;
        // As many distinct ids as points means that no point came from two bands at once.
        EXPECT_EQ(ids(served).size(), c.expected) << "factor " << c.factor;
        // The drawing read serves the same points' coordinates.
        EXPECT_EQ(sorted(file.coordinates(everything, c.factor)), coordinatesOf(served))
            << "factor " << c.factor;
        // So does the read with a word's values, each value beside its own point.
        QVector<QPointF> coordinates;
        QVector<double> values;
        file.coordinatesAndValues(everything, c.factor, 0, &coordinates, &values);
        // The maps pair each value with its coordinate whatever the order of reading. Comparing
        // the two lists separately would miss values that had slipped by one place.
        QMultiMap<double, QPointF> read, expected;
        for (int i = 0; i < coordinates.size(); ++i)
            read.insert(values.at(i), coordinates.at(i));
        for (const GeoPoint &p : served)
            expected.insert(p.wordValue(0).toDouble(), p.coordinate());
        EXPECT_EQ(read, expected) << "factor " << c.factor;
    }

    // Only the cells meeting the rectangle are served, also with a rectangle drawn backwards.
    EXPECT_EQ(file.points(QRectF(0, 0, 10, 10), Diagonal, true).size(), 1);
    // Cells are served whole. The rectangle reaches only to (10, 10), where four grid points lie,
    // yet all 25 points of the cell it meets come back.
    EXPECT_EQ(file.points(QRectF(0, 0, 10, 10), 0.0, true).size(), 25);
    EXPECT_TRUE(file.points(QRectF(500, 500, 10, 10), 0.0, true).isEmpty());
    // A rectangle from (10, 10) with a size of -10 covers the same area and has to be normalized
    // before it is compared with the cells' bounds.
    EXPECT_EQ(sorted(file.coordinates(QRectF(10, 10, -10, -10), 0.0)),
              coordinatesOf(file.points(QRectF(0, 0, 10, 10), 0.0, true)));
    EXPECT_TRUE(file.coordinates(QRectF(500, 500, 10, 10), 0.0).isEmpty());
    // No comparison with NaN is true, so such a factor must end in an empty result and not in some
    // band.
    EXPECT_TRUE(file.coordinates(everything, std::nan("")).isEmpty());

    // "Point" holds every point once, in the order the finest bands were added.
    EXPECT_EQ(file.count(), 100);
    const QList<GeoPoint> all = file.points();
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(ids(all), ids(points));
    EXPECT_EQ(file.boundRect(), QRectF(0, 0, 90, 90));

    // Without the level of detail every stored point inside the rectangle.
    const QList<GeoPoint> inside = file.points(QRectF(0, 0, 20, 10), 1e9, false);
    // The edges count as inside: x of 0, 10 and 20 with y of 0 and 10 gives six points. The huge
    // factor has no effect because the last argument turns the bands off.
    EXPECT_EQ(ids(inside), QSet<int>({ 0, 1, 2, 10, 11, 12 }));
}

TEST_F(GeoPointFileTest, PointsComeBackUnmovedAndUnrounded)
{
    ASSERT_TRUE(file.open());
    const GeoFormat format { GeoWord("Code", "Code", TextCoding),
                             GeoWord("Line", "Line", DoubleCoding),
                             GeoWord("Big", "Big", Int64Coding),
                             GeoWord("Static", "Static", FloatCoding),
                             GeoWord("FileOffset", "FileOffset", Int32Coding) };
    ASSERT_TRUE(file.setFormat(format));
    // Each value would expose a particular loss: separators and a percent sign in text, 2^53 + 1
    // in Int64, a float with no exact decimal form, and coordinates with nine decimals that must
    // not be snapped or stored relative to the cell.
    const GeoPoint stored = GeoTest::point(
        654321.123456789, 6543210.57,
        { QStringLiteral("a,b;c 100%"), 1001.5, Q_INT64_C(9007199254740993), QVariant(0.1f), 480 });
    const QRectF cell(654300, 6543200, 50, 50);
    // A coarse band alone goes into "Bin" only; the finest band also into "Point".
    ASSERT_TRUE(file.addPoints({ stored }, cell, Diagonal, GeoPointFile::maximumFactor()));
    EXPECT_EQ(file.count(), 0);
    ASSERT_TRUE(file.addPoints({ stored }, cell, 0, Diagonal));
    EXPECT_EQ(file.count(), 1);

    // The factor 2 * Diagonal lies in the coarse band, so this point comes from the text in "Bin".
    // The last check reads the typed columns of "Point", and both ways must give an equal point.
    const QList<GeoPoint> coarse = file.points(cell, 2 * Diagonal, true);
    ASSERT_EQ(coarse.size(), 1);
    EXPECT_EQ(coarse.first(), stored);
    EXPECT_EQ(coarse.first().wordValue(0).toString(), QStringLiteral("a,b;c 100%"));
    const QList<GeoPoint> fine = file.points(cell, 0, true);
    ASSERT_EQ(fine.size(), 1);
    EXPECT_EQ(fine.first(), stored);
    ASSERT_EQ(file.points().size(), 1);
    EXPECT_EQ(file.points().first(), stored);
}

TEST_F(GeoPointFileTest, TextMadeAheadStoresWhatAddPointsStores)
{
    const GeoFormat format { GeoWord("Code", "Code", TextCoding),
                             GeoWord("Line", "Line", DoubleCoding) };
    // addEncodedPoints gets both the points and their finished text, so the encoding can be done
    // beforehand. The text must come from the same points and format, since it goes to "Bin" while
    // the points go to "Point".
    const QList<GeoPoint> points { GeoTest::point(10.5, 20.25, { QStringLiteral("a;b"), 1001.5 }),
                                   GeoTest::point(11, 21, { QStringLiteral("c"), -3.0 }) };
    const QRectF cell(0, 0, 50, 50);
    GeoPointFile ahead(path("ahead.ptd"));
    for (GeoPointFile *f : { &file, &ahead }) {
        ASSERT_TRUE(f->open());
        ASSERT_TRUE(f->setFormat(format));
    }
    ASSERT_TRUE(file.addPoints(points, cell, 0, Diagonal));
    ASSERT_TRUE(
        ahead.addEncodedPoints(points, GeoPointFile::binData(points, format), cell, 0, Diagonal));
    for (GeoPointFile *f : { &file, &ahead }) {
        QSqlQuery query(*f->database());
        ASSERT_TRUE(query.exec("SELECT BinData, MinX, MaxY, MinFactor, MaxFactor FROM Bin"));
        ASSERT_TRUE(query.next());
        // MinX and MaxY hold the bounds of the cell, 0 and 50, not those of the points, which
        // would be 10.5 and 21. Look-ups select by these bounds.
        EXPECT_EQ(query.value(0).toByteArray(), GeoPointFile::binData(points, format));
        EXPECT_EQ(query.value(1).toDouble(), 0);
        EXPECT_EQ(query.value(2).toDouble(), 50);
        EXPECT_EQ(query.value(4).toDouble(), Diagonal);
        EXPECT_FALSE(query.next());
        EXPECT_EQ(f->points(), points);
    }
}

// Entries written together go in several to a statement; the file holds what the same entries
// written one at a time give, value for value and type for type, whatever their count and the
// width of the format.
TEST_F(GeoPointFileTest, EntriesWrittenTogetherAreThoseWrittenOneAtATime)
{
    const int codings[] = { Int32Coding, DoubleCoding, TextCoding, Int64Coding, FloatCoding };
    GeoFormat wide;
    // The five codings repeat over 40 words, so each occurs eight times. A wide format needs many
    // bound values per row, and this limits how many rows fit in one statement.
    for (int w = 0; w < 40; ++w) {
        const QString name = QStringLiteral("W%1").arg(w);
        wide.append(GeoWord(name, name, codings[w % 5]));
    }
    const auto entries = [](int count, const GeoFormat &format) {
        std::vector<GeoPointFile::EncodedRow> rows;
        for (int i = 0; i < count; ++i) {
            QVector<QVariant> values;
            // The nulls move from row to row, since (i + w) % 7 hits a different word each time.
            // The other values are doubles even for text and integer words, so any conversion on
            // the way in has to be the same for grouped and single rows.
            for (int w = 0; w < format.size(); ++w)
                values << ((i + w) % 7 == 0 ? QVariant() : QVariant(i * 0.5 + w));
            const QList<GeoPoint> points { GeoTest::point(i * 1.25, -i, values) };
            const QRectF cell(i * 50.0, 0, 50, 50);
            // Every third entry is of a coarse band, which leaves "Point" alone.
            const double low = i % 3 == 2 ? Diagonal : 0;
            rows.push_back(
                { points, GeoPointFile::binData(points, format), cell, low, low + Diagonal });
        }
        return rows;
    };
    const auto contents = [](GeoPointFile *f) {
        QStringList rows;
        for (const QString &table : { QStringLiteral("Bin"), QStringLiteral("Point") }) {
            QStringList values { QStringLiteral("rowid") };
            // typeof beside quote tells a stored integer 5 from a real 5.0 or a text '5', which
            // could look alike once read through Qt. The rowid is compared as well, so the order
            // of insertion must also be the same.
            for (const QString &column : columnsOf(f->database(), table))
                values << QStringLiteral("typeof(\"%1\") || quote(\"%1\")").arg(column);
            QSqlQuery query(*f->database());
            EXPECT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                       .arg(values.join(QLatin1String(", ")), table)));
            while (query.next()) {
                QStringList row { table };
                for (int i = 0; i < values.size(); ++i)
                    row << query.value(i).toString();
                rows << row.join(QLatin1Char('|'));
            }
        }
        return rows;
    };
    for (const GeoFormat &format : { idFormat(), wide }) {
        // The counts range from a single entry to many, with odd ones among them, so that a last
        // group smaller than the others is written too.
        for (const int count : { 1, 2, 31, 33, 100 }) {
            SCOPED_TRACE(
                QStringLiteral("%1 words, %2 entries").arg(format.size()).arg(count).toStdString());
            const std::vector<GeoPointFile::EncodedRow> rows = entries(count, format);
            const QString name = QStringLiteral("%1_%2.ptd").arg(format.size()).arg(count);
            GeoPointFile together(path(QStringLiteral("together") + name));
            GeoPointFile apart(path(QStringLiteral("apart") + name));
            ASSERT_TRUE(together.create(format));
            ASSERT_TRUE(apart.create(format));
            ASSERT_TRUE(together.addEncodedRows(rows));
            for (const GeoPointFile::EncodedRow &row : rows)
                ASSERT_TRUE(apart.addEncodedRows({ row }));
            const QStringList written = contents(&together);
            // Every entry in "Bin", those of the finest bands in "Point" too.
            EXPECT_EQ(written.size(), 2 * count - count / 3);
            EXPECT_EQ(written, contents(&apart));
        }
    }
}

TEST_F(GeoPointFileTest, LevelOfDetailPointsComeInInsertionOrderForAnyRectangle)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    // Cells added from right to left, so that storage order and the band index's order differ.
    int id = 0;
    for (int cell = 9; cell >= 0; --cell) {
        // Cell 9 gets the ids 0 and 1 and cell 0 gets 18 and 19. Within a cell the point with the
        // larger x comes first, so sorting by position anywhere would break the expected order.
        const double x = cell * 50.0;
        ASSERT_TRUE(file.addPoints(
            { GeoTest::point(x + 10, 5, { id }), GeoTest::point(x + 5, 5, { id + 1 }) },
            QRectF(x, 0, 50, 50), 0, GeoPointFile::maximumFactor()));
        id += 2;
    }
    auto order = [](const QList<GeoPoint> &points) {
        QList<int> ids;
        for (const GeoPoint &p : points)
            ids << p.wordValue(0).toInt();
        return ids;
    };
    // Most of the file (read row by row) and a small part of it (looked up through the index).
    QList<int> all;
    for (int i = 0; i < 20; ++i)
        all << i;
    EXPECT_EQ(order(file.points(QRectF(-100, -100, 1000, 300), 1.0, true)), all);
    // The rectangle ends at x = 60 and so meets cells 0 and 1. Cell 1 was written earlier, hence
    // 16 and 17 come before 18 and 19.
    EXPECT_EQ(order(file.points(QRectF(0, 0, 60, 10), 1.0, true)), QList<int>({ 16, 17, 18, 19 }));
    EXPECT_EQ(sorted(file.coordinates(QRectF(0, 0, 60, 10), 1.0)),
              coordinatesOf(file.points(QRectF(0, 0, 60, 10), 1.0, true)));
}

TEST_F(GeoPointFileTest, ReopeningKeepsTheFormatAndThePoints)
{
    const GeoFormat format { GeoWord("ReceiverLine", "Receiver Line", DoubleCoding),
                             GeoWord("Name", "Имя", TextCoding) };
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(format));
    const QList<GeoPoint> points { GeoTest::point(1, 2, { 1001.5, "first" }),
                                   GeoTest::point(3, 4, { 1002.5, "second" }) };
    ASSERT_TRUE(file.addPoints(points, QRectF(0, 0, 50, 50), 0, GeoPointFile::maximumFactor()));
    file.close();

    // A second object is used so that nothing kept in memory by the first can stand in for what is
    // on disk.
    GeoPointFile reopened(path("points.ptd"));
    ASSERT_TRUE(reopened.open()) << qPrintable(reopened.lastError());
    EXPECT_EQ(reopened.format(), format);
    EXPECT_EQ(reopened.points(), points);
    // Both tables are read after reopening: the line before goes through "Point", this one through
    // the band in "Bin".
    EXPECT_EQ(reopened.points(QRectF(0, 0, 50, 50), 1e6, true), points);
    EXPECT_EQ(reopened.boundRect(), QRectF(1, 2, 2, 2));
}

// Rescales the last field of every BinData record in place, as the offset update does.
void rescaleOffsets(QSqlDatabase *db, double factor)
{
    QSqlQuery select(*db);
    ASSERT_TRUE(select.exec("SELECT CubeId, BinData FROM Bin"));
    // The rows are collected first and written afterwards, so the table is not changed while a
    // select is still walking through it.
    QList<QPair<qlonglong, QString>> rows;
    while (select.next()) {
        QStringList records = select.value(1).toString().split(';');
        for (QString &record : records) {
            // Commas inside text values are stored escaped, so the last bare comma starts the last
            // field. With a factor of 1.5, "10,20,12,-12,1200" becomes "10,20,12,-12,1800".
            const int comma = record.lastIndexOf(',');
            record = record.left(comma + 1)
                + QString::number(qRound(record.mid(comma + 1).toInt() * factor));
        }
        rows << qMakePair(select.value(0).toLongLong(), records.join(';'));
    }
    // Closes the select so that no read is open when the updates start.
    select.finish();
    QSqlQuery update(*db);
    for (const auto &row : rows) {
        update.prepare("UPDATE Bin SET BinData = ? WHERE CubeId = ?");
        update.addBindValue(row.second);
        update.addBindValue(row.first);
        ASSERT_TRUE(update.exec());
    }
}

TEST_F(GeoPointFileTest, OffsetsRewrittenInBinDataAreWhatPointsGives)
{
    const GeoFormat format { GeoWord("XCoordinate", "XCoordinate", Int32Coding),
                             GeoWord("YCoordinate", "YCoordinate", Int32Coding),
                             GeoWord("FileOffset", "FileOffset", Int32Coding) };
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(format));
    QList<GeoPoint> points;
    // The first word is the point's number i and the last is i * 100, so after scaling by 1.5 the
    // offset must be 150 times the first word. Each point can thus be checked by itself, whatever
    // the order.
    for (int i = 0; i < 100; ++i)
        points << GeoTest::point((i % 10) * 10, (i / 10) * 10, { i, -i, i * 100 });
    GeoTest::writeLevelOfDetail(&file, points);

    ASSERT_TRUE(file.beginTransaction());
    // The update goes straight to "Bin" over the file's connection. "Point" still holds the old
    // offsets at this stage, so points() has to notice the change and read from "Bin" instead.
    rescaleOffsets(file.database(), 1.5);
    ASSERT_TRUE(file.endTransaction());

    // Every way of reading gives the new offsets, each point once.
    const QList<GeoPoint> all = file.points();
    ASSERT_EQ(all.size(), 100);
    QSet<int> offsets;
    for (const GeoPoint &p : all) {
        EXPECT_EQ(p.wordValue(2).toInt(), p.wordValue(0).toInt() * 150);
        offsets.insert(p.wordValue(2).toInt());
    }
    // Reading from "Bin" could serve a point again for each coarser band that holds it. A list of
    // 100 with 100 distinct offsets rules that out.
    EXPECT_EQ(offsets.size(), 100);
    for (const GeoPoint &p : file.points(QRectF(0, 0, 20, 0), 0, false))
        EXPECT_EQ(p.wordValue(2).toInt(), p.wordValue(0).toInt() * 150);
    // The rectangle has no height, yet it still selects the points on its line at x = 0, 10 and
    // 20.
    EXPECT_EQ(file.points(QRectF(0, 0, 20, 0), 0, false).size(), 3);
    EXPECT_EQ(file.count(), 100);

    // A direct edit of "Point" (the SPS spreadsheet's way) makes it current again.
    QSqlQuery edit(*file.database());
    // "XCoordinate" is the word with the number i, not the point's position, so points 50 to 99
    // go. "Bin" still has all 100, so a result of 50 proves that "Point" is being read again.
    ASSERT_TRUE(edit.exec("DELETE FROM Point WHERE \"XCoordinate\" >= 50"));
    EXPECT_EQ(file.points().size(), 50);
}

TEST_F(GeoPointFileTest, ClearEmptiesBothTablesAndKeepsTheFormat)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    GeoTest::writeLevelOfDetail(&file, GeoTest::grid(10, 10));
    // Clearing removes rows alone, so the file can be filled again without another setFormat.
    ASSERT_TRUE(file.clear());
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(rowsOf(file.database(), "Bin"), 0);
    EXPECT_TRUE(file.points(QRectF(-1e9, -1e9, 2e9, 2e9), 0, true).isEmpty());
    EXPECT_EQ(file.format(), idFormat());
}

TEST_F(GeoPointFileTest, AClearThatFailsLeavesEveryRow)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    GeoTest::writeLevelOfDetail(&file, GeoTest::grid(10, 10));
    const int bins = rowsOf(file.database(), "Bin");
    ASSERT_GT(bins, 0);
    // The points go first, then the bins refuse to go.
    QSqlQuery refuse(*file.database());
    // RAISE(ABORT) undoes just the statement that fired the trigger. The points deleted before it
    // return only if clear runs both deletes in one transaction and rolls that back.
    ASSERT_TRUE(refuse.exec("CREATE TRIGGER \"Refuse\" BEFORE DELETE ON \"Bin\" "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    refuse.finish();
    EXPECT_FALSE(file.clear());
    EXPECT_EQ(file.count(), 100);
    EXPECT_EQ(rowsOf(file.database(), "Bin"), bins);
    EXPECT_EQ(file.points(QRectF(-1e9, -1e9, 2e9, 2e9), 0, true).size(), 100);

    // The file stays writable: once the bins may go, the clear goes through.
    ASSERT_TRUE(refuse.exec("DROP TRIGGER \"Refuse\""));
    refuse.finish();
    // This would fail if the earlier clear had left its transaction open.
    EXPECT_TRUE(file.clear());
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(rowsOf(file.database(), "Bin"), 0);
}

TEST_F(GeoPointFileTest, ValuesLooksUpByKeysThroughAnIndex)
{
    const GeoFormat format { GeoWord("ReceiverLine", "Receiver Line", DoubleCoding),
                             GeoWord("PointNumber", "Point Number", DoubleCoding),
                             GeoWord("Easting", "Map Grid Easting", DoubleCoding),
                             GeoWord("Code", "Code", TextCoding) };
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(format));
    QList<GeoPoint> points;
    for (int line = 0; line < 3; ++line) {
        for (int station = 0; station < 4; ++station)
            points << GeoTest::point(station, line,
                                     { 1001.5 + line, 2001 + station, 500000.25 + station,
                                       QStringLiteral("L%1").arg(line) });
    }
    ASSERT_TRUE(file.addPoints(points, QRectF(0, 0, 50, 50), 0, GeoPointFile::maximumFactor()));
    // The importers' single query after writing: empty key values match nothing.
    EXPECT_TRUE(
        file.values({ "ReceiverLine", "PointNumber" }, { QVariant(), QVariant() }, {}).isEmpty());

    // The plan is asked for directly on the database, so it shows an index only if one exists by
    // now. Field 3 of each row is SQLite's description of the step.
    QSqlQuery plan(*file.database());
    ASSERT_TRUE(plan.exec("EXPLAIN QUERY PLAN SELECT \"Easting\" FROM \"Point\" "
                          "WHERE \"ReceiverLine\" = 1002.5 AND \"PointNumber\" = 2003"));
    QString details;
    while (plan.next())
        details += plan.value(3).toString() + '\n';
    EXPECT_TRUE(details.contains("USING INDEX")) << qPrintable(details);
    plan.finish();

    // Key values may come as text, as read from a table cell.
    const QList<QVector<QVariant>> rows =
        file.values({ "ReceiverLine", "PointNumber" }, { QVariant("1002.50"), QVariant(2003) },
                    { "Easting", "PointXCoordinate", "Code" });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first(), QVector<QVariant>({ 500002.25, 2.0, QStringLiteral("L1") }));

    const QList<QVector<QVariant>> line =
        file.values({ "ReceiverLine" }, { 1003.5 }, { "PointNumber" });
    ASSERT_EQ(line.size(), 4);
    for (int station = 0; station < 4; ++station)
        EXPECT_EQ(line.at(station).first().toDouble(), 2001 + station);
    // An empty list of wanted words means all the words of the format.
    EXPECT_EQ(file.values({ "ReceiverLine" }, { 1003.5 }, {}).first().size(), format.size());

    EXPECT_TRUE(file.values({ "ReceiverLine" }, { 9999 }, { "Easting" }).isEmpty());
    // An unknown word is an error and sets lastError, unlike a key that merely finds no row. The
    // last call has one key name but no value for it, and returns nothing rather than every row.
    EXPECT_TRUE(file.values({ "NoSuchWord" }, { 1 }, { "Easting" }).isEmpty());
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_TRUE(file.values({ "ReceiverLine" }, {}, { "Easting" }).isEmpty());
}

TEST_F(GeoPointFileTest, KeyValuesAreBoundNotSpliced)
{
    const GeoFormat format { GeoWord("Code", "Code", TextCoding) };
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(format));
    // The text closes a quoted string of either kind and then adds SQL. It must be stored and
    // compared as a plain value: exactly one row matches, and both points are still there
    // afterwards.
    const QString hostile = QStringLiteral("x' OR '1'='1\"; DROP TABLE \"Point\"; --");
    ASSERT_TRUE(file.addPoints({ GeoTest::point(0, 0, { hostile }), GeoTest::point(1, 1, { "y" }) },
                               QRectF(0, 0, 50, 50), 0, 1));
    const QList<QVector<QVariant>> rows = file.values({ "Code" }, { hostile }, { "Code" });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().first().toString(), hostile);
    EXPECT_EQ(file.count(), 2);
}

TEST_F(GeoPointFileTest, TransactionsNestAndCloseDropsAnUnfinishedOne)
{
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    // Calls to beginTransaction are counted, so a helper can open its own pair inside a caller's.
    // The work is committed by the outermost end, and an end without a begin returns false.
    ASSERT_TRUE(file.beginTransaction());
    ASSERT_TRUE(file.beginTransaction());
    ASSERT_TRUE(file.addPoints({ GeoTest::point(0, 0, { 1 }) }, QRectF(0, 0, 50, 50), 0, 1));
    ASSERT_TRUE(file.endTransaction());
    ASSERT_TRUE(file.endTransaction());
    EXPECT_FALSE(file.endTransaction());

    // A cancelled writer closes without ending its transaction: nothing of it stays.
    ASSERT_TRUE(file.beginTransaction());
    ASSERT_TRUE(file.addPoints({ GeoTest::point(1, 1, { 2 }) }, QRectF(0, 0, 50, 50), 0, 1));
    file.close();
    ASSERT_TRUE(file.open());
    // The count of 1 is the point from the nested transaction. The one written before the close
    // has been rolled back.
    EXPECT_EQ(file.count(), 1);
}

// A build (commits that need not wait) keeps a small cache and writes pages out before its
// commit: a write far larger than that cache is kept whole once ended, and nothing of it stays
// when the file closes first, as with a file whose commits wait.
TEST_F(GeoPointFileTest, AWriteLargerThanABuildsCacheIsKeptWholeOrNotAtAll)
{
    QList<GeoPoint> points;
    // The ids fill a grid of 200 by 200, so each of the 40000 points is distinct and a lost or
    // repeated part of the write would change the number of ids.
    for (int i = 0; i < 40000; ++i)
        points << GeoTest::point(i % 200, i / 200, { i });
    int k = 0;
    for (const bool synchronous : { true, false })
        for (const bool ended : { true, false }) {
            GeoPointFile built(path(QStringLiteral("built%1.ptd").arg(k++)));
            built.setSynchronous(synchronous);
            ASSERT_TRUE(built.create(idFormat())) << qPrintable(built.lastError());
            ASSERT_TRUE(built.beginTransaction());
            ASSERT_TRUE(
                built.addPoints(points, QRectF(0, 0, 200, 200), 0, GeoPointFile::maximumFactor()));
            if (ended)
                ASSERT_TRUE(built.endTransaction());
            built.close();
            // The check reads with the ordinary setting, so it does not depend on the mode in
            // which the file was built.
            built.setSynchronous(true);
            ASSERT_TRUE(built.open());
            // Pages written out early must not count as saved. Without endTransaction the reopened
            // file has to show 0 points, never a part of them.
            EXPECT_EQ(built.count(), ended ? points.size() : 0)
                << "synchronous " << synchronous << " ended " << ended;
            if (ended)
                EXPECT_EQ(ids(built.points()).size(), points.size());
        }
}

// The band index comes with the table, the rows of the levels landing in its order; the others
// are built once the first write's rows are in, inside its transaction. A write dropped by a
// close leaves them to the next session, and a look-up that names one builds it.
TEST_F(GeoPointFileTest, IndexesFollowTheFirstWrite)
{
    // Looks at the file over a second connection. Asking through the file object could itself
    // build the missing indexes, and this connection sees committed changes only. The inner block
    // releases the database object before its connection is removed.
    const auto withDatabase = [this](const std::function<void(QSqlDatabase &)> &use) {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ix"));
            db.setDatabaseName(path("points.ptd"));
            if (db.open())
                use(db);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ix"));
    };
    const auto indexes = [&withDatabase] {
        QStringList names;
        withDatabase([&names](QSqlDatabase &db) {
            QSqlQuery query(db);
            // The name filter leaves out the indexes that SQLite makes for its own keys.
            query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                      "name NOT LIKE 'sqlite_%' ORDER BY name"));
            while (query.next())
                names << query.value(0).toString();
        });
        return names;
    };
    const QStringList all = { QStringLiteral("BinBand"), QStringLiteral("PointX"),
                              QStringLiteral("PointY") };

    const QStringList band = { QStringLiteral("BinBand") };

    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    EXPECT_EQ(indexes(), band);
    ASSERT_TRUE(file.beginTransaction());
    ASSERT_TRUE(file.addPoints({ GeoTest::point(0, 0, { 1 }), GeoTest::point(5, 5, { 2 }) },
                               QRectF(0, 0, 50, 50), 0, 1));
    // The first write is not committed yet, so the second connection still finds the band index
    // alone.
    EXPECT_EQ(indexes(), band);
    ASSERT_TRUE(file.endTransaction());
    EXPECT_EQ(indexes(), all);

    // A new format whose first write is dropped: the close leaves "Point" without them...
    ASSERT_TRUE(file.setFormat(idFormat()));
    ASSERT_TRUE(file.beginTransaction());
    ASSERT_TRUE(file.addPoints({ GeoTest::point(1, 1, { 3 }) }, QRectF(0, 0, 50, 50), 0, 1));
    file.close();
    EXPECT_EQ(indexes(), band);
    // ...and the next session builds them, here at its close without a write.
    ASSERT_TRUE(file.open());
    // With no points the bounds are a null rectangle, also while the coordinate indexes are
    // missing.
    EXPECT_EQ(file.boundRect(), QRectF());
    file.close();
    EXPECT_EQ(indexes(), all);

    // A file that lost its band index still serves the level-of-detail look-up.
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.addPoints({ GeoTest::point(2, 2, { 4 }) }, QRectF(0, 0, 50, 50), 0, 1));
    file.close();
    // The index is dropped while the file is closed, so the next session finds the damage on disk
    // and has to repair it when the look-up needs it.
    withDatabase(
        [](QSqlDatabase &db) { QSqlQuery(db).exec(QStringLiteral("DROP INDEX \"BinBand\"")); });
    ASSERT_FALSE(indexes().contains(QStringLiteral("BinBand")));
    ASSERT_TRUE(file.open());
    // "Bin" keeps its rows across formats: those of the first write and the last one.
    EXPECT_EQ(ids(file.points(QRectF(0, 0, 50, 50), 0.5, true)), QSet<int>({ 1, 2, 4 }));
    EXPECT_EQ(indexes(), all);

    // A clear leaves them to the next write, which builds them over its rows.
    ASSERT_TRUE(file.clear());
    // Here the band index goes too, unlike after a new format.
    EXPECT_TRUE(indexes().isEmpty());
    ASSERT_TRUE(file.addPoints({ GeoTest::point(3, 3, { 5 }) }, QRectF(0, 0, 50, 50), 0, 1));
    EXPECT_EQ(indexes(), all);
    EXPECT_EQ(ids(file.points(QRectF(0, 0, 50, 50), 0.5, true)), QSet<int>({ 5 }));
    // A single point gives bounds of zero width and height at (3, 3), and the points removed by
    // the clear no longer widen them.
    EXPECT_EQ(file.boundRect(), QRectF(3, 3, 0, 0));
}

} // namespace

// Bulk writes go in without the triggers of "Point" and bring them back at commit with their
// effect; a write dropped by a close brings them back too and leaves the point source alone.
TEST_F(GeoPointFileTest, PointTriggersOutliveBulkWrites)
{
    // The SQL is listed with the names, so a trigger brought back with a different body would also
    // fail the comparison.
    const auto triggers = [this] {
        QSqlQuery query(*file.database());
        query.exec("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name");
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + ": " + query.value(1).toString();
        return rows;
    };
    // A nonzero flag means that points() has to read from "Bin", because its texts were changed
    // after "Point" was written.
    const auto fromBin = [this] {
        QSqlQuery query(*file.database());
        return query.exec("SELECT FromBin FROM PointSource") && query.next()
            && query.value(0).toInt() != 0;
    };
    const auto rewriteBin = [this] {
        QSqlQuery query(*file.database());
        // Setting the column to itself changes no data but still counts as an update, so it fires
        // the trigger and raises the flag.
        ASSERT_TRUE(query.exec("UPDATE Bin SET BinData = BinData"));
    };
    // Writes two points in two cells within one transaction and leaves it open, so the caller
    // decides between ending it and closing the file.
    const auto bulkWrite = [this](int id) {
        ASSERT_TRUE(file.beginTransaction());
        ASSERT_TRUE(file.addPoints({ GeoTest::point(id, id, { id }) }, QRectF(0, 0, 50, 50), 0,
                                   GeoPointFile::maximumFactor()));
        ASSERT_TRUE(file.addPoints({ GeoTest::point(id + 1, id, { id + 1 }) },
                                   QRectF(50, 0, 50, 50), 0, GeoPointFile::maximumFactor()));
    };

    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    const QStringList made = triggers();
    ASSERT_EQ(made.size(), 4);
    bulkWrite(1);
    ASSERT_TRUE(file.endTransaction());
    EXPECT_EQ(triggers(), made);
    EXPECT_FALSE(fromBin());

    rewriteBin();
    ASSERT_TRUE(fromBin());
    bulkWrite(10);
    ASSERT_TRUE(file.endTransaction());
    EXPECT_EQ(triggers(), made);
    // With the triggers out of the way, nothing lowers the flag during the inserts. The commit has
    // to do it, or points() would go on preferring "Bin".
    EXPECT_FALSE(fromBin()) << "rows written to Point make it current";
    EXPECT_EQ(file.points().size(), 4);

    rewriteBin();
    // The flag was raised and committed before this write began. The close rolls back the points
    // 20 and 21 together with the removal of the triggers, so the flag stays raised.
    bulkWrite(20);
    file.close();
    ASSERT_TRUE(file.open());
    EXPECT_EQ(triggers(), made);
    EXPECT_TRUE(fromBin());
    ASSERT_TRUE(file.beginTransaction());
    // No points are added in this transaction, so its end must not lower the flag as it does after
    // a bulk write.
    rewriteBin();
    ASSERT_TRUE(file.endTransaction());
    EXPECT_TRUE(fromBin()) << "a write without points leaves the source as it is";
    QSqlQuery edit(*file.database());
    // A plain delete shows that the restored triggers work and are not merely listed. The four
    // committed points 1, 2, 10 and 11 lose one, which leaves the 3 counted below.
    ASSERT_TRUE(edit.exec("DELETE FROM Point WHERE Id = 1"));
    EXPECT_FALSE(fromBin());
    EXPECT_EQ(file.count(), 3);
}
