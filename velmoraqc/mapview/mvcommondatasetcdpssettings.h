#ifndef MVCOMMONDATASETCDPSSETTINGS_H
#define MVCOMMONDATASETCDPSSETTINGS_H

#include "mvobjectsettings.h"

// The common record of the CDPs of datasets (kind 8): it carries no data yet, but the
// settings document keeps an item for it so that stored documents stay readable when it does.
class MVCommonDatasetCdpsSettings : public MVObjectSettings
{
};

#endif // MVCOMMONDATASETCDPSSETTINGS_H
