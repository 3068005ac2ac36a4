#include "mvobjectmanager.h"

#include "mvfactorymap_p.h"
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

#include <algorithm>
#include <mutex>

#include <QCoreApplication>
#include <QMap>
#include <QThread>
#include <QVector>

namespace {

// The kinds whose layers make up the rectangle of all data.
constexpr int dataExtentMask = MVNameSpace::DatasetReceiversObject | MVNameSpace::DatasetShotsObject
    | MVNameSpace::DatasetCdpsObject | MVNameSpace::BasemapObject | MVNameSpace::SpsReceiversObject
    | MVNameSpace::SpsShotsObject | MVNameSpace::GeometryAttributesObject;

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
    case DBNameSpace::Basemap:
        return { MVNameSpace::BasemapObject };
    case DBNameSpace::BinningGrid:
        return { MVNameSpace::GeometryAttributesObject };
    default:
        return {};
    }
}

// A project object of the id; none for a negative id.
HubObject *projectObject(int id)
{
    return id < 0 ? nullptr : HubObjectManager::instance()->object(id);
}

} // namespace

// Owns a map object for the manager and for the jobs that hold it: whoever lets go last deletes
// it, in the GUI thread, with its layer once a removal has taken that off the scene (until then
// the scene owns the layer).
struct MVObjectOwner
{
    explicit MVObjectOwner(MVObject *owned)
        : object(owned)
    { }
    ~MVObjectOwner();

    MVObject *object;
    bool ownsLayer = false;
};

MVObjectOwner::~MVObjectOwner()
{
    GraphicsLayer *layer = ownsLayer ? object->layer() : nullptr;
    const auto dispose = [owned = object, layer] {
        delete layer;
        delete owned;
    };
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        dispose();
    else
        QMetaObject::invokeMethod(application, dispose, Qt::QueuedConnection);
}

// The kind is kept beside the object so that queries under the lock call no object.
struct MVObjectEntry
{
    int id;
    MVObject *object;
    int type;
    // Fixed for the object's life; kept here so the walk of all data touches only the layers.
    GraphicsLayer *layer;
    std::shared_ptr<MVObjectOwner> owner;
};

struct MVObjectManagerPrivate
{
    // A standard mutex: the thread checker sees through it, not through QMutex's slow path.
    mutable std::mutex mutex;
    int nextId = 0;
    // In ascending id order, which is creation order: walks are the common case.
    QVector<MVObjectEntry> objects;
    int activeId = -1;
    int activeCommonType = 0;
    QMap<int, MVObjectSettings *> commonSettings;

    // Under the lock.
    QVector<MVObjectEntry>::iterator find(int id)
    {
        auto it = std::lower_bound(objects.begin(), objects.end(), id,
                                   [](const MVObjectEntry &e, int key) { return e.id < key; });
        return it != objects.end() && it->id == id ? it : objects.end();
    }

    MVObject *object(int id)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto it = find(id);
        return it == objects.end() ? nullptr : it->object;
    }

    // The objects whose kind has a bit in the mask, in id order, each as the call makes it.
    template<typename Item, typename Make> QList<Item> collect(int mask, Make make) const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        QList<Item> list;
        list.reserve(objects.size());
        for (const MVObjectEntry &entry : objects) {
            if (entry.type & mask)
                list.append(make(entry));
        }
        return list;
    }

    // For walks in the GUI thread, which calls the objects: a shared copy costs nothing, and the
    // map's next change copies it. Never handed to another thread, whose reads would race with
    // the in-place changes that implicit sharing allows once the copy is gone.
    QVector<MVObjectEntry> snapshot() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return objects;
    }
};

MVObjectManager::ObjectFactory MVObjectManager::registerObjectType(int type, ObjectFactory factory)
{
    if (!MVNameSpace::isObjectType(type))
        return ObjectFactory();
    return mvReplaceFactory(objectFactories(), type, factory);
}

MVObjectManager::SettingsFactory MVObjectManager::registerCommonSettings(int type,
                                                                         SettingsFactory factory)
{
    if (!MVNameSpace::hasCommonSettings(type))
        return SettingsFactory();
    return mvReplaceFactory(settingsFactories(), type, factory);
}

bool MVObjectManager::hasObjectType(int type)
{
    return bool(objectFactories().value(type));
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
    QVector<MVObjectEntry> objects;
    {
        const std::lock_guard<std::mutex> lock(d->mutex);
        objects.swap(d->objects);
    }
    // The objects go with the list; their layers stay with the scene.
    objects.clear();
    qDeleteAll(d->commonSettings);
}

MVObject *MVObjectManager::object(int id) const
{
    return d->object(id);
}

MVObject *MVObjectManager::object(MVNameSpace::ObjectType type, int parentId) const
{
    // The parent id is a plain field: reading it calls nothing.
    const std::lock_guard<std::mutex> lock(d->mutex);
    for (const MVObjectEntry &entry : qAsConst(d->objects)) {
        if (entry.type == type && entry.object->parentId() == parentId)
            return entry.object;
    }
    return nullptr;
}

QList<MVObject *> MVObjectManager::objects(int mask) const
{
    // The list is made under the lock and shares nothing with the map.
    return d->collect<MVObject *>(mask, [](const MVObjectEntry &entry) { return entry.object; });
}

QList<std::shared_ptr<MVObject>> MVObjectManager::sharedObjects(int mask) const
{
    return d->collect<std::shared_ptr<MVObject>>(mask, [](const MVObjectEntry &entry) {
        return std::shared_ptr<MVObject>(entry.owner, entry.object);
    });
}

MVObject *MVObjectManager::firstObject(MVNameSpace::ObjectType type) const
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    for (const MVObjectEntry &entry : qAsConst(d->objects)) {
        if (entry.type == type)
            return entry.object;
    }
    return nullptr;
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
    int activeId;
    {
        const std::lock_guard<std::mutex> lock(d->mutex);
        activeId = d->activeId;
    }
    return activeId < 0 ? nullptr : d->object(activeId);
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
    // Opening a project walks all objects once per dataset, so the walk stays lean: the union
    // is kept as four sides, as QRectF::united forms it (a null rectangle adds nothing), and an
    // object whose layer lies inside the union so far is not asked whether it has data.
    double left = 0, top = 0, right = 500, bottom = 500;
    bool first = true;
    for (const MVObjectEntry &entry : d->snapshot()) {
        if (!(entry.type & dataExtentMask) || !entry.layer)
            continue;
        const QRectF rect = entry.layer->boundingRect();
        const double x1 = std::min(rect.left(), rect.right());
        const double x2 = std::max(rect.left(), rect.right());
        const double y1 = std::min(rect.top(), rect.bottom());
        const double y2 = std::max(rect.top(), rect.bottom());
        const bool empty = left == right && top == bottom;
        const bool inside = x1 >= left && x2 <= right && y1 >= top && y2 <= bottom;
        if ((!first && !empty && inside) || !entry.object->hasData())
            continue;
        if (first || empty) {
            left = x1, top = y1, right = x2, bottom = y2;
            first = false;
        } else if (x1 != x2 || y1 != y2) {
            left = std::min(left, x1), top = std::min(top, y1);
            right = std::max(right, x2), bottom = std::max(bottom, y2);
        }
    }
    return quadrate(QRectF(QPointF(left, top), QPointF(right, bottom)));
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
        const std::lock_guard<std::mutex> lock(d->mutex);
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
        const std::lock_guard<std::mutex> lock(d->mutex);
        d->objects.append(
            { id, object, type, object->layer(), std::make_shared<MVObjectOwner>(object) });
        d->nextId = id + 1;
    }
    emit objectCreated(id);
    return object;
}

bool MVObjectManager::storeBasemapStates()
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
        const bool stored = hub->updateObject(basemap->objectId(), [&](HubObject *record) {
            record->setName(name);
            record->setVisible(visible);
        });
        if (!stored)
            return false;
    }
    return true;
}

void MVObjectManager::removeObject(int id)
{
    if (!d->object(id))
        return;
    emit aboutToRemoveObject(id);
    std::shared_ptr<MVObjectOwner> removed;
    {
        // Out of the map first, so no other thread finds it while it goes.
        const std::lock_guard<std::mutex> lock(d->mutex);
        const auto it = d->find(id);
        removed = std::move(it->owner);
        d->objects.erase(it);
        if (d->activeId == id)
            d->activeId = -1;
    }
    if (GraphicsLayer *layer = removed->object->layer()) {
        // The scene keeps a list of its layers besides the item.
        if (auto *scene = dynamic_cast<GraphicsScene *>(layer->scene()))
            scene->removeLayer(layer);
        else if (layer->scene())
            layer->scene()->removeItem(layer);
        removed->ownsLayer = true;
    }
    // Gone now, unless a job holds it: then when the job lets go.
    removed.reset();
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
    for (const MVObjectEntry &entry : d->snapshot()) {
        if (entry.type == type)
            updateLayer(entry.id, mode);
    }
}

void MVObjectManager::updateLayers(MVNameSpace::ObjectType type)
{
    updateLayers(type, MVNameSpace::Modify);
}

void MVObjectManager::activateObject(int id)
{
    {
        const std::lock_guard<std::mutex> lock(d->mutex);
        d->activeId = id;
        d->activeCommonType = 0;
    }
    MVObject *target = id < 0 ? nullptr : d->object(id);
    showSettings(target ? MVObjectWidgetController::controller(target->type()) : nullptr,
                 QStringLiteral("mvEmptyObjectPage"));
}

void MVObjectManager::activateCommonObject(MVNameSpace::ObjectType type)
{
    {
        const std::lock_guard<std::mutex> lock(d->mutex);
        d->activeId = -1;
        d->activeCommonType = type;
    }
    showSettings(type != 0 ? MVObjectWidgetController::commonController(type) : nullptr,
                 QStringLiteral("mvEmptyCommonPage"));
}

void MVObjectManager::initViewRect()
{
    setViewToAllData();
}

void MVObjectManager::updateViewRect()
{
    for (const MVObjectEntry &entry : d->snapshot()) {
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
    // An object that a job thread opened is announced by its update and again by its opening:
    // each kind is made once.
    bool missing = false;
    for (MVNameSpace::ObjectType type : kindsOf(opened->typeId())) {
        if (object(type, id))
            continue;
        missing = true;
        createObject(type, id);
    }
    if (missing)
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
        const std::lock_guard<std::mutex> lock(d->mutex);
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
    for (const MVObjectEntry &entry : d->snapshot()) {
        if (entry.object->parentId() == parentId)
            ids.append(entry.id);
    }
    return ids;
}

void MVObjectManager::showSettings(MVObjectWidgetController *controller, const QString &emptyPage)
{
    MVMapWindow *window = MVMapWindow::ofParent(this);
    QStackedWidget *stack = window ? window->settingsStack() : nullptr;
    if (!stack)
        return;
    if (controller)
        controller->showSettings(stack);
    else
        MVObjectWidgetController::showPage(stack,
                                           MVObjectWidgetController::namedPage(stack, emptyPage));
}

void MVObjectManager::setViewToAllData()
{
    if (MVMapWindow *window = MVMapWindow::ofParent(this))
        window->setViewRect(objectsRect());
}
