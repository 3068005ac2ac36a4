#ifndef MVDATASETSHOTSSETTINGS_H
#define MVDATASETSHOTSSETTINGS_H

#include "mvdatasetpointssettings.h"

// A dataset's shots: skew crosses in red.
class MVDatasetShotsSettings : public MVDatasetPointsSettings
{
public:
    MVDatasetShotsSettings();
    void reset() override;
};

#endif // MVDATASETSHOTSSETTINGS_H
