/*
 * Gives the object a TDTracesLayer at construction, which is why tracesLayer() may cast layer()
 * statically; setting another kind of layer later would break that cast.
 */
#include "tdtracesobject.h"

#include "tdobjectmanager.h"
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

TDTracesLayer *TDTracesObject::currentTracesLayer()
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDTracesObject *traces = objects ? objects->tracesObject() : nullptr;
    return traces ? traces->tracesLayer() : nullptr;
}
