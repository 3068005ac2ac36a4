/*
 * Gives each trace segment object its own layer at construction and hands it back under its
 * concrete type.
 */
#include "tdinteractivetoolstracesegmentobject.h"

#include "tdinteractivetoolstracesegmentlayer.h"

TDInteractiveToolsTraceSegmentObject::TDInteractiveToolsTraceSegmentObject(int id)
    : TDInteractiveToolsRegionObject(id)
{
    setRegionLayer(new TDInteractiveToolsTraceSegmentLayer);
}

TDInteractiveToolsTraceSegmentObject::~TDInteractiveToolsTraceSegmentObject() = default;

TDInteractiveToolsTraceSegmentLayer *TDInteractiveToolsTraceSegmentObject::traceSegmentLayer() const
{
    // The unchecked cast relies on the layer being the one set in the constructor.
    return static_cast<TDInteractiveToolsTraceSegmentLayer *>(layer());
}
