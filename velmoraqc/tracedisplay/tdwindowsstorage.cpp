// The windows controller's side of the project store: scene windows made from stored windows,
// the edit check, saving and reverting. Geometry text is made and read by the DBWindow codecs
// only, so what the calculation reads after a save is exactly what the store holds.
#include "tdwindowswidgetcontroller.h"

#include "dbwindow.h"
#include "fuzzycompare.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"
#include "sswindowdependencies.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

#include <QtGlobal>
#include <array>

namespace {

using MoveoutValues = std::array<double, 5>;

HubObjectManager *hub()
{
    return HubObjectManager::instance();
}

// The stored window of a scene window; null when it is gone or not a window.
HubObject *storedWindow(int storedId)
{
    // The type is tested as well as the pointer, because the callers pass in ids from hub notices
    // that may belong to a project or some other object.
    HubObject *object = hub()->object(storedId);
    return object && object->dbObject()->type() == DBNameSpace::Window ? object : nullptr;
}

// The cast is unchecked: the object must already be known as a window, through storedWindow() or
// the type test in hubObjectOpened().
DBWindow *record(HubObject *object)
{
    return static_cast<DBWindow *>(object->dbObject());
}

// The list is built afresh at each call, so revertAll() can remove scene windows while walking it.
// Without an object manager it is empty.
QList<TDWindowsObject *> sceneWindows()
{
    QList<TDWindowsObject *> list;
    if (TDObjectManager *manager = TDObjectManager::instance())
        for (TDObject *object : manager->objects(TDNameSpace::WindowsObject))
            list.append(static_cast<TDWindowsObject *>(object));
    return list;
}

// The lookup goes by the stored window's id, which the scene window carries as its parent id. The
// scene window's own id(), which removeObject() and updateObject() take, is a different number.
TDWindowsObject *sceneWindow(int storedId)
{
    TDObjectManager *manager = TDObjectManager::instance();
    return manager ? static_cast<TDWindowsObject *>(
                             manager->object(TDNameSpace::WindowsObject, storedId))
                   : nullptr;
}

// The order is velocity, time zero, window size, minimum and maximum limitation.
// setMoveoutValues() and the two codec calls index the array by these positions, so a change of
// order has to be made in all of them.
MoveoutValues moveoutValues(const TDMoveoutCurveWindowsLayer *layer)
{
    return { layer->waveVelocity(), layer->timeZero(), layer->timeWindowSize(),
             layer->minimumLimitation(), layer->maximumLimitation() };
}

void setMoveoutValues(TDMoveoutCurveWindowsLayer *layer, const MoveoutValues &v)
{
    layer->setWaveVelocity(v[0]);
    layer->setTimeZero(v[1]);
    layer->setTimeWindowSize(v[2]);
    layer->setLimitations(v[3], v[4]);
}

// Zeros for a text that is not five numbers, as the store's older readers did.
MoveoutValues storedMoveoutValues(DBWindow *window)
{
    MoveoutValues v { 0, 0, 0, 0, 0 };
    DBWindow::moveoutCurveParameters(window, v[0], v[1], v[2], v[3], v[4]);
    return v;
}

// Writes the scene window's geometry into the record through the codec.
void writeGeometry(const TDWindowsObject *window, DBWindow *stored)
{
    // A window of neither kind leaves the record's text as it is; sameGeometryText() then finds
    // the text equal, and geometryDiffers() likewise reports no difference.
    if (window->kind() == WindowNameSpace::Quadrangle) {
        DBWindow::setControlPoints(
                stored, static_cast<const TDQuadrangleWindowsLayer *>(window->layer())->vertices());
    } else if (window->kind() == WindowNameSpace::MoveoutCurve) {
        const MoveoutValues v =
                moveoutValues(static_cast<const TDMoveoutCurveWindowsLayer *>(window->layer()));
        DBWindow::setMoveoutCurveParameters(stored, v[0], v[1], v[2], v[3], v[4]);
    }
}

// Takes the record's geometry.
void readGeometry(TDWindowsObject *window, DBWindow *stored)
{
    if (window->kind() == WindowNameSpace::Quadrangle)
        static_cast<TDQuadrangleWindowsLayer *>(window->layer())
                ->setVertices(DBWindow::controlPoints(stored));
    else if (window->kind() == WindowNameSpace::MoveoutCurve)
        setMoveoutValues(static_cast<TDMoveoutCurveWindowsLayer *>(window->layer()),
                         storedMoveoutValues(stored));
}

// Whether the scene geometry, written as text by the codec, is the record's text: then the
// scene takes the record's numbers (the precision of the text) and nothing is left unsaved.
bool sameGeometryText(const TDWindowsObject *window, DBWindow *stored)
{
    // The record itself serves as scratch space: its text is kept, overwritten by the codec,
    // compared and put back. The text must be restored before returning, or a mere comparison
    // would store the unsaved scene geometry.
    const QString text = stored->data();
    writeGeometry(window, stored);
    const bool same = stored->data() == text;
    stored->setData(text);
    return same;
}

// Decides what counts as an unsaved edit. Quadrangle vertices are compared as a whole, moveout
// values one by one through fuzzyCompare(), and the first that differs settles it.
bool geometryDiffers(const TDWindowsObject *window, DBWindow *stored)
{
    if (window->kind() == WindowNameSpace::Quadrangle)
        return static_cast<const TDQuadrangleWindowsLayer *>(window->layer())->vertices()
                != DBWindow::controlPoints(stored);
    if (window->kind() != WindowNameSpace::MoveoutCurve)
        return false;
    const MoveoutValues scene =
            moveoutValues(static_cast<const TDMoveoutCurveWindowsLayer *>(window->layer()));
    const MoveoutValues saved = storedMoveoutValues(stored);
    for (size_t i = 0; i < scene.size(); ++i)
        if (!fuzzyCompare(scene[i], saved[i]))
            return true;
    return false;
}

// Only the count of parts between the bars is tested: a text with three bars has four parts and
// warns. An empty text splits into one empty part, so it warns too.
void warnOnMalformedMoveout(const HubObject *object, DBWindow *stored)
{
    if (stored->windowType() == WindowNameSpace::MoveoutCurve
        && stored->data().split(QLatin1Char('|')).size() != 5)
        qWarning("Moveout curve window '%s': the stored parameters are not five numbers; the "
                 "window loads without a curve",
                 qPrintable(object->name()));
}

} // namespace

