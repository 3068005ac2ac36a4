// Painting the CDPs of a 30 x 30 km survey of 5,000,000 points, written as the importer writes
// them, into a full HD frame at full extent, zoomed to 1 % of the area and panned by 10 % of
// that view; each against a reference measured in the same run: the file's read of the same
// rectangle and factor plus a bare drawPixmap loop of the coloured pictures over the points it
// returned. Prints the points returned, the median frame times and the ratios.
//
//   bench_mv_point_layers [--points N] [--runs R]
#include "benchratio.h"

#include <hubpointlevelswriter.h>
#include <mvdatasetcdpslayer.h>
#include <mvdatasetcdpssettings.h>
#include <mvpointsymbol.h>

#include <geopointfile.h>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QSize Frame(1920, 1080);
const double Extent = 30000.0;
const double FullFrameLimitMs = 100.0;
const double RatioLimit = 1.2;

// A square grid of about COUNT CDPs over the survey, in map order, with a value that varies
// smoothly over it (as a fold does).
QList<GeoPoint> cdps(int count)
{
    const int side = int(std::ceil(std::sqrt(double(count))));
    const double step = Extent / side;
    QList<GeoPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = 5e5 + (i / side) * step, y = 7e6 + (i % side) * step;
        GeoPoint p(QPointF(x, y));
        p.setWordValues({ std::sin(x / 3000.0) * std::cos(y / 2000.0) * 50.0 + 60.0 });
        points << p;
    }
    return points;
}

// Scene to device for a view rectangle shown in the frame, north up.
QTransform toDevice(const QRectF &view)
{
    const double scale = std::min(Frame.width() / view.width(), Frame.height() / view.height());
    return QTransform(scale, 0, 0, -scale, -view.left() * scale, view.bottom() * scale);
}

double milliseconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Result
{
    int points = 0;
    double layer = 0;
    double reference = 0;
    double read = 0;
};

Result measure(MVDatasetCdpsLayer *layer, const MVDatasetCdpsSettings &settings, GeoPointFile *file,
               const QRectF &view, int runs)
{
    const QTransform transform = toDevice(view);
    const QTransform toScene = transform.inverted();
    const QRectF visible = toScene.mapRect(QRectF(QPointF(0, 0), QSizeF(Frame)));
    const QRectF query = visible.adjusted(-1000, -1000, 1000, 1000);
    const double distance =
        QLineF(toScene.map(QPointF(0, 0)), toScene.map(QPointF(10, 10))).length();
    const int pixels = MVPointSymbol::pixelSize(transform, settings.pointSize());
    const Palette palette = settings.palette();
    const double minimum = layer->minimum(), scale = 1.0 / (layer->maximum() - minimum);
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    option.exposedRect = layer->boundingRect();

    Result result;
    std::vector<double> layerTimes, referenceTimes, readTimes;
    for (int run = 0; run < runs; ++run) {
        image.fill(Qt::white);
        layer->modify();
        QPainter painter(&image);
        painter.setTransform(transform);
        layerTimes.push_back(milliseconds([&] { layer->paint(&painter, &option); }));
        painter.end();

        image.fill(Qt::white);
        QVector<QPointF> coordinates;
        QVector<double> values;
        referenceTimes.push_back(milliseconds([&] {
            readTimes.push_back(milliseconds(
                [&] { file->coordinatesAndValues(query, distance, 0, &coordinates, &values); }));
            QPainter reference(&image);
            QHash<QRgb, QPixmap> pictures;
            for (int i = 0; i < coordinates.size(); ++i) {
                const QColor color =
                    palette.colorAt(qBound(0.0, (values.at(i) - minimum) * scale, 1.0));
                auto found = pictures.find(color.rgba());
                if (found == pictures.end())
                    found = pictures.insert(
                        color.rgba(), MVPointSymbol::picture(settings.imageType(), pixels, color));
                const QPixmap &picture = found.value();
                reference.drawPixmap(transform.map(coordinates.at(i))
                                         - QPointF(picture.width() / 2.0, picture.height() / 2.0),
                                     picture);
            }
        }));
        result.points = coordinates.size();
    }
    result.layer = medianOf(layerTimes);
    result.reference = medianOf(referenceTimes);
    result.read = medianOf(readTimes);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = 5000000, runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--points"))
            count = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
    }

    // Big data lives in memory and goes with the run.
    auto dir =
        std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_mv_point_layers_XXXXXX"));
    if (!dir->isValid())
        dir = std::make_unique<QTemporaryDir>();
    GeoPointFile file(dir->filePath(QStringLiteral("cdp.ptd")));
    if (!file.open()
        || !file.setFormat(GeoFormat { GeoWord(QStringLiteral("Value"), QStringLiteral("Value"),
                                               GeoNameSpace::DoubleCoding) })) {
        std::fprintf(stderr, "cannot make the point file: %s\n", qPrintable(file.lastError()));
        return 1;
    }
    const double writeMs = milliseconds([&] { HubPointLevelsWriter().write(&file, cdps(count)); });

    MVDatasetCdpsSettings settings;
    MVDatasetCdpsLayer layer(nullptr, &settings);
    layer.setPointFile(&file);
    // A settings change costs the layer its point count and rectangle again.
    const double modifyMs = milliseconds([&] { layer.modify(); });
    const double rangeMs = milliseconds([&] { layer.updateRange(); });
    std::printf("%d CDPs written in %.0f ms; modify %.1f ms; value range %.3f to %.3f taken in "
                "%.0f ms\n",
                count, writeMs, modifyMs, layer.minimum(), layer.maximum(), rangeMs);

    const QRectF full = file.boundRect();
    QRectF zoomed(QPointF(), full.size() / 10.0);
    zoomed.moveCenter(full.center());
    const QRectF panned = zoomed.translated(zoomed.width() / 10.0, 0);
    struct Case
    {
        const char *name;
        QRectF view;
    };
    bool met = true;
    for (const Case &c : { Case { "full extent", full }, Case { "1 % area", zoomed },
                           Case { "10 % pan", panned } }) {
        const Result r = measure(&layer, settings, &file, c.view, runs);
        const double ratio = r.layer / r.reference;
        std::printf("%-12s %8d points: layer %7.1f ms, reference %7.1f ms (read %7.1f ms), "
                    "ratio %.2f\n",
                    c.name, r.points, r.layer, r.reference, r.read, ratio);
        met = met && ratio <= RatioLimit;
        if (c.view == full) {
            std::printf("full-extent frame %.1f ms (bound %.0f ms)\n", r.layer, FullFrameLimitMs);
            met = met && r.layer <= FullFrameLimitMs;
        }
    }
    std::printf("%s\n", met ? "targets met" : "targets missed");
    return 0;
}
