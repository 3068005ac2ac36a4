/*
 * Highlights the trace whose index is the x of the region's first vertex. The visualisation method
 * of the traces layer decides between a redrawn wiggle and a filled strip; any other method paints
 * nothing. Nothing is painted either while the traces layer, its parameters, the settings or the
 * vertices are missing, or when the index lies outside the shown traces.
 */
#include "tdinteractivetoolstracelayer.h"

#include "tdinteractivetoolstracesettings.h"
#include "tdnamespace.h"
#include "tdtraceslayer.h"
#include "tdtraceslayerparameters.h"
#include "tracedrawing.h"

namespace {
const int WiggleMethod = 1;
const int ColorMethod = 2;
} // namespace

TDInteractiveToolsTraceLayer::TDInteractiveToolsTraceLayer() = default;

TDInteractiveToolsTraceLayer::~TDInteractiveToolsTraceLayer() = default;

void TDInteractiveToolsTraceLayer::setSettings(const TDInteractiveToolsTraceSettings *settings)
{
    setRegionSettings(settings);
}

void TDInteractiveToolsTraceLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                         QWidget *)
{
    const TDTracesLayer *traces = tracesLayer();
    if (!traces || !traces->parameters() || !regionSettings() || vertices().isEmpty())
        return;
    const int t = int(vertices().first().x());
    const TDTraceSet shown = traces->traces();
    if (t < 0 || t >= shown.count())
        return;
    const QColor color = regionSettings()->color();
    const QPen pen = toolPen(color);
    // Trace 0 stands one spacing from the scene's origin, so index 4 is drawn at 5 spacings.
    const double x = (t + 1) * TDNameSpace::TraceSpacing;
    const int method = traces->parameters()->visualizationMethod();
    if (method == WiggleMethod)
        drawTraceWiggle(painter, shown.at(t), x, traces->amplitude(), traces->sampleRate(),
                        traces->sampleCount(), traces->parameters(), pen, color);
    else if (method == ColorMethod)
        drawFilledPolygon(painter, x, traces->sampleRate(), traces->sampleCount(), pen, color);
}
