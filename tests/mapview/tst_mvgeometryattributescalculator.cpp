// The geometry-attributes calculator over SPS sets imported by the tests: the files it writes
// for a small grid, precision, spreads in either direction, cancel and empty projects.

#include "mvbinninggridfixture.h"
#include "recordingrequester.h"
#include "spsfixtures.h"

#include <mvgeometryattributescalculator.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributesobject.h>

#include <dbbinninggrid.h>
#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <hubbinninggrid.h>

#include <pointorder.h>

#include <QCoreApplication>
#include <QMap>
#include <QSemaphore>
#include <QThread>

#include <cmath>

namespace {

using namespace GeometryAttributesNameSpace;
using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

// One bin of the attributes file with its point: centre, fold, minimum, maximum and mean
// offset, and the (offset, azimuth) records of its rose.
struct GoldenBin
{
    QPointF centre;
    int fold;
    float minimum, maximum, mean;
    QList<QPair<float, int>> rose;
};

float length(double dx, double dy)
{
    return float(std::sqrt(dx * dx + dy * dy));
}

class MVGeometryAttributesCalculatorTest : public MVBinningGridTest
{
protected:
    bool run()
    {
        MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
        calculator.setObjectId(projectId);
        calculator.setFormat(store->format());
        calculator.setParameters(store->parameters());
        calculator.setSeed(7);
        calculator.setCancelled(false);
        return calculator.execute(&requester);
    }

    static int mapId(HubBinningGrid *grid)
    {
        MVObject *object = MVObjectManager::instance()->object(
            MVNameSpace::GeometryAttributesObject, grid->objectId());
        return object ? object->id() : -1;
    }

    // Three sources: S1 with receivers 1 and then 1 again, S2 with receivers 3 down to 1, S3
    // with three receivers close by at azimuths 5, 65 and 200.
    HubSps *importPlan()
    {
        return importSps("Plan",
                         { pointRecord('R', "20", "1", "10.0", "10.0"),
                           pointRecord('R', "20", "2", "30.0", "10.0"),
                           pointRecord('R', "20", "3", "10.0", "30.0"),
                           pointRecord('R', "30", "1", "29.0", "4.6"),
                           pointRecord('R', "30", "2", "26.0", "2.8"),
                           pointRecord('R', "30", "3", "21.0", "6.5") },
                         { pointRecord('S', "10", "1", "0.0", "0.0"),
                           pointRecord('S', "10", "2", "20.0", "20.0"),
                           pointRecord('S', "10", "3", "25.0", "5.0") },
                         { relationRecord(1, "10", "1", 1, 3, "20", "1", "3"),
                           relationRecord(2, "10", "1", 1, 1, "20", "1", "1"),
                           relationRecord(3, "10", "2", 1, 3, "20", "3", "1"),
                           relationRecord(4, "10", "3", 1, 3, "30", "1", "3") });
    }

    MVGeometryAttributesCalculator calculator;
    RecordingRequester requester;
};

} // namespace

