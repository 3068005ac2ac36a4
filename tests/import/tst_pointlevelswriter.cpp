#include <hubpointlevelswriter.h>

#include <geobindata.h>
#include <geopointfile.h>
#include <hubsegyfunctions.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace {

const double Diagonal = 50.0 * M_SQRT2;

GeoPoint pointAt(double x, double y)
{
    GeoPoint point(QPointF(x, y));
    point.setWordCount(1);
    point.setWordValue(0, x * 1000 + y);
    return point;
}

// The order an ordered map gives points: by x, then y.
bool mapLess(const QPointF &a, const QPointF &b)
{
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
}

// Points in map order.
QList<GeoPoint> mapOrdered(const QVector<QPointF> &coordinates)
{
    QVector<QPointF> sorted = coordinates;
    std::sort(sorted.begin(), sorted.end(), mapLess);
    QList<GeoPoint> points;
    for (const QPointF &c : sorted)
        points.append(pointAt(c.x(), c.y()));
    return points;
}

QVector<QPointF> coordinatesOf(const QList<GeoPoint> &points)
{
    QVector<QPointF> coordinates;
    for (const GeoPoint &point : points)
        coordinates.append(point.coordinate());
    std::sort(coordinates.begin(), coordinates.end(), mapLess);
    return coordinates;
}

// A grid of 150 x 120 cells, most holding two points and some one: many batches of rows, with
// every band in use.
QList<GeoPoint> twoPointCells()
{
    QVector<QPointF> coordinates;
    for (int column = 0; column < 150; ++column) {
        for (int row = 0; row < 120; ++row) {
            coordinates.append(QPointF(column * 50.0 + 5, row * 50.0 + 5));
            if ((column + row) % 7 != 0)
                coordinates.append(QPointF(column * 50.0 + 30, row * 50.0 + 20));
        }
    }
    return mapOrdered(coordinates);
}

// The bytes of a new point file the writer, set up by SETUP, wrote the points into; AHEAD,
// with the points laid out first by another writer on another thread.
QByteArray writtenFile(const QList<GeoPoint> &points,
                       const std::function<void(HubPointLevelsWriter *)> &setup, bool ahead = false)
{
    QTemporaryDir caseDir;
    const QString path = caseDir.filePath("p.ptd");
    {
        GeoPointFile caseFile(path);
        if (!caseFile.open() || !caseFile.setFormat(GeoFormat { GeoWord("At", "At", 4) }))
            return QByteArray();
        HubPointLevelsWriter writer;
        setup(&writer);
        const HubPointLevelsWriter::Points each = HubPointLevelsWriter::pointsOf(points);
        HubPointLevelsWriter::Layout layout;
        if (ahead)
            std::async(std::launch::async, [&] {
                HubPointLevelsWriter().layOut(each, &layout);
            }).wait();
        const HubPointLevelsWriter::Result result =
            ahead ? writer.writeLaidOut(&caseFile, each, layout) : writer.write(&caseFile, points);
        if (result != HubPointLevelsWriter::Written || caseFile.count() != points.size())
            return QByteArray();
        caseFile.close();
    }
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

class PointLevelsWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file.setFileName(dir.filePath("points.ptd"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.setFormat(GeoFormat { GeoWord("At", "At", 4) }));
    }

    // The points served for the inside of a cell at a factor.
    QVector<QPointF> served(double left, double top, double factor) const
    {
        return coordinatesOf(file.points(QRectF(left + 1, top + 1, 48, 48), factor, true));
    }

    QTemporaryDir dir;
    GeoPointFile file;
};

} // namespace