// Turns an opened stored window into a scene window, unless it is disabled or already has one.
// That last test lets revertAll() call this directly after openObject() without making a second
// scene window.
void TDWindowsWidgetController::hubObjectOpened(int id)
{
    TDObjectManager *manager = TDObjectManager::instance();
    HubObject *object = hub()->object(id);
    if (!manager || !object || !object->isEnabled())
        return;
    // The project's own notice creates nothing; it only selects the first of the windows already
    // in the scene.
    if (object->dbObject()->type() == DBNameSpace::Project) {
        const QList<TDWindowsObject *> windows = sceneWindows();
        if (!windows.isEmpty())
            selectObject(windows.first());
        return;
    }
    if (object->dbObject()->type() != DBNameSpace::Window || sceneWindow(id))
        return;
    DBWindow *stored = record(object);
    auto *window = static_cast<TDWindowsObject *>(
            manager->createObject(TDNameSpace::WindowsObject, id));
    window->setName(object->name());
    window->setVisible(object->isVisible());
    window->setLimitationType(stored->limitationType());
    // The kind has to be set before the geometry is read, since readGeometry() chooses the layer
    // class and the codec by it.
    window->setKind(stored->windowType());
    warnOnMalformedMoveout(object, stored);
    readGeometry(window, stored);
    if (auto *layer = static_cast<TDWindowsLayer *>(window->layer())) {
        layer->setName(window->name());
        layer->setEditing(isEditing());
    }
    // The window joins the manager with its data loaded. The limitation notice comes after this
    // because it collects its windows from the manager.
    manager->addObject(window);
    manager->updateObject(window->id());
    fitWindow(window);
    showLimitationNotice();
}