// The files of a 3 x 3 grid against values worked out by hand: records in the order of the bin
// centres, rose runs in groups 60 degrees apart, and points addressing both.
TEST_F(MVGeometryAttributesCalculatorTest, GoldenFilesOfASmallGrid)
{
    ASSERT_TRUE(importPlan());
    HubBinningGrid *grid = addGrid("G", { 3, 3, 10.0, { 0.0, 0.0 } });
    ASSERT_TRUE(run()) << qPrintable(requester.texts().join('\n'));
    EXPECT_EQ(requester.progress.last(), 100);
    EXPECT_EQ(calculator.completedObjects(), QList<int> { mapId(grid) });

    const float a = length(10, 10);
    const float b = length(30, 10);
    const float r5 = length(4.0, 0.4), r65 = length(1.0, 2.2), r200 = length(4.0, 1.5);
    const GoldenBin golden[] = {
        { { 5, 5 }, 2, a, a, a, { { a, 315 } } },
        { { 5, 15 }, 1, b, b, b, { { b, 288 } } },
        { { 15, 5 }, 1, b, b, b, { { b, 341 } } },
        { { 15, 15 }, 1, a, a, a, { { a, 135 } } },
        { { 15, 25 }, 1, a, a, a, { { a, 225 } } },
        { { 25, 5 },
          3,
          r65,
          r200,
          (r5 + r65 + r200) / 3,
          { { r5, 5 }, { r65, 65 }, { r200, 200 } } },
        { { 25, 15 }, 1, a, a, a, { { a, 45 } } },
    };
    const int bins = int(sizeof golden / sizeof golden[0]);

    GeoBinaryFile *attributes = grid->attributesFile();
    ASSERT_EQ(attributes->count(), bins);
    const QList<QVector<QVariant>> records = attributes->data(0, bins);
    GeoBinaryFile *cache = grid->attributeFile(toString(OffsetRoseWord));
    ASSERT_TRUE(cache);
    // The point file keeps its points by cells; each bin is found by its centre.
    QMap<QPointF, GeometryAttributesPoint> points;
    for (const GeoPoint &point : grid->pointFile()->points())
        points.insert(point.coordinate(), GeometryAttributesPoint(point));
    ASSERT_EQ(points.size(), bins);
    qint64 cacheOffset = 0;
    for (int k = 0; k < bins; ++k) {
        const GoldenBin &g = golden[k];
        SCOPED_TRACE(k);
        const QVector<QVariant> &record = records.at(k);
        EXPECT_EQ(record.at(0).toInt(), g.fold);
        EXPECT_FLOAT_EQ(record.at(1).toFloat(), g.minimum);
        EXPECT_FLOAT_EQ(record.at(2).toFloat(), g.maximum);
        EXPECT_NEAR(record.at(3).toFloat(), g.mean, 1e-5);
        EXPECT_EQ(record.at(4).toDouble(), -1e6);

        ASSERT_TRUE(points.contains(g.centre));
        const GeometryAttributesPoint point = points.value(g.centre);
        EXPECT_EQ(point.attributesFileOffset(), k * attributes->recordSize());
        EXPECT_EQ(point.cacheFileOffset(0), cacheOffset);
        ASSERT_EQ(point.cacheFileCount(0), g.rose.size());
        QList<QPair<float, int>> rose;
        for (const QVector<QVariant> &spoke : cache->data(cacheOffset, g.rose.size()))
            rose.append({ spoke.at(0).toFloat(), spoke.at(1).toInt() });
        cacheOffset += g.rose.size() * cache->recordSize();
        if (g.rose.size() < 3) {
            EXPECT_EQ(rose, g.rose);
            continue;
        }
        // The group of residue 5 (5, then 65) and that of residue 20 (200), in either order.
        const QList<QPair<float, int>> fiveFirst { g.rose.at(0), g.rose.at(1), g.rose.at(2) };
        const QList<QPair<float, int>> twentyFirst { g.rose.at(2), g.rose.at(0), g.rose.at(1) };
        EXPECT_TRUE(rose == fiveFirst || rose == twentyFirst);
    }
    // Bin centres spread less than 25 units: one band, every bin at every scale.
    for (double factor : { 0.0, 10.0, 1000.0 })
        EXPECT_EQ(grid->pointFile()->points(QRectF(-50, -50, 100, 100), factor, true).size(), bins)
            << factor;
}

// Coordinates of survey size bin exactly: a float would round this receiver to 500020 and put
// the midpoint on the border between the two bins.
TEST_F(MVGeometryAttributesCalculatorTest, SurveySizedCoordinatesKeepTheirBin)
{
    ASSERT_TRUE(importSps("Utm", { pointRecord('R', "2", "1", "500019.98", "7000000.0") },
                          { pointRecord('S', "1", "1", "500000.00", "7000000.0") },
                          { relationRecord(1, "1", "1", 1, 1, "2", "1", "1") }));
    HubBinningGrid *grid = addGrid("G", { 1, 2, 10.0, { 500000.0, 6999995.0 } });
    ASSERT_TRUE(run());
    const QList<GeoPoint> points = grid->pointFile()->points();
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first().coordinate(), QPointF(500005.0, 7000000.0));
}

// A descending spread from 110 down to 101 bins all ten receivers.
TEST_F(MVGeometryAttributesCalculatorTest, ADescendingSpreadIsBinned)
{
    QList<QByteArray> receivers;
    for (int n = 101; n <= 110; ++n)
        receivers.append(
            pointRecord('R', "2", QString::number(n), QString::number(n - 100.5), "5.0"));
    ASSERT_TRUE(importSps("Down", receivers, { pointRecord('S', "1", "1", "0.5", "5.0") },
                          { relationRecord(1, "1", "1", 1, 10, "2", "110", "101") }));
    HubBinningGrid *grid = addGrid("G", { 1, 1, 10.0, { 0.0, 0.0 } });
    ASSERT_TRUE(run());
    ASSERT_EQ(grid->attributesFile()->count(), 1);
    EXPECT_EQ(grid->attributesFile()->data(0).at(0).toInt(), 10);
}

