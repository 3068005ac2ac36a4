#include "mvgeometryattributescalculator.h"

#include "mvgeometryattributesbinner.h"
#include "mvgeometryattributeslayer.h"
#include "mvgeometryattributesmanager.h"
#include "mvobject.h"
#include "mvobjectmanager.h"

#include <datasetnamespace.h>
#include <datasetyindexfile.h>
#include <dbdataset.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubbinninggrid.h>
#include <hubobjectmanager.h>
#include <hubpointlevelswriter.h>
#include <hubsps.h>
#include <spsnamespace.h>

#include <QCoreApplication>
#include <QVector>
#include <QRandomGenerator>

#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Records handed to the binary files per write.
constexpr int RecordsPerWrite = 4096;
// Bytes of rose records gathered for one write.
constexpr int RoseBlockBytes = 1 << 20;
// Cell side of the bin point file's levels, in map units.
constexpr double PointCellSize = 25.0;

using PointKey = QPair<double, double>;
using PointRows = QVector<QPair<PointKey, QPointF>>;

QString column(int word)
{
    return SpsNameSpace::toString(word);
}

// The coordinates of an SPS point file by (line, point), read in one go, in the file's order.
PointRows readPoints(const GeoPointFile *file, int lineWord)
{
    PointRows points;
    if (!file)
        return points;
    const QStringList columns { column(lineWord), column(SpsNameSpace::PointNumber),
                                column(SpsNameSpace::Easting), column(SpsNameSpace::Northing) };
    for (const QVector<QVariant> &row : file->values({}, {}, columns))
        points.append({ PointKey(row.value(0).toDouble(), row.value(1).toDouble()),
                        QPointF(row.value(2).toDouble(), row.value(3).toDouble()) });
    return points;
}

quint64 mixed(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

quint64 bitsOf(double value)
{
    // -0 and 0 are one key.
    const double normal = value == 0.0 ? 0.0 : value;
    quint64 bits;
    std::memcpy(&bits, &normal, sizeof bits);
    return bits;
}

bool isWhole32(double value)
{
    return std::abs(value) < 2147483648.0 && double(qint64(value)) == value;
}

// Whole line and point numbers, as a survey's mostly are, hash to the two packed side by side:
// a spread's consecutive points then fall into neighbouring buckets, whose entries were made in
// the file's order, and its look-ups stay in the processor's cache. Other keys are mixed (the
// toolkit's pair hash folds the numbers linearly and gives whole numbers few hash values).
struct PointKeyHash
{
    size_t operator()(const PointKey &key) const noexcept
    {
        if (isWhole32(key.first) && isWhole32(key.second))
            return size_t((quint64(qint64(key.first)) << 32) | quint32(qint32(key.second)));
        return size_t(mixed(mixed(bitsOf(key.first)) ^ bitsOf(key.second)));
    }
};

} // namespace

// The points of the step's SPS sets by (line, point): a key found once keeps its coordinates for
// the later sets; a key not found yet comes from the set at hand. One table holds both, so a
// pair costs one look-up however many sets there are.
struct MVGeometryAttributesCalculator::StepPoints
{
    struct Entry
    {
        QPointF point;
        bool found; // cached: given by an earlier find
    };
    std::unordered_map<PointKey, Entry, PointKeyHash> entries;

    // At most a quarter of the buckets filled: the spreads of a survey's lines then seldom
    // share a bucket, so a look-up seldom visits a point of another line, far away in memory.
    StepPoints() { entries.max_load_factor(0.25f); }

    // Makes the set's file the source of the keys not found yet; of repeated keys its first row
    // counts, as a search by key would find it.
    void startSet(const PointRows &file)
    {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.found ? std::next(it) : entries.erase(it);
        entries.reserve(entries.size() + size_t(file.size()));
        for (const auto &row : file)
            entries.emplace(row.first, Entry { row.second, false });
    }

    bool find(const PointKey &key, QPointF *point)
    {
        const auto it = entries.find(key);
        if (it == entries.end())
            return false;
        it->second.found = true;
        *point = it->second.point;
        return true;
    }
};

