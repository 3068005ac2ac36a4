#ifndef MVCOMMONBASEMAPSETTINGS_H
#define MVCOMMONBASEMAPSETTINGS_H

#include "mvobjectsettings.h"

// The common record of the basemaps (kind 64): it carries no data yet, but the
// settings document keeps an item for it so that stored documents stay readable when it does.
class MVCommonBasemapSettings : public MVObjectSettings
{
};

#endif // MVCOMMONBASEMAPSETTINGS_H
