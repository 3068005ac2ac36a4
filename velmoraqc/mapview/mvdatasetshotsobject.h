/*
 * Declares the map object that shows the shot points of the dataset named by the parent id.
 */
#ifndef MVDATASETSHOTSOBJECT_H
#define MVDATASETSHOTSOBJECT_H

#include "mvdatasetpointsobject.h"

// A dataset's shot points (kind 4).
class MVDatasetShotsObject : public MVDatasetPointsObject
{
public:
    MVDatasetShotsObject(int id, int parentId, MVObjectSettings *commonSettings);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVDATASETSHOTSOBJECT_H
