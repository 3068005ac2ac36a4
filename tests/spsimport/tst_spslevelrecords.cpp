// The level-of-detail records against the per-cell layout the writer had before it packed the
// bands a zoomed-out map reads into blocks of cells: every look-up gets what that layout served
// and, on top, only points of blocks meeting the rectangle; rectangles made of whole blocks get
// exactly the same points.

#include <hubpointlevelswriter.h>
#include <hubsegyfunctions.h>

#include <geopointfile.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

const double CellSize = 50.0;

// A small generator of its own, so the fixture is the same with any standard library.
class Sequence
{
public:
    explicit Sequence(quint32 seed)
        : m_state(seed)
    { }
    quint32 next(quint32 bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % bound;
    }

private:
    quint32 m_state;
};

GeoFormat fixtureFormat()
{
    return { GeoWord("Line", "Line", GeoNameSpace::Int32Coding),
             GeoWord("Depth", "Depth", GeoNameSpace::DoubleCoding),
             GeoWord("Code", "Code", GeoNameSpace::TextCoding),
             GeoWord("Static", "Static", GeoNameSpace::FloatCoding) };
}

// Points in map order (x, then y, ties in reading order) over WIDTH x HEIGHT metres: cells of
// one to nine points, shared coordinates, nulls, and texts that need escaping.
QList<GeoPoint> fixturePoints(quint32 seed, int count, int width, int height)
{
    Sequence random(seed);
    QList<GeoPoint> points;
    for (int i = 0; i < count; ++i) {
        const double x = 500000.0 + random.next(quint32(width) * 8) / 8.0;
        const double y = 6500000.0 + random.next(quint32(height) * 4) / 4.0;
        const int copies = random.next(4) == 0 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            GeoPoint point(QPointF(x, y));
            point.setWordCount(4);
            point.setWordValue(0, int(random.next(5000)) - 100);
            if (random.next(7) != 0)
                point.setWordValue(1, random.next(1000000) / 1024.0 - 3.3);
            point.setWordValue(2,
                               QStringLiteral("c%1%2")
                                   .arg(random.next(100))
                                   .arg(QLatin1String(random.next(5) == 0 ? ",;%" : "")));
            point.setWordValue(3, float(random.next(100000) / 7.0));
            points.append(point);
        }
    }
    std::stable_sort(points.begin(), points.end(), [](const GeoPoint &a, const GeoPoint &b) {
        return a.coordinate().x() < b.coordinate().x()
            || (a.coordinate().x() == b.coordinate().x()
                && a.coordinate().y() < b.coordinate().y());
    });
    return points;
}

// A point as text, for comparing what the file serves with the input.
QString keyOf(const GeoPoint &point)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(point.coordinate().x(), 0, 'g', 17)
        .arg(point.coordinate().y(), 0, 'g', 17)
        .arg(point.wordValue(0).toString(), point.wordValue(2).toString());
}

using Keys = std::vector<QString>;

Keys sortedKeys(const QList<GeoPoint> &points)
{
    Keys keys;
    for (const GeoPoint &point : points)
        keys.push_back(keyOf(point));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// What A has beyond B, both sorted.
Keys difference(const Keys &a, const Keys &b)
{
    Keys result;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
    return result;
}

// One row of the per-cell layout.
struct CellEntry
{
    QRectF rect;
    double low, high;
    QList<GeoPoint> points;
};

const double Diagonal = CellSize * M_SQRT2;
const int BlockCells = HubPointLevelsWriter::BlockCells;

// The per-cell layout of the points: a cell lists its points backwards in map order; in a dense
// file a cell of several points has all of them below 0.5 d, 5 and 3 samples up to d and one
// above; any other cell has all its points for every factor.
QVector<CellEntry> perCellLayout(const QList<GeoPoint> &points, const QRectF &bounds, bool *dense)
{
    std::map<std::pair<int, int>, QList<GeoPoint>> cells;
    for (const GeoPoint &point : points) {
        const QPointF c = point.coordinate();
        cells[{ int((c.x() - bounds.left()) / CellSize), int((c.y() - bounds.top()) / CellSize) }]
            .prepend(point);
    }
    *dense = HubPointLevelsWriter(CellSize).isDense(bounds, int(cells.size()));
    const double top = GeoPointFile::maximumFactor();
    QVector<CellEntry> entries;
    for (auto &cell : cells) {
        const QRectF rect(bounds.left() + cell.first.first * CellSize,
                          bounds.top() + cell.first.second * CellSize, CellSize, CellSize);
        QList<GeoPoint> &all = cell.second;
        if (!*dense || all.size() < 2) {
            entries.append({ rect, 0.0, top, all });
            continue;
        }
        entries.append({ rect, 0.0, 0.5 * Diagonal, all });
        entries.append({ rect, 0.5 * Diagonal, 0.75 * Diagonal, sampleList(all, 5) });
        entries.append({ rect, 0.75 * Diagonal, Diagonal, sampleList(all, 3) });
        entries.append({ rect, Diagonal, top, sampleList(all, 1) });
    }
    return entries;
}

bool meets(const QRectF &a, const QRectF &b)
{
    return a.left() <= b.right() && a.right() >= b.left() && a.top() <= b.bottom()
        && a.bottom() >= b.top();
}

// What the per-cell layout served for the rectangle at the factor.
Keys perCellServed(const QVector<CellEntry> &entries, const QRectF &rect, double factor)
{
    const double asked = qMin(factor, std::nextafter(GeoPointFile::maximumFactor(), 0.0));
    QList<GeoPoint> points;
    for (const CellEntry &entry : entries) {
        if (entry.low <= asked && asked < entry.high && meets(entry.rect, rect))
            points += entry.points;
    }
    return sortedKeys(points);
}

QRectF blockOf(const QRectF &bounds, const QString &key)
{
    const QStringList fields = key.split(' ');
    const int column = int((fields.at(0).toDouble() - bounds.left()) / CellSize) / BlockCells;
    const int row = int((fields.at(1).toDouble() - bounds.top()) / CellSize) / BlockCells;
    const double side = BlockCells * CellSize;
    return QRectF(bounds.left() + column * side, bounds.top() + row * side, side, side);
}

// The rows the packed file should have: a row per block in the bands read zoomed out (the
// samples above d of a dense file, every cell of any other), a row per cell entry elsewhere.
int packedRowCount(const QVector<CellEntry> &entries, const QRectF &bounds, bool dense)
{
    int rows = 0;
    std::map<std::pair<double, double>, std::set<std::pair<int, int>>> blocks;
    for (const CellEntry &entry : entries) {
        if (entry.high == GeoPointFile::maximumFactor() && (entry.low > 0 || !dense)) {
            const QPointF corner = entry.rect.topLeft() - bounds.topLeft();
            blocks[{ entry.low, entry.high }].insert(
                { qRound(corner.x() / CellSize) / BlockCells,
                  qRound(corner.y() / CellSize) / BlockCells });
        } else {
            ++rows;
        }
    }
    for (const auto &band : blocks)
        rows += int(band.second.size());
    return rows;
}

} // namespace

