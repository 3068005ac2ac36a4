#ifndef MVSPSPOINTSSETTINGS_H
#define MVSPSPOINTSSETTINGS_H

#include "mvpointsymbolsettings.h"

// The symbol of an SPS set's receivers or shots.
class MVSpsPointsSettings : public MVPointSymbolSettings
{
protected:
    MVSpsPointsSettings() = default;
};

#endif // MVSPSPOINTSSETTINGS_H
