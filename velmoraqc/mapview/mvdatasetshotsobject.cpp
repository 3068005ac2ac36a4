/*
 * Builds a dataset's shots object: a new settings record with the shot defaults, a points layer
 * that draws from it, and the parent's sources file, or null without a dataset.
 */
#include "mvdatasetshotsobject.h"

#include "mvdatasetpointslayer.h"
#include "mvdatasetshotssettings.h"

#include <hubdataset.h>

MVDatasetShotsObject::MVDatasetShotsObject(int id, int parentId, MVObjectSettings *commonSettings)
    : MVDatasetPointsObject(id, parentId)
{
    auto *settings = new MVDatasetShotsSettings;
    HubDataset *parent = dataset();
    setUp(settings, new MVDatasetPointsLayer(commonSettings, settings),
          parent ? parent->sourcesFile() : nullptr);
}

MVNameSpace::ObjectType MVDatasetShotsObject::type() const
{
    return MVNameSpace::DatasetShotsObject;
}
