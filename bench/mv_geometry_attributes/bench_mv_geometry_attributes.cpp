// The geometry-attributes calculation of one binning grid over an imported SPS set, and the
// grid's ranges and painting, each against a floor measured in the same run:
//   binning (step 1) against reading the same S, R and X rows and binning the same pairs with
//     the same arithmetic into flat arrays (fold, minimum, maximum, sum, 360 floats per bin);
//     bound 2, peak memory growth bound 1.5;
//   writing (steps 2 to 4) against plain buffered writes of the same records and the same bin
//     points through the point-levels writer into a fresh file; bound 1.5; the whole run against
//     both floors together, bound 1.7;
//   calculateRange of fold and of the offset rose against one sequential read of the grid's
//     files (the bin points in one query, the attributes and rose files as bytes); bound 1.5;
//   a repaint with warm caches of the whole grid (fold), and of the roses at 1 m a pixel,
//     against QPainter::fillRect of the same bins, as big as the layer draws them, into the
//     same 1920 x 1080 image; bound 2.
// The survey: receiver lines 100 m apart, shots beside them recording CHANNELS receivers each,
// UTM-sized coordinates turned by 30 degrees; the grid turned with it holds about 90 % of the
// midpoints. The floor and the calculation each run in a child process of their own, both at
// once (the ranges and repaints after the calculation in its process), in three rounds
// (--rounds); peak memory is the growth of the resident peak over the run of each side, beside
// the child's whole peak.
//
// The full size is 400,000 shots of 500 channels (200,000,000 pairs) on 1,000 x 1,000 bins; it
// writes about 5 GB into the folder (the system's temporary folder unless --dir is given) and
// takes minutes. --small runs 20,000 shots on 300 x 300 bins (10,000,000 pairs).
//
//   bench_mv_geometry_attributes [--small] [--shots N] [--channels C] [--bins B] [--dir D]
//                                [--rounds R]
#include "benchmemory.h"
#include "benchoffscreen.h"
#include "benchratio.h"
#include "benchspsproject.h"

#include <dbbinninggrid.h>
#include <exesignalrequester.h>
#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geometryattributesparameters.h>
#include <geometryattributespoint.h>
#include <geometryattributewordparameters.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubbinninggrid.h>
#include <hubpointlevelswriter.h>
#include <hubsps.h>
#include <mvcommongeometryattributessettings.h>
#include <mvgeometryattributesbinner.h>
#include <mvgeometryattributescalculator.h>
#include <mvgeometryattributeslayer.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributesobject.h>
#include <mvobjectmanager.h>
#include <mvregisterfamilies.h>
#include <spsnamespace.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtMath>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

const QSize Frame(1920, 1080);
const QPointF Origin(500000.0, 7000000.0);
const double Angle = 30.0;
const double Spacing = 25.0;
const double LineSpacing = 100.0;
const int ReceiverLines = 40;

struct Options
{
    int shots = 400000;
    int channels = 500;
    int bins = 1000;
    int rounds = 3;
    QString dir;
};

// Survey coordinates (along and across the lines) to the map.
QPointF toMap(double u, double v)
{
    const double a = qDegreesToRadians(Angle);
    return Origin + QPointF(u * std::cos(a) - v * std::sin(a), u * std::sin(a) + v * std::cos(a));
}

int shotsPerLine(const Options &o)
{
    return (o.shots + ReceiverLines - 1) / ReceiverLines;
}

// Shot i: beside receiver line i % lines, recording the CHANNELS receivers after its place.
struct Shot
{
    int line, place;
    double u, v;
};

Shot shot(int i)
{
    const int line = i % ReceiverLines;
    const int place = i / ReceiverLines;
    return { line, place, Spacing * place + 12.5,
             LineSpacing * line + double((place * 37) % 200) - 100.0 };
}

