#include "tdtracesobject.h"

#include "tdtraceslayer.h"

TDTracesObject::TDTracesObject(int id)
    : TDObject(id)
{
    setLayer(new TDTracesLayer);
}

TDTracesObject::~TDTracesObject() = default;

TDTracesLayer *TDTracesObject::tracesLayer() const
{
    return static_cast<TDTracesLayer *>(layer());
}
