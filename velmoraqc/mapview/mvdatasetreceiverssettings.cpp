/*
 * Gives receivers symbol type 8 in blue, at construction and on reset.
 */
#include "mvdatasetreceiverssettings.h"

MVDatasetReceiversSettings::MVDatasetReceiversSettings()
{
    MVDatasetReceiversSettings::reset();
}

void MVDatasetReceiversSettings::reset()
{
    resetSymbol(8, QColor(Qt::blue));
}
