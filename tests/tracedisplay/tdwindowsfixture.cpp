#include "tdwindowsfixture.h"

#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"

void WindowsDisplayTest::SetUp()
{
    TraceManagerTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    qRegisterMetaType<TDWindowsObject *>();
    parameters.setLmoSettings(&lmo);
    parameters.setVisualizationMethod(1);
    display.reset(new TestDisplay(&parameters));
    traceManager->activateSeismogram(survey, shot(2));
    ASSERT_EQ(traceManager->traces(1).count(), 4);
    controller()->setWindowsSettings(&quadrangleSettings, WindowNameSpace::Quadrangle);
    controller()->setWindowsSettings(&moveoutSettings, WindowNameSpace::MoveoutCurve);
}

void WindowsDisplayTest::TearDown()
{
    display.reset();
    TraceManagerTest::TearDown();
}

TDWindowsWidgetController *WindowsDisplayTest::controller()
{
    return TDWindowsWidgetController::current();
}