struct MVGeometryAttributesCalculatorPrivate
{
    int projectId = -1;
    GeoFormat format;
    GeometryAttributesParameters parameters;
    ExeSignalRequester *requester = nullptr;
    MVObject *object = nullptr;
    HubBinningGrid *grid = nullptr;
    std::unique_ptr<MVGeometryAttributesBinner> binner;
    int roseWords = 0;
    // Per bin and rose word (bin x roseWords + word): where the bin's records start in the
    // word's cache file and how many there are.
    std::vector<qint64> cacheOffsets;
    std::vector<int> cacheCounts;
    std::vector<qint64> attributesOffsets;
    QRandomGenerator generator { QRandomGenerator::global()->generate() };
    QList<int> completed;
    // The step's progress: units done, units in all, the share last reported.
    qint64 done = 0;
    qint64 total = 0;
    int reported = -1;

    void startStep(int step)
    {
        done = 0;
        reported = -1;
        report(0);
        static const char *const texts[] = {
            QT_TRANSLATE_NOOP("MVGeometryAttributesCalculator",
                              "Geometry attributes (for %1 '%2') calculation is in progress "
                              "(step 1/4)..."),
            QT_TRANSLATE_NOOP("MVGeometryAttributesCalculator",
                              "Geometry attributes (for %1 '%2') calculation is in progress "
                              "(step 2/4)..."),
            QT_TRANSLATE_NOOP("MVGeometryAttributesCalculator",
                              "Geometry attributes (for %1 '%2') calculation is in progress "
                              "(step 3/4)..."),
            QT_TRANSLATE_NOOP("MVGeometryAttributesCalculator",
                              "Geometry attributes (for %1 '%2') calculation is in progress "
                              "(step 4/4)...")
        };
        if (requester)
            requester->setText(MVGeometryAttributesCalculator::tr(texts[step - 1])
                                   .arg(gridTypeName(), object->name()));
    }

    QString gridTypeName() const
    {
        return RussianNameSpace::inSentence(grid->typeName(RussianNameSpace::Genitive, 1));
    }

    void report(int percent)
    {
        if (requester)
            requester->setProgress(percent);
    }

    // One unit of the step done: the share in whole percent up to 99, each value once.
    void unitDone()
    {
        ++done;
        const int percent = total > 0 ? int(std::floor(done * 99.0 / total + 0.5)) : 99;
        if (percent != reported) {
            reported = percent;
            report(percent);
        }
    }

    void message(ExeMessage::Type type, const QString &text)
    {
        if (requester)
            requester->setMessage(ExeMessage(type, text));
    }

    bool fail(const QString &text)
    {
        message(ExeMessage::Error, text);
        return false;
    }

    QString gridName() const
    {
        return QStringLiteral("%1 '%2'").arg(gridTypeName(), object->name());
    }
};

MVGeometryAttributesCalculator::MVGeometryAttributesCalculator()
    : d(new MVGeometryAttributesCalculatorPrivate)
{ }

MVGeometryAttributesCalculator::~MVGeometryAttributesCalculator() = default;

void MVGeometryAttributesCalculator::setObjectId(int id)
{
    d->projectId = id;
}

void MVGeometryAttributesCalculator::setFormat(const GeoFormat &format)
{
    d->format = format;
}

void MVGeometryAttributesCalculator::setParameters(const GeometryAttributesParameters &parameters)
{
    d->parameters = parameters;
}

void MVGeometryAttributesCalculator::setSeed(quint32 seed)
{
    d->generator.seed(seed);
}

QList<int> MVGeometryAttributesCalculator::completedObjects() const
{
    return d->completed;
}

void MVGeometryAttributesCalculator::clear()
{
    d->grid = nullptr;
    d->binner.reset();
    d->cacheOffsets.clear();
    d->cacheCounts.clear();
    d->attributesOffsets.clear();
}

bool MVGeometryAttributesCalculator::execute(ExeSignalRequester *requester)
{
    d->requester = requester;
    d->completed.clear();
    d->report(0);
    d->roseWords = MVGeometryAttributesManager::roseWordParameters(d->parameters).size();
    MVObjectManager *objects = MVObjectManager::instance();
    // Held for the run: a grid removed from the map meanwhile stays whole until the run ends.
    const QList<std::shared_ptr<MVObject>> grids = objects
        ? objects->sharedObjects(MVNameSpace::GeometryAttributesObject)
        : QList<std::shared_ptr<MVObject>>();
    for (const std::shared_ptr<MVObject> &held : grids) {
        MVObject *object = held.get();
        clear();
        d->object = object;
        d->grid = dynamic_cast<HubBinningGrid *>(
            HubObjectManager::instance()->object(object->parentId()));
        auto *layer = dynamic_cast<MVGeometryAttributesLayer *>(object->layer());
        if (!d->grid || !layer)
            return d->fail(
                tr("Failed: the binning grid '%1' is not in the project.").arg(object->name()));
        MVGeometryAttributesBinner::Geometry geometry;
        geometry.rowCount = layer->rowCount();
        geometry.columnCount = layer->columnCount();
        geometry.cellSize = layer->cellSize();
        geometry.bindingPoint = layer->bindingPoint();
        geometry.rotationAngle = layer->rotationAngle();
        d->binner.reset(new MVGeometryAttributesBinner(geometry, d->parameters));
        if (!calculateStep1())
            return false;
        if (!calculateStep2() || !calculateStep3() || !calculateStep4()) {
            // Bins that point at half-written records must not show.
            if (GeoPointFile *points = d->grid->pointFile())
                points->clear();
            return false;
        }
        d->completed.append(object->id());
    }
    d->report(100);
    return true;
}

bool MVGeometryAttributesCalculator::calculateStep1()
{
    d->startStep(1);
    const QList<HubObject *> sources = HubObjectManager::instance()->objects(
        DBNameSpace::Line | DBNameSpace::Survey | DBNameSpace::Sps, d->projectId,
        DBNameSpace::EnabledState);
    d->total = 0;
    for (HubObject *source : sources) {
        if (auto *dataset = dynamic_cast<const DBDataset *>(source->dbObject()))
            d->total += dataset->traceCount();
        else if (auto *sps = dynamic_cast<HubSps *>(source))
            d->total += sps->xFile() ? sps->xFile()->count() : 0;
    }
    StepPoints shots;
    StepPoints receivers;
    for (HubObject *source : sources) {
        if (dynamic_cast<const DBDataset *>(source->dbObject())) {
            if (!binDataset(source))
                return false;
        } else if (auto *sps = dynamic_cast<HubSps *>(source)) {
            if (!binSps(sps, &shots, &receivers))
                return false;
        }
    }
    d->binner->finish();
    return true;
}

bool MVGeometryAttributesCalculator::binDataset(HubObject *dataset)
{
    // A reader of the job's own: the wrapper's reader belongs to the trace display.
    DatasetYIndexFile reader(dataset->objectId());
    reader.setExtractHeaderOnly(true);
    const QString failed =
        tr("Failed: cannot read traces of %1 '%2'.")
            .arg(RussianNameSpace::inSentence(dataset->typeName(RussianNameSpace::Genitive, 1)),
                 dataset->name());
    if (!reader.open(QStringLiteral("# *")) || !reader.execute())
        return d->fail(failed + QLatin1Char(' ') + reader.lastError());
    const QString sourceX = DatasetNameSpace::toString(DatasetNameSpace::SourceXWord);
    const QString sourceY = DatasetNameSpace::toString(DatasetNameSpace::SourceYWord);
    const QString receiverX = DatasetNameSpace::toString(DatasetNameSpace::ReceiverXWord);
    const QString receiverY = DatasetNameSpace::toString(DatasetNameSpace::ReceiverYWord);
    const int count = static_cast<const DBDataset *>(dataset->dbObject())->traceCount();
    for (int i = 0; i < count; ++i) {
        if (isCancelled())
            return false;
        std::unique_ptr<DatasetTrace> trace(reader.nextTrace());
        if (!trace)
            return d->fail(failed + QLatin1Char(' ') + reader.lastError());
        d->binner->addTrace(
            QPointF(trace->scaleHeaderValue(sourceX), trace->scaleHeaderValue(sourceY)),
            QPointF(trace->scaleHeaderValue(receiverX), trace->scaleHeaderValue(receiverY)));
        d->unitDone();
    }
    return true;
}

