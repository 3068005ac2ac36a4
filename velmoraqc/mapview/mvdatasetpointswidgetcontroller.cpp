/*
 * Passes the symbol of the displayed dataset's receivers or shots on to the active pattern and
 * trace. It writes straight into their settings records and then has each changed layer updated.
 */
#include "mvdatasetpointswidgetcontroller.h"

#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpatternsymbols.h"
#include "mvpointmarkersettings.h"
#include "mvpointsymbolsettings.h"
#include "mvroles.h"

#include <ssattributesmanager.h>
#include <tdtracemanager.h>

namespace {

// The active trace marker is drawn this much larger than the receivers it lies on.
const double MarkerGrowth = 10.0;

} // namespace

MVDatasetPointsWidgetController::MVDatasetPointsWidgetController(QObject *parent)
    : MVPointsWidgetController(parent)
{ }

void MVDatasetPointsWidgetController::handSymbolsOn(MVNameSpace::ObjectType type)
{
    MVObjectManager *manager = MVObjectManager::instance();
    const MVObject *points = manager->object(type, TDTraceManager::instance()->datasetId());
    if (!points)
        return;
    // The unchecked cast relies on the type being receivers or shots, whose records derive from
    // this class.
    const auto *symbol = static_cast<const MVPointSymbolSettings *>(points->settings());
    const bool receivers = type == MVNameSpace::DatasetReceiversObject;
    MVObject *pattern = manager->activePatternObject();
    if (auto *symbols = pattern ? dynamic_cast<MVPatternSymbols *>(pattern->settings()) : nullptr) {
        // In a receiver gather the receivers' symbol marks the gather's point, where a shot
        // gather has its shot.
        const bool receiverGather =
            SSAttributesManager::instance(QString())->keysFormat().isReceiverKeys();
        // Receivers in a receiver gather and shots in a shot gather compare equal and set the shot
        // symbol; shots in a receiver gather, or receivers in a shot gather, set the receiver
        // symbol.
        if (receivers == receiverGather)
            symbols->setShotSymbol(symbol->imageType(), symbol->pointSize());
        else
            symbols->setReceiverSymbol(symbol->imageType(), symbol->pointSize());
        updateLayer(pattern->id(), MVNameSpace::Modify);
    }
    if (!receivers)
        return;
    MVObject *trace = manager->activeTraceObject();
    if (auto *marker = trace ? dynamic_cast<MVPointMarkerSettings *>(trace->settings()) : nullptr) {
        marker->setImageType(symbol->imageType());
        // Receivers of size 15 give a marker of 25; its colour is not touched.
        marker->setPointSize(symbol->pointSize() + MarkerGrowth);
        updateLayer(trace->id(), MVNameSpace::Modify);
    }
}
