#include "mvgeometryattributeslayer.h"

#include "mvcommongeometryattributessettings.h"
#include "mvgeometryattributesmanager.h"
#include "mvgeometryattributessettings.h"

#include <controlnodelayer.h>
#include <fuzzycompare.h>
#include <geobinaryfile.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double Tolerance = 1e-20;

double missingValue()
{
    return MVCommonGeometryAttributesSettings::missingValue();
}

bool isMissing(double value)
{
    return fuzzyCompare(value, missingValue(), Tolerance);
}

// Map length of a device vector from the origin.
double mapLength(const QTransform &toMap, const QPointF &device)
{
    return QLineF(toMap.map(QPointF(0.0, 0.0)), toMap.map(device)).length();
}

bool isRoseWord(const QString &name)
{
    return MVCommonGeometryAttributesSettings::isRoseWord(name);
}

// The word's position among the store's offset-rose words, -1 for another word.
int roseIndex(const QString &name)
{
    return MVGeometryAttributesManager::roseWordParameters(
               MVGeometryAttributesManager::instance()->parameters())
        .index(name);
}

// How many rose records a bin shows at a scale (the map length of a 10-pixel diagonal), and
// whether they are antialiased: coarse scales read and draw fewer spokes per bin.
QPair<int, bool> roseRecords(double d10)
{
    const double l = 250.0 * M_SQRT2;
    auto between = [d10](double low, double high) {
        return fuzzyMore(d10, low, Tolerance) && d10 < high;
    };
    if (between(0.01 * l, 0.05 * l))
        return { 96, true };
    if (between(0.05 * l, 0.1 * l))
        return { 48, true };
    if (between(0.1 * l, 0.25 * l))
        return { 24, false };
    if (between(0.25 * l, 0.5 * l))
        return { 12, false };
    if (between(0.25 * l, GeoPointFile::maximumFactor()))
        return { 6, false };
    return { 1000000, true };
}

} // namespace

struct MVGeometryAttributesLayer::Bin
{
    QPointF centre; // grid coordinates
    GeometryAttributesPoint point;
};

struct MVGeometryAttributesLayer::PaintCache
{
    double scale = 0.0;
    QString attributeName;
    // Record offset to (value, azimuth): one entry for a bin value, one per spoke for roses.
    QMultiHash<qint64, QPair<double, double>> values;
    // The last query of the point file and its bins, with their values of the word when it is
    // not a rose word (empty until read).
    bool queried = false;
    QRectF query;
    double factor = 0.0;
    QList<Bin> bins;
    QVector<double> binValues;
};

// Record ranges as (first byte offset, record count).
using RecordRuns = std::vector<std::pair<qint64, qint64>>;

struct MVGeometryAttributesLayer::BinRecords
{
    // Every bin's attributes record, as a run of one.
    RecordRuns attributes;
    // Per rose word by its position among the rose words: every bin's run of cache records.
    std::vector<RecordRuns> roses;
};

MVGeometryAttributesLayer::MVGeometryAttributesLayer(
    MVCommonGeometryAttributesSettings *commonSettings, MVGeometryAttributesSettings *settings)
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
    , m_commonSettings(commonSettings)
    , m_settings(settings)
    , m_bindingPointNode(new ControlNodeLayer(this))
    , m_paintCache(new PaintCache)
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

MVGeometryAttributesLayer::~MVGeometryAttributesLayer() = default;

void MVGeometryAttributesLayer::setRowCount(int count)
{
    prepareGeometryChange();
    m_rowCount = count;
}

void MVGeometryAttributesLayer::setColumnCount(int count)
{
    prepareGeometryChange();
    m_columnCount = count;
}

void MVGeometryAttributesLayer::setCellSize(const QSizeF &size)
{
    prepareGeometryChange();
    m_cellSize = size;
}

void MVGeometryAttributesLayer::setBindingPoint(const QPointF &point)
{
    prepareGeometryChange();
    m_bindingPoint = point;
    // The bins kept for repaints lie in the old grid's coordinates.
    resetPaintCache();
}

void MVGeometryAttributesLayer::setRotationAngle(double degrees)
{
    prepareGeometryChange();
    m_rotationAngle = degrees;
    // The bins kept for repaints lie in the old grid's coordinates.
    resetPaintCache();
}

void MVGeometryAttributesLayer::setFiles(GeoPointFile *pointFile, GeoBinaryFile *attributesFile,
                                         const QMap<QString, GeoBinaryFile *> &attributeFiles)
{
    m_pointFile = pointFile;
    m_attributesFile = attributesFile;
    m_attributeFiles = attributeFiles;
    forgetFiles();
}

GeoBinaryFile *MVGeometryAttributesLayer::cacheFile(const QString &word) const
{
    return m_attributeFiles.value(word);
}

void MVGeometryAttributesLayer::setAttributeFiles(const QMap<QString, GeoBinaryFile *> &files)
{
    m_attributeFiles = files;
    forgetFiles();
}

void MVGeometryAttributesLayer::setEditing(bool editing)
{
    m_editing = editing;
    if (!editing)
        clearRanges();
}

void MVGeometryAttributesLayer::clearRanges()
{
    m_attributeMinimums.clear();
    m_attributeMaximums.clear();
    m_binRecords.reset();
}

void MVGeometryAttributesLayer::resetPaintCache()
{
    m_paintCache.reset(new PaintCache);
}

void MVGeometryAttributesLayer::forgetFiles()
{
    resetPaintCache();
    m_binRecords.reset();
}

QTransform MVGeometryAttributesLayer::transform() const
{
    QTransform transform;
    transform.translate(m_bindingPoint.x(), m_bindingPoint.y());
    transform.rotate(m_rotationAngle);
    transform.translate(-m_bindingPoint.x(), -m_bindingPoint.y());
    return transform;
}

QRectF MVGeometryAttributesLayer::gridRect() const
{
    return QRectF(m_bindingPoint.x(), m_bindingPoint.y(), m_columnCount * m_cellSize.width(),
                  m_rowCount * m_cellSize.height());
}

QRectF MVGeometryAttributesLayer::boundingRect() const
{
    const QRectF rect = gridRect();
    if (rect.width() <= 0.0 || rect.height() <= 0.0)
        return QRectF();
    return transform().mapRect(rect);
}

void MVGeometryAttributesLayer::modify()
{
    m_bindingPointNode->setPixmap(m_settings->bindingPointShape().pixmap());
    m_bindingPointNode->setPos(m_bindingPoint);
    m_bindingPointNode->setVisible(m_settings->showBindingPoint());
    m_pointCount = m_pointFile && m_pointFile->isOpen() ? m_pointFile->count() : 0;
    // The files may have been rewritten.
    forgetFiles();
    GraphicsLayer::modify();
}

void MVGeometryAttributesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                      QWidget *)
{
    const QTransform toMap = painter->transform().inverted();
    const QTransform grid = transform();
    painter->save();
    painter->setTransform(grid * painter->transform());

    const QString name = m_commonSettings->currentAttributeName();
    const MVAttributeColorSettings::Entry entry = m_commonSettings->entry(name);
    const bool drawable =
        !isMissing(entry.maximum) && !fuzzyCompare(entry.minimum, entry.maximum, Tolerance);
    if (!m_editing && m_pointFile && drawable) {
        const QRect viewport = painter->viewport();
        const QRectF visible = toMap.mapRect(
            QRectF(viewport.left(), viewport.top(), viewport.width() + 1, viewport.height() + 1));
        const QRectF clip = option->exposedRect.intersected(visible);
        const double w = m_cellSize.width();
        const double h = m_cellSize.height();
        const QRectF query = clip.adjusted(-w, -h, w, h);
        const double d10 = mapLength(toMap, QPointF(10.0, 10.0));
        const QList<Bin> &bins = binsIn(query, d10);
        if (m_paintCache->attributeName != name) {
            m_paintCache->attributeName = name;
            m_paintCache->values.clear();
            m_paintCache->binValues.clear();
        }
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (isRoseWord(name))
            paintRoses(painter, bins, name, d10);
        else
            paintValues(painter, bins, name);
    }
    paintGrid(painter, toMap);
    painter->restore();
}

const QList<MVGeometryAttributesLayer::Bin> &MVGeometryAttributesLayer::binsIn(const QRectF &query,
                                                                             double factor)
{
    PaintCache &cache = *m_paintCache;
    if (cache.queried && cache.query == query && cache.factor == factor)
        return cache.bins;
    cache.bins.clear();
    cache.binValues.clear();
    const QTransform toGrid = transform().inverted();
    for (const GeoPoint &point : m_pointFile->points(query, factor, true))
        cache.bins.append({ toGrid.map(point.coordinate()), GeometryAttributesPoint(point) });
    cache.queried = true;
    cache.query = query;
    cache.factor = factor;
    return cache.bins;
}

namespace {

// A bin's rectangle in grid coordinates, a pixel larger on each side so neighbours overlap.
QRectF binRect(const QPointF &centre, const QSizeF &cell, double d1)
{
    const QSizeF size(cell.width() + 2.0 * d1, cell.height() + 2.0 * d1);
    return QRectF(centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0, size.width(),
                  size.height());
}

} // namespace

void MVGeometryAttributesLayer::paintValues(QPainter *painter, const QList<Bin> &bins,
                                            const QString &name)
{
    if (!m_attributesFile)
        return;
    const double d1 = mapLength(painter->transform().inverted(), QPointF(1.0, 1.0));
    QVector<double> &binValues = m_paintCache->binValues;
    if (binValues.size() != bins.size())
        readValues(bins, name);

    const MVAttributeColorSettings::Entry entry = m_commonSettings->entry(name);
    const bool unlimited = entry.applyCustomRange && entry.applyUnlimitedBorders;
    const bool clipped = !isMissing(entry.clipMinimum);
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < bins.size(); ++i) {
        double v = binValues.at(i);
        if (isMissing(v))
            continue;
        if (clipped && (v < entry.clipMinimum || v > entry.clipMaximum)) {
            if (!unlimited)
                continue;
            v = v < entry.clipMinimum ? entry.clipMinimum : entry.clipMaximum;
        }
        const QColor color =
            entry.palette.colorAt((v - entry.minimum) / (entry.maximum - entry.minimum));
        painter->fillRect(binRect(bins.at(i).centre, m_cellSize, d1), color);
    }
}

void MVGeometryAttributesLayer::readValues(const QList<Bin> &bins, const QString &name)
{
    QMultiHash<qint64, QPair<double, double>> &cached = m_paintCache->values;
    QVector<double> &binValues = m_paintCache->binValues;
    binValues.resize(bins.size());
    // The bins an earlier paint did not read, fetched in one batch.
    QVector<qint64> missed;
    QVector<int> missedBins;
    for (int i = 0; i < bins.size(); ++i) {
        const qint64 offset = bins.at(i).point.attributesFileOffset();
        const auto known = cached.constFind(offset);
        if (known != cached.constEnd()) {
            binValues[i] = known->first;
        } else {
            missed.append(offset);
            missedBins.append(i);
        }
    }
    const QVector<QVector<QVariant>> read = m_attributesFile->values(missed, { name });
    for (int k = 0; k < missedBins.size(); ++k)
        binValues[missedBins.at(k)] = read.at(k).value(0).toDouble();
    QMultiHash<qint64, QPair<double, double>> values;
    values.reserve(bins.size());
    for (int i = 0; i < bins.size(); ++i)
        values.insert(bins.at(i).point.attributesFileOffset(), { binValues.at(i), 0.0 });
    cached = values;
}

void MVGeometryAttributesLayer::paintRoses(QPainter *painter, const QList<Bin> &bins,
                                           const QString &name, double scale)
{
    const GeoBinaryFile *file = cacheFile(name);
    const int rose = roseIndex(name);
    if (!file || rose < 0)
        return;
    if (!fuzzyCompare(m_paintCache->scale, scale, Tolerance)) {
        m_paintCache->scale = scale;
        m_paintCache->values.clear();
    }
    const QPair<int, bool> records = roseRecords(scale);
    painter->setRenderHint(QPainter::Antialiasing, records.second);
    const double d1 = mapLength(painter->transform().inverted(), QPointF(1.0, 1.0));
    const MVAttributeColorSettings::Entry entry = m_commonSettings->entry(name);
    const MVCommonGeometryAttributesSettings::RoseEntry colors = m_commonSettings->roseEntry(name);
    const double s = 0.5 * qMin(m_cellSize.width(), m_cellSize.height()) / entry.maximum;

    QMultiHash<qint64, QPair<double, double>> values;
    painter->setPen(QPen(colors.offsetRoseColor, 0));
    for (const Bin &bin : bins) {
        painter->fillRect(binRect(bin.centre, m_cellSize, d1), colors.binColor);
        // A bin without a rose for the word has no records: no spokes, and nothing to key.
        const int count = bin.point.cacheFileCount(rose);
        if (count <= 0)
            continue;
        const qint64 key = bin.point.cacheFileOffset(rose);
        QList<QPair<double, double>> spokes = values.values(key);
        if (spokes.isEmpty()) {
            spokes = m_paintCache->values.values(key);
            if (spokes.isEmpty()) {
                for (const QVector<QVariant> &record : file->data(key, qMin(count, records.first)))
                    spokes.append({ record.value(0).toDouble(), record.value(1).toDouble() });
            }
            for (const auto &spoke : qAsConst(spokes))
                values.insert(key, spoke);
        }
        QPainterPath path;
        for (const auto &spoke : qAsConst(spokes)) {
            if (isMissing(spoke.first))
                continue;
            // Azimuths are map directions; the path is drawn in grid coordinates, which the
            // grid's rotation turns.
            const double radians = qDegreesToRadians(spoke.second + m_rotationAngle);
            path.moveTo(bin.centre);
            path.lineTo(bin.centre.x() + s * spoke.first * std::cos(radians),
                        bin.centre.y() - s * spoke.first * std::sin(radians));
        }
        painter->drawPath(path);
    }
    m_paintCache->values = values;
}

