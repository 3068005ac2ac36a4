#ifndef MVDATASETCDPSOBJECT_H
#define MVDATASETCDPSOBJECT_H

#include "mvdatasetpointsobject.h"

// A dataset's CDPs coloured by their values (kind 8).
class MVDatasetCdpsObject : public MVDatasetPointsObject
{
public:
    MVDatasetCdpsObject(int id, int parentId, MVObjectSettings *commonSettings);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVDATASETCDPSOBJECT_H
