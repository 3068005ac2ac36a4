// Point-file speed on a survey-sized file: 1,000,000 points written in level-of-detail bands.
#include "geopointfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const int Side = 1000; // Side x Side points
const double Spacing = 5.0; // map units between neighbours
const double CellSize = 50.0; // cell of the level-of-detail writer
// Equals sqrt(50² + 50²), the diagonal of one 50 x 50 cell. It has to change together with
// CellSize, since the level-of-detail bands below are fractions of it.
const double Diagonal = 70.71067811865476;

// Takes n points at an even stride from the front of the list. With 100 points and n = 3 the step
// is 33, which gives indexes 0, 33 and 66. A list of n or fewer points comes back whole, and n
// must be above zero because it divides the size.
QList<GeoPoint> sampleList(const QList<GeoPoint> &points, int n)
{
    if (points.size() <= n)
        return points;
    QList<GeoPoint> samples;
    const int step = points.size() / n;
    for (int i = 0; i < n; ++i)
        samples << points.at(i * step);
    return samples;
}

// The order of these words is the order in which the Survey constructor passes values to
// setWordValues, so both lists have to change together.
GeoFormat pointFormat()
{
    return GeoFormat { GeoWord("ReceiverLine", "Receiver Line", GeoNameSpace::DoubleCoding),
                       GeoWord("PointNumber", "Point Number", GeoNameSpace::DoubleCoding),
                       GeoWord("SurfaceElevation", "Surface Elevation", GeoNameSpace::DoubleCoding),
                       GeoWord("FileOffset", "FileOffset", GeoNameSpace::Int32Coding) };
}

// One dense file shared by every benchmark, written the way the importers write it.
struct Survey
{
    // Declared before the file, which takes its path from it. Members are destroyed in reverse, so
    // the file object goes before the directory is removed.
    QTemporaryDir dir;
    GeoPointFile file;

    Survey()
        : file(dir.filePath("survey.ptd"))
    {
        QElapsedTimer timer;
        // Started before the points are generated, so the printed time covers building and
        // grouping them as well as writing.
        timer.start();
        file.open();
        file.setFormat(pointFormat());
        QHash<int, QList<GeoPoint>> cells;
        // 1000 * 5 / 50 + 1 = 101. The largest coordinate is 4995, in column 99, so the extra
        // column stays empty.
        const int cellsPerRow = int(Side * Spacing / CellSize) + 1;
        for (int line = 0; line < Side; ++line) {
            for (int station = 0; station < Side; ++station) {
                GeoPoint point(QPointF(station * Spacing, line * Spacing));
                point.setWordValues(
                    { 1000.0 + line, 2000.0 + station, 100.5, (line * Side + station) * 64 });
                const int cell = int(line * Spacing / CellSize) * cellsPerRow
                    + int(station * Spacing / CellSize);
                // Prepending leaves the last generated point at index 0, so the samples start from
                // that end of the cell.
                cells[cell].prepend(point);
            }
        }
        const double top = GeoPointFile::maximumFactor();
        file.beginTransaction();
        for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
            // Undoes the key: 203 % 101 = 1 and 203 / 101 = 2 give the corner (50, 100).
            const QRectF rect((cell.key() % cellsPerRow) * CellSize,
                              (cell.key() / cellsPerRow) * CellSize, CellSize, CellSize);
            // Four adjoining bands share the whole factor range. The nearest one gets all 100
            // points of the cell, the coarser ones 5, 3 and 1 of the same points.
            file.addPoints(sampleList(cell.value(), 1), rect, Diagonal, top);
            file.addPoints(sampleList(cell.value(), 3), rect, 0.75 * Diagonal, Diagonal);
            file.addPoints(sampleList(cell.value(), 5), rect, 0.5 * Diagonal, 0.75 * Diagonal);
            file.addPoints(cell.value(), rect, 0.0, 0.5 * Diagonal);
        }
        file.endTransaction();
        std::fprintf(stderr, "wrote %d points in %lld ms\n", file.count(),
                     static_cast<long long>(timer.elapsed()));
    }
};

Survey &survey()
{
    static Survey instance;
    return instance;
}

// Asks for the whole extent at twice the cell diagonal, which is beyond the start of the band
// written with one point per cell.
void zoomedOutPoints(benchmark::State &state)
{
    GeoPointFile &file = survey().file;
    const QRectF extent = file.boundRect();
    int served = 0;
    for (auto _ : state) {
        const QList<GeoPoint> points = file.points(extent, 2 * Diagonal, true);
        served = points.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = served;
}

void valuesLookups(benchmark::State &state)
{
    GeoPointFile &file = survey().file;
    const QStringList keys { "ReceiverLine", "PointNumber" };
    const QStringList columns { "PointXCoordinate", "PointYCoordinate", "SurfaceElevation" };
    QRandomGenerator random(42);
    // Runs ahead of the timed loop, so work done just on a first lookup with these keys is not
    // counted.
    file.values(keys, { QVariant(), QVariant() }, {});
    const int lookups = 10000;
    for (auto _ : state) {
        for (int i = 0; i < lookups; ++i) {
            // bounded(Side) yields 0 to 999, so each pair is a line from 1000 to 1999 and a
            // station from 2000 to 2999 that the survey contains.
            const QVector<QVariant> key { 1000.0 + random.bounded(Side),
                                          2000.0 + random.bounded(Side) };
            benchmark::DoNotOptimize(file.values(keys, key, columns));
        }
    }
    state.counters["lookups"] =
        benchmark::Counter(double(lookups) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(zoomedOutPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(valuesLookups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
