// The map window's histograms against reading the same data with the storage alone, in the same
// run (the faster of two rounds each):
//
// (a) the attributes histogram over N attribute records against stepping the same select of the
//     attribute store (at most 1.3 times);
// (b) the geometry-attributes histogram over N bins against reading the same points and values
//     from the same geo files (at most 1.5 times);
// (c) the offset-roses round histogram over M cache records against GeoBinaryFile::data of the
//     same runs of the same file (at most 1.5 times).
//
// N = 1,000,000 and M = 20,000,000 by default; --tiny makes both small. Prints times and ratios;
// exits 1 when a ratio is over its bound (unless --no-check).
#include "benchattributesproject.h"
#include "benchlocalstore.h"
#include "benchratio.h"
#include "mapviewfakes.h"
#include "mvrolefakes.h"

#include <attributesdata.h>
#include <geometryattributesnamespace.h>
#include <geometryattributespoint.h>
#include <mvattributeshistogramwidget.h>
#include <mvgeometryattributesmanager.h>
#include <mvoffsetrosesroundhistogramwidget.h>
#include <ssattributesquery.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace MVFakes;
using namespace MVRoleFakes;

namespace {

// The two rose sizes multiply: 100,000 bins with runs of 200 give the 20,000,000 cache records,
// and --tiny gives 200 * 10 = 2,000.
struct Options
{
    int records = 1000000;
    int bins = 1000000;
    int roseBins = 100000;
    int runLength = 200;
    bool check = true;
};

// Flags may come in any order, and an argument that matches neither, such as the program name, is
// passed over.
Options parse(const QStringList &arguments)
{
    Options options;
    for (const QString &a : arguments) {
        if (a == QLatin1String("--tiny")) {
            options.records = 2000;
            options.bins = 2000;
            options.roseBins = 200;
            options.runLength = 10;
        } else if (a == QLatin1String("--no-check")) {
            options.check = false;
        }
    }
    return options;
}

// The same words are used for writing and for counting, so the two sides cannot drift apart. Rose
// is also the base name of the cache file that writeGrid creates.
const QString Word =
    AttributesNameSpace::toString(AttributesNameSpace::SignalNoiseAttribute);
const QString Fold = GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::FoldWord);
const QString Rose =
    GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::OffsetRoseWord);

// Values run from 0 to 99.9 in steps of 0.1 and repeat every 1,000 records, so all of them lie in
// the 0 to 100 range that main counts over.
void fillRecords(const BenchAttributesProject &made, int count)
{
    SSAttributesManager *store = made.manager;
    const AttributesFormat format = store->format(AttributesNameSpace::GeophysicalFormat);
    // The order of the words here fixes the indices used below: 0 is the measured value, 1 the
    // unqualified flag.
    AttributesData data(AttributesFormat {
        format[Word],
        format[AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute)] });
    SSKeysData key(store->keysFormat());
    store->beginTransaction();
    for (int i = 0; i < count; ++i) {
        data.setValue(0, double(i % 1000) * 0.1);
        // One record in fifty, beginning with the first, is flagged unqualified: 20,000 of
        // 1,000,000.
        data.setValue(1, i % 50 == 0 ? 1 : 0);
        key.setValue(0, i + 1);
        // i * 64 is int arithmetic, which holds for counts up to 33,554,432.
        store->insert(made.line->objectId(), key, data, i * 64, QString());
    }
    store->commitTransaction(false, false);
}

// A grid's files written straight: bin i holds fold i % 100 and a run of cache records.
bool writeGrid(const QString &folder, int bins, int runLength)
{
    QDir().mkpath(folder);
    QFile attributes(QDir(folder).filePath(QStringLiteral("grid.gaa")));
    QFile cache(QDir(folder).filePath(Rose + QStringLiteral(".gac")));
    if (!attributes.open(QIODevice::WriteOnly) || !cache.open(QIODevice::WriteOnly))
        return false;
    QDataStream values(&attributes);
    QDataStream records(&cache);
    // Single precision makes a float take 4 bytes instead of the 8 that QDataStream writes by
    // default. The offsets below depend on it: 4 bytes per attribute value, and 8 per cache
    // record, a float and a qint32.
    for (QDataStream *stream : { &values, &records }) {
        stream->setByteOrder(QDataStream::LittleEndian);
        stream->setFloatingPointPrecision(QDataStream::SinglePrecision);
    }
    QList<GeoPoint> points;
    for (int i = 0; i < bins; ++i) {
        values << float(i % 100);
        GeometryAttributesPoint point;
        point.setCacheFilesCount(1);
        // Offsets are in bytes. With runs of 200, bin 3 has its value at 12 and its run at 3 * 200
        // * 8 = 4800. Widening i first keeps the products out of int range limits.
        point.setAttributesFileOffset(qint64(i) * 4);
        point.setCacheFileOffset(0, qint64(i) * runLength * 8);
        point.setCacheFileCount(0, runLength);
        for (int k = 0; k < runLength; ++k)
            records << float((i + k * 37) % 5000) << qint32((i + k * 13) % 360);
        // Bins fill rows of 1,000 at a spacing of 50. The integer division picks the row, so bin
        // 2005 lies at (250, 100).
        point.setCoordinate(QPointF(i % 1000 * 50.0, i / 1000 * 50.0));
        points.append(point);
    }
    // Closing flushes what is still buffered, so the files are on disk before a layer opens them.
    attributes.close();
    cache.close();
    GeoPointFile file(QDir(folder).filePath(QStringLiteral("grid.gap")));
    return file.open() && file.setFormat(GeometryAttributesPoint::format(1))
        && file.addPoints(points, QRectF(-1e9, -1e9, 2e9, 2e9), 0.0, GeoPointFile::maximumFactor());
}

