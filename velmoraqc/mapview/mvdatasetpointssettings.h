#ifndef MVDATASETPOINTSSETTINGS_H
#define MVDATASETPOINTSSETTINGS_H

#include "mvpointsymbolsettings.h"

// The symbol of a dataset's receivers or shots.
class MVDatasetPointsSettings : public MVPointSymbolSettings
{
protected:
    MVDatasetPointsSettings() = default;
};

#endif // MVDATASETPOINTSSETTINGS_H
