#ifndef TDINTERACTIVETOOLSTRACESEGMENTWIDGETCONTROLLER_H
#define TDINTERACTIVETOOLSTRACESEGMENTWIDGETCONTROLLER_H

#include "tdinteractivetoolsregionwidgetcontroller.h"

// The trace segment region's controller: neither signal/noise nor header and amplitudes.
class TDInteractiveToolsTraceSegmentWidgetController
    : public TDInteractiveToolsRegionWidgetController
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsTraceSegmentWidgetController(QObject *parent = nullptr);
    ~TDInteractiveToolsTraceSegmentWidgetController() override;
};

#endif // TDINTERACTIVETOOLSTRACESEGMENTWIDGETCONTROLLER_H
