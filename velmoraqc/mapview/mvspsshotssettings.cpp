/*
 * Sets the shots' default symbol, at construction and on each reset.
 */
#include "mvspsshotssettings.h"

MVSpsShotsSettings::MVSpsShotsSettings()
{
    MVSpsShotsSettings::reset();
}

void MVSpsShotsSettings::reset()
{
    resetSymbol(12, QColor(252, 15, 192));
}
