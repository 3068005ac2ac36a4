#ifndef MVSPSRECEIVERSSETTINGS_H
#define MVSPSRECEIVERSSETTINGS_H

#include "mvspspointssettings.h"

// An SPS set's receivers: outlined squares in violet.
class MVSpsReceiversSettings : public MVSpsPointsSettings
{
public:
    MVSpsReceiversSettings();
    void reset() override;
};

#endif // MVSPSRECEIVERSSETTINGS_H