QList<QList<QByteArray>> spsFiles(const Options &o)
{
    using namespace BenchSpsProject;
    QList<QByteArray> r, s, x;
    const int points = shotsPerLine(o) + o.channels;
    for (int line = 0; line < ReceiverLines; ++line) {
        for (int p = 1; p <= points; ++p) {
            const QPointF m = toMap(Spacing * (p - 1), LineSpacing * line);
            r.append(pointRecord('R', line + 1, p, m.x(), m.y(), 0.0));
        }
    }
    for (int i = 0; i < o.shots; ++i) {
        const Shot sh = shot(i);
        const QPointF m = toMap(sh.u, sh.v);
        s.append(pointRecord('S', 1000 + sh.line, sh.place + 1, m.x(), m.y(), 0.0));
        x.append(relationRecord(i + 1, 1000 + sh.line, sh.place + 1, 1, o.channels, sh.line + 1,
                                sh.place + 1, sh.place + o.channels));
    }
    return { r, s, x };
}

struct Grid
{
    int rows, columns;
    QSizeF cell;
    QPointF bindingPoint;
    double angle;

    QTransform transform() const
    {
        QTransform t;
        t.translate(bindingPoint.x(), bindingPoint.y());
        t.rotate(angle);
        t.translate(-bindingPoint.x(), -bindingPoint.y());
        return t;
    }
};

// The grid over the middle 94 % of the midpoints' extent either way.
Grid gridGeometry(const Options &o)
{
    const double uLow = 6.25;
    const double uHigh = Spacing * (shotsPerLine(o) - 1) + Spacing * (o.channels - 1) / 2.0 + 6.25;
    const double vLow = -50.0;
    const double vHigh = LineSpacing * (ReceiverLines - 1) + 50.0;
    const double du = uHigh - uLow;
    const double dv = vHigh - vLow;
    return { o.bins, o.bins, QSizeF(0.94 * du / o.bins, 0.94 * dv / o.bins),
             toMap(uLow + 0.03 * du, vLow + 0.03 * dv), Angle };
}

// Notes when the calculator starts each of its four steps.
class StepClock : public ExeSignalRequester
{
public:
    StepClock() { timer.start(); }
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    void setText(const QString &text) override
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("step (\\d)/4")).match(text);
        if (m.hasMatch())
            starts[m.captured(1).toInt() - 1] = timer.nsecsElapsed() * 1e-9;
    }
    void setMessage(const ExeMessage &, const QString &) override { }
    void setMessage(const ExeMessage &) override { }
    void finish() override { }

    QElapsedTimer timer;
    double starts[4] = { 0, 0, 0, 0 };
};

// The bare binning: flat arrays over every bin of the grid.
struct FloorBins
{
    std::vector<double> fold, minimum, maximum, sum;
    std::vector<float> roses;
    qint64 pairs = 0;
};

quint64 pointKey(double line, double point)
{
    return (quint64(qint64(line)) << 32) | quint32(qint64(point));
}

std::unordered_map<quint64, QPointF> pointsOf(const GeoPointFile *file, int lineWord)
{
    std::unordered_map<quint64, QPointF> points;
    const QStringList columns { SpsNameSpace::toString(lineWord),
                                SpsNameSpace::toString(SpsNameSpace::PointNumber),
                                SpsNameSpace::toString(SpsNameSpace::Easting),
                                SpsNameSpace::toString(SpsNameSpace::Northing) };
    for (const QVector<QVariant> &row : file->values({}, {}, columns))
        points.emplace(pointKey(row.at(0).toDouble(), row.at(1).toDouble()),
                       QPointF(row.at(2).toDouble(), row.at(3).toDouble()));
    return points;
}

