#ifndef TDINTERACTIVETOOLSTRACEWIDGETCONTROLLER_H
#define TDINTERACTIVETOOLSTRACEWIDGETCONTROLLER_H

#include "tdinteractivetoolsregionwidgetcontroller.h"

// The trace region's controller: no signal/noise, header and amplitudes shown.
class TDInteractiveToolsTraceWidgetController : public TDInteractiveToolsRegionWidgetController
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsTraceWidgetController(QObject *parent = nullptr);
    ~TDInteractiveToolsTraceWidgetController() override;
};

#endif // TDINTERACTIVETOOLSTRACEWIDGETCONTROLLER_H
