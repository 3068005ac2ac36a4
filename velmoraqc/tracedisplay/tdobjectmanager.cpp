/*
 * Creates the trace display's scene objects from a table of kinds, keeps them in a map by id and
 * places their layers in the scene. createInstance replaces the current manager and makes the
 * standard objects; window objects come later through createObject. Creation picks the id, places
 * the layer, enters the object in the map and then emits objectCreated, so a receiver can already
 * look it up. The finders scan the map in id order, and removal takes an object out of the map
 * before deleting its layer and the object.
 */
#include "tdobjectmanager.h"

#include "graphicslayer.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "tdactivetraceobject.h"
#include "tdfirstbreaksobject.h"
#include "tdinteractivetoolsquadrangleobject.h"
#include "tdinteractivetoolstraceobject.h"
#include "tdinteractivetoolstracesegmentobject.h"
#include "tdlmoobject.h"
#include "tdmarkinglinesobject.h"
#include "tdnamespace.h"
#include "tdtracesobject.h"
#include "tdwindowsobject.h"
#include "tdzoomobject.h"

#include <functional>

namespace {
// Becomes null by itself when the manager is destroyed, also when its QObject parent deletes it.
QPointer<TDObjectManager> theInstance;

using Constructor = std::function<TDObject *(int id, int parentId)>;

struct ObjectKind
{
    int type;
    bool standard; // made with the manager
    Constructor make;
};

// Every object type the manager can make, in the order the standard objects are created.
const QVector<ObjectKind> &objectKinds()
{
    using namespace TDNameSpace;
    // The traces entry must stand before the standard kinds drawn over the traces: addObject looks
    // up the traces layer as each one is made, and without it their layers would go straight into
    // the scene.
    static const QVector<ObjectKind> kinds = {
        { ZoomObject, true, [](int id, int) { return new TDZoomObject(id); } },
        { MarkingLinesObject, true, [](int id, int) { return new TDMarkingLinesObject(id); } },
        { TracesObject, true, [](int id, int) { return new TDTracesObject(id); } },
        { WindowsObject, false,
          [](int id, int parentId) { return new TDWindowsObject(id, parentId); } },
        { FirstBreaksObject, true, [](int id, int) { return new TDFirstBreaksObject(id); } },
        { LmoObject, true, [](int id, int) { return new TDLmoObject(id); } },
        { InteractiveToolsTraceObject, true,
          [](int id, int) { return new TDInteractiveToolsTraceObject(id); } },
        { InteractiveToolsTraceSegmentObject, true,
          [](int id, int) { return new TDInteractiveToolsTraceSegmentObject(id); } },
        { InteractiveToolsQuadrangleObject, true,
          [](int id, int) { return new TDInteractiveToolsQuadrangleObject(id); } },
        { ActiveTraceObject, true, [](int id, int) { return new TDActiveTraceObject(id); } },
    };
    return kinds;
}

// Layers of these kinds are drawn in the traces' coordinates.
bool overTraces(int type)
{
    using namespace TDNameSpace;
    // The mask is 8 + 16 + 64 + 128 + 256 + 512 = 984. The LMO type, 32, has no bit in it, so that
    // layer is added to the scene itself.
    return type & (WindowsObject | FirstBreaksObject | InteractiveToolsTraceObject
                   | InteractiveToolsTraceSegmentObject | InteractiveToolsQuadrangleObject
                   | ActiveTraceObject);
}
} // namespace

TDObjectManager::TDObjectManager(QObject *parent, GraphicsScene *scene, GraphicsView *view)
    : QObject(parent)
    , m_hasScene(scene != nullptr)
    , m_scene(scene)
    , m_view(view)
{
    SSWindowSource::install(this);
}

TDObjectManager::~TDObjectManager()
{
    // Withdrawn as window source before the objects go, so that openedWindows() is not asked for
    // objects being deleted.
    SSWindowSource::remove(this);
    // A scene that died first took its layers along; children (higher ids) go before their
    // parent, the traces layer.
    const bool deleteLayers = !m_hasScene || m_scene;
    // The map is sorted by id, so walking it backwards deletes the newest first. The other way
    // round, deleting the traces layer would take its child layers along and they would then be
    // deleted twice.
    for (auto it = m_objects.end(); it != m_objects.begin();) {
        --it;
        if (deleteLayers)
            delete it.value()->layer();
        delete it.value();
    }
}

TDObjectManager *TDObjectManager::createInstance(QObject *parent, GraphicsScene *scene,
                                                 GraphicsView *view)
{
    // The old manager goes first, so two never exist side by side as window source. theInstance is
    // set before the standard objects are made, so instance() already returns the new manager
    // during their creation; their objectCreated signals are sent before the caller has the
    // pointer.
    delete theInstance.data();
    theInstance = new TDObjectManager(parent, scene, view);
    theInstance->createStandardObjects();
    return theInstance;
}

TDObjectManager *TDObjectManager::instance()
{
    return theInstance.data();
}

void TDObjectManager::deleteInstance()
{
    delete theInstance.data();
}