namespace {

// The lines first..last, of the count + 1 lines of a grid axis from origin in steps of size,
// that lie within [low, high]; first > last for none, and for an empty span.
struct LineSpan
{
    qint64 first;
    qint64 last;
};

LineSpan linesWithin(double origin, double size, int count, double low, double high)
{
    if (!(low < high))
        return { 1, 0 };
    const double first = std::ceil((low - origin) / size);
    const double last = std::floor((high - origin) / size);
    if (!(first <= last && last >= 0.0 && first <= count))
        return { 1, 0 };
    return { qint64(std::max(first, 0.0)), qint64(std::min(last, double(count))) };
}

} // namespace

void MVGeometryAttributesLayer::paintGrid(QPainter *painter, const QTransform &toMap) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    const QRectF rect = gridRect();
    const double w = m_cellSize.width();
    const double h = m_cellSize.height();
    if (m_settings->showGrid()) {
        QPen pen(m_settings->gridColor(), 0);
        pen.setCosmetic(false);
        painter->setPen(pen);
        // Cells under a pixel: one filled rectangle instead of thousands of lines.
        if (fuzzyLess(h, mapLength(toMap, QPointF(0.0, 1.0)), Tolerance)) {
            painter->fillRect(rect, m_settings->gridColor());
            return;
        }
        // Only the lines in view: a stored grid may hold a million rows. A pixel more on each
        // side keeps the antialiased edges of the lines just outside.
        const QRect port = painter->viewport().adjusted(-1, -1, 1, 1);
        const QRectF view = painter->transform().inverted().mapRect(QRectF(port)) & rect;
        const LineSpan rows =
            linesWithin(m_bindingPoint.y(), h, m_rowCount, view.top(), view.bottom());
        for (qint64 i = rows.first; i <= rows.last; ++i) {
            const double y = m_bindingPoint.y() + i * h;
            painter->drawLine(QPointF(view.left(), y), QPointF(view.right(), y));
        }
        if (fuzzyLess(w, mapLength(toMap, QPointF(1.0, 0.0)), Tolerance)) {
            painter->fillRect(rect, m_settings->gridColor());
            return;
        }
        const LineSpan columns =
            linesWithin(m_bindingPoint.x(), w, m_columnCount, view.left(), view.right());
        for (qint64 j = columns.first; j <= columns.last; ++j) {
            const double x = m_bindingPoint.x() + j * w;
            painter->drawLine(QPointF(x, view.top()), QPointF(x, view.bottom()));
        }
    }
    if (m_settings->showBorder()) {
        QPen pen(m_settings->borderColor(), 0);
        pen.setCosmetic(false);
        painter->setPen(pen);
        painter->drawRect(rect);
    }
}

namespace {

// A calculation numbers the bins' attributes records 0 to n - 1 in bin order, which their rose
// runs follow too; the point file lists the bins by cells. When the attributes runs are those
// records, one each, every list of the bins' runs is put into that order, the files' own, so
// that no list needs a sort.
void putInRecordOrder(RecordRuns *attributes, std::vector<RecordRuns> *roses, qint64 recordSize)
{
    const size_t n = attributes->size();
    std::vector<size_t> place(n);
    std::vector<bool> taken(n, false);
    for (size_t i = 0; i < n; ++i) {
        const qint64 record = (*attributes)[i].first / recordSize;
        if (record < 0 || size_t(record) >= n || taken[size_t(record)])
            return;
        taken[size_t(record)] = true;
        place[i] = size_t(record);
    }
    const auto reorder = [&place, n](RecordRuns *runs) {
        if (runs->size() != n)
            return;
        RecordRuns placed(n);
        for (size_t i = 0; i < n; ++i)
            placed[place[i]] = (*runs)[i];
        runs->swap(placed);
    };
    reorder(attributes);
    for (RecordRuns &runs : *roses)
        reorder(&runs);
}

} // namespace