// Over several SPS sets a point keeps the coordinates of the first set that used it; a point
// an earlier set holds but never used comes from the set that uses it.
TEST_F(MVGeometryAttributesCalculatorTest, APointKeepsTheCoordinatesOfTheFirstSetUsingIt)
{
    ASSERT_TRUE(importSps("A",
                          { pointRecord('R', "20", "1", "10.0", "0.0"),
                            pointRecord('R', "20", "2", "30.0", "0.0") },
                          { pointRecord('S', "10", "1", "0.0", "0.0") },
                          { relationRecord(1, "10", "1", 1, 1, "20", "1", "1") }));
    ASSERT_TRUE(importSps("B",
                          { pointRecord('R', "20", "1", "50.0", "0.0"),
                            pointRecord('R', "20", "2", "70.0", "0.0") },
                          { pointRecord('S', "10", "1", "100.0", "0.0") },
                          { relationRecord(1, "10", "1", 1, 2, "20", "1", "2") }));
    HubBinningGrid *grid = addGrid("G", { 1, 8, 10.0, { 0.0, -5.0 } });
    ASSERT_TRUE(run()) << qPrintable(requester.texts().join('\n'));
    // A: (0, 0) to (10, 0); B: the same pair, then (0, 0) to B's own (70, 0).
    QMap<QPointF, int> folds;
    for (const GeoPoint &point : grid->pointFile()->points()) {
        const qint64 offset = GeometryAttributesPoint(point).attributesFileOffset();
        folds.insert(point.coordinate(), grid->attributesFile()->data(offset).at(0).toInt());
    }
    const QMap<QPointF, int> expected { { QPointF(5, 0), 2 }, { QPointF(35, 0), 1 } };
    EXPECT_EQ(folds, expected);
}

// Without sources every grid gets empty files, and the run succeeds.
TEST_F(MVGeometryAttributesCalculatorTest, NoSourcesGiveEmptyFiles)
{
    HubBinningGrid *grid = addGrid("G", { 2, 2, 10.0, { 0.0, 0.0 } });
    ASSERT_TRUE(run());
    EXPECT_EQ(grid->attributesFile()->count(), 0);
    EXPECT_EQ(grid->attributesFile()->format().names(), standartFormat().names());
    EXPECT_EQ(grid->pointFile()->count(), 0);
    EXPECT_EQ(grid->attributeFile(toString(OffsetRoseWord))->count(), 0);
}

// Cancelled in the second of three grids: the first has its new files, the second an empty
// point file, the third its old files; only the first counts as completed.
TEST_F(MVGeometryAttributesCalculatorTest, CancelInTheSecondGrid)
{
    ASSERT_TRUE(importPlan());
    HubBinningGrid *first = addGrid("G1", { 3, 3, 10.0, { 0.0, 0.0 } });
    HubBinningGrid *second = addGrid("G2", { 3, 3, 10.0, { 0.0, 0.0 } });
    HubBinningGrid *third = addGrid("G3", { 1, 1, 30.0, { 0.0, 0.0 } });
    ASSERT_TRUE(run());
    ASSERT_EQ(third->pointFile()->count(), 1);
    requester.onProgress = [this](int) {
        if (!requester.labels.isEmpty() && requester.labels.last().contains("'G2'")
            && requester.labels.last().contains("step 2/4"))
            calculator.setCancelled(true);
    };
    EXPECT_FALSE(run());
    EXPECT_FALSE(calculator.completedObjects().contains(mapId(second)));
    EXPECT_TRUE(calculator.completedObjects().contains(mapId(first)));
    EXPECT_EQ(first->pointFile()->count(), 7);
    EXPECT_EQ(second->pointFile()->count(), 0);
    EXPECT_EQ(third->pointFile()->count(), 1);
    EXPECT_TRUE(requester.texts(ExeMessage::Error).isEmpty());
}

// The grid leaves the map while the job thread calculates it, as when its project object closes
// behind the progress dialog: the job goes on with the grid it took, whole, to the end.
TEST_F(MVGeometryAttributesCalculatorTest, AGridRemovedFromTheMapDuringTheRunStaysWhole)
{
    ASSERT_TRUE(importPlan());
    HubBinningGrid *grid = addGrid("G", { 3, 3, 10.0, { 0.0, 0.0 } });
    const int id = mapId(grid);
    QSemaphore started, removed;
    // The second report is the first step's start, after the job took the grids.
    requester.onProgress = [&](int) {
        if (requester.progress.size() != 2)
            return;
        started.release();
        removed.acquire();
    };
    bool done = false;
    QThread *job = QThread::create([&] { done = run(); });
    job->start();
    started.acquire();
    MVObjectManager::instance()->removeObject(id);
    EXPECT_EQ(MVObjectManager::instance()->object(id), nullptr);
    removed.release();
    job->wait();
    delete job;
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(done) << qPrintable(requester.texts().join('\n'));
    ASSERT_EQ(requester.labels.size(), 4);
    for (const QString &label : qAsConst(requester.labels))
        EXPECT_TRUE(label.contains("'G'")) << qPrintable(label);
    EXPECT_EQ(calculator.completedObjects(), QList<int> { id });
    EXPECT_EQ(grid->pointFile()->count(), 7);
}
