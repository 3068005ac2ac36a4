// The windows controller's adding of windows: the stored window is made at once, so a new
// window needs no save step; a store that refuses it leaves nothing behind.
#include "tdwindowswidgetcontroller.h"

#include "dbmanager.h"
#include "dbwindow.h"
#include "enternamedialog.h"
#include "guinamespace.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "objectname.h"
#include "prompter.h"
#include "staysontopguard.h"
#include "tdcreatequadranglewindowsdialog.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"

namespace {

HubObjectManager *hub()
{
    return HubObjectManager::instance();
}

QStringList projectWindowNames()
{
    return hub()->objectNames(DBNameSpace::Window, hub()->currentProjectId());
}

// The top-level window around the trace view, used as owner of the dialogs and warnings here; null
// when there is no manager or no view.
QWidget *displayWindow()
{
    TDObjectManager *manager = TDObjectManager::instance();
    return manager && manager->graphicsView() ? manager->graphicsView()->window() : nullptr;
}

DatasetTraceList rawTraces()
{
    TDTraceManager *traces = TDTraceManager::instance();
    return traces ? traces->traces(TDTraceManager::RawTraces).list() : DatasetTraceList();
}

// The stored window of that name under the project, or null after telling the user why not.
HubObject *createStoredWindow(const QString &name, QWidget *owner)
{
    HubObject *object = hub()->createObject(DBNameSpace::Window, name, hub()->currentProjectId());
    if (!object)
        Prompter::instance()->choose(owner, QMessageBox::Warning, QObject::tr("Add Window"),
                                     QObject::tr("Cannot create window '%1': %2")
                                             .arg(name, hub()->dbManager()->lastError()),
                                     { QObject::tr("OK") });
    return object;
}

// The cast holds only for objects created as DBNameSpace::Window, and the object must not be null:
// both callers return early when the store gave them none.
DBWindow *record(HubObject *object)
{
    return static_cast<DBWindow *>(object->dbObject());
}

} // namespace

// Here the scene window comes first: the dialog makes it, the manager takes it, and only then is
// the stored one created and linked to it. The moveout curve goes the other way round.
void TDWindowsWidgetController::addQuadrangleWindow()
{
    TDObjectManager *manager = TDObjectManager::instance();
    if (!manager)
        return;
    QWidget *owner = displayWindow();
    // Lives until the method returns, so it covers the dialog and also the warning that
    // createStoredWindow may show.
    StaysOnTopGuard guard(owner);
    TDCreateQuadrangleWindowsDialog dialog(defaultWindowName(projectWindowNames()), owner);
    dialog.setWindowTitle(tr("Add Quadrangle Window"));
    if (dialog.exec() != QDialog::Accepted || !dialog.window())
        return;
    TDWindowsObject *window = dialog.window();
    auto *layer = static_cast<TDQuadrangleWindowsLayer *>(window->layer());
    // Without a view the default vertices are worked out from an empty rectangle and the raw
    // traces.
    const QRectF viewRect = manager->graphicsView() ? manager->graphicsView()->viewRect() : QRectF();
    layer->setVertices(defaultQuadrangleVertices(viewRect, rawTraces(), window->limitationType()));
    layer->setEditing(isEditing());
    manager->addObject(window);

    HubObject *object = createStoredWindow(window->name(), owner);
    if (!object) {
        // The scene window was added before the store was asked, so a refusal has to take it out
        // again.
        manager->removeObject(window->id());
        return;
    }
    const int storedId = object->dbObject()->objectId();
    // Ties the scene window to its stored object; the id exists only once the store has accepted
    // the window.
    window->setParentId(storedId);
    record(object)->setLimitationType(window->limitationType());
    record(object)->setWindowType(WindowNameSpace::Quadrangle);
    // The points are read back from the layer, so the record gets exactly the vertices the scene
    // shows. They are written before open() and updateObject(), so that whatever these set off
    // finds a filled record.
    DBWindow::setControlPoints(record(object), layer->vertices());
    object->open();
    hub()->updateObject(storedId);
    fitWindow(window);
    selectObject(window);
    objectChanged(nullptr);
    showLimitationNotice();
}

// Only the stored window is made here; no scene window is at hand, so after open() it is looked up
// by the stored id. A refusal by the store therefore leaves nothing to take out of the scene.
void TDWindowsWidgetController::addMoveoutCurveWindow()
{
    QWidget *owner = displayWindow();
    StaysOnTopGuard guard(owner);
    EnterNameDialog dialog(defaultWindowName(projectWindowNames()), projectWindowNames(),
                           GuiNameSpace::sortedUsedWords(), objectNamePattern, owner);
    dialog.setPatternRule(objectNameRule());
    dialog.setWindowTitle(tr("Add Moveout Curve Window"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    GuiNameSpace::appendUsedWord(name);
    HubObject *object = createStoredWindow(name, owner);
    if (!object)
        return;
    const int storedId = object->dbObject()->objectId();
    record(object)->setLimitationType(WindowNameSpace::OffsetLimitation);
    record(object)->setWindowType(WindowNameSpace::MoveoutCurve);
    // Both start at 0, so a range that is not filled in is stored as 0 to 0.
    double minimum = 0;
    double maximum = 0;
    tracesLimitationRange(rawTraces(), WindowNameSpace::OffsetLimitation, minimum, maximum);
    DBWindow::setMoveoutCurveParameters(record(object), 0.002, 1500000.0, 500000.0, minimum,
                                        maximum);
    object->open();
    hub()->updateObject(storedId);
    // The lookup needs the stored object opened first. If it finds no scene window, the cast keeps
    // the null and selectObject() receives it.
    if (TDObjectManager *manager = TDObjectManager::instance())
        selectObject(static_cast<TDWindowsObject *>(
                manager->object(TDNameSpace::WindowsObject, storedId)));
    objectChanged(nullptr);
    showLimitationNotice();
}
