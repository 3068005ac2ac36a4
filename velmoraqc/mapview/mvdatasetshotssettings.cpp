/*
 * Gives shots symbol type 12 in red, at construction and on reset.
 */
#include "mvdatasetshotssettings.h"

MVDatasetShotsSettings::MVDatasetShotsSettings()
{
    MVDatasetShotsSettings::reset();
}

void MVDatasetShotsSettings::reset()
{
    resetSymbol(12, QColor(Qt::red));
}
