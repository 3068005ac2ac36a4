/*
 * Wires a record, a layer and an optional point file into a map object and deletes the record with
 * it.
 */
#include "mvpointsobject.h"

#include "mvobjectsettings.h"

#include <hubpointslayer.h>

MVPointsObject::MVPointsObject(int id, int parentId)
    : MVObject(id, parentId)
{ }

MVPointsObject::~MVPointsObject()
{
    delete settings();
}

bool MVPointsObject::hasData() const
{
    // The cast relies on setUp, which takes only a HubPointsLayer.
    return static_cast<const HubPointsLayer *>(layer())->hasData();
}

void MVPointsObject::setUp(MVObjectSettings *settings, HubPointsLayer *layer, GeoPointFile *file)
{
    setSettings(settings);
    setLayer(layer);
    if (!file)
        return;
    layer->setPointFile(file);
    layer->modify();
}