bool MVGeometryAttributesCalculator::binSps(HubSps *sps, StepPoints *shots, StepPoints *receivers)
{
    if (!sps->xFile())
        return true;
    shots->startSet(readPoints(sps->sFile(), SpsNameSpace::SourceLine));
    receivers->startSet(readPoints(sps->rFile(), SpsNameSpace::ReceiverLine));
    const QStringList columns { column(SpsNameSpace::SourceLine), column(SpsNameSpace::PointNumber),
                                column(SpsNameSpace::ReceiverLine),
                                column(SpsNameSpace::FromReceiver),
                                column(SpsNameSpace::ToReceiver) };
    for (const QVector<QVariant> &row : sps->xFile()->values(columns)) {
        QPointF s;
        if (shots->find(PointKey(row.value(0).toDouble(), row.value(1).toDouble()), &s)) {
            const double line = row.value(2).toDouble();
            const int first = row.value(3).toInt();
            const int last = row.value(4).toInt();
            // A spread may run either way.
            const int step = first <= last ? 1 : -1;
            for (int n = first;; n += step) {
                if (isCancelled())
                    return false;
                QPointF r;
                if (receivers->find(PointKey(line, n), &r))
                    d->binner->addTrace(s, r);
                if (n == last)
                    break;
            }
        }
        d->unitDone();
    }
    return true;
}

bool MVGeometryAttributesCalculator::calculateStep2()
{
    d->startStep(2);
    const GeometryAttributesParameters roses =
        MVGeometryAttributesManager::roseWordParameters(d->parameters);
    const int bins = d->binner->binCount();
    d->cacheOffsets.assign(size_t(bins) * size_t(roses.size()), 0);
    d->cacheCounts.assign(size_t(bins) * size_t(roses.size()), 0);
    d->total = 0;
    for (int j = 0; j < roses.size(); ++j)
        d->total += roses.at(j)->isEnabled() ? d->binner->roseCount(j) : 0;
    for (int j = 0; j < roses.size(); ++j) {
        if (!roses.at(j)->isEnabled())
            continue;
        GeoBinaryFile *file = d->grid->attributeFile(roses.at(j)->name());
        if (!file || !file->isOpen()) {
            d->message(ExeMessage::Warning,
                       tr("The offset rose '%1' of %2 has no cache file; it is not calculated.")
                           .arg(roses.at(j)->name(), d->gridName()));
            continue;
        }
        if (!writeRoses(file, j, roses.size()))
            return false;
    }
    return true;
}

bool MVGeometryAttributesCalculator::writeRoses(GeoBinaryFile *file, int roseWord, int roseWords)
{
    const GeoFormat format = GeometryAttributesNameSpace::cacheFormat();
    file->setFormat(format);
    // Starts the file afresh now, so no reader meets the old records under the new layout.
    file->add(QList<QVector<QVariant>>());
    const int recordSize = file->recordSize();
    const int offsetCoding = format.at(0).dataCoding();
    const int angleCoding = format.at(1).dataCoding();
    const int anglePosition = format.dataOffset(1);
    // The records of many bins go out in one write; each bin's offset is its place in the
    // block until the block's own offset is known.
    QByteArray block;
    block.reserve(RoseBlockBytes + 360 * recordSize);
    std::vector<size_t> pending;
    const auto flush = [&] {
        const qint64 offset = file->addEncoded(block);
        if (offset < 0)
            return d->fail(tr("Failed: cannot write the file '%1' of %2: %3")
                               .arg(file->fileName(), d->gridName(), file->lastError()));
        for (const size_t at : pending)
            d->cacheOffsets[at] += offset;
        block.resize(0);
        pending.clear();
        return true;
    };
    const int bins = d->binner->binCount();
    for (int bin = 0; bin < bins; ++bin) {
        if (isCancelled())
            return false;
        const float *rose = d->binner->rose(bin, roseWord);
        if (!rose)
            continue;
        const size_t at = size_t(bin) * size_t(roseWords) + size_t(roseWord);
        d->cacheOffsets[at] = block.size();
        pending.push_back(at);
        // Groups of azimuths 60 degrees apart, the groups in random order: the first records
        // of a bin already go round the circle. The 60 draws come in one call, the same numbers
        // as one call each.
        int residues[60];
        quint32 draws[60];
        d->generator.fillRange(draws);
        int left = 60;
        for (int a = 0; a < 60; ++a)
            residues[a] = a;
        // Room for a whole rose, cut to what was written.
        const int start = block.size();
        block.resize(start + 360 * recordSize);
        char *record = block.data() + start;
        while (left > 0) {
            const int k = int(draws[60 - left] % quint32(left));
            for (int azimuth = residues[k]; azimuth < 360; azimuth += 60) {
                if (rose[azimuth] < 0.0f)
                    continue;
                GeoBinaryFile::encodeNumber(rose[azimuth], offsetCoding, record);
                GeoBinaryFile::encodeNumber(azimuth, angleCoding, record + anglePosition);
                record += recordSize;
            }
            std::copy(residues + k + 1, residues + left, residues + k);
            --left;
        }
        const int count = int(record - (block.data() + start)) / recordSize;
        block.resize(start + count * recordSize);
        d->cacheCounts[at] = count;
        if (block.size() >= RoseBlockBytes && !flush())
            return false;
        d->unitDone();
    }
    return flush();
}

