// Painting the attribute colour map of 100,000 seismograms (shots on a 25 m grid, the standard
// attribute format) into a 4096 x 4096 image with every point in view, each against a
// reference measured in the same run:
//   cold (first paint, empty value cache): the same point-file read, the same two words of the
//     same records read from the attribute file with pread (touching records joined) and the
//     same pictures drawn at those points; bound 2;
//   warm (repaint, values cached): the same point-file read and drawing loop with the values
//     taken from an array; bound 1.5.
// The range is a custom one, so the attributes store is not asked.
//
//   bench_mv_attribute_map [--seismograms N] [--rounds R]
#include "benchoffscreen.h"
#include "benchratio.h"

#include <attributesfile.h>
#include <datasetpoint.h>
#include <geopointfile.h>
#include <hubpointlevelswriter.h>
#include <mvattributeslayer.h>
#include <mvattributessettings.h>
#include <mvcommonattributessettings.h>
#include <mvpointsymbol.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Builds a temporary attributes file and a point file whose points carry the offset of their
// record, then times a layer and a hand-written equivalent over the same view. The main function
// makes the data and two lambdas: one times the layer's paint, the other queries the points, gets
// values through preadValues or from the last cold run, and hands them to drawPictures. Both draw
// into one shared image with the same palette and picture size. Cold runs have to precede warm
// ones, because they leave behind the values that the warm reference draws.
const QSize Frame(4096, 4096);
const double Spacing = 25.0;
const QString Amplitude = AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
const QString UserFlag =
    AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);

SSKeysFormat keys()
{
    SSKeysFormat format;
    format << AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record"));
    return format;
}

// The product of sine and cosine stays within -1 to 1, so amplitudes lie between 10 and 90, inside
// the 0 to 100 range set for the layer; shot 0 gets 50.
double amplitudeAt(int i)
{
    return 50.0 + 40.0 * std::sin(i * 0.001) * std::cos(i * 0.0007);
}

// Scene to device for the view shown in the frame, north up.
QTransform toDevice(const QRectF &view)
{
    // The smaller ratio keeps the whole view inside the frame: 8000 scene units across 4096 pixels
    // give 0.512 pixels a unit. The negative vertical scale puts the largest northing, which
    // QRectF calls bottom, on device row 0.
    const double scale = std::min(Frame.width() / view.width(), Frame.height() / view.height());
    return QTransform(scale, 0, 0, -scale, -view.left() * scale, view.bottom() * scale);
}

// The bare work of a cold paint's values: the records' two words by pread, touching records
// joined into one read.
QVector<double> preadValues(int fd, QVector<qint64> offsets, int recordSize, int amplitudeAt,
                            int flagAt)
{
    std::sort(offsets.begin(), offsets.end());
    QVector<double> values;
    values.reserve(offsets.size());
    QByteArray buffer;
    for (int first = 0; first < offsets.size();) {
        int last = first + 1;
        // Sorted offsets join while the next record starts no later than the previous one ends, so
        // duplicates join too. With 100-byte records, offsets 0, 100 and 300 become one read of
        // 200 bytes and one of 100.
        while (last < offsets.size() && offsets.at(last) <= offsets.at(last - 1) + recordSize)
            ++last;
        const qint64 start = offsets.at(first);
        const qint64 size = offsets.at(last - 1) + recordSize - start;
        buffer.resize(int(size));
        // An error or a short read gives up the whole result and returns an empty vector.
        if (::pread(fd, buffer.data(), size_t(size), off_t(start)) != size)
            return {};
        for (int k = first; k < last; ++k) {
            const char *record = buffer.constData() + (offsets.at(k) - start);
            const bool flagged = qFromLittleEndian<qint32>(record + flagAt) != 0;
            // A non-zero flag replaces the amplitude with -1e6, which drawPictures clamps to the
            // bottom of the palette.
            values << (flagged ? -1e6 : qFromLittleEndian<double>(record + amplitudeAt));
        }
        first = last;
    }
    return values;
}

