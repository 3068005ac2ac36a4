/*
 * Gives an SPS set's shots one settings object, shared by the map object and its layer, and their
 * source file.
 */
#include "mvspsshotsobject.h"

#include "mvspspointslayer.h"
#include "mvspsshotssettings.h"

#include <hubsps.h>

MVSpsShotsObject::MVSpsShotsObject(int id, int parentId, MVObjectSettings *commonSettings)
    : MVSpsPointsObject(id, parentId)
{
    auto *settings = new MVSpsShotsSettings;
    HubSps *parent = sps();
    // Without a parent set the file is null.
    setUp(settings, new MVSpsPointsLayer(commonSettings, settings),
          parent ? parent->sFile() : nullptr);
}

MVNameSpace::ObjectType MVSpsShotsObject::type() const
{
    return MVNameSpace::SpsShotsObject;
}
