/*
 * Declares the map object that shows the receiver points of the dataset named by the parent id.
 */
#ifndef MVDATASETRECEIVERSOBJECT_H
#define MVDATASETRECEIVERSOBJECT_H

#include "mvdatasetpointsobject.h"

// A dataset's receiver points (kind 2).
class MVDatasetReceiversObject : public MVDatasetPointsObject
{
public:
    MVDatasetReceiversObject(int id, int parentId, MVObjectSettings *commonSettings);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVDATASETRECEIVERSOBJECT_H
