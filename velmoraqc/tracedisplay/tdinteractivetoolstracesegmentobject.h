/*
 * Declares the region object that pairs the trace segment's type number with its layer.
 */
#ifndef TDINTERACTIVETOOLSTRACESEGMENTOBJECT_H
#define TDINTERACTIVETOOLSTRACESEGMENTOBJECT_H

#include "tdinteractivetoolsregionobject.h"
#include "tdnamespace.h"

class TDInteractiveToolsTraceSegmentLayer;

// The trace segment region: a time interval on one trace.
class TDInteractiveToolsTraceSegmentObject : public TDInteractiveToolsRegionObject
{
public:
    // type() returns this same constant, so an object found by it can be cast to this class
    // without a runtime check.
    static constexpr int Type = TDNameSpace::InteractiveToolsTraceSegmentObject;

    explicit TDInteractiveToolsTraceSegmentObject(int id);
    ~TDInteractiveToolsTraceSegmentObject() override;

    int type() const override { return Type; }
    TDInteractiveToolsTraceSegmentLayer *traceSegmentLayer() const;
};

#endif // TDINTERACTIVETOOLSTRACESEGMENTOBJECT_H
