#ifndef MVACTIVETRACEOBJECT_H
#define MVACTIVETRACEOBJECT_H

#include "mvobject.h"

class MVActiveTraceLayer;
class MVActiveTraceSettings;

// The map's one active trace marker (kind 16384), for no project object.
class MVActiveTraceObject : public MVObject
{
public:
    explicit MVActiveTraceObject(int id);
    ~MVActiveTraceObject() override;

    MVNameSpace::ObjectType type() const override { return MVNameSpace::ActiveTraceObject; }

    MVActiveTraceSettings *traceSettings() const;
    MVActiveTraceLayer *traceLayer() const;
};

#endif // MVACTIVETRACEOBJECT_H
