/*
 * Gives the receiver marker its default symbol.
 */
#include "mvspscurrentreceiverpointsettings.h"

MVSpsCurrentReceiverPointSettings::MVSpsCurrentReceiverPointSettings()
{
    // Virtual dispatch would stop at this class during construction anyway.
    MVSpsCurrentReceiverPointSettings::reset();
}

void MVSpsCurrentReceiverPointSettings::reset()
{
    resetKind(8);
}
