#ifndef TDINTERACTIVETOOLSQUADRANGLEWIDGETCONTROLLER_H
#define TDINTERACTIVETOOLSQUADRANGLEWIDGETCONTROLLER_H

#include "tdinteractivetoolsregionwidgetcontroller.h"

// The quadrangle region's controller: signal/noise shown, no header and amplitudes.
class TDInteractiveToolsQuadrangleWidgetController : public TDInteractiveToolsRegionWidgetController
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsQuadrangleWidgetController(QObject *parent = nullptr);
    ~TDInteractiveToolsQuadrangleWidgetController() override;
};

#endif // TDINTERACTIVETOOLSQUADRANGLEWIDGETCONTROLLER_H
