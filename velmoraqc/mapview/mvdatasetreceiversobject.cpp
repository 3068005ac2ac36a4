/*
 * Builds a dataset's receivers object: a new settings record with the receiver defaults, a points
 * layer that draws from it, and the parent's receivers file, or null when the parent is no
 * dataset.
 */
#include "mvdatasetreceiversobject.h"

#include "mvdatasetpointslayer.h"
#include "mvdatasetreceiverssettings.h"

#include <hubdataset.h>

MVDatasetReceiversObject::MVDatasetReceiversObject(int id, int parentId,
                                                   MVObjectSettings *commonSettings)
    : MVDatasetPointsObject(id, parentId)
{
    auto *settings = new MVDatasetReceiversSettings;
    HubDataset *parent = dataset();
    setUp(settings, new MVDatasetPointsLayer(commonSettings, settings),
          parent ? parent->receiversFile() : nullptr);
}

MVNameSpace::ObjectType MVDatasetReceiversObject::type() const
{
    return MVNameSpace::DatasetReceiversObject;
}
