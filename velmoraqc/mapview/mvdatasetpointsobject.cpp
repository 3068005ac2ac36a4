/*
 * Finds the parent dataset by id; a negative id skips the lookup, and the cast turns other objects
 * into null.
 */
#include "mvdatasetpointsobject.h"

#include <hubdataset.h>
#include <hubobjectmanager.h>

HubDataset *MVDatasetPointsObject::dataset() const
{
    return parentId() < 0
        ? nullptr
        : dynamic_cast<HubDataset *>(HubObjectManager::instance()->object(parentId()));
}
