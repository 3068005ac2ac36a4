#ifndef MVSPSCURRENTRECEIVERPOINTSETTINGS_H
#define MVSPSCURRENTRECEIVERPOINTSETTINGS_H

#include "mvspscurrentpointsettings.h"

// The current SPS receiver point's marker: a black outlined square by default.
class MVSpsCurrentReceiverPointSettings : public MVSpsCurrentPointSettings
{
public:
    MVSpsCurrentReceiverPointSettings();

    void reset() override;
};

#endif // MVSPSCURRENTRECEIVERPOINTSETTINGS_H
