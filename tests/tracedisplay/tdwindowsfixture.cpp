/*
 * Puts a trace display over shot 2 and lets tests store window records and reach the scene objects
 * made from them. storeWindow creates, fills, saves and opens a record and returns its id; scene()
 * finds the object under that id, and quadrangle() takes its layer.
 */
#include "tdwindowsfixture.h"

#include "dbwindow.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"

void WindowsDisplayTest::SetUp()
{
    TraceManagerTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // Signal spies and queued connections need the type registered to carry such a pointer as an
    // argument.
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
    // The display goes first, while the trace manager that the base teardown deletes still exists.
    display.reset();
    TraceManagerTest::TearDown();
}

TDWindowsWidgetController *WindowsDisplayTest::controller()
{
    return TDWindowsWidgetController::current();
}

DBWindow *WindowsDisplayTest::record(int id) const
{
    // Neither the lookup nor the cast is checked, so the id must belong to an existing window.
    return static_cast<DBWindow *>(manager->object(id)->dbObject());
}

int WindowsDisplayTest::storeWindow(const QString &name, WindowNameSpace::Type kind,
                                    const QString &data)
{
    HubObject *object = manager->createObject(DBNameSpace::Window, name, projectId);
    EXPECT_NE(object, nullptr) << qPrintable(name);
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value.
    if (!object)
        return -1;
    const int id = object->dbObject()->objectId();
    record(id)->setWindowType(kind);
    record(id)->setLimitationType(WindowNameSpace::OffsetLimitation);
    record(id)->setData(data);
    EXPECT_TRUE(manager->updateObject(id));
    // Opened last, once the type, limitation and data have been saved.
    manager->openObject(id);
    return id;
}

TDWindowsObject *WindowsDisplayTest::scene(int storedId)
{
    return static_cast<TDWindowsObject *>(
            TDObjectManager::instance()->object(TDNameSpace::WindowsObject, storedId));
}

TDQuadrangleWindowsLayer *WindowsDisplayTest::quadrangle(int storedId)
{
    // The cast is unchecked, so the stored window must be of the Quadrangle type.
    return static_cast<TDQuadrangleWindowsLayer *>(scene(storedId)->layer());
}