// Routes a change of a stored window three ways: a disabled one leaves the scene, one without a
// scene window is opened, and otherwise the scene window takes over the new name and visibility.
void TDWindowsWidgetController::hubObjectUpdated(int id)
{
    HubObject *object = storedWindow(id);
    if (!object)
        return;
    if (!object->isEnabled()) {
        hubObjectClosed(id);
        return;
    }
    TDWindowsObject *window = sceneWindow(id);
    if (!window) {
        hubObjectOpened(id);
        // Opening a single window selects nothing by itself, so the first window is selected here
        // when there is no selection yet.
        if (TDObjectManager::instance() && !TDObjectManager::instance()->selectedWindowsObject()
            && !sceneWindows().isEmpty())
            selectObject(sceneWindows().first());
        return;
    }
    window->setName(object->name());
    window->setVisible(object->isVisible());
    if (auto *layer = static_cast<TDWindowsLayer *>(window->layer())) {
        layer->setName(window->name());
        layer->setEditing(isEditing());
    }
    // The record's numbers are taken only while both geometries give the same text. With an
    // unsaved edit in the scene the texts differ and the edit stays, so a rename or a visibility
    // change cannot wipe it out.
    if (sameGeometryText(window, record(object))) {
        readGeometry(window, record(object));
        refitGeometry(window);
    }
    TDObjectManager::instance()->updateObject(window->id());
}

// The notice carries the stored id, while the manager removes by scene id, hence the lookup in
// between. Ids of other objects are passed over.
void TDWindowsWidgetController::hubObjectClosed(int id)
{
    if (!storedWindow(id))
        return;
    if (TDWindowsObject *window = sceneWindow(id))
        TDObjectManager::instance()->removeObject(window->id());
}

// Only geometry counts, not a changed name or visibility. The result can be true with names empty,
// when no attribute uses the edited window, and an attribute using two edited windows is listed
// twice.
bool TDWindowsWidgetController::hasEditedWindows(QStringList &names)
{
    names.clear();
    const AttributesParameters parameters =
            SSAttributesManager::instance(QString())->parameters(AttributesNameSpace::GeophysicalFormat);
    bool edited = false;
    for (TDWindowsObject *window : sceneWindows()) {
        HubObject *object = storedWindow(window->parentId());
        if (!object || !geometryDiffers(window, record(object)))
            continue;
        edited = true;
        names += SSWindowDependencies::windowUsers(parameters, window->parentId());
    }
    return edited;
}

// Name, visibility and record are all written before updateObject(), because hubObjectUpdated()
// copies name and visibility from the stored object back to the scene and would otherwise bring
// back the old ones.
void TDWindowsWidgetController::saveAll()
{
    for (TDWindowsObject *window : sceneWindows()) {
        HubObject *object = storedWindow(window->parentId());
        if (!object)
            continue;
        object->setName(window->name());
        object->setVisible(window->isVisible());
        record(object)->setLimitationType(window->limitationType());
        record(object)->setWindowType(window->kind());
        writeGeometry(window, record(object));
        hub()->updateObject(window->parentId());
    }
}

// Windows with nothing changed send no update. An unsaved geometry edit is neither stored nor
// lost, since hubObjectUpdated() leaves differing geometry alone.
void TDWindowsWidgetController::saveNamesAndVisibility()
{
    for (TDWindowsObject *window : sceneWindows()) {
        HubObject *object = storedWindow(window->parentId());
        if (!object
            || (object->name() == window->name() && object->isVisible() == window->isVisible()))
            continue;
        object->setName(window->name());
        object->setVisible(window->isVisible());
        hub()->updateObject(window->parentId());
    }
}

void TDWindowsWidgetController::revertAll()
{
    TDObjectManager *manager = TDObjectManager::instance();
    if (!manager)
        return;
    // The scene windows must go first: hubObjectOpened() ignores an id that still has one, and the
    // edited geometry would survive the revert.
    for (TDWindowsObject *window : sceneWindows())
        manager->removeObject(window->id());
    // Only the enabled windows of the current project are opened again; their records still hold
    // the last saved geometry.
    for (HubObject *object : hub()->objects(DBNameSpace::Window, hub()->currentProjectId(),
                                            DBNameSpace::EnabledState)) {
        const int id = object->dbObject()->objectId();
        hub()->openObject(id);
        hubObjectOpened(id); // an object already open announces nothing
    }
    // The list is fetched anew, as the scene windows from before the revert have been removed.
    const QList<TDWindowsObject *> windows = sceneWindows();
    if (!windows.isEmpty())
        selectObject(windows.first());
}
