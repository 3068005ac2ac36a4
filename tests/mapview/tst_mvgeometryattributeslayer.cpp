// The binning-grid layer: its transform and bounds, and what it paints of a tiny grid.

#include <mvcommongeometryattributessettings.h>
#include <mvgeometryattributeslayer.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributessettings.h>

#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace GeometryAttributesNameSpace;

const QColor Background(Qt::gray);

QString fold()
{
    return toString(FoldWord);
}

QString rose()
{
    return toString(OffsetRoseWord);
}

struct Bin
{
    QPointF centre;
    double fold;
    // The rose's records (offset, azimuth); none gives the bin no rose.
    QList<QPair<float, int>> spokes;
};

// A grid of 30 x 30 map units in cells of 10 x 10 at the origin, its files in a temporary
// folder, painted 300 x 300 pixels (10 pixels a map unit, y up as on the map).
class MVGeometryAttributesLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MVGeometryAttributesManager::destroy();
        MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
        store->setFormat(standartFormat());
        store->setParameters(GeometryAttributesParameters::standartParameters());
        common.setAttributeNames(store->format().names());
        settings.setShowBorder(false);
        settings.setShowBindingPoint(false);
        layer.reset(new MVGeometryAttributesLayer(&common, &settings));
        layer->setRowCount(3);
        layer->setColumnCount(3);
        layer->setCellSize(QSizeF(10.0, 10.0));
        roses = MVGeometryAttributesManager::roseWordParameters(store->parameters());
    }
    void TearDown() override
    {
        layer.reset();
        MVGeometryAttributesManager::destroy();
    }

    void write(const QList<Bin> &bins)
    {
        const GeoFormat format = MVGeometryAttributesManager::instance()->format();
        attributes.setFileName(dir.filePath("g.gaa"));
        attributes.setFormat(format);
        ASSERT_TRUE(attributes.open());
        cache.setFileName(dir.filePath("r.gac"));
        cache.setFormat(cacheFormat());
        ASSERT_TRUE(cache.open());
        QList<GeoPoint> points;
        QStringList roseNames;
        for (const GeometryAttributeWordParameters *word : roses)
            roseNames.append(word->name());
        for (const Bin &bin : bins) {
            GeometryAttributesPoint point;
            point.setCacheFilesCount(roseNames.size());
            QVector<QVariant> record(format.size(), -1e6);
            record[format.index(fold())] = bin.fold;
            point.setAttributesFileOffset(attributes.add(record));
            const int k = roseNames.indexOf(rose());
            QList<QVector<QVariant>> records;
            for (const auto &spoke : bin.spokes)
                records.append({ spoke.first, spoke.second });
            // A bin without a rose keeps offset 0, as the point file stores it.
            point.setCacheFileOffset(k, records.isEmpty() ? 0 : cache.add(records));
            point.setCacheFileCount(k, records.size());
            point.setCoordinate(bin.centre);
            points.append(point);
        }
        points_.setFileName(dir.filePath("g.gap"));
        ASSERT_TRUE(points_.open());
        ASSERT_TRUE(points_.setFormat(GeometryAttributesPoint::format(roseNames)));
        ASSERT_TRUE(points_.clear());
        ASSERT_TRUE(points_.addPoints(points, QRectF(-100, -100, 200, 200), 0.0,
                                      GeoPointFile::maximumFactor()));
        layer->setFiles(&points_, &attributes, { { rose(), &cache } });
        layer->modify();
    }

    QImage paint()
    {
        QImage image(300, 300, QImage::Format_ARGB32);
        image.fill(Background);
        QPainter painter(&image);
        painter.setTransform(QTransform(10, 0, 0, -10, 0.5, 299.5));
        QStyleOptionGraphicsItem option;
        option.exposedRect = QRectF(0, 0, 30, 30);
        layer->paint(&painter, &option, nullptr);
        return image;
    }

    // The pixel whose centre is the map point: whole map units lie on pixel centres, so a
    // one-pixel line along them covers its pixels wholly.
    static QColor at(const QImage &image, const QPointF &map)
    {
        return image.pixelColor(int(std::floor(map.x() * 10 + 0.5)),
                                int(std::floor(299.5 - map.y() * 10)));
    }

    void show(const QString &name, double minimum, double maximum)
    {
        common.setCurrentAttributeName(name);
        common.setRange(name, minimum, maximum);
    }

    QTemporaryDir dir;
    MVCommonGeometryAttributesSettings common;
    MVGeometryAttributesSettings settings;
    std::unique_ptr<MVGeometryAttributesLayer> layer;
    GeometryAttributesParameters roses;
    GeoBinaryFile attributes;
    GeoBinaryFile cache;
    GeoPointFile points_;
};

