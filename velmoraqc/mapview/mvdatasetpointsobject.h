#ifndef MVDATASETPOINTSOBJECT_H
#define MVDATASETPOINTSOBJECT_H

#include "mvpointsobject.h"

class HubDataset;

// A point layer of a 2D line or 3D survey.
class MVDatasetPointsObject : public MVPointsObject
{
protected:
    using MVPointsObject::MVPointsObject;
    // The line or survey behind the parent id; null for anything else.
    HubDataset *dataset() const;
};

#endif // MVDATASETPOINTSOBJECT_H
