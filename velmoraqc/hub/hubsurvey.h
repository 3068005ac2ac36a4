#ifndef HUBSURVEY_H
#define HUBSURVEY_H

#include "hubdataset.h"

// A 3D survey: a dataset wrapper of its own type, sharing every operation.
class HubSurvey : public HubDataset
{
public:
    using HubDataset::HubDataset;
};

#endif // HUBSURVEY_H