void drawPictures(QPainter *painter, const QTransform &transform,
                  const QVector<QPointF> &coordinates, const QVector<double> &values,
                  const Palette &palette, int pixels)
{
    // One picture is made for each distinct colour and reused within the call; the hash is local,
    // so every call, cold or warm, makes its pictures again.
    QHash<QRgb, QPixmap> pictures;
    for (int i = 0; i < coordinates.size(); ++i) {
        // Dividing by 100 matches the custom range given to the layer, so 50 falls at 0.5; change
        // both together.
        const QColor color = palette.colorAt(qBound(0.0, values.at(i) / 100.0, 1.0));
        auto found = pictures.find(color.rgba());
        if (found == pictures.end())
            found = pictures.insert(color.rgba(), MVPointSymbol::picture(3, pixels, color));
        const QPixmap &picture = found.value();
        // Points are mapped by hand and the painter keeps its identity transform, so the pictures
        // are centred on their points without being scaled or flipped.
        painter->drawPixmap(transform.map(coordinates.at(i))
                                - QPointF(picture.width() / 2, picture.height() / 2),
                            picture);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    int count = 100000, rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        // An option that comes last, with no value after it, is ignored. At least one round is
        // kept, since paintLayer would otherwise return its starting 1e300.
        if (args.at(i) == QLatin1String("--seismograms"))
            count = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(i + 1).toInt());
    }

    // Declared before the two files, so it is destroyed after them and the folder outlives their
    // objects.
    auto dir =
        std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_mv_attribute_map_XXXXXX"));
    if (!dir->isValid())
        dir = std::make_unique<QTemporaryDir>();
    AttributesFile attributes(dir->filePath(QStringLiteral("shots.baf")));
    attributes.setFormat(
        keys()
        + SSAttributesManager::defaultFormat(keys(), AttributesNameSpace::GeophysicalFormat));
    GeoPointFile points(dir->filePath(QStringLiteral("shots.ptd")));
    GeoFormat pointWords;
    // The order of these words has to match the values passed to setWordValues below.
    for (const char *name : { "XCoordinate", "YCoordinate", "FileOffset" })
        pointWords.append(GeoWord(QLatin1String(name), QLatin1String(name), 1));
    if (!attributes.open() || !points.open() || !points.setFormat(pointWords)) {
        std::fprintf(stderr, "cannot make the files\n");
        return 1;
    }
    // Shots fill columns of this many: 100,000 give 317, so 316 columns are used and the last
    // holds 145 shots.
    const int side = int(std::ceil(std::sqrt(double(count))));
    QList<GeoPoint> shots;
    AttributesData record(attributes.attributesFormat());
    for (int i = 0; i < count; ++i) {
        record.setValue(QStringLiteral("FFID"), i + 1);
        record.setValue(Amplitude, amplitudeAt(i));
        // Every 97th shot is flagged, starting with the first: 1,031 of 100,000.
        record.setValue(UserFlag, i % 97 == 0 ? 1 : 0);
        const qint64 offset = attributes.add(record);
        const QPointF at(500000 + (i / side) * Spacing, 7000000 + (i % side) * Spacing);
        GeoPoint p(at);
        // Coordinates are whole multiples of 25, so the casts drop nothing; the offset has to fit
        // an int.
        p.setWordValues({ int(at.x()), int(at.y()), int(offset) });
        shots << p;
    }
    HubPointLevelsWriter().write(&points, shots);

    MVCommonAttributesSettings common;
    common.setAttributeNames({ Amplitude });
    common.setCurrentAttributeName(Amplitude);
    common.setApplyCustomRange(Amplitude, true);
    common.setRange(Amplitude, 0, 100);
    const Palette palette = common.palette(Amplitude);
    MVAttributesSettings settings;
    settings.setPointSize(10);
    MVAttributesLayer layer(&common, &settings);
    layer.setPointFile(&points);
    layer.setAttributesFile(&attributes);
    layer.modify();

    const QRectF view = points.boundRect().adjusted(-50, -50, 50, 50);
    const QTransform transform = toDevice(view);
    const QTransform toScene = transform.inverted();
    const QRectF query =
        toScene.mapRect(QRectF(QPointF(0, 0), QSizeF(Frame))).adjusted(-1000, -1000, 1000, 1000);
    // Scene length of a 10 by 10 pixel diagonal: at 0.512 pixels a unit, 14.14 pixels are about
    // 27.6 units.
    const double distance =
        QLineF(toScene.map(QPointF(0, 0)), toScene.map(QPointF(10, 10))).length();
    const int pixels = MVPointSymbol::pixelSize(transform, settings.pointSize());
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    option.exposedRect = layer.boundingRect();
    // Only the paint is timed: modify() drops the layer's image (and rereads the file's extent)
    // as every change of settings does, before any paint.
    auto paintLayer = [&](bool cold) {
        double fastest = 1e300;
        for (int round = 0; round < rounds; ++round) {
            image.fill(Qt::white);
            if (cold)
                layer.clearCache();
            layer.modify();
            QPainter painter(&image);
            painter.setTransform(transform);
            // Each paint needs its own untimed preparation, so a single run is timed here and the
            // minimum is kept across rounds by hand.
            fastest = std::min(fastest, bestOfMs(1, [&] { layer.paint(&painter, &option); }));
        }
        return fastest;
    };

    const QString file = attributes.fileName();
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    const GeoFormat format = attributes.format();
    // From here on this name hides the function amplitudeAt() that filled the records.
    const int amplitudeAt = format.dataOffset(format.index(Amplitude));
    const int flagAt = format.dataOffset(format.index(UserFlag));
    int drawn = 0;
    QVector<double> cachedValues;
    auto reference = [&](bool cold) {
        image.fill(Qt::white);
        QVector<QPointF> coordinates;
        QVector<double> offsets;
        points.coordinatesAndValues(query, distance, DatasetPoint::FileOffsetWord, &coordinates,
                                    &offsets);
        QVector<double> values;
        if (cold) {
            // Offsets arrive as doubles, which hold whole numbers up to 2^53 exactly, so the
            // conversion back is lossless.
            QVector<qint64> wanted(offsets.size());
            for (int i = 0; i < offsets.size(); ++i)
                wanted[i] = qint64(offsets.at(i));
            values = preadValues(fd, wanted, attributes.recordSize(), amplitudeAt, flagAt);
            cachedValues = values;
        } else {
            values = cachedValues;
        }
        drawn = coordinates.size();
        QPainter painter(&image);
        drawPictures(&painter, transform, coordinates, values, palette, pixels);
    };

    // Keep this order: reference(true) fills cachedValues, and reference(false) would index an
    // empty array without it.
    const double coldLayer = paintLayer(true);
    const double coldReference = bestOfMs(rounds, [&] { reference(true); });
    const double warmLayer = paintLayer(false);
    const double warmReference = bestOfMs(rounds, [&] { reference(false); });
    ::close(fd);
    std::printf("%d seismograms, %d points in view, %d records read by the layer\n", count, drawn,
                layer.valueReads());
    bool met = reportRatio("cold first paint", coldLayer / 1000, coldReference / 1000, 2.0);
    // The call stands left of && so that it still runs when the cold target was missed.
    met = reportRatio("warm repaint", warmLayer / 1000, warmReference / 1000, 1.5) && met;
    std::printf("%s\n", met ? "targets met" : "targets missed");
    // A missed target changes only the printed line; the exit status is 1 only when the files
    // cannot be made.
    return 0;
}