FloorBins floorBinning(HubSps *sps, const Grid &grid)
{
    const int rows = grid.rows;
    const int columns = grid.columns;
    const size_t cells = size_t(rows) * size_t(columns);
    FloorBins f;
    f.fold.assign(cells, 0.0);
    f.minimum.assign(cells, -1e6);
    f.maximum.assign(cells, -1e6);
    f.sum.assign(cells, 0.0);
    f.roses.assign(cells * 360, -1.0f);
    const auto shots = pointsOf(sps->sFile(), SpsNameSpace::SourceLine);
    const auto receivers = pointsOf(sps->rFile(), SpsNameSpace::ReceiverLine);
    const QPointF b = grid.bindingPoint;
    const QTransform toGrid = grid.transform().inverted();
    const QSizeF cell = grid.cell;
    const QStringList relation { SpsNameSpace::toString(SpsNameSpace::SourceLine),
                                 SpsNameSpace::toString(SpsNameSpace::PointNumber),
                                 SpsNameSpace::toString(SpsNameSpace::ReceiverLine),
                                 SpsNameSpace::toString(SpsNameSpace::FromReceiver),
                                 SpsNameSpace::toString(SpsNameSpace::ToReceiver) };
    for (const QVector<QVariant> &row : sps->xFile()->values(relation)) {
        const auto s = shots.find(pointKey(row.at(0).toDouble(), row.at(1).toDouble()));
        if (s == shots.end())
            continue;
        const double line = row.at(2).toDouble();
        for (int n = row.at(3).toInt(); n <= row.at(4).toInt(); ++n) {
            const auto r = receivers.find(pointKey(line, n));
            if (r == receivers.end())
                continue;
            const QPointF &sp = s->second;
            const QPointF &rp = r->second;
            const QPointF g = toGrid.map((sp + rp) * 0.5);
            const double row = (g.y() - b.y()) / cell.height();
            const double column = (g.x() - b.x()) / cell.width();
            if (!(row > 0.0 && row < rows && column > 0.0 && column < columns))
                continue;
            const size_t at = size_t(int(row)) * size_t(columns) + size_t(int(column));
            const double offset = QLineF(sp, rp).length();
            const int azimuth = MVGeometryAttributesBinner::azimuth(sp, rp);
            f.fold[at] += 1.0;
            if (f.minimum[at] < 0.0 || offset < f.minimum[at])
                f.minimum[at] = offset;
            f.maximum[at] = std::max(f.maximum[at], offset);
            f.sum[at] += offset;
            float &largest = f.roses[at * 360 + size_t(azimuth)];
            largest = std::max(largest, float(offset));
            ++f.pairs;
        }
    }
    return f;
}

// The floor of steps 2 to 4: the same records with plain buffered writes, the same points
// through the point-levels writer into a fresh file.
bool floorWriting(const FloorBins &f, const Grid &grid, const QString &folder)
{
    const int recordSize = MVGeometryAttributesManager::instance()->format().dataSize(15);
    const int roseRecordSize = GeometryAttributesNameSpace::cacheFormat().dataSize(15);
    QFile attributes(folder + QStringLiteral("/floor.gaa"));
    QFile roses(folder + QStringLiteral("/floor.gac"));
    if (!attributes.open(QIODevice::WriteOnly) || !roses.open(QIODevice::WriteOnly))
        return false;
    QByteArray record(recordSize, '\0');
    QByteArray roseRecord(roseRecordSize, '\0');
    QList<GeoPoint> points;
    GeometryAttributesPoint point;
    point.setCacheFilesCount(1);
    qint64 attributesAt = 0;
    qint64 rosesAt = 0;
    const QPointF b = grid.bindingPoint;
    const QTransform toMap = grid.transform();
    const QSizeF cell = grid.cell;
    for (size_t at = 0; at < f.fold.size(); ++at) {
        if (f.fold[at] == 0.0)
            continue;
        const double values[] = { f.fold[at], f.minimum[at], f.maximum[at],
                                  f.sum[at] / f.fold[at] };
        std::memcpy(record.data(), values, std::min(sizeof values, size_t(recordSize)));
        attributes.write(record);
        int count = 0;
        for (int azimuth = 0; azimuth < 360; ++azimuth) {
            const float offset = f.roses[at * 360 + size_t(azimuth)];
            if (offset < 0.0f)
                continue;
            std::memcpy(roseRecord.data(), &offset, sizeof offset);
            roses.write(roseRecord);
            ++count;
        }
        const int row = int(at / size_t(grid.columns));
        const int column = int(at % size_t(grid.columns));
        point.setCoordinate(toMap.map(
            QPointF(b.x() + (column + 0.5) * cell.width(), b.y() + (row + 0.5) * cell.height())));
        point.setAttributesFileOffset(attributesAt);
        point.setCacheFileOffset(0, rosesAt);
        point.setCacheFileCount(0, count);
        points.append(point);
        attributesAt += recordSize;
        rosesAt += qint64(count) * roseRecordSize;
    }
    attributes.close();
    roses.close();
    GeoPointFile file(folder + QStringLiteral("/floor.gap"));
    if (!file.open()
        || !file.setFormat(GeometryAttributesPoint::format({ QStringLiteral("OffsetRose") })))
        return false;
    HubPointLevelsWriter writer(25.0);
    return writer.write(&file, points) == HubPointLevelsWriter::Written;
}

double seconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() * 1e-9;
}

// Runs WORK with a fresh resident peak; the peak's growth over the start in MiB.
double peakGrowthMiB(const std::function<void()> &work)
{
    resetPeakRss();
    const long start = peakRssKiB();
    work();
    return (peakRssKiB() - start) / 1024.0;
}

// A child process at work: its id and the pipe it answers through.
struct Child
{
    pid_t pid = -1;
    int answer = -1;
};

// Starts WORK in a child process that hands back its result through a pipe. The child leaves
// without tearing anything down: the files and the database stay the parent's.
template<typename Result> Child startChild(const std::function<Result()> &work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::close(fds[0]);
        const Result r = work();
        const bool written = ::write(fds[1], &r, sizeof r) == ssize_t(sizeof r);
        std::fflush(stdout);
        _exit(written ? 0 : 2);
    }
    ::close(fds[1]);
    return { pid, fds[0] };
}

// Waits for the child's RESULT; its whole resident peak in MiB into PEAK.
template<typename Result> bool finishChild(const Child &child, Result *result, double *peak)
{
    if (child.pid < 0)
        return false;
    const bool read = ::read(child.answer, result, sizeof *result) == ssize_t(sizeof *result);
    ::close(child.answer);
    int status = 0;
    struct rusage usage;
    wait4(child.pid, &status, 0, &usage);
    *peak = usage.ru_maxrss / 1024.0;
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct FloorResult
{
    double binning = 0.0;
    double writing = 0.0;
    double memory = 0.0; // peak growth of the binning, MiB
    qint64 pairs = 0;
    bool ok = false;
};

struct CalculatorResult
{
    double binning = 0.0;
    double writing = 0.0;
    double whole = 0.0;
    double memory = 0.0; // peak growth of the calculation, MiB
    int bins = 0;
    double ranges = 0.0;
    double sequential = 0.0;
    double paints[2] = { 0.0, 0.0 };
    double fills[2] = { 0.0, 0.0 };
    bool ok = false;
};

// The median over ROUNDS of the figure FIELD gives of each.
template<typename Result, typename Field>
double medianOver(const std::vector<Result> &rounds, Field field)
{
    std::vector<double> values;
    for (const Result &r : rounds)
        values.push_back(field(r));
    return medianOf(values);
}

// The rounds' medians of each time and their largest memory growth, in the last round.
FloorResult medianRound(const std::vector<FloorResult> &rounds)
{
    FloorResult m = rounds.back();
    m.binning = medianOver(rounds, [](const FloorResult &r) { return r.binning; });
    m.writing = medianOver(rounds, [](const FloorResult &r) { return r.writing; });
    for (const FloorResult &r : rounds)
        m.memory = std::max(m.memory, r.memory);
    return m;
}

CalculatorResult medianRound(const std::vector<CalculatorResult> &rounds)
{
    CalculatorResult m = rounds.back();
    m.binning = medianOver(rounds, [](const CalculatorResult &r) { return r.binning; });
    m.writing = medianOver(rounds, [](const CalculatorResult &r) { return r.writing; });
    m.whole = medianOver(rounds, [](const CalculatorResult &r) { return r.whole; });
    m.ranges = medianOver(rounds, [](const CalculatorResult &r) { return r.ranges; });
    m.sequential = medianOver(rounds, [](const CalculatorResult &r) { return r.sequential; });
    for (int i = 0; i < 2; ++i) {
        m.paints[i] = medianOver(rounds, [i](const CalculatorResult &r) { return r.paints[i]; });
        m.fills[i] = medianOver(rounds, [i](const CalculatorResult &r) { return r.fills[i]; });
    }
    for (const CalculatorResult &r : rounds)
        m.memory = std::max(m.memory, r.memory);
    return m;
}

qint64 readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray buffer(1 << 20, '\0');
    qint64 total = 0;
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        total += n;
    return total;
}