bool MVGeometryAttributesCalculator::calculateStep3()
{
    d->startStep(3);
    GeoBinaryFile *file = d->grid->attributesFile();
    if (!file || !file->isOpen())
        return d->fail(tr("Failed: %1 has no open attributes file.").arg(d->gridName()));
    file->setFormat(d->format);
    file->add(QList<QVector<QVariant>>());
    const int bins = d->binner->binCount();
    d->total = bins;
    d->attributesOffsets.assign(size_t(bins), 0);
    QList<QVector<QVariant>> records;
    qint64 offset = 0;
    for (int bin = 0; bin < bins; ++bin) {
        if (isCancelled())
            return false;
        records.append(d->binner->record(bin));
        d->attributesOffsets[size_t(bin)] = offset;
        offset += file->recordSize();
        if (records.size() == RecordsPerWrite || bin == bins - 1) {
            if (file->add(records) < 0)
                return d->fail(tr("Failed: cannot write the file '%1' of %2: %3")
                                   .arg(file->fileName(), d->gridName(), file->lastError()));
            records.clear();
        }
        d->unitDone();
    }
    return true;
}

bool MVGeometryAttributesCalculator::calculateStep4()
{
    d->startStep(4);
    GeoPointFile *file = d->grid->pointFile();
    const GeometryAttributesParameters roses =
        MVGeometryAttributesManager::roseWordParameters(d->parameters);
    QStringList roseNames;
    for (const GeometryAttributeWordParameters *word : roses)
        roseNames.append(word->name());
    const QString failed = tr("Failed: cannot write the bin point file of %1: %2");
    if (!file || !file->setFormat(GeometryAttributesPoint::format(roseNames)) || !file->clear())
        return d->fail(failed.arg(d->gridName(), file ? file->lastError() : QString()));
    QList<GeoPoint> points;
    const int bins = d->binner->binCount();
    points.reserve(bins);
    GeometryAttributesPoint point;
    point.setCacheFilesCount(roses.size());
    for (int bin = 0; bin < bins; ++bin) {
        if (isCancelled())
            return false;
        point.setAttributesFileOffset(d->attributesOffsets[size_t(bin)]);
        point.setCoordinate(d->binner->centre(bin));
        for (int j = 0; j < roses.size(); ++j) {
            const size_t at = size_t(bin) * size_t(roses.size()) + size_t(j);
            point.setCacheFileOffset(j, d->cacheOffsets[at]);
            point.setCacheFileCount(j, d->cacheCounts[at]);
        }
        points.append(point);
    }
    HubPointLevelsWriter writer(PointCellSize);
    writer.setCancelCheck([this] { return isCancelled(); });
    writer.setProgressReporter([this](int percent) {
        if (percent != d->reported) {
            d->reported = percent;
            d->report(percent);
        }
    });
    const HubPointLevelsWriter::Result result = writer.write(file, points);
    if (result == HubPointLevelsWriter::Written)
        return true;
    file->rollbackTransaction();
    return result == HubPointLevelsWriter::Cancelled
        ? false
        : d->fail(failed.arg(d->gridName(), file->lastError()));
}
