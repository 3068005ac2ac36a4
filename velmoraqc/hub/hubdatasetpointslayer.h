#ifndef HUBDATASETPOINTSLAYER_H
#define HUBDATASETPOINTSLAYER_H

#include "hubpointslayer.h"

// A point layer of the 2D line and 3D survey preview; the map view derives its own from it.
class HubDatasetPointsLayer : public HubPointsLayer
{
public:
    HubDatasetPointsLayer();
    ~HubDatasetPointsLayer() override;
};

#endif // HUBDATASETPOINTSLAYER_H