TEST_F(PointLevelsWriterTest, DensityTable)
{
    const HubPointLevelsWriter writer;
    struct Case
    {
        const char *what;
        QRectF bounds;
        int occupied;
        bool dense;
    };
    const Case cases[] = {
        { "square, every cell", QRectF(0, 0, 100, 100), 4, true },
        { "square, half the cells", QRectF(0, 0, 100, 100), 2, true },
        { "square, fewer than half", QRectF(0, 0, 200, 200), 7, false },
        { "under 50 wide", QRectF(0, 0, 49.9, 500), 10, false },
        { "under 50 high", QRectF(0, 0, 500, 49.9), 10, false },
        { "strip of a quarter", QRectF(0, 0, 400, 100), 16, true },
        { "strip narrower than a quarter", QRectF(0, 0, 401, 100), 18, false },
        { "partial cells round up", QRectF(0, 0, 60, 60), 2, true },
        { "partial cells round up, too few", QRectF(0, 0, 60, 60), 1, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(writer.isDense(c.bounds, c.occupied), c.dense) << c.what;
}

TEST_F(PointLevelsWriterTest, NonDenseStripInOneBand)
{
    QVector<QPointF> coordinates;
    for (int i = 0; i < 40; ++i)
        coordinates.append(QPointF(i * 7.0, (i % 3) * 10.0));
    HubPointLevelsWriter writer;
    ASSERT_EQ(writer.write(&file, mapOrdered(coordinates)), HubPointLevelsWriter::Written);

    const QRectF everything(-1000, -1000, 3000, 3000);
    for (double factor : { 0.0, 0.5 * Diagonal, Diagonal, 1e300 })
        EXPECT_EQ(file.points(everything, factor, true).size(), 40) << factor;
    EXPECT_EQ(file.count(), 40);
}

TEST_F(PointLevelsWriterTest, DenseCellsGetTheirBands)
{
    QVector<QPointF> seven;
    for (int i = 0; i < 7; ++i)
        seven.append(QPointF(i, i));
    const QVector<QPointF> two = { QPointF(60, 10), QPointF(70, 10) };
    QVector<QPointF> all = seven + two;
    all << QPointF(10, 60) << QPointF(99, 99);
    HubPointLevelsWriter writer;
    ASSERT_EQ(writer.write(&file, mapOrdered(all)), HubPointLevelsWriter::Written);

    // A cell lists its points backwards in map order, so the samples start at its last point.
    struct Band
    {
        double factor;
        QVector<QPointF> sevenCell;
        QVector<QPointF> twoCell;
    };
    const Band bands[] = {
        { 1e300, { QPointF(6, 6) }, { QPointF(70, 10) } },
        { Diagonal, { QPointF(6, 6) }, { QPointF(70, 10) } },
        { 0.9 * Diagonal, { QPointF(2, 2), QPointF(4, 4), QPointF(6, 6) }, two },
        { 0.6 * Diagonal,
          { QPointF(2, 2), QPointF(3, 3), QPointF(4, 4), QPointF(5, 5), QPointF(6, 6) },
          two },
        { 0.4 * Diagonal, seven, two },
        { 0.0, seven, two },
    };
    for (const Band &band : bands) {
        // Above d one row holds the samples of the whole block, which every cell of it meets;
        // below, each cell has rows of its own.
        const bool packed = band.factor >= Diagonal;
        const QVector<QPointF> block = packed ? band.sevenCell + band.twoCell : QVector<QPointF>();
        auto with = [](QVector<QPointF> own, const QVector<QPointF> &extra) {
            own += extra;
            std::sort(own.begin(), own.end(), mapLess);
            return own;
        };
        EXPECT_EQ(served(0, 0, band.factor), packed ? block : band.sevenCell) << band.factor;
        EXPECT_EQ(served(50, 0, band.factor), packed ? block : band.twoCell) << band.factor;
        EXPECT_EQ(served(0, 50, band.factor), with({ QPointF(10, 60) }, block)) << band.factor;
        EXPECT_EQ(served(50, 50, band.factor), with({ QPointF(99, 99) }, block)) << band.factor;
    }
    EXPECT_EQ(file.count(), all.size());
}

TEST_F(PointLevelsWriterTest, RightAndBottomEdgesOpenOneMoreCell)
{
    // 100 wide and high: the points at 100 begin a third column and row.
    const QVector<QPointF> coordinates = { QPointF(0, 0),   QPointF(1, 1),     QPointF(100, 0),
                                           QPointF(0, 100), QPointF(100, 100), QPointF(50, 50) };
    HubPointLevelsWriter writer;
    ASSERT_EQ(writer.write(&file, mapOrdered(coordinates)), HubPointLevelsWriter::Written);

    EXPECT_EQ(served(100, 0, 0.0), QVector<QPointF>({ QPointF(100, 0) }));
    EXPECT_EQ(served(0, 100, 0.0), QVector<QPointF>({ QPointF(0, 100) }));
    EXPECT_EQ(served(100, 100, 0.0), QVector<QPointF>({ QPointF(100, 100) }));
    EXPECT_EQ(served(50, 50, 0.0), QVector<QPointF>({ QPointF(50, 50) }));
    // Five cells of the four counted: dense, so the two-point cell is thinned.
    EXPECT_EQ(served(0, 0, Diagonal), QVector<QPointF>({ QPointF(1, 1) }));
}

TEST_F(PointLevelsWriterTest, EmptyInputWritesNothing)
{
    HubPointLevelsWriter writer;
    QVector<int> progress;
    writer.setProgressReporter([&](int p) { progress.append(p); });
    EXPECT_EQ(writer.write(&file, {}), HubPointLevelsWriter::Written);
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_EQ(HubPointLevelsWriter::boundingRect({}), QRectF(0, 0, 0, 0));
}

TEST_F(PointLevelsWriterTest, ProgressPerCellOnce)
{
    QVector<QPointF> coordinates;
    for (int i = 0; i < 30; ++i)
        coordinates.append(QPointF(i * 50.0, 0));
    HubPointLevelsWriter writer;
    QVector<int> progress;
    writer.setProgressReporter([&](int p) { progress.append(p); });
    ASSERT_EQ(writer.write(&file, mapOrdered(coordinates)), HubPointLevelsWriter::Written);
    QVector<int> expected;
    for (int cell = 1; cell <= 30; ++cell)
        expected.append(qRound(99.0 * cell / 30));
    EXPECT_EQ(progress, expected);
}

TEST_F(PointLevelsWriterTest, CancelWhileBucketingAndWhileWritingCells)
{
    QVector<QPointF> coordinates;
    for (int i = 0; i < 10; ++i)
        coordinates.append(QPointF(i * 50.0, 0));
    const QList<GeoPoint> points = mapOrdered(coordinates);
    struct Case
    {
        const char *what;
        int checksBeforeCancel; // 10 while bucketing, then one per cell
        int cellsWritten;
    };
    const Case cases[] = {
        { "first point", 0, 0 },
        { "fifth point", 4, 0 },
        { "first cell", 10, 0 },
        { "fourth cell", 13, 3 },
    };
    for (const Case &c : cases) {
        QTemporaryDir caseDir;
        GeoPointFile caseFile(caseDir.filePath("p.ptd"));
        ASSERT_TRUE(caseFile.open());
        ASSERT_TRUE(caseFile.setFormat(GeoFormat { GeoWord("At", "At", 4) }));
        HubPointLevelsWriter writer;
        int checks = 0;
        int reports = 0;
        writer.setCancelCheck([&] { return checks++ >= c.checksBeforeCancel; });
        writer.setProgressReporter([&](int) { ++reports; });
        EXPECT_EQ(writer.write(&caseFile, points), HubPointLevelsWriter::Cancelled) << c.what;
        EXPECT_EQ(checks, c.checksBeforeCancel + 1) << c.what;
        EXPECT_EQ(reports, c.cellsWritten) << c.what;
        caseFile.close();
        // The open transaction is dropped with the connection: nothing was stored.
        ASSERT_TRUE(caseFile.open());
        EXPECT_EQ(caseFile.count(), 0) << c.what;
    }
}

// The rows are made on several threads and written in order: any number of them writes the
// same file, byte for byte, also over many batches of rows and with every band in use.
TEST_F(PointLevelsWriterTest, SameFileFromAnyNumberOfMakerThreads)
{
    const QList<GeoPoint> points = twoPointCells();
    QByteArray reference;
    for (const int makers : { 1, 2, 5 }) {
        const QByteArray bytes = writtenFile(
            points, [makers](HubPointLevelsWriter *writer) { writer->setMakerThreads(makers); });
        ASSERT_FALSE(bytes.isEmpty()) << makers << " makers";
        if (reference.isEmpty())
            reference = bytes;
        else
            EXPECT_TRUE(bytes == reference) << makers << " makers";
    }
}

// Points laid out ahead, on another thread and by another writer, give the same file; a layout
// that was cancelled writes nothing.
TEST_F(PointLevelsWriterTest, SameFileFromALayoutMadeAhead)
{
    const QList<GeoPoint> points = twoPointCells();
    const auto none = [](HubPointLevelsWriter *) {};
    const QByteArray ahead = writtenFile(points, none, true);
    ASSERT_FALSE(ahead.isEmpty());
    EXPECT_TRUE(ahead == writtenFile(points, none));

    HubPointLevelsWriter cancelled;
    cancelled.setCancelCheck([] { return true; });
    HubPointLevelsWriter::Layout layout;
    const HubPointLevelsWriter::Points each = HubPointLevelsWriter::pointsOf(points);
    EXPECT_FALSE(cancelled.layOut(each, &layout));
    EXPECT_EQ(HubPointLevelsWriter().writeLaidOut(&file, each, layout),
              HubPointLevelsWriter::Cancelled);
    EXPECT_EQ(file.count(), 0);
}

// A small file's rows are all made on the writing thread before they are written: the same
// file as from the maker threads.
TEST_F(PointLevelsWriterTest, SameFileWrittenInLine)
{
    const QList<GeoPoint> points = twoPointCells();
    const QByteArray threaded = writtenFile(points, [](HubPointLevelsWriter *writer) {
        writer->setInlinePoints(0);
        writer->setMakerThreads(2);
    });
    const QByteArray inLine = writtenFile(points, [&points](HubPointLevelsWriter *writer) {
        writer->setInlinePoints(points.size());
    });
    ASSERT_FALSE(threaded.isEmpty());
    EXPECT_TRUE(inLine == threaded);
}

// The rows of the sampled bands are put together from the text of the finest band's rows: each
// holds exactly the text of its samples of the finest points, words with separators and escapes
// and empty words included, however the rows are made.
TEST(PointLevelsWriterText, SampledRowsHoldTheTextOfTheirSamples)
{
    const GeoFormat format { GeoWord("At", "At", 4), GeoWord("Name", "Name", 16) };
    // Points per cell of a 3 x 2 grid: one cell of one point, the others thinned.
    const int counts[] = { 1, 2, 3, 5, 6, 11 };
    QList<GeoPoint> points;
    for (int cell = 0; cell < 6; ++cell) {
        for (int i = 0; i < counts[cell]; ++i) {
            GeoPoint point(QPointF(cell / 2 * 50.0 + 1 + 3 * i, cell % 2 * 50.0 + 1 + 4 * i));
            point.setWordCount(2);
            point.setWordValue(0, 0.1 * (cell * 100 + i));
            if (i % 3 != 2)
                point.setWordValue(1, QString("p%1,;%%2").arg(cell).arg(i));
            points.append(point);
        }
    }
    const std::function<void(HubPointLevelsWriter *)> setups[] = {
        [](HubPointLevelsWriter *) {},
        [](HubPointLevelsWriter *writer) { writer->setInlinePoints(0); },
        [](HubPointLevelsWriter *writer) {
            writer->setInlinePoints(0);
            writer->setMakerThreads(1);
        },
    };
    for (size_t c = 0; c < std::size(setups); ++c) {
        QTemporaryDir dir;
        GeoPointFile file(dir.filePath("p.ptd"));
        ASSERT_TRUE(file.open() && file.setFormat(format));
        HubPointLevelsWriter writer;
        setups[c](&writer);
        ASSERT_EQ(writer.write(&file, points), HubPointLevelsWriter::Written) << c;
        QSqlQuery query(*file.database());
        ASSERT_TRUE(query.exec("SELECT BinData, MinFactor, MaxFactor, MinX, MinY, MaxX, MaxY "
                               "FROM Bin ORDER BY CubeId"));
        // The finest band's points of each thinned cell, by rectangle, in writing order.
        QList<QPair<QRectF, QList<GeoPoint>>> finest;
        int sampled = 0;
        while (query.next()) {
            const QByteArray text = query.value(0).toString().toUtf8();
            QList<GeoPoint> rowPoints;
            GeoBinData::decode(QString::fromUtf8(text), format, &rowPoints);
            EXPECT_EQ(GeoPointFile::binData(rowPoints, format), text) << c;
            const double low = query.value(1).toDouble();
            const QRectF rect(QPointF(query.value(3).toDouble(), query.value(4).toDouble()),
                              QPointF(query.value(5).toDouble(), query.value(6).toDouble()));
            if (low == 0.0 && query.value(2).toDouble() == 0.5 * Diagonal)
                finest.append({ rect, rowPoints });
            if (low == 0.0)
                continue;
            const int samples = low < 0.7 * Diagonal ? 5 : (low < Diagonal ? 3 : 1);
            QList<GeoPoint> expected;
            for (const auto &cell : qAsConst(finest)) {
                if (rect.contains(cell.first))
                    expected += sampleList(cell.second, samples);
            }
            EXPECT_TRUE(rowPoints == expected) << c << " band from " << low;
            ++sampled;
        }
        EXPECT_EQ(finest.size(), 5) << c;
        EXPECT_EQ(sampled, 2 * 5 + 1) << c;
    }
}