TEST(SpsLevelRecords, PackedBlocksServeThePerCellPointsAndOnlyTheirOwnExtras)
{
    struct Fixture
    {
        const char *what;
        quint32 seed;
        int count, width, height;
        bool dense;
    };
    const Fixture fixtures[] = {
        { "dense square", 7, 6000, 1000, 1000, true },
        { "sparse strip", 11, 900, 20000, 400, false },
    };
    // Rectangles in cells from the corner of the extent.
    struct Query
    {
        const char *what;
        QRectF cells;
        bool wholeBlocks;
    };
    const double inset = 0.001 / CellSize;
    const Query queries[] = {
        { "one cell", QRectF(3.1, 1.1, 0.8, 0.8), false },
        { "across a block edge", QRectF(7.9, 1.5, 0.2, 3), false },
        { "touching a block edge", QRectF(6.5, 1.5, 1.5, 1), false },
        { "straddling blocks", QRectF(6.5, 2.5, 3, 4), false },
        { "empty area", QRectF(-30, -30, 5, 5), false },
        { "one block", QRectF(inset, inset, 8 - 2 * inset, 8 - 2 * inset), true },
        { "two blocks", QRectF(8 + inset, inset, 16 - 2 * inset, 8 - 2 * inset), true },
    };
    const double factors[] = { 0.0,
                               0.4 * Diagonal,
                               0.6 * Diagonal,
                               0.9 * Diagonal,
                               Diagonal,
                               1e300,
                               GeoPointFile::maximumFactor() };
    for (const Fixture &f : fixtures) {
        QTemporaryDir dir;
        GeoPointFile file(dir.filePath("points.r"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.setFormat(fixtureFormat()));
        const QList<GeoPoint> points = fixturePoints(f.seed, f.count, f.width, f.height);
        HubPointLevelsWriter writer(CellSize);
        ASSERT_EQ(writer.write(&file, points), HubPointLevelsWriter::Written) << f.what;

        const QRectF bounds = HubPointLevelsWriter::boundingRect(points);
        bool dense = false;
        const QVector<CellEntry> entries = perCellLayout(points, bounds, &dense);
        ASSERT_EQ(dense, f.dense) << f.what;
        QSqlQuery rows(*file.database());
        ASSERT_TRUE(rows.exec("SELECT COUNT(*) FROM \"Bin\"") && rows.next());
        EXPECT_EQ(rows.value(0).toInt(), packedRowCount(entries, bounds, dense)) << f.what;
        // "Point" still holds every point once.
        EXPECT_EQ(sortedKeys(file.points()), sortedKeys(points)) << f.what;

        const QRectF everything = bounds.adjusted(-1, -1, 1, 1);
        for (double factor : factors) {
            const Keys all = perCellServed(entries, everything, factor);
            EXPECT_EQ(sortedKeys(file.points(everything, factor, true)), all)
                << f.what << " at " << factor;
            for (const Query &q : queries) {
                const QRectF rect(bounds.left() + q.cells.left() * CellSize,
                                  bounds.top() + q.cells.top() * CellSize,
                                  q.cells.width() * CellSize, q.cells.height() * CellSize);
                const Keys expected = perCellServed(entries, rect, factor);
                const Keys served = sortedKeys(file.points(rect, factor, true));
                const std::string where =
                    std::string(f.what) + ", " + q.what + " at " + std::to_string(factor);
                EXPECT_TRUE(
                    std::includes(served.begin(), served.end(), expected.begin(), expected.end()))
                    << where;
                const Keys extras = difference(served, expected);
                if (q.wholeBlocks) {
                    EXPECT_TRUE(extras.empty()) << where;
                }
                // Extras are the same band's points of the blocks the rectangle meets.
                const Keys elsewhere = difference(all, expected);
                EXPECT_TRUE(
                    std::includes(elsewhere.begin(), elsewhere.end(), extras.begin(), extras.end()))
                    << where;
                for (const QString &extra : extras)
                    EXPECT_TRUE(meets(blockOf(bounds, extra), rect)) << where;
            }
        }
    }
}
