/*
 * Ties one settings record to the layer that paints from it and returns both as their concrete
 * types.
 */
#include "mvspscurrentpointobject.h"

#include "mvspscurrentpointlayer.h"
#include "mvspscurrentpointsettings.h"

MVSpsCurrentPointObject::MVSpsCurrentPointObject(int id, int parentId,
                                                 MVSpsCurrentPointSettings *settings)
    : MVObject(id, parentId)
{
    setSettings(settings);
    // The layer keeps the same pointer, so it sees later changes to the record.
    setLayer(new MVSpsCurrentPointLayer(settings));
}

MVSpsCurrentPointObject::~MVSpsCurrentPointObject()
{
    delete settings();
}

MVSpsCurrentPointSettings *MVSpsCurrentPointObject::pointSettings() const
{
    // The static cast relies on the constructor having stored this type.
    return static_cast<MVSpsCurrentPointSettings *>(settings());
}

MVSpsCurrentPointLayer *MVSpsCurrentPointObject::pointLayer() const
{
    return static_cast<MVSpsCurrentPointLayer *>(layer());
}
