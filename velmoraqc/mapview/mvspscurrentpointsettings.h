#ifndef MVSPSCURRENTPOINTSETTINGS_H
#define MVSPSCURRENTPOINTSETTINGS_H

#include "mvpointmarkersettings.h"

// The marker of an SPS current point (receiver or shot). The base resets only the size and the
// centring flag; each kind resets its symbol and colour too.
class MVSpsCurrentPointSettings : public MVPointMarkerSettings
{
public:
    MVSpsCurrentPointSettings() = default;

    void reset() override;

protected:
    // All four fields: the kind's symbol in black.
    void resetKind(int imageType);
};

#endif // MVSPSCURRENTPOINTSETTINGS_H
