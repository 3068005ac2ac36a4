/*
 * Gives the shot marker its default symbol.
 */
#include "mvspscurrentshotpointsettings.h"

MVSpsCurrentShotPointSettings::MVSpsCurrentShotPointSettings()
{
    // Names the class's own version, the one a constructor reaches.
    MVSpsCurrentShotPointSettings::reset();
}

void MVSpsCurrentShotPointSettings::reset()
{
    resetKind(12);
}
