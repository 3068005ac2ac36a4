#ifndef MVSPSCURRENTSHOTPOINTSETTINGS_H
#define MVSPSCURRENTSHOTPOINTSETTINGS_H

#include "mvspscurrentpointsettings.h"

// The current SPS shot point's marker: a black skew cross by default.
class MVSpsCurrentShotPointSettings : public MVSpsCurrentPointSettings
{
public:
    MVSpsCurrentShotPointSettings();

    void reset() override;
};

#endif // MVSPSCURRENTSHOTPOINTSETTINGS_H
