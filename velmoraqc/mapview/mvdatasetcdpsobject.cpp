/*
 * Builds a dataset's CDP object: a new settings record, a layer that draws from it, and the
 * parent's CDP file, or null when the parent is no dataset.
 */
#include "mvdatasetcdpsobject.h"

#include "mvdatasetcdpslayer.h"
#include "mvdatasetcdpssettings.h"

#include <hubdataset.h>

MVDatasetCdpsObject::MVDatasetCdpsObject(int id, int parentId, MVObjectSettings *commonSettings)
    : MVDatasetPointsObject(id, parentId)
{
    auto *settings = new MVDatasetCdpsSettings;
    HubDataset *parent = dataset();
    setUp(settings, new MVDatasetCdpsLayer(commonSettings, settings),
          parent ? parent->cdpsFile() : nullptr);
}

MVNameSpace::ObjectType MVDatasetCdpsObject::type() const
{
    return MVNameSpace::DatasetCdpsObject;
}
