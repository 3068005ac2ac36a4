#include "tdinteractivetoolssettings.h"

// Translucent red, so the traces stay visible under the region.
TDInteractiveToolsSettings::TDInteractiveToolsSettings()
    : m_color(255, 0, 0, 178)
{ }

TDInteractiveToolsSettings::~TDInteractiveToolsSettings() = default;
