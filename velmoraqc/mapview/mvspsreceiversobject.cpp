/*
 * Gives an SPS set's receivers one settings object, shared by the map object and its layer, and
 * their source file.
 */
#include "mvspsreceiversobject.h"

#include "mvspspointslayer.h"
#include "mvspsreceiverssettings.h"

#include <hubsps.h>

MVSpsReceiversObject::MVSpsReceiversObject(int id, int parentId, MVObjectSettings *commonSettings)
    : MVSpsPointsObject(id, parentId)
{
    auto *settings = new MVSpsReceiversSettings;
    HubSps *parent = sps();
    // Without a parent set the file is null.
    setUp(settings, new MVSpsPointsLayer(commonSettings, settings),
          parent ? parent->rFile() : nullptr);
}

MVNameSpace::ObjectType MVSpsReceiversObject::type() const
{
    return MVNameSpace::SpsReceiversObject;
}