const Palette ThreeColours = Palette::discrete({ Qt::red, Qt::green, Qt::blue });
// Classes of 0.2: the clip limits 1.5 and 2.5 over the range 1 to 3 fall into the second and
// fourth class, the values 1 and 3 into the first and last.
const Palette FiveColours =
    Palette::discrete({ Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue });

} // namespace

TEST_F(MVGeometryAttributesLayerTest, TransformAndBounds)
{
    layer->setBindingPoint(QPointF(100.0, 200.0));
    layer->setRotationAngle(90.0);
    // The binding point stays; the grid turns counter-clockwise on the map.
    EXPECT_EQ(layer->transform().map(QPointF(100.0, 200.0)), QPointF(100.0, 200.0));
    const QPointF corner = layer->transform().map(QPointF(130.0, 200.0));
    EXPECT_NEAR(corner.x(), 100.0, 1e-9);
    EXPECT_NEAR(corner.y(), 230.0, 1e-9);
    const QRectF bounds = layer->boundingRect();
    EXPECT_NEAR(bounds.left(), 70.0, 1e-9);
    EXPECT_NEAR(bounds.top(), 200.0, 1e-9);
    EXPECT_NEAR(bounds.width(), 30.0, 1e-9);
    EXPECT_NEAR(bounds.height(), 30.0, 1e-9);
    layer->setRowCount(0);
    EXPECT_TRUE(layer->boundingRect().isEmpty());
}

// Values take the palette's colours over the range; bins clipped out are left out unless both
// the custom range and the unlimited borders are on, then they take the nearer limit's colour.
TEST_F(MVGeometryAttributesLayerTest, ValueColoursAndClipRules)
{
    write({ { { 5, 5 }, 1.0, {} }, { { 15, 5 }, 2.0, {} }, { { 25, 5 }, 3.0, {} } });
    show(fold(), 1.0, 3.0);
    common.setPalette(fold(), FiveColours);
    QImage image = paint();
    EXPECT_EQ(at(image, { 5, 5 }), QColor(Qt::red));
    EXPECT_EQ(at(image, { 15, 5 }), QColor(Qt::green));
    EXPECT_EQ(at(image, { 25, 5 }), QColor(Qt::blue));
    EXPECT_EQ(at(image, { 15, 25 }), Background);

    const struct
    {
        bool custom, unlimited;
        QColor low, high;
    } cases[] = {
        { false, false, Background, Background },
        { true, false, Background, Background },
        { false, true, Background, Background },
        { true, true, Qt::yellow, Qt::cyan },
    };
    common.setClipRange(fold(), 1.5, 2.5);
    for (const auto &c : cases) {
        common.setApplyCustomRange(fold(), c.custom);
        common.setApplyUnlimitedBorders(fold(), c.unlimited);
        image = paint();
        EXPECT_EQ(at(image, { 5, 5 }), c.low) << c.custom << c.unlimited;
        EXPECT_EQ(at(image, { 15, 5 }), QColor(Qt::green));
        EXPECT_EQ(at(image, { 25, 5 }), c.high) << c.custom << c.unlimited;
    }
}

