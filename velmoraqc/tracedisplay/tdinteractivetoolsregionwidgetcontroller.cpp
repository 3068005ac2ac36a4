/*
 * Connects one region object with the tools controller that the regions share. An edit of the
 * region and a change of the traces both end in regionChanged, which gives the layer's vertices to
 * the object's data fitter and then notifies the tools controller. The contents work on that same
 * fitter, handed to them by setObject. Since the tools controller is shared, the methods here put
 * this region's contents into it before they install, activate or refit it.
 */
#include "tdinteractivetoolsregionwidgetcontroller.h"

#include "datasetheader.h"
#include "graphicslayer.h"
#include "statusbar.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolsquadranglewidgetcontentscontroller.h"
#include "tdinteractivetoolsregionlayer.h"
#include "tdinteractivetoolsregionobject.h"
#include "tdobjectmanager.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"

#include <QPointer>

struct TDInteractiveToolsRegionWidgetController::Private
{
    Kind kind;
    TDInteractiveToolsQuadrangleWidgetContentsController *contents = nullptr;
    TDInteractiveToolsRegionObject *object = nullptr;
};

TDInteractiveToolsRegionWidgetController::TDInteractiveToolsRegionWidgetController(const Kind &kind,
                                                                                   QObject *parent)
    : TDObjectWidgetController(parent)
    , d(new Private { kind })
{
    d->contents = new TDInteractiveToolsQuadrangleWidgetContentsController(this);
    // Comes before any other use of the tools controller in this class; the destructor answers it
    // with deleteInstance.
    TDInteractiveToolsController::instance(parent);
    // An object of another type turns into null in the cast, and setObject then clears the
    // contents' fitter.
    if (TDObjectManager *objects = TDObjectManager::instance())
        setObject(
            dynamic_cast<TDInteractiveToolsRegionObject *>(objects->object(kind.objectType, -1)));
}

TDInteractiveToolsRegionWidgetController::~TDInteractiveToolsRegionWidgetController()
{
    TDInteractiveToolsController::deleteInstance();
}

void TDInteractiveToolsRegionWidgetController::setObject(TDInteractiveToolsRegionObject *object)
{
    d->object = object;
    d->contents->setDataFitter(object ? object->dataFitter() : nullptr);
}

TDInteractiveToolsRegionObject *TDInteractiveToolsRegionWidgetController::object() const
{
    return d->object;
}

TDInteractiveToolsQuadrangleWidgetContentsController *
TDInteractiveToolsRegionWidgetController::contents() const
{
    return d->contents;
}

void TDInteractiveToolsRegionWidgetController::install(QMainWindow *window, bool active)
{
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->setContents(d->contents);
    tools->install(window, active);
}

void TDInteractiveToolsRegionWidgetController::setVisible(bool active)
{
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    // Both permissions are written on each call, on or off, because the shared controller would
    // otherwise keep those of the region shown before.
    if (d->kind.signalNoise)
        tools->enableSignalNoiseAttribute();
    else
        tools->disableSignalNoiseAttribute();
    if (d->kind.headerAmplitudes)
        tools->enableHeaderAmplitudes();
    else
        tools->disableHeaderAmplitudes();
    tools->setContents(d->contents);
    tools->setActive(active);
}

void TDInteractiveToolsRegionWidgetController::showHint(bool show)
{
    TDObjectWidgetController::showHint(show);
    if (show && statusBar())
        statusBar()->showMessage(tr(d->kind.hint));
}

void TDInteractiveToolsRegionWidgetController::setLayerVisible(bool visible)
{
    if (!d->object)
        return;
    d->object->setVisible(visible);
    if (d->object->layer())
        d->object->layer()->setVisible(visible);
}

void TDInteractiveToolsRegionWidgetController::switchRegion(int objectType, bool on)
{
    activateController(objectType, on);
    showControllerHint(objectType, on);
    // The layer is switched only when the controller of this type is a region controller; the cast
    // gives null for any other class.
    if (auto *region =
            qobject_cast<TDInteractiveToolsRegionWidgetController *>(controller(objectType)))
        region->setLayerVisible(on);
}

void TDInteractiveToolsRegionWidgetController::regionChanged()
{
    if (!d->object)
        return;
    // The fitter needs the new vertices before the tools are told of the change. The contents are
    // set again because another region's may be in place.
    d->object->dataFitter()->setVertices(d->object->regionLayer()->vertices());
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->setContents(d->contents);
    tools->regionChanged();
}

// The traces are those the traces layer shows: the trace manager's of the current processing
// kind, which the display hands to the layer before it updates the mode.
void TDInteractiveToolsRegionWidgetController::tracesChanged()
{
    TDInteractiveToolsRegionLayer *layer = d->object ? d->object->regionLayer() : nullptr;
    const TDTracesLayer *traces = layer ? layer->tracesLayer() : nullptr;
    // Without an object, a layer or a traces layer the fitter keeps its earlier data.
    if (!traces)
        return;
    QStringList names;
    const DatasetHeader header = TDTraceManager::instance()->header();
    for (int i = 0; i < header.count(); ++i)
        names.append(header.at(i).name());
    TDInteractiveToolsQuadrangleDataFitter *fitter = d->object->dataFitter();
    fitter->setTraces(traces->traces());
    fitter->setSampleRate(traces->sampleRate());
    fitter->setSampleCount(traces->sampleCount());
    fitter->setHeaderWordNames(names);
    // The new traces may be fewer or shorter, so the vertices are pulled back into their rectangle
    // before regionChanged passes them on. The fitter already has the new traces by then, so the
    // refit does not mix old and new data.
    layer->setVertices(
        TDInteractiveToolsRegionLayer::clampToRect(layer->vertices(), layer->clampRect()));
    layer->modify();
    regionChanged();
}