// Scene to device with the rectangle in view, north up.
QTransform toDevice(const QRectF &view)
{
    const double scale = std::min(Frame.width() / view.width(), Frame.height() / view.height());
    const QPointF c = view.center();
    return QTransform(scale, 0, 0, -scale, Frame.width() / 2.0 - c.x() * scale,
                      Frame.height() / 2.0 + c.y() * scale);
}

void paintLayer(MVGeometryAttributesLayer *layer, const QRectF &view, QImage *image)
{
    image->fill(Qt::white);
    QPainter painter(image);
    painter.setTransform(toDevice(view));
    QStyleOptionGraphicsItem option;
    option.exposedRect = view;
    layer->paint(&painter, &option, nullptr);
}

// The floor of a repaint: fillRect of the same bins (centres from the point file) in grid
// coordinates, with the layer's antialiasing, each as big as the layer draws it: a pixel larger
// on each side, so antialiased neighbours leave no seam.
void fillBins(const MVGeometryAttributesLayer *layer, const QVector<QPointF> &centres,
              const QRectF &view, QImage *image)
{
    image->fill(Qt::white);
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(layer->transform() * toDevice(view));
    const QTransform toGrid = painter.transform().inverted();
    const double pixel = QLineF(toGrid.map(QPointF(0, 0)), toGrid.map(QPointF(1, 1))).length();
    const QSizeF cell = layer->cellSize() + QSizeF(2 * pixel, 2 * pixel);
    for (int i = 0; i < centres.size(); ++i)
        painter.fillRect(QRectF(centres.at(i) - QPointF(cell.width(), cell.height()) / 2, cell),
                         QColor::fromHsv((i * 7) % 360, 200, 220));
}

// The fastest of five rounds of WORK and of its REFERENCE, in seconds, the two taking turns: a
// load that comes and goes on a shared machine weighs on both alike.
void bestOfAlternating(const std::function<void()> &work, const std::function<void()> &reference,
                       double *workSeconds, double *referenceSeconds)
{
    *workSeconds = *referenceSeconds = 1e300;
    for (int round = 0; round < 5; ++round) {
        *workSeconds = std::min(*workSeconds, seconds(work));
        *referenceSeconds = std::min(*referenceSeconds, seconds(reference));
    }
}

