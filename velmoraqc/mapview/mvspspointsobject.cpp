/*
 * Resolves the parent id to its SPS set, skipping the look-up for negative ids.
 */
#include "mvspspointsobject.h"

#include <hubobjectmanager.h>
#include <hubsps.h>

HubSps *MVSpsPointsObject::sps() const
{
    return parentId() < 0
        ? nullptr
        : dynamic_cast<HubSps *>(HubObjectManager::instance()->object(parentId()));
}
