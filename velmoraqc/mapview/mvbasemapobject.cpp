/*
 * Ties basemaps on the map view to their hub records, which are looked up by parent id on each use
 * rather than kept as pointers. setParentId() copies a record into the layer, and mouse edits then
 * change the layer alone. save() writes the layers back to the records, while revertAll() drops
 * the objects and builds new ones from the records. These two and isModified() work on all
 * basemaps of the manager, not on a single one.
 */
#include "mvbasemapobject.h"

#include "mvbasemaplayer.h"
#include "mvbasemapsettings.h"
#include "mvobjectmanager.h"

#include <dbbasemap.h>
#include <hubbasemap.h>
#include <hubobjectmanager.h>
#include <polygonfunctions.h>

#include <algorithm>

namespace {

// The basemap record behind a parent id; null when there is none or it is not a basemap.
HubObject *basemapRecord(int parentId)
{
    if (parentId < 0)
        return nullptr;
    HubObject *object = HubObjectManager::instance()->object(parentId);
    return object && object->typeId() == DBNameSpace::Basemap ? object : nullptr;
}

DBBasemap *storedBasemap(HubObject *record)
{
    // The cast is unchecked: pass only records that basemapRecord() returned or that were selected
    // by the Basemap type.
    return static_cast<DBBasemap *>(record->dbObject());
}

QList<MVBasemapObject *> basemapObjects()
{
    QList<MVBasemapObject *> basemaps;
    // With no manager the list is empty, so callers simply loop over nothing.
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        for (MVObject *object : manager->objects(MVNameSpace::BasemapObject))
            basemaps.append(static_cast<MVBasemapObject *>(object));
    }
    return basemaps;
}

QList<HubObject *> enabledBasemapRecords()
{
    HubObjectManager *hub = HubObjectManager::instance();
    return hub->objects(DBNameSpace::Basemap, hub->currentProjectId(), DBNameSpace::EnabledState);
}

} // namespace

MVBasemapObject::MVBasemapObject(int id, int parentId)
    : MVObject(id, -1)
{
    auto *settings = new MVBasemapSettings;
    setSettings(settings);
    setLayer(new MVBasemapLayer(settings));
    // Must stay last: it loads the record into the layer, which has to exist by then.
    setParentId(parentId);
}

MVBasemapObject::~MVBasemapObject()
{
    // The layer holds a bare pointer to these settings and reads its marker shapes from them, so
    // it must not place markers after this.
    delete settings();
}

void MVBasemapObject::setParentId(int parentId)
{
    // The id is stored even when no record is found. In that case the layer and the initial
    // rectangle keep their values, to be filled through the setters.
    MVObject::setParentId(parentId);
    HubObject *record = basemapRecord(parentId);
    if (!record)
        return;
    const DBBasemap *stored = storedBasemap(record);
    m_initRect = stored->initRect();
    MVBasemapLayer *layer = basemapLayer();
    // The type id alone does not prove the class; a record that is not a HubBasemap leaves the
    // current image in place.
    if (auto *basemap = dynamic_cast<HubBasemap *>(record))
        layer->setPixmap(basemap->pixmap());
    layer->setVertexes(stored->vertexes());
    layer->setAnchorPoints(stored->anchorPoints());
    layer->modify();
    layer->setVisible(record->isVisible());
}

QString MVBasemapObject::name() const
{
    HubObject *record = basemapRecord(parentId());
    // The record's name wins; m_name serves only while there is no record.
    return record ? record->name() : m_name;
}

QString MVBasemapObject::typeName(RussianNameSpace::Case c, int count) const
{
    HubObject *record = basemapRecord(parentId());
    return record ? record->typeName(c, count) : MVObject::typeName(c, count);
}

QIcon MVBasemapObject::icon() const
{
    HubObject *record = basemapRecord(parentId());
    return record ? record->icon() : QIcon(QStringLiteral(":/objects/basemap.svg"));
}

MVNameSpace::ObjectType MVBasemapObject::type() const
{
    return MVNameSpace::BasemapObject;
}

void MVBasemapObject::setName(const QString &name)
{
    m_name = name;
}

void MVBasemapObject::setInitRect(const QRectF &rect)
{
    m_initRect = rect;
}

void MVBasemapObject::setPixmap(const QPixmap &pixmap)
{
    basemapLayer()->setPixmap(pixmap);
}

QPixmap MVBasemapObject::pixmap() const
{
    return basemapLayer()->pixmap();
}

void MVBasemapObject::setVertexes(const QVector<QPointF> &vertexes)
{
    // Neither repaints nor moves the markers; the caller follows with the layer's modify().
    basemapLayer()->setVertexes(vertexes);
}

MVBasemapLayer *MVBasemapObject::basemapLayer() const
{
    return static_cast<MVBasemapLayer *>(layer());
}

MVBasemapSettings *MVBasemapObject::basemapSettings() const
{
    return static_cast<MVBasemapSettings *>(settings());
}

bool MVBasemapObject::isModified()
{
    const QList<MVBasemapObject *> basemaps = basemapObjects();
    for (MVBasemapObject *basemap : basemaps) {
        HubObject *record = basemapRecord(basemap->parentId());
        // A basemap without a record exists only on the map, which already counts as a change.
        if (!record)
            return true;
        const DBBasemap *stored = storedBasemap(record);
        const MVBasemapLayer *layer = basemap->basemapLayer();
        if (polygonsDiffer(layer->vertexes(), stored->vertexes())
            || polygonsDiffer(layer->anchorPoints(), stored->anchorPoints()))
            return true;
    }
    // The opposite check finds records whose basemap was taken off the map. With records 5 and 7
    // enabled and only a basemap of parent 5 left, 7 has no match and the result is true.
    for (HubObject *record : enabledBasemapRecords()) {
        const bool shown = std::any_of(basemaps.cbegin(), basemaps.cend(), [&](MVBasemapObject *b) {
            return b->parentId() == record->objectId();
        });
        if (!shown)
            return true;
    }
    return false;
}

bool MVBasemapObject::save()
{
    HubObjectManager *hub = HubObjectManager::instance();
    for (MVBasemapObject *basemap : basemapObjects()) {
        HubObject *record = basemapRecord(basemap->parentId());
        // Basemaps without a record are skipped and do not make the result false: this method
        // updates records but creates none.
        if (!record)
            continue;
        const MVBasemapLayer *layer = basemap->basemapLayer();
        // The values go into the object the hub hands to the callback, not into the record found
        // above.
        const bool stored = hub->updateObject(record->objectId(), [&](HubObject *object) {
            DBBasemap *values = storedBasemap(object);
            object->setName(basemap->name());
            object->setVisible(layer->isVisible());
            values->setInitRect(basemap->initRect());
            values->setVertexes(layer->vertexes());
            values->setAnchorPoints(layer->anchorPoints());
        });
        // Stops at the first refusal; basemaps handled earlier in the loop have already been
        // updated.
        if (!stored)
            return false;
    }
    return true;
}

void MVBasemapObject::revertAll()
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return;
    // basemapObjects() builds a list of its own, so removing objects from the manager does not
    // disturb the loop. Pointers to basemaps or their layers must not be kept across this call.
    for (MVBasemapObject *basemap : basemapObjects())
        manager->removeObject(basemap->id());
    // Brings back basemaps that had been removed from the map, since it goes by the enabled
    // records and not by what was shown.
    for (HubObject *record : enabledBasemapRecords())
        manager->createObject(MVNameSpace::BasemapObject, record->objectId());
}
