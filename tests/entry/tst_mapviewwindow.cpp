// The main window's share of the map view: its toggle, its navigation signals and the question
// about edited basemaps stopping the project commands and the program's close.

#include "mainwindowfixture.h"
#include "toplevelwindow.h"

#include <dbbasemap.h>
#include <hubobject.h>
#include <mvbasemaplayer.h>
#include <mvbasemapobject.h>
#include <mvobjectmanager.h>
#include <mvview.h>
#include <selectitemsdialog.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Looks the window up on each call, so no test holds a pointer to it.
MVView *mapView()
{
    return topLevelWindow<MVView>();
}

const QVector<QPointF> storedVertexes { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } };
// Differs from the stored outline in the first corner alone, (10, 0) for (0, 0), which is enough
// to tell an edit from the saved state.
const QVector<QPointF> movedVertexes { { 10, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } };

} // namespace

// Fixture with an open database, the main window on screen and its map view action at hand.
// Projects are left to the tests, which need different numbers of them.
class MapViewWindow : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
        window = SSTable::instance();
        window->show();
        mapViewAction = action(QStringLiteral("Map View"));
    }

    ScriptedPrompter &prompter() { return m_environment.prompter; }

    // A basemap of the project as the map view shows it, with the stored vertexes.
    static MVBasemapObject *addBasemap(int projectId)
    {
        // The order of the steps matters. The record gives the folder, the folder must exist
        // before the image is saved because QImage::save creates none, and updateObject stores the
        // fields set in between. The object is opened last, so that the map view's counterpart can
        // be looked up. A failed step gives null, which the caller has to check.
        HubObject *record =
            manager()->createObject(DBNameSpace::Basemap, QStringLiteral("base"), projectId);
        if (!record || !QDir().mkpath(record->internalPath()))
            return nullptr;
        auto *stored = static_cast<DBBasemap *>(record->dbObject());
        stored->setInitRect(QPolygonF(storedVertexes).boundingRect());
        stored->setVertexes(storedVertexes);
        // 20 x 10 pixels keep the 2:1 shape of the 100 x 50 outline.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        if (!image.save(stored->fileName(), "PNG") || !manager()->updateObject(record->objectId()))
            return nullptr;
        manager()->openObject(record->objectId());
        // The map view's object is found by the id of the record it stands for; the cast gives
        // null if it is of another class.
        return dynamic_cast<MVBasemapObject *>(
            MVObjectManager::instance()->object(MVNameSpace::BasemapObject, record->objectId()));
    }

    // Reads the outline from the project's record, not from the layer on screen, so unsaved edits
    // do not show. The parent id of a map view object is its record's id. A missing record gives
    // an empty outline, which equals neither test outline.
    static QVector<QPointF> savedVertexes(const MVBasemapObject *basemap)
    {
        HubObject *record = manager()->object(basemap->parentId());
        return record ? static_cast<DBBasemap *>(record->dbObject())->vertexes()
                      : QVector<QPointF>();
    }

    SSTable *window = nullptr;
    QAction *mapViewAction = nullptr;
};

TEST_F(MapViewWindow, TheActionShowsAndHidesTheMapView)
{
    ASSERT_TRUE(mapViewAction);
    // The view exists before its first use; the action merely shows and hides it.
    ASSERT_TRUE(mapView());
    EXPECT_EQ(mapView()->windowTitle(), "Map View");
    EXPECT_TRUE(mapViewAction->isCheckable());
    EXPECT_TRUE(mapViewAction->isEnabled());
    EXPECT_EQ(mapViewAction->toolTip(), "Launch Map View");
    // After "Trace Display" in the Windows menu and tool bar.
    const QList<QAction *> menuActions = menu(QStringLiteral("Windows"))->actions();
    // indexOf gives -1 for an absent action, while the expected index is never below 0, so a menu
    // without the map view fails here.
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
    // Goes past the action, so its check mark has to follow the window.
    mapView()->close();
    EXPECT_FALSE(mapView()->isVisible());
    EXPECT_FALSE(mapViewAction->isChecked());
}