// Gives null when the created layer is not a FakeGridLayer or does not adopt the folder. The
// object stays with the manager, through which main removes it.
FakeGridLayer *openGrid(MVObjectManager *mv, const QString &folder)
{
    MVObject *object = mv->createObject(MVNameSpace::GeometryAttributesObject, -1);
    auto *layer = dynamic_cast<FakeGridLayer *>(object->layer());
    return layer && layer->adopt(folder, { Fold }, { Rose }) ? layer : nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, because the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const Options options = parse(application.arguments());
    QTemporaryDir dir;
    DBManager *store = DBManager::instance();
    store->setImplementation(benchLocalStore(store));
    store->setDatabasePath(dir.path());
    store->open();
    const BenchAttributesProject made = openAttributesProject(store);
    fillRecords(made, options.records);
    FakeRoleMap map(dir.path());
    MVObjectManager *mv = map.manager;
    // Gathered with &=, so a ratio over its bound does not keep the later parts from running and
    // printing.
    bool within = true;

    // (a) attribute records.
    const AttributesFormat format {
        AttributeWord(Word, 2),
        AttributeWord(AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute),
                      8)
    };
    // Every timed body adds to this sum and the end prints it, so the compiler cannot discard the
    // reads as unused.
    double sink = 0.0;
    // The query is made inside the timed body, so each round steps from the first record and pays
    // for the select too.
    const double selectAlone = bestOfTwo([&] {
        std::unique_ptr<SSAttributesQuery> query(made.manager->select(format, 0, -1, true, false));
        while (query->next())
            sink += query->current().value(0).toFloat() + query->current().value(1).toBool();
    });
    const double records = bestOfTwo([&] {
        sink += MVAttributesHistogramWidget::count(0, Word, 0.0, 100.0, 50).counts().value(0);
    });
    within &= reportRatio("attribute records", records, selectAlone, 1.3);

    // (b) bins of a grid.
    const QString gridFolder = dir.filePath(QStringLiteral("grid"));
    if (!writeGrid(gridFolder, options.bins, 1)) {
        std::fprintf(stderr, "cannot write the grid files\n");
        // Exit code 2 keeps a failed setup apart from a ratio over its bound, which gives 1.
        return 2;
    }
    FakeGridLayer *grid = openGrid(mv, gridFolder);
    const double filesAlone = bestOfTwo([&] {
        for (const GeoPoint &point : grid->pointFile()->points())
            sink += grid->attributesFile()
                        ->value(GeometryAttributesPoint(point).attributesFileOffset(), Fold)
                        .toDouble();
    });
    const double bins = bestOfTwo([&] {
        sink += MVAttributesHistogramWidget::count(1, Fold, 0.0, 100.0, 50).counts().value(0);
    });
    within &= reportRatio("grid bins", bins, filesAlone, 1.5);
    // Removed before the rose grid is created, so the map does not hold both when the round
    // histogram counts. The grid pointer must not be used after this.
    mv->removeObject(mv->objects(MVNameSpace::GeometryAttributesObject).first()->id());

    // (c) cache records of the rose word.
    const QString roseFolder = dir.filePath(QStringLiteral("roses"));
    if (!writeGrid(roseFolder, options.roseBins, options.runLength)) {
        std::fprintf(stderr, "cannot write the rose files\n");
        return 2;
    }
    FakeGridLayer *roses = openGrid(mv, roseFolder);
    // The runs are collected before the timing starts, so the reference measures the cache reads
    // and not the walk over the points.
    QVector<QPair<qint64, int>> runs;
    for (const GeoPoint &point : roses->pointFile()->points()) {
        const GeometryAttributesPoint bin(point);
        runs.append({ bin.cacheFileOffset(0), bin.cacheFileCount(0) });
    }
    const GeoBinaryFile *cache = roses->cacheFile(Rose);
    const double dataAlone = bestOfTwo([&] {
        for (const auto &run : qAsConst(runs))
            sink += cache->data(run.first, run.second).size();
    });
    const double round = bestOfTwo(
        [&] { sink += MVOffsetRosesRoundHistogramWidget::count(Rose, 10.0, 100.0).size(); });
    within &= reportRatio("round histogram cache records", round, dataAlone, 1.5);

    std::printf("records %d, bins %d, cache records %lld (checksum %g)\n", options.records,
                options.bins, qint64(options.roseBins) * options.runLength, sink);
    // With --no-check the ratios are still printed, but they no longer affect the exit code.
    return within || !options.check ? 0 : 1;
}
