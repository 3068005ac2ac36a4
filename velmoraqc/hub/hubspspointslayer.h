#ifndef HUBSPSPOINTSLAYER_H
#define HUBSPSPOINTSLAYER_H

#include "hubpointslayer.h"

// A point layer of the SPS set preview; the map view derives its own from it.
class HubSpsPointsLayer : public HubPointsLayer
{
public:
    HubSpsPointsLayer();
    ~HubSpsPointsLayer() override;
};

#endif // HUBSPSPOINTSLAYER_H