QVector<SSWindowGeometry> TDObjectManager::openedWindows() const
{
    // Built anew from the live objects on each call, so the registry must not change while it
    // runs.
    QVector<SSWindowGeometry> windows;
    for (const TDObject *object : objects(TDWindowsObject::Type))
        windows.append(static_cast<const TDWindowsObject *>(object)->geometry());
    return windows;
}

void TDObjectManager::createStandardObjects()
{
    for (const ObjectKind &kind : objectKinds()) {
        if (kind.standard)
            createObject(kind.type);
    }
}

TDObject *TDObjectManager::createObject(int type, int parentId)
{
    for (const ObjectKind &kind : objectKinds()) {
        if (kind.type != type)
            continue;
        // Ids only count up and are not reused after a removal, which keeps id order equal to
        // creation order.
        const int id = m_nextId;
        TDObject *object = kind.make(id, type == TDNameSpace::WindowsObject ? parentId : -1);
        addObject(object);
        ++m_nextId;
        m_objects.insert(id, object);
        emit objectCreated(id);
        return object;
    }
    return nullptr;
}

void TDObjectManager::addObject(TDObject *object)
{
    GraphicsLayer *layer = object ? object->layer() : nullptr;
    if (!layer)
        return;
    TDTracesObject *traces = tracesObject();
    // A child of the traces layer joins its scene and follows its position and transform. If there
    // is no traces layer yet, the layer falls through to the scene below.
    if (overTraces(object->type()) && traces && traces->layer())
        layer->setParentItem(traces->layer());
    if (!layer->parentItem() && m_scene && !layer->scene())
        m_scene->addLayer(layer);
    layer->setVisible(object->isVisible());
}

TDObject *TDObjectManager::object(int type, int parentId) const
{
    for (TDObject *object : m_objects) {
        if (object->type() == type && object->parentId() == parentId)
            return object;
    }
    return nullptr;
}

QVector<TDObject *> TDObjectManager::objects(int mask) const
{
    // An object matches by any common bit: mask 40 (8 + 32) finds the windows and the LMO object.
    // object() and first() compare the whole type instead, so they need a single type.
    QVector<TDObject *> found;
    for (TDObject *object : m_objects) {
        if (object->type() & mask)
            found.append(object);
    }
    return found;
}

TDObject *TDObjectManager::first(int type) const
{
    for (TDObject *object : m_objects) {
        if (object->type() == type)
            return object;
    }
    return nullptr;
}

TDZoomObject *TDObjectManager::zoomObject() const
{
    // The cast trusts the type number: an object that reports this type must be of this class. The
    // two finders below rely on the same rule.
    return static_cast<TDZoomObject *>(first(TDNameSpace::ZoomObject));
}

TDMarkingLinesObject *TDObjectManager::markingLinesObject() const
{
    return static_cast<TDMarkingLinesObject *>(first(TDNameSpace::MarkingLinesObject));
}

TDTracesObject *TDObjectManager::tracesObject() const
{
    return static_cast<TDTracesObject *>(first(TDNameSpace::TracesObject));
}

TDObject *TDObjectManager::firstBreaksObject() const
{
    return first(TDNameSpace::FirstBreaksObject);
}

TDObject *TDObjectManager::interactiveToolsTraceObject() const
{
    return first(TDNameSpace::InteractiveToolsTraceObject);
}

TDObject *TDObjectManager::interactiveToolsTraceSegmentObject() const
{
    return first(TDNameSpace::InteractiveToolsTraceSegmentObject);
}

TDObject *TDObjectManager::interactiveToolsQuadrangleObject() const
{
    return first(TDNameSpace::InteractiveToolsQuadrangleObject);
}

TDObject *TDObjectManager::activeTraceObject() const
{
    return first(TDNameSpace::ActiveTraceObject);
}

TDWindowsObject *TDObjectManager::selectedWindowsObject() const
{
    for (TDObject *object : objects(TDNameSpace::WindowsObject)) {
        if (object->layer() && object->layer()->isSelected())
            return static_cast<TDWindowsObject *>(object);
    }
    return nullptr;
}

GraphicsScene *TDObjectManager::graphicsScene() const
{
    // Also null once the scene has been destroyed.
    return m_scene.data();
}

GraphicsView *TDObjectManager::graphicsView() const
{
    return m_view.data();
}

void TDObjectManager::removeObject(int id)
{
    // Sent while the object can still be looked up by its id; objectRemoved follows when it is
    // gone. Both signals are sent for an unknown id too.
    emit aboutToRemoveObject(id);
    if (TDObject *object = m_objects.take(id)) {
        delete object->layer();
        delete object;
    }
    emit objectRemoved(id);
}

void TDObjectManager::updateObject(int id)
{
    TDObject *object = m_objects.value(id);
    if (!object)
        return;
    // TDObject::setVisible only stores the flag, so a change of visibility reaches the layer
    // through this call.
    if (GraphicsLayer *layer = object->layer()) {
        layer->setVisible(object->isVisible());
        layer->modify();
    }
    emit objectUpdated(id);
}
