/*
 * Defines only the destructor, as the class adds no state.
 */
#include "tdinteractivetoolstracesettings.h"

TDInteractiveToolsTraceSettings::~TDInteractiveToolsTraceSettings() = default;
