#ifndef TDTRACESOBJECT_H
#define TDTRACESOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"

class TDTracesLayer;

// The active seismogram's traces; the other trace-bound layers are children of its layer.
class TDTracesObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::TracesObject;

    explicit TDTracesObject(int id);
    ~TDTracesObject() override;

    int type() const override { return Type; }
    TDTracesLayer *tracesLayer() const;
    // The traces layer of the window's object manager; null while there is none.
    static TDTracesLayer *currentTracesLayer();
};

#endif // TDTRACESOBJECT_H
