/*
 * Joins the mouse handler, the highlight layer and the widget controller into one mode. The
 * handler's region changes go to the controller, whose traceChanged signal is passed on as the
 * mode's own. Activation updates the controller and the layer's visibility, while
 * initialiseRegion() picks a first trace before the mouse has chosen one.
 */
#include "tdactivetracemode.h"

#include "tdactivetraceeventhandler.h"
#include "tdactivetracelayer.h"
#include "tdactivetraceobject.h"
#include "tdactivetracewidgetcontroller.h"
#include "tdnamespace.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"

#include <cmath>

TDActiveTraceMode::TDActiveTraceMode(GraphicsScene *scene)
    : TDInteractiveToolsRegionMode(scene, TDNameSpace::ActiveTraceObject)
    , m_handler(new TDActiveTraceEventHandler(scene))
{
    setEventHandler(m_handler);
    // The connections are made here only, so the controller must exist before the mode is built
    // for traces to be announced.
    if (TDActiveTraceWidgetController *controller = TDActiveTraceWidgetController::instance()) {
        connect(m_handler, &TDActiveTraceEventHandler::regionChanged, controller,
                &TDActiveTraceWidgetController::activeTraceChanged);
        connect(controller, &TDActiveTraceWidgetController::traceChanged, this,
                &TDActiveTraceMode::traceChanged);
    }
}

TDActiveTraceMode::~TDActiveTraceMode() = default;

bool TDActiveTraceMode::isTraceFollowing() const
{
    return m_handler->isFollowing();
}

void TDActiveTraceMode::activate(bool on)
{
    TDInteractiveToolsRegionMode::activate(on);
    // Only a switch resumes following; another activation leaves a trace fixed by a click as it
    // is.
    if (on && isSwitching())
        m_handler->setFollowing(true);
    if (!updatesWidgets(on)) {
        // Sends false even when on is true, since the widgets are left untouched.
        emit modeActivated(false);
        return;
    }
    TDObjectWidgetController::activateController(TDNameSpace::ActiveTraceObject, on);
    TDObjectWidgetController::showControllerHint(TDNameSpace::ActiveTraceObject, on);
    if (TDActiveTraceWidgetController *controller = TDActiveTraceWidgetController::instance())
        controller->setLayerVisible(on);
    // Emitted last, so receivers find the controller and the layer's visibility already updated.
    emit modeActivated(on);
}

bool TDActiveTraceMode::initialiseRegion()
{
    const TDTracesLayer *traces = TDTracesObject::currentTracesLayer();
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    TDActiveTraceWidgetController *controller = TDActiveTraceWidgetController::instance();
    if (!traces || !layer)
        return false;
    const TDTraceSet shown = traces->traces();
    if (shown.isEmpty() || !view()) {
        if (controller)
            controller->setLayerVisible(false);
        return false;
    }
    const QRectF rect = view()->viewRect();
    const double centre = rect.x() + rect.width() * 0.5;
    // Truncation toward zero: a centre left of the first trace still selects it.
    const int index = -1 - int(std::trunc(centre / -TDNameSpace::TraceSpacing));
    // A centre at 3.7 spacings gives -1 + 3 = 2, the trace at 3 spacings, where traceIndexAt()
    // would round to index 3. A centre at -0.5 gives -1, which clamping raises to 0.
    layer->setTrace(shown, TDActiveTraceLayer::clampedIndex(index, shown.count()));
    if (controller)
        controller->setLayerVisible(true);
    layer->modify();
    return true;
}
