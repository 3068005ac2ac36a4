#ifndef MVDATASETRECEIVERSSETTINGS_H
#define MVDATASETRECEIVERSSETTINGS_H

#include "mvdatasetpointssettings.h"

// A dataset's receivers: outlined squares in blue.
class MVDatasetReceiversSettings : public MVDatasetPointsSettings
{
public:
    MVDatasetReceiversSettings();
    void reset() override;
};

#endif // MVDATASETRECEIVERSSETTINGS_H
