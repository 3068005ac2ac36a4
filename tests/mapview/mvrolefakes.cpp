/*
 * Replaces the basemap, pattern and binning grid families with recording fakes, over geo files
 * written to a folder. The fake grid writes one point per bin, and the point holds offsets into
 * the attributes file and into one cache file per rose. The factories are swapped for the lifetime
 * of a guard object, which the fake map declares before its window, so the swap is in place before
 * the window is built and ends after the window is gone.
 */
#include "mvrolefakes.h"

#include <geometryattributesnamespace.h>
#include <geometryattributespoint.h>
#include <geonamespace.h>
#include <mvgeometryattributesmanager.h>
#include <geoword.h>

#include <QDir>

namespace MVRoleFakes {

FakeGridLayer::FakeGridLayer()
    : m_points(new GeoPointFile)
    , m_attributes(new GeoBinaryFile)
{ }

FakeGridLayer::~FakeGridLayer() = default;

GeoBinaryFile *FakeGridLayer::cacheFile(const QString &word) const
{
    // A lookup with find adds no entry for an unknown word, which gives null.
    const auto it = m_caches.find(word);
    return it == m_caches.end() ? nullptr : it->second.get();
}

bool FakeGridLayer::adopt(const QString &folder, const QStringList &words, const QStringList &roses)
{
    QDir().mkpath(folder);
    GeoFormat format;
    for (const QString &word : words)
        format.append(GeoWord(word, word, GeoNameSpace::FloatCoding));
    m_attributes->setFileName(QDir(folder).filePath(QStringLiteral("grid.gaa")));
    m_attributes->setFormat(format);
    if (!m_attributes->open())
        return false;
    for (const QString &rose : roses) {
        auto cache = std::make_unique<GeoBinaryFile>(QDir(folder).filePath(rose + ".gac"));
        cache->setFormat(GeometryAttributesNameSpace::cacheFormat());
        if (!cache->open())
            return false;
        // Kept only once open, so a cache that failed to open is never handed out.
        m_caches[rose] = std::move(cache);
    }
    m_points->setFileName(QDir(folder).filePath(QStringLiteral("grid.gap")));
    return m_points->open();
}

bool FakeGridLayer::write(const QString &folder, const QStringList &words, const QStringList &roses,
                          const QList<FakeBin> &bins)
{
    // Opens the files first, because the records below are appended to them and their offsets are
    // taken as they grow.
    if (!adopt(folder, words, roses))
        return false;
    QList<GeoPoint> points;
    for (const FakeBin &bin : bins) {
        GeometryAttributesPoint point;
        point.setCacheFilesCount(roses.size());
        QVector<QVariant> record;
        // One value per word, in the order of the words; a word the bin lacks is written as -1e6,
        // so the columns stay aligned.
        for (const QString &word : words)
            record.append(bin.values.value(word, -1e6f));
        point.setAttributesFileOffset(m_attributes->add(record));
        for (int r = 0; r < roses.size(); ++r) {
            const QList<QPair<float, int>> runs = bin.roses.value(roses.at(r));
            GeoBinaryFile *cache = m_caches[roses.at(r)].get();
            // Taken before this bin's runs are added. If the first bin put two runs into an empty
            // cache, the second starts at two record sizes. A bin without runs gets the current
            // end and a count of 0.
            point.setCacheFileOffset(r, cache->count() * cache->recordSize());
            point.setCacheFileCount(r, runs.size());
            for (const auto &run : runs)
                cache->add({ run.first, run.second });
        }
        // The bins lie in a row 50 apart: x is 0, 50, 100, since the size is read before the
        // append.
        point.setCoordinate(QPointF(points.size() * 50.0, 0.0));
        points.append(point);
    }
    if (!m_points->setFormat(GeometryAttributesPoint::format(roses.size())))
        return false;
    // The fixed bounds reach 1e6 each way, which holds the row up to bin index 20000 (20000 * 50 =
    // 1e6).
    return m_points->addPoints(points, QRectF(-1e6, -1e6, 2e6, 2e6), 0.0,
                               GeoPointFile::maximumFactor());
}

FakeNewObject::FakeNewObject(MVNameSpace::ObjectType type, int id, int parentId,
                             GraphicsLayer *layer)
    : MVObject(id, parentId)
    , m_type(type)
{
    setLayer(layer);
}

QString FakeNewObject::name() const
{
    return ownName.isEmpty() ? MVObject::name() : ownName;
}

namespace {

template<typename Layer> MVObjectManager::ObjectFactory factory(MVNameSpace::ObjectType type)
{
    // The kind is captured by value because the factory outlives this call. Each object gets a new
    // layer of its own.
    return [type](int id, int parentId, MVObjectSettings *) -> MVObject * {
        return new FakeNewObject(type, id, parentId, new Layer);
    };
}

} // namespace

FakeRoleFamilies::FakeRoleFamilies()
{
    const std::pair<int, MVObjectManager::ObjectFactory> entries[] = {
        { MVNameSpace::BasemapObject, factory<GraphicsLayer>(MVNameSpace::BasemapObject) },
        { MVNameSpace::ActivePatternAttributesObject,
          factory<FakePatternLayer>(MVNameSpace::ActivePatternAttributesObject) },
        { MVNameSpace::GeometryAttributesObject,
          factory<FakeGridLayer>(MVNameSpace::GeometryAttributesObject) },
    };
    // Registering hands back the factory that was there before, which the destructor registers
    // again.
    for (const auto &entry : entries)
        m_previous.emplace_back(entry.first,
                                MVObjectManager::registerObjectType(entry.first, entry.second));
}

FakeRoleFamilies::~FakeRoleFamilies()
{
    for (const auto &entry : m_previous)
        MVObjectManager::registerObjectType(entry.first, entry.second);
}

FakeRoleMap::FakeRoleMap(const QString &folder)
    : manager(MVObjectManager::create(&window))
{
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
    geometry->setFileName(QDir(folder).filePath(QStringLiteral("p.gaf")));
    geometry->open();
}

} // namespace MVRoleFakes