const MVGeometryAttributesLayer::BinRecords &MVGeometryAttributesLayer::binRecords()
{
    if (m_binRecords)
        return *m_binRecords;
    m_binRecords.reset(new BinRecords);
    if (!m_pointFile)
        return *m_binRecords;
    const qint64 size = m_attributesFile ? m_attributesFile->recordSize() : 0;
    const QList<GeoPoint> points = m_pointFile->points();
    m_binRecords->attributes.reserve(size_t(points.size()));
    for (const GeoPoint &point : points) {
        const GeometryAttributesPoint bin(point);
        const qint64 offset = bin.attributesFileOffset();
        // A record off the file's record bounds has no value.
        if (size > 0 && offset % size == 0)
            m_binRecords->attributes.emplace_back(offset, 1);
        const int roses = bin.cacheFilesCount();
        while (m_binRecords->roses.size() < size_t(roses)) {
            m_binRecords->roses.emplace_back();
            m_binRecords->roses.back().reserve(size_t(points.size()));
        }
        for (int j = 0; j < roses; ++j)
            m_binRecords->roses[size_t(j)].emplace_back(bin.cacheFileOffset(j),
                                                        bin.cacheFileCount(j));
    }
    if (size > 0)
        putInRecordOrder(&m_binRecords->attributes, &m_binRecords->roses, size);
    return *m_binRecords;
}

namespace {

// The smallest and largest value of the word over the records of the runs, missing values
// aside; the runs are joined and read in order, so the file is read once from start to end
// however its bins' records interleave.
void rangeOver(const GeoBinaryFile *file, const QString &name, const RecordRuns &byteRuns,
               double *minimum, double *maximum)
{
    const qint64 size = file ? file->recordSize() : 0;
    if (size <= 0)
        return;
    // As record numbers, within the file; empty runs (bins without records) left out, so runs
    // listed in file order need no sort.
    const qint64 count = file->count();
    RecordRuns runs;
    runs.reserve(byteRuns.size());
    for (const auto &run : byteRuns) {
        const qint64 first = qMax<qint64>(run.first / size, 0);
        const qint64 last = qMin(run.first / size + run.second, count);
        if (first < last)
            runs.emplace_back(first, last);
    }
    if (!std::is_sorted(runs.begin(), runs.end()))
        std::sort(runs.begin(), runs.end());
    // Runs that meet or overlap become one.
    RecordRuns joined;
    for (const auto &run : runs) {
        if (!joined.empty() && run.first <= joined.back().second)
            joined.back().second = qMax(joined.back().second, run.second);
        else
            joined.push_back(run);
    }
    // Records read per column read.
    constexpr qint64 chunk = qint64(1) << 17;
    const double missing = missingValue();
    bool taken = false;
    for (const auto &run : joined) {
        for (qint64 k = run.first; k < run.second; k += chunk) {
            const int n = int(qMin(chunk, run.second - k));
            for (double value : file->column(k * size, n, name)) {
                // isMissing() without a call per value: no other double lies within its
                // tolerance of the marker.
                if (value == missing)
                    continue;
                if (!taken) {
                    *minimum = *maximum = value;
                    taken = true;
                } else if (value < *minimum) {
                    *minimum = value;
                } else if (value > *maximum) {
                    *maximum = value;
                }
            }
        }
    }
}

} // namespace

void MVGeometryAttributesLayer::calculateRange(const QString &name)
{
    double minimum = missingValue();
    double maximum = missingValue();
    if (isRoseWord(name)) {
        const int rose = roseIndex(name);
        const BinRecords &records = binRecords();
        if (rose >= 0 && size_t(rose) < records.roses.size())
            rangeOver(cacheFile(name), QStringLiteral("Offset"), records.roses[size_t(rose)],
                      &minimum, &maximum);
    } else {
        rangeOver(m_attributesFile, name, binRecords().attributes, &minimum, &maximum);
    }
    m_attributeMinimums.insert(name, minimum);
    m_attributeMaximums.insert(name, maximum);
}
