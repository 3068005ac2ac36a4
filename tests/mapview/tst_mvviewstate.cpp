// The map window's state in the settings file and the project's map settings in the store.

#include "mvviewfixture.h"

#include <dbmanager.h>
#include <hubbody.h>
#include <mvobjectmanager.h>
#include <mvobjectview.h>

#include <graphicsview.h>
#include <guinamespace.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QDockWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeWidget>

// Gives the tests access to what a project stores for the map window. They share one pattern: set
// values, close the project, change the values by hand and open it again, so that whatever comes
// back must have been read from the store.
class MVViewStateTest : public MVViewFamiliesTest
{
protected:
    // dynamic_cast passes a null pointer on, so a null result also serves as the sign that nothing
    // has been stored for the project.
    HubBody *settingsBody(int project)
    {
        return dynamic_cast<HubBody *>(
            manager->object(DBNameSpace::Body, QStringLiteral("MapViewSettings"), project));
    }

    MVFakes::RoleController *traceInfo()
    {
        return controller(MVNameSpace::ActiveTraceObject);
    }

    // Returns the first top-level item that is not hidden, or null if there is no tree or no such
    // item. Tests call it again after a change instead of relying on an old pointer.
    QTreeWidgetItem *gridItem()
    {
        QTreeWidget *tree = window()->objectView()->findChild<QTreeWidget *>();
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
            if (!tree->topLevelItem(i)->isHidden())
                return tree->topLevelItem(i);
        }
        return nullptr;
    }
};

TEST_F(MVViewStateTest, AReopenedProjectGetsItsMapSettingsBack)
{
    window()->show();
    QSignalSpy loaded(window(), &MVView::dbSettingsLoaded);
    QSignalSpy saved(window(), &MVView::dbSettingsSaved);
    int project = openProject();
    // The signal comes once even though the new project has no stored settings.
    EXPECT_EQ(loaded.size(), 1);
    // Without a body: the default attributes and nothing stored yet.
    EXPECT_EQ(window()->attributeNames().size(), 5);
    EXPECT_FALSE(settingsBody(project));

    action("Attributes")->setChecked(true);
    action("Bin Attributes")->setChecked(true);
    action("Active Pattern Attributes")->setChecked(true);
    window()->setViewRect(QRectF(1000, 2000, 300, 300));
    // The rectangle is read back from the view, so the comparison after reopening does not depend
    // on the view keeping exactly the numbers passed in.
    const QRectF shown = window()->viewRect();
    traceInfo()->infoState = "splitter-1";
    QTreeWidgetItem *grid = gridItem();
    ASSERT_TRUE(grid);
    grid->setCheckState(0, Qt::Unchecked);
    // Closing the project writes the settings; the body that was absent after opening must exist
    // from here on.
    closeProject(project);
    EXPECT_EQ(saved.size(), 1);
    HubBody *body = settingsBody(project);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->dataType(), DBNameSpace::SettingsBody);

    // Every value is moved away from what was saved. Without this the checks below would pass even
    // if nothing were loaded.
    for (const char *text : { "Attributes", "Bin Attributes", "Active Pattern Attributes" })
        action(text)->setChecked(false);
    window()->setViewRect(QRectF(0, 0, 10, 10));
    traceInfo()->infoState.clear();
    gridItem()->setCheckState(0, Qt::Checked);
    log().clear();
    manager->setCurrentProjectId(project);
    manager->openObject(project);
    EXPECT_TRUE(action("Attributes")->isChecked());
    EXPECT_TRUE(action("Bin Attributes")->isChecked());
    EXPECT_TRUE(action("Active Pattern Attributes")->isChecked());
    // This mode was never on, so loading must not switch it on beside "Bin Attributes".
    EXPECT_FALSE(action("Edit Basemaps")->isChecked());
    EXPECT_EQ(window()->viewRect(), shown);
    EXPECT_EQ(traceInfo()->infoState, "splitter-1");
    EXPECT_EQ(gridItem()->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(log().contains("16384:rebuildInfo"));
    EXPECT_EQ(window()->attributeNames().size(), 5);
}

TEST_F(MVViewStateTest, TheLastExclusiveModeStoredWins)
{
    window()->show();
    int project = openProject();
    action("Edit Binning Grids")->setChecked(true);
    closeProject(project);
    // Unchecked only after the project was closed, so the stored state still has the mode on.
    action("Edit Binning Grids")->setChecked(false);
    manager->setCurrentProjectId(project);
    manager->openObject(project);
    EXPECT_TRUE(action("Edit Binning Grids")->isChecked());
    EXPECT_FALSE(action("Bin Attributes")->isChecked());
}

