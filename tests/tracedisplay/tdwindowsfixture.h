#ifndef TDWINDOWSFIXTURE_H
#define TDWINDOWSFIXTURE_H

#include "tdfixture.h"
#include "tdmanagerfixture.h"

#include "tdmoveoutcurvewindowssettings.h"
#include "tdquadranglewindowssettings.h"
#include "windownamespace.h"

class DBWindow;
class TDQuadrangleWindowsLayer;
class TDWindowsObject;
class TDWindowsWidgetController;

// A trace display over shot 2 of the manager fixture (four traces at offsets 100 to 400, scene x
// 100 to 400, 20 samples of 2 ms) whose windows controller draws with the test's settings.
class WindowsDisplayTest : public TraceManagerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static TDWindowsWidgetController *controller();
    DBWindow *record(int id) const;
    // A stored OFFSET window, opened (which makes its scene window); -1 when it cannot be made.
    int storeWindow(const QString &name, WindowNameSpace::Type kind, const QString &data);
    // The scene window of a stored window and its quadrangle layer.
    static TDWindowsObject *scene(int storedId);
    static TDQuadrangleWindowsLayer *quadrangle(int storedId);

    TDTracesLayerParameters parameters;
    TDLmoSettings lmo;
    TDQuadrangleWindowsSettings quadrangleSettings;
    TDMoveoutCurveWindowsSettings moveoutSettings;
    QScopedPointer<TestDisplay> display;
};

#endif // TDWINDOWSFIXTURE_H