// An attribute not calculated, or of one value, draws no bins; neither does an edited grid,
// which shows only its lines.
TEST_F(MVGeometryAttributesLayerTest, NoBinsWithoutARangeOrWhileEditing)
{
    write({ { { 5, 5 }, 1.0, {} }, { { 15, 5 }, 3.0, {} } });
    common.setPalette(fold(), ThreeColours);
    settings.setShowGrid(true);
    settings.setGridColor(Qt::black);
    for (const QPair<double, double> &range : { qMakePair(-1e6, -1e6), qMakePair(2.0, 2.0) }) {
        show(fold(), range.first, range.second);
        EXPECT_EQ(at(paint(), { 5, 5 }), Background);
    }
    show(fold(), 1.0, 3.0);
    EXPECT_EQ(at(paint(), { 5, 5 }), QColor(Qt::red));
    layer->setEditing(true);
    const QImage image = paint();
    EXPECT_EQ(at(image, { 5, 5 }), Background);
    EXPECT_EQ(at(image, { 10.0, 5 }), QColor(Qt::black));
}

// The lines of a grid are drawn where the view shows them, however many rows and columns it
// holds: a stored grid of INT_MAX rows paints as a small one does, and one that ends in view
// draws no line past its last row and column.
TEST_F(MVGeometryAttributesLayerTest, GridLinesOfAnyCountInView)
{
    settings.setShowGrid(true);
    settings.setGridColor(Qt::black);
    const int most = std::numeric_limits<int>::max();
    const struct
    {
        const char *name;
        int rows, columns;
        QPointF bindingPoint;
        bool lineAt20;
    } cases[] = {
        { "small", 3, 3, { 0, 0 }, true },
        { "INT_MAX rows and columns", most, most, { 0, 0 }, true },
        { "a million cells ending at 10", 1000000, 1000000, { -9999990, -9999990 }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layer->setRowCount(c.rows);
        layer->setColumnCount(c.columns);
        layer->setBindingPoint(c.bindingPoint);
        const QImage image = paint();
        const QColor at20 = c.lineAt20 ? QColor(Qt::black) : Background;
        EXPECT_EQ(at(image, { 10, 5 }), QColor(Qt::black));
        EXPECT_EQ(at(image, { 5, 10 }), QColor(Qt::black));
        EXPECT_EQ(at(image, { 20, 5 }), at20);
        EXPECT_EQ(at(image, { 5, 20 }), at20);
        EXPECT_EQ(at(image, { 5, 5 }), Background);
        EXPECT_EQ(at(image, { 15, 25 }), Background);
    }
}

// Spokes go from the bin centre by azimuth, the largest offset to half the smaller cell side. A
// bin without a rose (count 0, offset 0, as the first bin's run) is filled but draws no spoke.
TEST_F(MVGeometryAttributesLayerTest, RoseSpokesPointByAzimuth)
{
    write({ { { 5, 5 }, 1.0, { { 100.0f, 0 }, { 100.0f, 90 } } }, { { 15, 5 }, 1.0, {} } });
    show(rose(), 0.0, 100.0);
    common.setOffsetRoseColor(rose(), Qt::blue);
    common.setBinColor(rose(), Qt::white);
    const QImage image = paint();
    EXPECT_EQ(at(image, { 8.0, 5.0 }), QColor(Qt::blue)); // east spoke
    EXPECT_EQ(at(image, { 5.0, 2.0 }), QColor(Qt::blue)); // 90: towards smaller y
    EXPECT_EQ(at(image, { 5.0, 8.0 }), QColor(Qt::white));
    for (double x : { 16.0, 18.0 })
        EXPECT_EQ(at(image, { x, 5.0 }), QColor(Qt::white)) << x;
    EXPECT_EQ(at(image, { 15.0, 2.0 }), QColor(Qt::white));
}

// Azimuths are directions on the map: on a turned grid the spokes keep them, while the bins
// turn. Each grid puts its first bin's centre at (15, 15).
TEST_F(MVGeometryAttributesLayerTest, RoseSpokesKeepTheirAzimuthsOnATurnedGrid)
{
    show(rose(), 0.0, 100.0);
    common.setOffsetRoseColor(rose(), Qt::blue);
    common.setBinColor(rose(), Qt::white);
    for (const double angle : { 30.0, 90.0, -135.0 }) {
        SCOPED_TRACE(angle);
        const QPointF centre(15.0, 15.0);
        layer->setRotationAngle(angle);
        layer->setBindingPoint(QPointF());
        layer->setBindingPoint(centre - layer->transform().map(QPointF(5.0, 5.0)));
        write({ { centre, 1.0, { { 100.0f, 0 }, { 100.0f, 90 } } } });
        const QImage image = paint();
        EXPECT_EQ(at(image, centre + QPointF(3.0, 0.0)), QColor(Qt::blue)) << "east stays east";
        EXPECT_EQ(at(image, centre + QPointF(0.0, -3.0)), QColor(Qt::blue))
            << "90 stays towards smaller y";
        const double a = qDegreesToRadians(angle);
        const QPointF turnedEast = centre + 3.0 * QPointF(std::cos(a), std::sin(a));
        EXPECT_NE(at(image, turnedEast), QColor(Qt::blue)) << "no spoke along the grid's x axis";
    }
}

// The range of a word spans its values over the grid's bins; for roses the offsets of every
// record; markers never count.
TEST_F(MVGeometryAttributesLayerTest, RangesOverTheGrid)
{
    write({ { { 5, 5 }, 4.0, { { 50.0f, 0 }, { 300.0f, 10 } } },
            { { 15, 5 }, -1e6, {} },
            { { 25, 5 }, 9.0, { { 20.0f, 5 } } } });
    layer->calculateRange(fold());
    layer->calculateRange(rose());
    EXPECT_EQ(layer->attributeMinimums().value(fold()), 4.0);
    EXPECT_EQ(layer->attributeMaximums().value(fold()), 9.0);
    EXPECT_EQ(layer->attributeMinimums().value(rose()), 20.0);
    EXPECT_EQ(layer->attributeMaximums().value(rose()), 300.0);
    const QString minimum = toString(MinimumOffsetWord);
    layer->calculateRange(minimum);
    EXPECT_EQ(layer->attributeMinimums().value(minimum), -1e6);
    EXPECT_EQ(layer->attributeMaximums().value(minimum), -1e6);
    layer->setEditing(true);
    layer->setEditing(false);
    EXPECT_TRUE(layer->attributeMinimums().isEmpty());
}

// A repaint of the same view reuses what the last one read, yet another word and rewritten
// files show at once.
TEST_F(MVGeometryAttributesLayerTest, RepaintsFollowTheWordAndTheFiles)
{
    write({ { { 5, 5 }, 1.0, {} }, { { 15, 5 }, 3.0, {} } });
    show(fold(), 1.0, 3.0);
    common.setPalette(fold(), ThreeColours);
    paint();
    QImage image = paint();
    EXPECT_EQ(at(image, { 5, 5 }), QColor(Qt::red));
    EXPECT_EQ(at(image, { 15, 5 }), QColor(Qt::blue));

    const QString minimum = toString(MinimumOffsetWord);
    show(minimum, 0.0, 10.0);
    image = paint();
    EXPECT_EQ(at(image, { 5, 5 }), Background) << "no minimum offset in the files";

    show(fold(), 1.0, 3.0);
    write({ { { 5, 5 }, 3.0, {} }, { { 25, 25 }, 1.0, {} } });
    image = paint();
    EXPECT_EQ(at(image, { 5, 5 }), QColor(Qt::blue));
    EXPECT_EQ(at(image, { 15, 5 }), Background);
    EXPECT_EQ(at(image, { 25, 25 }), QColor(Qt::red));
}