// The ranges and warm repaints of the calculated grid, each against its floor, into R.
void measureLayer(MVObjectManager *map, MVGeometryAttributesManager *store, HubBinningGrid *grid,
                  MVGeometryAttributesLayer *layer, CalculatorResult *r)
{
    const QString fold =
        GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::FoldWord);
    const QString rose =
        GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::OffsetRoseWord);
    bestOfAlternating(
        [&] {
            layer->clearRanges();
            layer->calculateRange(fold);
            layer->calculateRange(rose);
        },
        [&] {
            grid->pointFile()->points();
            readWhole(grid->attributesFile()->fileName());
            readWhole(layer->cacheFile(rose)->fileName());
        },
        &r->ranges, &r->sequential);

    auto *common = static_cast<MVCommonGeometryAttributesSettings *>(
        map->commonSettings(MVNameSpace::GeometryAttributesObject));
    common->setAttributeNames(store->format().names());
    QVector<QPointF> centres;
    for (const GeoPoint &point : grid->pointFile()->points(layer->boundingRect(), 0.0, true))
        centres.append(layer->transform().inverted().map(point.coordinate()));
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    const struct
    {
        QString word;
        QRectF view;
    } paints[] = {
        { fold, layer->boundingRect() },
        { rose, QRectF(layer->boundingRect().center() - QPointF(960, 540), QSizeF(Frame)) },
    };
    for (int i = 0; i < 2; ++i) {
        const QString &word = paints[i].word;
        common->setCurrentAttributeName(word);
        common->setRange(word, layer->attributeMinimums().value(word),
                         layer->attributeMaximums().value(word));
        layer->resetPaintCache();
        paintLayer(layer, paints[i].view, &image);
        bestOfAlternating([&] { paintLayer(layer, paints[i].view, &image); },
                          [&] { fillBins(layer, centres, paints[i].view, &image); },
                          &r->paints[i], &r->fills[i]);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--small"))) {
        o.shots = 20000;
        o.bins = 300;
    }
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--dir"))
            o.dir = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--shots"))
            o.shots = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--channels"))
            o.channels = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--bins"))
            o.bins = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--rounds"))
            o.rounds = std::max(1, args.at(i + 1).toInt());
    }
    const QString pattern = QStringLiteral("bench_mv_geometry_attributes_XXXXXX");
    QTemporaryDir dir(o.dir.isEmpty() ? QDir::temp().filePath(pattern)
                                      : QDir(o.dir).filePath(pattern));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(o.dir));
        return 1;
    }
    const QString folder = dir.path();
    const int projectId = BenchSpsProject::openProject(folder + QStringLiteral("/db"));
    if (projectId < 0) {
        std::fprintf(stderr, "cannot open the project\n");
        return 1;
    }
    HubObjectManager *hub = HubObjectManager::instance();
    hub->openObject(projectId);
    QList<QList<QByteArray>> files = spsFiles(o);
    QElapsedTimer importTimer;
    importTimer.start();
    auto *sps = dynamic_cast<HubSps *>(
        BenchSpsProject::importSps(folder, projectId, files.at(0), files.at(1), files.at(2)));
    files.clear();
    if (!sps) {
        std::fprintf(stderr, "cannot import the SPS set\n");
        return 1;
    }
    std::printf("survey: %d shots x %d channels = %lld pairs, grid %d x %d turned by %.0f; "
                "import %.2f s\n",
                o.shots, o.channels, qint64(o.shots) * o.channels, o.bins, o.bins, Angle,
                importTimer.nsecsElapsed() * 1e-9);

    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance(QString());
    store->setFormat(GeometryAttributesNameSpace::standartFormat());
    GeometryAttributesParameters parameters = GeometryAttributesParameters::standartParameters();
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setEnabled(true);
    store->setParameters(parameters);
    const Grid geometry = gridGeometry(o);
    HubObject *record =
        hub->createObject(DBNameSpace::BinningGrid, QStringLiteral("Bins"), projectId);
    auto *stored = record ? dynamic_cast<DBBinningGrid *>(record->dbObject()) : nullptr;
    if (!stored) {
        std::fprintf(stderr, "cannot make the grid\n");
        return 1;
    }
    QDir().mkpath(record->internalPath());
    stored->setRowCount(geometry.rows);
    stored->setColumnCount(geometry.columns);
    stored->setCellSize(geometry.cell);
    stored->setBindingPoint(geometry.bindingPoint);
    stored->setRotationAngle(geometry.angle);
    hub->updateObject(record->objectId());
    hub->openObject(record->objectId());
    auto *grid = dynamic_cast<HubBinningGrid *>(record);
    mvRegisterFamilies();
    QObject window;
    MVObjectManager *map = MVObjectManager::create(&window);
    auto *object = dynamic_cast<MVGeometryAttributesObject *>(
        map->createObject(MVNameSpace::GeometryAttributesObject, record->objectId()));
    if (!grid || !object) {
        std::fprintf(stderr, "cannot open the grid\n");
        return 1;
    }

    // The floor's side, bare binning and writing, and the calculator's side, the calculation
    // and then the ranges and repaints of its grid, at the same time: a load that comes and
    // goes on a shared machine weighs on both alike. Each side's figures are the medians of
    // the rounds, its memory the largest growth: on this machine a process runs at one of two
    // speeds after the CPUs it lands on, and one round can find the two sides apart.
    std::vector<FloorResult> floors;
    std::vector<CalculatorResult> calculations;
    double floorPeak = 0.0;
    double calculatorPeak = 0.0;
    for (int round = 0; round < o.rounds; ++round) {
        const Child floorChild = startChild<FloorResult>([&] {
            FloorResult r;
            FloorBins bins;
            r.memory = peakGrowthMiB(
                [&] { r.binning = seconds([&] { bins = floorBinning(sps, geometry); }); });
            r.writing = seconds([&] { r.ok = floorWriting(bins, geometry, folder); });
            r.pairs = bins.pairs;
            return r;
        });
        const Child calculatorChild = startChild<CalculatorResult>([&] {
            CalculatorResult r;
            MVGeometryAttributesCalculator calculator;
            calculator.setObjectId(projectId);
            calculator.setFormat(store->format());
            calculator.setParameters(store->parameters());
            StepClock clock;
            bool calculated = false;
            r.memory = peakGrowthMiB([&] { calculated = calculator.execute(&clock); });
            r.whole = clock.timer.nsecsElapsed() * 1e-9;
            r.binning = clock.starts[1] - clock.starts[0];
            r.writing = r.whole - clock.starts[1];
            if (!calculated)
                return r;
            map->updateLayer(object->id(), MVNameSpace::Modify);
            MVGeometryAttributesLayer *layer = object->gridLayer();
            r.bins = layer->pointCount();
            measureLayer(map, store, grid, layer, &r);
            r.ok = true;
            return r;
        });
        FloorResult floor;
        CalculatorResult calculation;
        double peaks[2] = { 0.0, 0.0 };
        const bool floorRan = finishChild(floorChild, &floor, &peaks[0]);
        const bool calculatorRan = finishChild(calculatorChild, &calculation, &peaks[1]);
        QFile::remove(folder + QStringLiteral("/floor.gaa"));
        QFile::remove(folder + QStringLiteral("/floor.gac"));
        QFile::remove(folder + QStringLiteral("/floor.gap"));
        if (!floorRan || !floor.ok || !calculatorRan || !calculation.ok) {
            std::fprintf(stderr, "the calculation or the floor failed\n");
            return 1;
        }
        std::printf("round %d: binning %.2f s (floor %.2f), writing %.2f s (floor %.2f)\n",
                    round + 1, calculation.binning, floor.binning, calculation.writing,
                    floor.writing);
        floors.push_back(floor);
        calculations.push_back(calculation);
        floorPeak = std::max(floorPeak, peaks[0]);
        calculatorPeak = std::max(calculatorPeak, peaks[1]);
    }
    const CalculatorResult calculation = medianRound(calculations);
    const FloorResult floor = medianRound(floors);
    std::printf("bins with pairs: %d (floor pairs in the grid %lld)\n", calculation.bins,
                floor.pairs);
    std::printf("binning: %.2f s, %.2f M pairs/s; floor %.2f s\n", calculation.binning,
                qint64(o.shots) * o.channels / calculation.binning * 1e-6, floor.binning);
    std::printf("peak memory growth: calculator %.1f MiB, floor %.1f MiB, ratio %.2f "
                "(bound 1.5); the children's whole peaks %.1f and %.1f MiB\n",
                calculation.memory, floor.memory, calculation.memory / std::max(1.0, floor.memory),
                calculatorPeak, floorPeak);
    bool within = calculation.memory / std::max(1.0, floor.memory) <= 1.5;
    within &= reportRatio("binning (step 1)", calculation.binning, floor.binning, 2.0);
    within &= reportRatio("writing (steps 2-4)", calculation.writing, floor.writing, 1.5);
    within &= reportRatio("whole calculation", calculation.whole, floor.binning + floor.writing,
                          1.7);
    within &= reportRatio("calculateRange (fold and rose)", calculation.ranges,
                          calculation.sequential, 1.5);
    const char *const paints[] = { "repaint, whole grid (fold)", "repaint, roses at 1 m a pixel" };
    for (int i = 0; i < 2; ++i)
        within &= reportRatio(paints[i], calculation.paints[i], calculation.fills[i], 2.0);
    std::printf("%s\n", within ? "all within bounds" : "some ratios beyond their bounds");
    return 0;
}
