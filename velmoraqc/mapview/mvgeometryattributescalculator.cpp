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
#include <QHash>
#include <QRandomGenerator>

#include <cmath>
#include <memory>

namespace {

// Records handed to the binary files per write.
constexpr int RecordsPerWrite = 4096;
// Cell side of the bin point file's levels, in map units.
constexpr double PointCellSize = 25.0;

using PointKey = QPair<double, double>;
using PointMap = QHash<PointKey, QPointF>;

QString column(int word)
{
    return SpsNameSpace::toString(word);
}

// The coordinates of an SPS point file by (line, point), read in one go; of repeated keys the
// first row counts, as a search by key would find it.
PointMap readPoints(const GeoPointFile *file, int lineWord)
{
    PointMap points;
    if (!file)
        return points;
    const QStringList columns { column(lineWord), column(SpsNameSpace::PointNumber),
                                column(SpsNameSpace::Easting), column(SpsNameSpace::Northing) };
    for (const QVector<QVariant> &row : file->values({}, {}, columns)) {
        const PointKey key(row.value(0).toDouble(), row.value(1).toDouble());
        if (!points.contains(key))
            points.insert(key, QPointF(row.value(2).toDouble(), row.value(3).toDouble()));
    }
    return points;
}

// A point of the step: from the step's cache when an earlier set gave the key, else from this
// set's file, then cached for the later sets.
bool findPoint(const PointKey &key, const PointMap &file, PointMap *cache, QPointF *point)
{
    const auto cached = cache->constFind(key);
    if (cached != cache->constEnd()) {
        *point = *cached;
        return true;
    }
    const auto found = file.constFind(key);
    if (found == file.constEnd())
        return false;
    *point = *found;
    cache->insert(key, *found);
    return true;
}

} // namespace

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
    PointMap shots;
    PointMap receivers;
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

bool MVGeometryAttributesCalculator::binSps(HubSps *sps, PointMap *shots, PointMap *receivers)
{
    if (!sps->xFile())
        return true;
    const PointMap shotFile = readPoints(sps->sFile(), SpsNameSpace::SourceLine);
    const PointMap receiverFile = readPoints(sps->rFile(), SpsNameSpace::ReceiverLine);
    const QStringList columns { column(SpsNameSpace::SourceLine), column(SpsNameSpace::PointNumber),
                                column(SpsNameSpace::ReceiverLine),
                                column(SpsNameSpace::FromReceiver),
                                column(SpsNameSpace::ToReceiver) };
    for (const QVector<QVariant> &row : sps->xFile()->values(columns)) {
        QPointF s;
        if (findPoint(PointKey(row.value(0).toDouble(), row.value(1).toDouble()), shotFile, shots,
                      &s)) {
            const double line = row.value(2).toDouble();
            const int first = row.value(3).toInt();
            const int last = row.value(4).toInt();
            // A spread may run either way.
            const int step = first <= last ? 1 : -1;
            for (int n = first;; n += step) {
                if (isCancelled())
                    return false;
                QPointF r;
                if (findPoint(PointKey(line, n), receiverFile, receivers, &r))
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
    const GeoFormat format = GeometryAttributesNameSpace::cacheFormat();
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
        file->setFormat(format);
        // Starts the file afresh now, so no reader meets the old records under the new layout.
        file->add(QList<QVector<QVariant>>());
        for (int bin = 0; bin < bins; ++bin) {
            if (isCancelled())
                return false;
            const float *rose = d->binner->rose(bin, j);
            if (!rose)
                continue;
            // Groups of azimuths 60 degrees apart, the groups in random order: the first
            // records of a bin already go round the circle.
            QList<QVector<QVariant>> records;
            QVector<int> residues(60);
            for (int a = 0; a < 60; ++a)
                residues[a] = a;
            while (!residues.isEmpty()) {
                const int k = int(d->generator.generate() % quint32(residues.size()));
                for (int azimuth = residues.at(k); azimuth < 360; azimuth += 60) {
                    if (rose[azimuth] >= 0.0f)
                        records.append({ rose[azimuth], azimuth });
                }
                residues.remove(k);
            }
            const qint64 offset = file->add(records);
            if (offset < 0)
                return d->fail(tr("Failed: cannot write the file '%1' of %2: %3")
                                   .arg(file->fileName(), d->gridName(), file->lastError()));
            const size_t at = size_t(bin) * size_t(roses.size()) + size_t(j);
            d->cacheOffsets[at] = offset;
            d->cacheCounts[at] = records.size();
            d->unitDone();
        }
    }
    return true;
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
