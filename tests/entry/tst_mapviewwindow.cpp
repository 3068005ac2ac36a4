// The main window's share of the map view: its toggle, its navigation signals and the question
// about edited basemaps stopping the project commands and the program's close.

#include "mainwindowfixture.h"

#include <mveditedobjectscontroller.h>
#include <mvobjectwidgetcontroller.h>
#include <mvview.h>
#include <selectitemsdialog.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// The basemaps' controller of a family that has edited basemaps while edited is set.
class EditedBasemaps : public MVObjectWidgetController, public MVEditedObjectsController
{
public:
    using MVObjectWidgetController::MVObjectWidgetController;

    bool isModified() const override { return edited; }
    void saveAll() override
    {
        edited = false;
        ++saves;
    }
    void revertAll() override { edited = false; }

    static bool edited;
    static int saves;
};

bool EditedBasemaps::edited = false;
int EditedBasemaps::saves = 0;

MVView *mapView()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *view = qobject_cast<MVView *>(top))
            return view;
    }
    return nullptr;
}

} // namespace

class MapViewWindow : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_previous = MVObjectWidgetController::registerController(
            MVNameSpace::BasemapObject,
            [](QObject *window) { return new EditedBasemaps(window); });
        EditedBasemaps::edited = false;
        EditedBasemaps::saves = 0;
        openDatabase();
        window = SSTable::instance();
        window->show();
        mapViewAction = action(QStringLiteral("Map View"));
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        MVObjectWidgetController::registerController(MVNameSpace::BasemapObject, m_previous);
    }

    ScriptedPrompter &prompter() { return m_environment.prompter; }

    SSTable *window = nullptr;
    QAction *mapViewAction = nullptr;

private:
    MVObjectWidgetController::Factory m_previous;
};

TEST_F(MapViewWindow, TheActionShowsAndHidesTheMapView)
{
    ASSERT_TRUE(mapViewAction);
    ASSERT_TRUE(mapView());
    EXPECT_EQ(mapView()->windowTitle(), "Map View");
    EXPECT_TRUE(mapViewAction->isCheckable());
    EXPECT_TRUE(mapViewAction->isEnabled());
    EXPECT_EQ(mapViewAction->toolTip(), "Launch Map View");
    // After "Trace Display" in the Windows menu and tool bar.
    const QList<QAction *> menuActions = menu(QStringLiteral("Windows"))->actions();
    EXPECT_EQ(menuActions.indexOf(mapViewAction),
              menuActions.indexOf(action(QStringLiteral("Trace Display"))) + 1);
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("WindowsToolBar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->actions().contains(mapViewAction));

    mapViewAction->trigger();
    EXPECT_TRUE(mapView()->isVisible());
    mapViewAction->trigger();
    EXPECT_FALSE(mapView()->isVisible());
    // Closed by its own frame, the window unchecks the action.
    mapViewAction->trigger();
    mapView()->close();
    EXPECT_FALSE(mapView()->isVisible());
    EXPECT_FALSE(mapViewAction->isChecked());
}

TEST_F(MapViewWindow, EditsKeptAtTheQuestionStopTheProjectCommandsAndTheClose)
{
    const int first = createProject("First");
    const int second = createProject("Second");
    window->openProject(first);
    mapViewAction->trigger();
    // "Open Project" is given the other project.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<SelectItemsDialog *>(QApplication::activeModalWidget())) {
            dialog->setSelectedItems({ 0 });
            dialog->accept();
        }
    });
    chooser.start(50);
    for (int answer : { int(QMessageBox::Cancel), int(QMessageBox::NoButton) }) {
        EditedBasemaps::edited = true;
        prompter().boxes.clear();
        prompter().choices = { answer, answer, answer };
        action(QStringLiteral("Open Project..."))->trigger();
        window->close();
        // The map view's own toggle: it refuses and the action stays checked.
        mapViewAction->trigger();
        EXPECT_EQ(prompter().boxes.size(), 3) << answer;
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(mapView()->isVisible());
        EXPECT_TRUE(mapViewAction->isChecked());
        EXPECT_EQ(manager()->currentProjectId(), first);
        EXPECT_TRUE(EditedBasemaps::edited);
    }
    EXPECT_EQ(prompter().boxes.first().text,
              "Basemaps has been edited. Press Save to save basemaps, Discard to drop the edits "
              "or Cancel to go on editing.");

    // Saved: the command goes on.
    prompter().choices = { int(QMessageBox::Save) };
    action(QStringLiteral("Open Project..."))->trigger();
    EXPECT_EQ(EditedBasemaps::saves, 1);
    EXPECT_EQ(manager()->currentProjectId(), second);
}

TEST_F(MapViewWindow, TheMapViewStepsThroughTheSeismograms)
{
    const int project = createProject("P");
    importDatasets(project, { writeSegy("segy", "a.sgy", 5) });
    window->resize(900, 500);
    window->openProject(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
    TDTraceManager *traces = TDTraceManager::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !traces->query().isEmpty(); }, 5000));
    const QString first = traces->query();
    const auto mapAction = [](const QString &text) {
        for (QAction *candidate : mapView()->findChildren<QAction *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return static_cast<QAction *>(nullptr);
    };
    EXPECT_FALSE(mapAction("Previous Seismogram")->isEnabled());
    EXPECT_TRUE(mapAction("Next Seismogram")->isEnabled());
    emit mapView()->activateNextSeismogram();
    ASSERT_TRUE(QTest::qWaitFor([&] { return traces->query() != first; }, 5000));
    EXPECT_TRUE(mapAction("Previous Seismogram")->isEnabled());
    emit mapView()->activatePreviousSeismogram();
    ASSERT_TRUE(QTest::qWaitFor([&] { return traces->query() == first; }, 5000));
}
