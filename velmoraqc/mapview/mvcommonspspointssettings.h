#ifndef MVCOMMONSPSPOINTSSETTINGS_H
#define MVCOMMONSPSPOINTSSETTINGS_H

#include "mvobjectsettings.h"

// The common record of the SPS receivers and shots (kinds 128 and 256, one record each): it carries
// no data yet, but the settings document keeps an item for it so that stored documents stay
// readable when it does.
class MVCommonSpsPointsSettings : public MVObjectSettings
{
};

#endif // MVCOMMONSPSPOINTSSETTINGS_H
