/*
 * Sets the pane up for binning grids and adds no tabs.
 */
#include "hubbinninggridwidgetcontroller.h"

#include <dbnamespace.h>

HubBinningGridWidgetController::HubBinningGridWidgetController(QObject *parent)
    : HubObjectWidgetController(DBNameSpace::BinningGrid, parent)
{ }
