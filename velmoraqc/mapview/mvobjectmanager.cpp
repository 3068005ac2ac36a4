#include "mvobjectmanager.h"

#include "mvmapwindow.h"
#include "mvobject.h"
#include "mvobjectsettings.h"
#include "mvobjectwidgetcontroller.h"

#include <graphicslayer.h>
#include <graphicsscene.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <rectfunctions.h>
#include <ssattributesmanager.h>

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The kinds whose layers make up the rectangle of all data.
constexpr int dataExtentMask = MVNameSpace::DatasetReceiversObject
    | MVNameSpace::DatasetShotsObject | MVNameSpace::DatasetCdpsObject
    | MVNameSpace::BasemapObject | MVNameSpace::SpsReceiversObject | MVNameSpace::SpsShotsObject
    | MVNameSpace::GeometryAttributesObject;

MVObjectManager *managerInstance = nullptr;

QMap<int, MVObjectManager::ObjectFactory> &objectFactories()
{
    static QMap<int, MVObjectManager::ObjectFactory> map;
    return map;
}

QMap<int, MVObjectManager::SettingsFactory> &settingsFactories()
{
    static QMap<int, MVObjectManager::SettingsFactory> map;
    return map;
}

template<typename Factory>
Factory replace(QMap<int, Factory> &map, int type, Factory factory)
{
    const Factory previous = map.value(type);
    if (factory)
        map.insert(type, factory);
    else
        map.remove(type);
    return previous;
}

// The map objects that an opened project object of that type gets, in creation order.
QList<MVNameSpace::ObjectType> kindsOf(DBNameSpace::ObjectType projectType)
{
    switch (projectType) {
    case DBNameSpace::Line:
    case DBNameSpace::Survey:
        return { MVNameSpace::DatasetReceiversObject, MVNameSpace::DatasetShotsObject,
                 MVNameSpace::DatasetCdpsObject, MVNameSpace::AttributesObject };
    case DBNameSpace::Sps:
        return { MVNameSpace::SpsReceiversObject, MVNameSpace::SpsShotsObject };
    case DBNameSpace::Basemap: return { MVNameSpace::BasemapObject };
    case DBNameSpace::BinningGrid: return { MVNameSpace::GeometryAttributesObject };
    default: return {};
    }
}

// A project object of the id; none for a negative id.
HubObject *projectObject(int id)
{
    return id < 0 ? nullptr : HubObjectManager::instance()->object(id);
}

} // namespace

// The kind is kept beside the object so that queries under the lock call no object.
struct MVObjectEntry
{
    MVObject *object;
    int type;
};

struct MVObjectManagerPrivate
{
    mutable QMutex mutex;
    int nextId = 0;
    QMap<int, MVObjectEntry> objects;
    int activeId = -1;
    int activeCommonType = 0;
    QMap<int, MVObjectSettings *> commonSettings;

    QList<MVObjectEntry> entries(int mask) const
    {
        QMutexLocker lock(&mutex);
        QList<MVObjectEntry> list;
        for (const MVObjectEntry &entry : objects) {
            if (entry.type & mask)
                list.append(entry);
        }
        return list;
    }
};

MVObjectManager::ObjectFactory MVObjectManager::registerObjectType(int type, ObjectFactory factory)
{
    if (!MVNameSpace::isObjectType(type))
        return ObjectFactory();
    return replace(objectFactories(), type, factory);
}

MVObjectManager::SettingsFactory MVObjectManager::registerCommonSettings(int type,
                                                                         SettingsFactory factory)
{
    if (!MVNameSpace::hasCommonSettings(type))
        return SettingsFactory();
    return replace(settingsFactories(), type, factory);
}

MVObjectManager *MVObjectManager::create(QObject *parent)
{
    if (managerInstance)
        return nullptr;
    managerInstance = new MVObjectManager(parent);
    return managerInstance;
}

MVObjectManager *MVObjectManager::instance()
{
    return managerInstance;
}

MVObjectManager::MVObjectManager(QObject *parent)
    : QObject(parent)
    , d(new MVObjectManagerPrivate)
{
    HubObjectManager *hub = HubObjectManager::instance();
    connect(hub, &HubObjectManager::objectOpened, this, &MVObjectManager::hubObjectOpened);
    connect(hub, &HubObjectManager::objectClosed, this, &MVObjectManager::hubObjectClosed);
    connect(hub, &HubObjectManager::objectUpdated, this, &MVObjectManager::hubObjectUpdated);
    connect(SSAttributesManager::instance(QString()), &SSAttributesManager::changed, this,
            &MVObjectManager::attributesChanged);
}

MVObjectManager::~MVObjectManager()
{
    if (managerInstance == this)
        managerInstance = nullptr;
    QMap<int, MVObjectEntry> objects;
    {
        QMutexLocker lock(&d->mutex);
        objects.swap(d->objects);
    }
    // The layers stay with the scene.
    for (const MVObjectEntry &entry : objects)
        delete entry.object;
    qDeleteAll(d->commonSettings);
}

MVObject *MVObjectManager::object(int id) const
{
    QMutexLocker lock(&d->mutex);
    return d->objects.value(id).object;
}

MVObject *MVObjectManager::object(MVNameSpace::ObjectType type, int parentId) const
{
    for (const MVObjectEntry &entry : d->entries(type)) {
        if (entry.type == type && entry.object->parentId() == parentId)
            return entry.object;
    }
    return nullptr;
}

QList<MVObject *> MVObjectManager::objects(int mask) const
{
    QList<MVObject *> list;
    for (const MVObjectEntry &entry : d->entries(mask))
        list.append(entry.object);
    return list;
}

MVObject *MVObjectManager::firstObject(MVNameSpace::ObjectType type) const
{
    const QList<MVObjectEntry> entries = d->entries(type);
    return entries.isEmpty() ? nullptr : entries.first().object;
}

MVObject *MVObjectManager::gridObject() const
{
    return firstObject(MVNameSpace::GridObject);
}

MVObject *MVObjectManager::activePatternObject() const
{
    return firstObject(MVNameSpace::ActivePatternObject);
}

MVObject *MVObjectManager::spsActivePatternObject() const
{
    return firstObject(MVNameSpace::SpsActivePatternObject);
}

MVObject *MVObjectManager::spsCurrentReceiverPointObject() const
{
    return firstObject(MVNameSpace::SpsCurrentReceiverPointObject);
}

MVObject *MVObjectManager::spsCurrentShotPointObject() const
{
    return firstObject(MVNameSpace::SpsCurrentShotPointObject);
}

MVObject *MVObjectManager::activePatternAttributesObject() const
{
    return firstObject(MVNameSpace::ActivePatternAttributesObject);
}

MVObject *MVObjectManager::activeTraceObject() const
{
    return firstObject(MVNameSpace::ActiveTraceObject);
}

MVObject *MVObjectManager::binAttributesObject() const
{
    return firstObject(MVNameSpace::BinAttributesObject);
}

MVObject *MVObjectManager::activeObject() const
{
    QMutexLocker lock(&d->mutex);
    return d->activeId < 0 ? nullptr : d->objects.value(d->activeId).object;
}

MVObjectSettings *MVObjectManager::commonSettings(MVNameSpace::ObjectType type)
{
    if (d->commonSettings.contains(type))
        return d->commonSettings.value(type);
    if (!MVNameSpace::hasCommonSettings(type)) {
        d->commonSettings.insert(type, nullptr);
        return nullptr;
    }
    // A kind whose family is not registered yet gets its record once it is.
    const SettingsFactory factory = settingsFactories().value(type);
    if (!factory)
        return nullptr;
    MVObjectSettings *settings = factory();
    d->commonSettings.insert(type, settings);
    return settings;
}

QRectF MVObjectManager::objectsRect() const
{
    QRectF rect(0, 0, 500, 500);
    bool first = true;
    for (const MVObjectEntry &entry : d->entries(dataExtentMask)) {
        GraphicsLayer *layer = entry.object->layer();
        if (!layer || !entry.object->hasData())
            continue;
        rect = first ? layer->boundingRect() : rect.united(layer->boundingRect());
        first = false;
    }
    return quadrate(rect);
}

GraphicsView *MVObjectManager::view() const
{
    MVMapWindow *window = MVMapWindow::ofParent(this);
    return window ? window->graphicsView() : nullptr;
}

MVObject *MVObjectManager::createObject(MVNameSpace::ObjectType type, int parentId)
{
    if (!MVNameSpace::isObjectType(type) || (parentId >= 0 && !projectObject(parentId)))
        return nullptr;
    const ObjectFactory factory = objectFactories().value(type);
    if (!factory)
        return nullptr;
    MVObjectSettings *common =
        MVNameSpace::hasCommonSettings(type) ? commonSettings(type) : nullptr;
    int id;
    {
        QMutexLocker lock(&d->mutex);
        id = d->nextId;
    }
    MVObject *object = factory(id, parentId, common);
    if (!object)
        return nullptr;
    if (GraphicsLayer *layer = object->layer()) {
        if (MVNameSpace::isTopmostObjectType(type))
            layer->setZValue(MVNameSpace::TopmostZValue);
        MVMapWindow *window = MVMapWindow::ofParent(this);
        if (window && window->scene())
            window->scene()->addLayer(layer);
    }
    {
        QMutexLocker lock(&d->mutex);
        d->objects.insert(id, { object, type });
        d->nextId = id + 1;
    }
    emit objectCreated(id);
    return object;
}

void MVObjectManager::storeBasemapStates()
{
    HubObjectManager *hub = HubObjectManager::instance();
    for (MVObject *object : objects(MVNameSpace::BasemapObject)) {
        HubObject *basemap = projectObject(object->parentId());
        if (!basemap)
            continue;
        const QString name = object->name();
        const bool visible = object->layer() && object->layer()->isVisible();
        if (basemap->name() == name && basemap->isVisible() == visible)
            continue;
        basemap->setName(name);
        basemap->setVisible(visible);
        hub->updateObject(basemap->objectId());
    }
}

void MVObjectManager::removeObject(int id)
{
    if (!object(id))
        return;
    emit aboutToRemoveObject(id);
    MVObject *removed;
    {
        // Out of the map first, so no other thread finds it while it goes.
        QMutexLocker lock(&d->mutex);
        removed = d->objects.take(id).object;
        if (d->activeId == id)
            d->activeId = -1;
    }
    if (GraphicsLayer *layer = removed->layer()) {
        // The scene keeps a list of its layers besides the item.
        if (auto *scene = dynamic_cast<GraphicsScene *>(layer->scene()))
            scene->removeLayer(layer);
        delete layer;
    }
    delete removed;
    emit objectRemoved(id);
}

void MVObjectManager::updateLayer(int id, MVNameSpace::UpdateSceneMode mode)
{
    MVObject *target = object(id);
    GraphicsLayer *layer = target ? target->layer() : nullptr;
    if (!layer)
        return;
    if (mode == MVNameSpace::Repaint)
        layer->update(QRectF());
    else if (mode == MVNameSpace::Modify)
        layer->modify();
}

void MVObjectManager::updateLayer(int id)
{
    updateLayer(id, MVNameSpace::Modify);
}

void MVObjectManager::updateLayers(MVNameSpace::ObjectType type, MVNameSpace::UpdateSceneMode mode)
{
    for (const MVObjectEntry &entry : d->entries(type)) {
        if (entry.type == type)
            updateLayer(entry.object->id(), mode);
    }
}

void MVObjectManager::updateLayers(MVNameSpace::ObjectType type)
{
    updateLayers(type, MVNameSpace::Modify);
}

void MVObjectManager::activateObject(int id)
{
    MVObject *target;
    {
        QMutexLocker lock(&d->mutex);
        d->activeId = id;
        d->activeCommonType = 0;
        target = id < 0 ? nullptr : d->objects.value(id).object;
    }
    MVMapWindow *window = MVMapWindow::ofParent(this);
    QStackedWidget *stack = window ? window->settingsStack() : nullptr;
    if (!stack)
        return;
    MVObjectWidgetController *controller =
        target ? MVObjectWidgetController::controller(target->type()) : nullptr;
    if (controller)
        controller->showSettings(stack);
    else
        MVObjectWidgetController::showPage(
            stack, MVObjectWidgetController::namedPage(stack, QStringLiteral("mvEmptyObjectPage")));
}

void MVObjectManager::activateCommonObject(MVNameSpace::ObjectType type)
{
    {
        QMutexLocker lock(&d->mutex);
        d->activeId = -1;
        d->activeCommonType = type;
    }
    MVMapWindow *window = MVMapWindow::ofParent(this);
    QStackedWidget *stack = window ? window->settingsStack() : nullptr;
    if (!stack)
        return;
    MVObjectWidgetController *controller =
        type != 0 ? MVObjectWidgetController::commonController(type) : nullptr;
    if (controller)
        controller->showSettings(stack);
    else
        MVObjectWidgetController::showPage(
            stack, MVObjectWidgetController::namedPage(stack, QStringLiteral("mvEmptyCommonPage")));
}

void MVObjectManager::initViewRect()
{
    setViewToAllData();
}

void MVObjectManager::updateViewRect()
{
    for (const MVObjectEntry &entry : d->entries(MVNameSpace::AllObjectsMask)) {
        if (GraphicsLayer *layer = entry.object->layer())
            layer->modify();
    }
    if (MVMapWindow *window = MVMapWindow::ofParent(this))
        window->setViewRect(window->viewRect());
}

void MVObjectManager::hubObjectOpened(int id)
{
    HubObject *opened = projectObject(id);
    if (!opened || !opened->isEnabled())
        return;
    const QList<MVNameSpace::ObjectType> kinds = kindsOf(opened->typeId());
    if (kinds.isEmpty())
        return;
    for (MVNameSpace::ObjectType type : kinds)
        createObject(type, id);
    setViewToAllData();
}

void MVObjectManager::hubObjectClosed(int id)
{
    const QList<int> ids = childIds(id);
    for (int childId : ids)
        removeObject(childId);
    if (!ids.isEmpty())
        setViewToAllData();
}

void MVObjectManager::hubObjectUpdated(int id)
{
    HubObject *updated = projectObject(id);
    if (!updated || kindsOf(updated->typeId()).isEmpty())
        return;
    const QList<int> ids = childIds(id);
    const bool enabled = updated->isEnabled();
    if (!ids.isEmpty() && !enabled)
        hubObjectClosed(id);
    else if (ids.isEmpty() && enabled && updated->isOpen())
        hubObjectOpened(id);
    else
        for (int childId : ids)
            emit objectUpdated(childId);
}

void MVObjectManager::attributesChanged()
{
    int activeId, activeCommonType;
    {
        QMutexLocker lock(&d->mutex);
        activeId = d->activeId;
        activeCommonType = d->activeCommonType;
    }
    if (activeId >= 0)
        activateObject(activeId);
    if (activeCommonType != 0)
        activateCommonObject(MVNameSpace::ObjectType(activeCommonType));
}

QList<int> MVObjectManager::childIds(int parentId) const
{
    QList<int> ids;
    for (const MVObjectEntry &entry : d->entries(MVNameSpace::AllObjectsMask)) {
        if (entry.object->parentId() == parentId)
            ids.append(entry.object->id());
    }
    return ids;
}

void MVObjectManager::setViewToAllData()
{
    if (MVMapWindow *window = MVMapWindow::ofParent(this))
        window->setViewRect(objectsRect());
}
