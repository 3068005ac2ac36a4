#ifndef TDINTERACTIVETOOLSTRACESETTINGS_H
#define TDINTERACTIVETOOLSTRACESETTINGS_H

#include "tdinteractivetoolssettings.h"

// Settings of the single-trace region: its colour only.
class TDInteractiveToolsTraceSettings : public TDInteractiveToolsSettings
{
public:
    ~TDInteractiveToolsTraceSettings() override;
};

#endif // TDINTERACTIVETOOLSTRACESETTINGS_H
