/*
 * Sets the receivers' default symbol, at construction and on each reset.
 */
#include "mvspsreceiverssettings.h"

MVSpsReceiversSettings::MVSpsReceiversSettings()
{
    MVSpsReceiversSettings::reset();
}

void MVSpsReceiversSettings::reset()
{
    resetSymbol(8, QColor(127, 0, 255));
}