TEST_F(MapViewWindow, EditsKeptAtTheQuestionStopTheProjectCommandsAndTheClose)
{
    const int first = createProject("First");
    // A second project is needed for "Open Project" to have something to choose.
    const int second = createProject("Second");
    window->openProject(first);
    mapViewAction->trigger();
    MVBasemapObject *basemap = addBasemap(first);
    ASSERT_TRUE(basemap);
    // Changes the layer alone; the record keeps the stored outline until the edits are saved.
    basemap->basemapLayer()->setVertexes(movedVertexes);
    ASSERT_TRUE(MVBasemapObject::isModified());
    // "Open Project" is given the other project.
    QTimer chooser;
    // The dialog blocks trigger() in its own event loop, so the answer has to come from a timer
    // running there. Ticks without such a dialog do nothing, which lets one timer serve the whole
    // test.
    QObject::connect(&chooser, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<SelectItemsDialog *>(QApplication::activeModalWidget())) {
            dialog->setSelectedItems({ 0 });
            dialog->accept();
        }
    });
    chooser.start(50);
    // NoButton stands for a question left without an answer and has to keep the edits just as
    // Cancel does.
    for (int answer : { int(QMessageBox::Cancel), int(QMessageBox::NoButton) }) {
        prompter().boxes.clear();
        // One answer for each of the three commands below, all of which must ask.
        prompter().choices = { answer, answer, answer };
        action(QStringLiteral("Open Project..."))->trigger();
        window->close();
        // The map view's own toggle: it refuses and the action stays checked.
        mapViewAction->trigger();
        EXPECT_EQ(prompter().boxes.size(), 3) << answer;
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(mapView()->isVisible());
        EXPECT_TRUE(mapViewAction->isChecked());
        // Nothing may have moved: the same project is open, the edit is still in the layer and the
        // record still holds the old outline.
        EXPECT_EQ(manager()->currentProjectId(), first);
        EXPECT_EQ(basemap->basemapLayer()->vertexes(), movedVertexes);
        EXPECT_EQ(savedVertexes(basemap), storedVertexes);
    }
    EXPECT_EQ(prompter().boxes.first().text,
              "Basemaps has been edited. Press Save to save basemaps, Discard to drop the edits "
              "or Cancel to go on editing.");

    // Saved: the edit is stored and the command goes on.
    prompter().choices = { int(QMessageBox::Save) };
    // Taken before the command, since the basemap object belongs to the project being left.
    // Afterwards the record is looked up by this id.
    const int basemapId = basemap->parentId();
    action(QStringLiteral("Open Project..."))->trigger();
    HubObject *record = manager()->object(basemapId);
    ASSERT_TRUE(record);
    EXPECT_EQ(static_cast<DBBasemap *>(record->dbObject())->vertexes(), movedVertexes);
    EXPECT_EQ(manager()->currentProjectId(), second);
}

TEST_F(MapViewWindow, TheMapViewStepsThroughTheSeismograms)
{
    const int project = createProject("P");
    importDatasets(project, { writeSegy("segy", "a.sgy", 5) });
    window->resize(900, 500);
    window->openProject(project);
    // The table loads its pages in the background, so the test waits for them before it looks at
    // the seismogram.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
    TDTraceManager *traces = TDTraceManager::instance();
    // The query is empty until a seismogram is active, and its text then serves to tell one
    // seismogram from another.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !traces->query().isEmpty(); }, 5000));
    const QString first = traces->query();
    const auto mapAction = [](const QString &text) {
        for (QAction *candidate : mapView()->findChildren<QAction *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return static_cast<QAction *>(nullptr);
    };
    // The table starts at the first seismogram, so there is a way forward and none back.
    EXPECT_FALSE(mapAction("Previous Seismogram")->isEnabled());
    EXPECT_TRUE(mapAction("Next Seismogram")->isEnabled());
    // Sends the view's own signal, which tests the main window's connection without the view's
    // action.
    emit mapView()->activateNextSeismogram();
    // The step is carried out through the event loop, so the new query has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return traces->query() != first; }, 5000));
    EXPECT_TRUE(mapAction("Previous Seismogram")->isEnabled());
    emit mapView()->activatePreviousSeismogram();
    // One step on and one step back must lead to the very same query.
    ASSERT_TRUE(QTest::qWaitFor([&] { return traces->query() == first; }, 5000));
}
