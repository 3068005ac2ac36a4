/*
 * Creates the trace layer in the constructor, which is what allows traceLayer to cast the base
 * class's layer pointer statically.
 */
#include "tdinteractivetoolstraceobject.h"

#include "tdinteractivetoolstracelayer.h"

TDInteractiveToolsTraceObject::TDInteractiveToolsTraceObject(int id)
    : TDInteractiveToolsRegionObject(id)
{
    setRegionLayer(new TDInteractiveToolsTraceLayer);
}

TDInteractiveToolsTraceObject::~TDInteractiveToolsTraceObject() = default;

TDInteractiveToolsTraceLayer *TDInteractiveToolsTraceObject::traceLayer() const
{
    return static_cast<TDInteractiveToolsTraceLayer *>(layer());
}
