#ifndef MVCOMMONDATASETPOINTSSETTINGS_H
#define MVCOMMONDATASETPOINTSSETTINGS_H

#include "mvobjectsettings.h"

// The common record of the receivers and shots of datasets (kinds 2 and 4, one record each): it
// carries no data yet, but the settings document keeps an item for it so that stored documents stay
// readable when it does.
class MVCommonDatasetPointsSettings : public MVObjectSettings
{
};

#endif // MVCOMMONDATASETPOINTSSETTINGS_H
