/*
 * Pairs a region object with the trace layer it creates and gives it a type number of its own.
 */
#ifndef TDINTERACTIVETOOLSTRACEOBJECT_H
#define TDINTERACTIVETOOLSTRACEOBJECT_H

#include "tdinteractivetoolsregionobject.h"
#include "tdnamespace.h"

class TDInteractiveToolsTraceLayer;

// The trace region: one whole trace.
class TDInteractiveToolsTraceObject : public TDInteractiveToolsRegionObject
{
public:
    // The trace mode passes the same constant as its object type, so the two must stay equal.
    static constexpr int Type = TDNameSpace::InteractiveToolsTraceObject;

    explicit TDInteractiveToolsTraceObject(int id);
    ~TDInteractiveToolsTraceObject() override;

    int type() const override { return Type; }
    TDInteractiveToolsTraceLayer *traceLayer() const;
};

#endif // TDINTERACTIVETOOLSTRACEOBJECT_H
