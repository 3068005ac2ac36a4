#ifndef TDACTIVETRACEOBJECT_H
#define TDACTIVETRACEOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"

class TDActiveTraceLayer;

// The active trace; hidden until its mode is entered.
class TDActiveTraceObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::ActiveTraceObject;

    explicit TDActiveTraceObject(int id);
    ~TDActiveTraceObject() override;

    int type() const override { return Type; }
    TDActiveTraceLayer *activeTraceLayer() const;
    // The layer of the window's active-trace object; null while there is none.
    static TDActiveTraceLayer *currentLayer();
};

#endif // TDACTIVETRACEOBJECT_H
