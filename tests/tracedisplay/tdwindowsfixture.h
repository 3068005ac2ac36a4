#ifndef TDWINDOWSFIXTURE_H
#define TDWINDOWSFIXTURE_H

#include "tdfixture.h"
#include "tdmanagerfixture.h"

#include "tdmoveoutcurvewindowssettings.h"
#include "tdquadranglewindowssettings.h"

class TDWindowsWidgetController;

// A trace display over shot 2 of the manager fixture (four traces at offsets 100 to 400, scene x
// 100 to 400, 20 samples of 2 ms) whose windows controller draws with the test's settings.
class WindowsDisplayTest : public TraceManagerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static TDWindowsWidgetController *controller();

    TDTracesLayerParameters parameters;
    TDLmoSettings lmo;
    TDQuadrangleWindowsSettings quadrangleSettings;
    TDMoveoutCurveWindowsSettings moveoutSettings;
    QScopedPointer<TestDisplay> display;
};

#endif // TDWINDOWSFIXTURE_H
