/*
 * Creates the marker's settings and the layer that draws from that same object, and deletes the
 * settings with the marker.
 */
#include "mvactivetraceobject.h"

#include "mvactivetracelayer.h"
#include "mvactivetracesettings.h"

MVActiveTraceObject::MVActiveTraceObject(int id)
    : MVObject(id, -1)
{
    auto *settings = new MVActiveTraceSettings;
    setSettings(settings);
    setLayer(new MVActiveTraceLayer(settings));
}

MVActiveTraceObject::~MVActiveTraceObject()
{
    delete settings();
}

MVActiveTraceSettings *MVActiveTraceObject::traceSettings() const
{
    // The cast relies on the type the constructor installs.
    return static_cast<MVActiveTraceSettings *>(settings());
}

MVActiveTraceLayer *MVActiveTraceObject::traceLayer() const
{
    return static_cast<MVActiveTraceLayer *>(layer());
}