TEST_F(MVViewStateTest, AProjectOpenedWhileHiddenIsLoadedOnTheNextShow)
{
    QSignalSpy loaded(window(), &MVView::dbSettingsLoaded);
    QSignalSpy saved(window(), &MVView::dbSettingsSaved);
    const int project = openProject();
    // The window exists but is hidden: loading is put off until it is shown.
    EXPECT_TRUE(loaded.isEmpty());
    window()->show();
    EXPECT_EQ(loaded.size(), 1);
    closeProject(project);
    // Closing saves here because the settings had been loaded by then; the next test closes before
    // that.
    EXPECT_EQ(saved.size(), 1);
}

TEST_F(MVViewStateTest, AProjectClosedBeforeItsLoadIsNeitherLoadedNorSaved)
{
    QSignalSpy loaded(window(), &MVView::dbSettingsLoaded);
    QSignalSpy saved(window(), &MVView::dbSettingsSaved);
    const int project = openProject();
    closeProject(project);
    // Showing the window after the project has closed must not run the load that was put off.
    window()->show();
    window()->close();
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(settingsBody(project));
}

TEST_F(MVViewStateTest, UnreadableSettingsLeaveTheViewAsItWas)
{
    // Project and body are created by hand, so the broken text is already stored when the project
    // is first opened.
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("Survey"));
    auto *body = dynamic_cast<HubBody *>(create(DBNameSpace::Body,
                                                QStringLiteral("MapViewSettings"),
                                                project->objectId()));
    ASSERT_TRUE(body);
    // The unclosed tag makes the text invalid XML, so parsing fails.
    body->setData(QStringLiteral("<MapViewSettings><unclosed"));
    ASSERT_TRUE(manager->dbManager()->updateObject(body->objectId()));
    window()->show();
    // Set before opening, so a failed load that moved or reset the view would be noticed.
    window()->setViewRect(QRectF(100, 100, 400, 400));
    const QRectF shown = window()->viewRect();
    manager->setCurrentProjectId(project->objectId());
    manager->openObject(project->objectId());
    EXPECT_EQ(window()->viewRect(), shown);
    EXPECT_FALSE(action("Attributes")->isChecked());
}

TEST_F(MVViewStateTest, TheWindowLayoutComesBackAfterACloseExceptTheOffsetRoses)
{
    window()->show();
    // Both docks are open at the close, so only the special treatment of the offset roses can
    // explain the difference after the next show.
    dock("SettingsToolBar")->show();
    dock("OffsetRosesRoundHistogramToolBar")->show();
    window()->setGeometry(QRect(120, 130, 640, 480));
    window()->close();
    EXPECT_FALSE(dock("SettingsToolBar")->isVisible());
    window()->show();
    EXPECT_TRUE(dock("SettingsToolBar")->isVisible());
    EXPECT_FALSE(dock("OffsetRosesRoundHistogramToolBar")->isVisible());
    EXPECT_EQ(window()->geometry().size(), QSize(640, 480));
    // Closed before the settings are edited, so that the next show has to read the values written
    // below.
    window()->close();

    {
        // The block ends the life of the QSettings object, which writes its changes out before the
        // window is shown.
        QSettings settings = GuiNameSpace::programSettings();
        settings.beginGroup("MapView");
        settings.setValue("MainWindowMaximized", true);
        settings.setValue("MainWindowStayOnTop", true);
    }
    window()->show();
    EXPECT_TRUE(window()->isMaximized());
    EXPECT_TRUE(action("Always on Top")->isChecked());
    // In Qt, changing the window flags of a widget hides it, so the window has to be visible again
    // after any such change.
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(MVViewStateTest, DoubleClicksOnTheMapOpenTheSettingsDock)
{
    window()->show();
    // If the dock were already open, the checks after the double clicks would prove nothing.
    ASSERT_FALSE(dock("SettingsToolBar")->isVisible());
    QWidget *viewport = window()->graphicsView()->viewport();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the same event on the stack can
    // be sent again to the tree below.
    QApplication::sendEvent(viewport, &click);
    EXPECT_TRUE(dock("SettingsToolBar")->isVisible());
    dock("SettingsToolBar")->hide();
    QApplication::sendEvent(window()->objectView()->treeViewport(), &click);
    EXPECT_TRUE(dock("SettingsToolBar")->isVisible());
}

TEST_F(MVViewStateTest, FoldersAreKeptBetweenWindows)
{
    // With no folder stored, the home folder is the default.
    EXPECT_EQ(window()->basemapPath(), QDir::homePath());
    window()->setBasemapPath("/data/basemaps");
    window()->setImagePath("/data/images");
    // The paths are read back from the next window, so they must have been kept outside the
    // dropped one, each under its own setting.
    dropWindow();
    EXPECT_EQ(window()->basemapPath(), "/data/basemaps");
    EXPECT_EQ(window()->imagePath(), "/data/images");
}
