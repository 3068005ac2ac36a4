#ifndef MVSPSSHOTSSETTINGS_H
#define MVSPSSHOTSSETTINGS_H

#include "mvspspointssettings.h"

// An SPS set's shots: skew crosses in pink.
class MVSpsShotsSettings : public MVSpsPointsSettings
{
public:
    MVSpsShotsSettings();
    void reset() override;
};

#endif // MVSPSSHOTSSETTINGS_H
