/*
 * Sets up a hidden object with its highlight layer and finds the current one through the object
 * manager. currentLayer() is null without a manager or an active trace object, so callers must
 * check it.
 */
#include "tdactivetraceobject.h"

#include "tdactivetracelayer.h"
#include "tdobjectmanager.h"

TDActiveTraceObject::TDActiveTraceObject(int id)
    : TDObject(id)
{
    setVisible(false);
    setLayer(new TDActiveTraceLayer);
}

TDActiveTraceObject::~TDActiveTraceObject() = default;

TDActiveTraceLayer *TDActiveTraceObject::activeTraceLayer() const
{
    // The cast relies on the constructor having set a TDActiveTraceLayer.
    return static_cast<TDActiveTraceLayer *>(layer());
}

TDActiveTraceLayer *TDActiveTraceObject::currentLayer()
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDObject *object = objects ? objects->activeTraceObject() : nullptr;
    return object ? static_cast<TDActiveTraceObject *>(object)->activeTraceLayer() : nullptr;
}
