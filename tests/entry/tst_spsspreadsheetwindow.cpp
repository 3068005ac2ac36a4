// The main window's share of the SPS spreadsheet: its toggle, the rule that enables it, the
// map's picks reaching its tables and the edit question before another project opens.

#include "mainwindowfixture.h"
#include "toplevelwindow.h"
#include "spsobjectfixture.h"

#include <geopointfile.h>
#include <graphicsscene.h>
#include <hubsps.h>
#include <mvspscurrentpointlayer.h>
#include <mvspscurrentreceiverpointmode.h>
#include <mvview.h>
#include <selectitemsdialog.h>
#include <spsnamespace.h>
#include <spsschangevalueundocommand.h>
#include <spsstable.h>
#include <spsstablewidget.h>
#include <sstable.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

namespace {

SpsSSTable *spreadsheet()
{
    return topLevelWindow<SpsSSTable>();
}

// The name is the action's object name, not its text; an unknown name gives null.
QAction *spreadsheetAction(const char *name)
{
    return spreadsheet()->findChild<QAction *>(QLatin1String(name));
}

// The eastings of the SPS current-point markers the map shows.
QList<double> shownMarkers()
{
    // Goes from the map windows to their graphics views and on to the scene items. QGraphicsItem
    // is not a QObject, so the marker is found with dynamic_cast. An empty list means either that
    // no map is open or that no marker is shown.
    QList<double> eastings;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<MVView *>(top))
            continue;
        for (QGraphicsView *view : top->findChildren<QGraphicsView *>()) {
            for (QGraphicsItem *item : view->scene()->items()) {
                auto *marker = dynamic_cast<MVSpsCurrentPointLayer *>(item);
                if (marker && marker->isShown())
                    eastings << marker->point().x();
            }
        }
    }
    return eastings;
}

// Tables load while the event loop runs, so a test must wait here before it reads rows. Returns
// true at once if nothing is loading, and false after ten seconds.
bool waitLoaded(SpsSSTableWidget *widget)
{
    return QTest::qWaitFor([widget] { return !widget->isLoading(); }, 10000);
}

} // namespace

// Puts an open database and a visible main window under every test. The base SetUp has to run
// first, since the rest builds on it. The two pointers are borrowed and never deleted here.
class SpsSpreadsheetWindow : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
        window = SSTable::instance();
        window->show();
        editor = action(QStringLiteral("SPS Editor"));
    }

    int importSps(int projectId, const QString &name)
    {
        const int id = importSpsObject(manager(), projectId, name, folder(QStringLiteral("sps")));
        // ASSERT macros need a function returning void, so this one only records the failure and
        // still hands back the id.
        EXPECT_GE(id, 0) << qPrintable(name);
        return id;
    }

    // The flag is set on the manager's object first, so that updateObject() already finds the new
    // value.
    void setEnabled(int id, bool enabled)
    {
        manager()->object(id)->setEnabled(enabled);
        manager()->updateObject(id);
    }

    ScriptedPrompter &prompter() { return m_environment.prompter; }

    SSTable *window = nullptr;
    QAction *editor = nullptr;
};

TEST_F(SpsSpreadsheetWindow, TheActionFollowsTheOpenEnabledSpsObjects)
{
    ASSERT_TRUE(editor);
    ASSERT_TRUE(spreadsheet());
    EXPECT_EQ(spreadsheet()->windowTitle(), QStringLiteral("SPS Spreadsheet"));
    EXPECT_FALSE(spreadsheet()->windowIcon().isNull());
    EXPECT_FALSE(editor->icon().isNull());
    EXPECT_EQ(editor->toolTip(), QStringLiteral("Launch SPS Editor"));
    EXPECT_TRUE(editor->isCheckable());
    EXPECT_EQ(menu(QStringLiteral("Windows"))->actions().last(), editor);
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("WindowsToolBar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->actions().last(), editor);

    // Has no SPS object, so opening it must leave the action disabled.
    const int bare = createProject(QStringLiteral("Bare"));
    const int project = createProject(QStringLiteral("Survey"));
    const int sps = importSps(project, QStringLiteral("Line_001"));
    // The steps run in table order and each starts from the state the one before left: the row
    // that disables the object relies on the project opened in the row above it.
    struct Case
    {
        const char *what;
        std::function<void()> step;
        bool enabled;
    };
    const Case cases[] = {
        { "no project", [] {}, false },
        { "a project without SPS", [&] { window->openProject(bare); }, false },
        { "one open enabled SPS object",
          [&] {
              window->closeProject(bare);
              window->openProject(project);
          },
          true },
        { "the object disabled", [&] { setEnabled(sps, false); }, false },
        { "enabled again", [&] { setEnabled(sps, true); }, true },
        { "the project closed", [&] { window->closeProject(project); }, false },
    };
    for (const Case &c : cases) {
        c.step();
        EXPECT_EQ(editor->isEnabled(), c.enabled) << c.what;
        if (!c.enabled) {
            EXPECT_FALSE(editor->isChecked()) << c.what;
            EXPECT_FALSE(spreadsheet()->isVisible()) << c.what;
        } else {
            // Shows the spreadsheet on purpose, so that the next disabled row proves that a
            // visible window is hidden and a checked action unchecked.
            editor->setChecked(true);
            EXPECT_TRUE(spreadsheet()->isVisible()) << c.what;
        }
    }
}

TEST_F(SpsSpreadsheetWindow, TheActionShowsAndHidesTheSpreadsheet)
{
    const int project = createProject(QStringLiteral("Survey"));
    importSps(project, QStringLiteral("Line_001"));
    window->openProject(project);
    ASSERT_TRUE(editor->isEnabled());
    // Counts the spreadsheet's own closed() signal. Hiding through the action must not send it, so
    // the count stays 0 until the window's Close is used.
    int closed = 0;
    QObject::connect(spreadsheet(), &SpsSSTable::closed, [&closed] { ++closed; });
    editor->trigger();
    EXPECT_TRUE(spreadsheet()->isVisible());
    editor->trigger();
    EXPECT_FALSE(spreadsheet()->isVisible());
    EXPECT_FALSE(editor->isChecked());
    EXPECT_EQ(closed, 0);
    // Its own Close unchecks the action.
    editor->trigger();
    spreadsheetAction("pActionClose")->trigger();
    EXPECT_FALSE(spreadsheet()->isVisible());
    EXPECT_FALSE(editor->isChecked());
    EXPECT_EQ(closed, 1);
}

TEST_F(SpsSpreadsheetWindow, AMapPickChoosesTheRowWithoutChangingTheTab)
{
    const int project = createProject(QStringLiteral("Survey"));
    const int sps = importSps(project, QStringLiteral("Line_001"));
    window->openProject(project);
    editor->trigger();
    SpsSSTableWidget *r = spreadsheet()->fileWidget(SpsSSNameSpace::RFile);
    ASSERT_TRUE(waitLoaded(r));
    auto *mode = qobject_cast<MVSpsCurrentReceiverPointMode *>(MVEditMode::mode(5));
    ASSERT_TRUE(mode);
    // The mode's signal is sent directly in place of a click on the map, so no map window is
    // needed. It carries the object id, a header name and the value to find.
    emit mode->activated(sps, { SpsNameSpace::toString(SpsNameSpace::PointNumber) }, { 104.0 });
    ASSERT_TRUE(waitLoaded(r));
    // The spreadsheet stays on the X tab; the row is chosen in a table that is not in front.
    EXPECT_EQ(spreadsheet()->tabWidget()->currentIndex(), int(SpsSSNameSpace::XFile));
    spreadsheet()->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    ASSERT_TRUE(waitLoaded(r));
    // The table holds one page at a time, so the row in the whole file is the page's offset plus
    // the row on the page. Point 104 must be at index 3, the fourth row.
    EXPECT_EQ(r->pageOffset() + r->currentRow(), 3);
}

TEST_F(SpsSpreadsheetWindow, PendingEditsAreAskedForBeforeAnotherProjectOpens)
{
    const int first = createProject(QStringLiteral("First"));
    const int second = createProject(QStringLiteral("Second"));
    importSps(first, QStringLiteral("Line_001"));
    // A second object in the same project, so that the edit sits in one file while the failure
    // comes from another.
    const int other = importSps(first, QStringLiteral("Line_002"));
    window->openProject(first);
    editor->trigger();
    spreadsheetAction("pActionEditSps")->setChecked(true);
    spreadsheet()->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    SpsSSTableWidget *r = spreadsheet()->fileWidget(SpsSSNameSpace::RFile);
    ASSERT_TRUE(waitLoaded(r));
    // Pushing a command on the undo stack leaves an edit pending without typing into a cell. It is
    // given the value the cell at row 0, column 2 holds, and 1.5.
    r->undoStack()->push(new SpsSSChangeValueUndoCommand(
        r, r->table()->item(0, 2)->data(Qt::UserRole), 1.5, 0, 2, 0));
    // The other object's S file refuses the rebuild.
    auto *sps = static_cast<HubSps *>(manager()->object(other));
    ASSERT_TRUE(sps->isOpen());
    // Made on the file's own connection. From here on each insert into its Point table is aborted,
    // which makes the rebuild after "Yes" fail.
    QSqlQuery trigger(*sps->sFile()->database());
    ASSERT_TRUE(trigger.exec("CREATE TRIGGER Refuse BEFORE INSERT ON Point BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    // Opening a project blocks in a modal dialog, so the answer has to come from a timer running
    // in that dialog's event loop. It repeats and is never stopped, and so also serves the second
    // attempt further down.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<SelectItemsDialog *>(QApplication::activeModalWidget())) {
            dialog->setSelectedItems({ 0 });
            dialog->accept();
        }
    });
    chooser.start(50);
    // Yes to the question, OK to the rebuild's failure.
    prompter().choices = { QMessageBox::Yes, 0 };
    action(QStringLiteral("Open Project..."))->trigger();
    ASSERT_FALSE(prompter().boxes.isEmpty());
    EXPECT_TRUE(prompter().boxes.first().text.startsWith(QStringLiteral("Files has been edited.")));
    // The failed rebuild must leave everything as it was: the project, the edit mode and the
    // single pending command.
    EXPECT_EQ(manager()->currentProjectId(), first);
    EXPECT_TRUE(spreadsheetAction("pActionEditSps")->isChecked());
    EXPECT_EQ(r->undoStack()->count(), 1);
    // The program's close stops the same way, its windows left open.
    prompter().boxes.clear();
    // Answers are queued again for the new attempt, and the boxes were cleared so that the count
    // below covers the close alone: the question and the failure.
    prompter().choices = { QMessageBox::Yes, 0 };
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter().boxes.size(), 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(spreadsheet()->isVisible());
    EXPECT_TRUE(editor->isChecked());
    EXPECT_EQ(manager()->currentProjectId(), first);

    // No: the edits are undone and the other project opens.
    prompter().boxes.clear();
    prompter().choices = { QMessageBox::No };
    action(QStringLiteral("Open Project..."))->trigger();
    ASSERT_FALSE(prompter().boxes.isEmpty());
    EXPECT_TRUE(prompter().boxes.first().text.startsWith(QStringLiteral("Files has been edited.")));
    EXPECT_EQ(manager()->currentProjectId(), second);
    // The second project has no SPS object, so the action goes off with the change.
    EXPECT_FALSE(editor->isEnabled());
}

TEST_F(SpsSpreadsheetWindow, ChoosingAReceiverRowMarksItOnTheMap)
{
    const int project = createProject(QStringLiteral("Survey"));
    importSps(project, QStringLiteral("Line_001"));
    window->openProject(project);
    // Markers are read from the map's scene, so the map has to be open before a row is chosen.
    action(QStringLiteral("Map View"))->trigger();
    editor->trigger();
    spreadsheet()->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    SpsSSTableWidget *r = spreadsheet()->fileWidget(SpsSSNameSpace::RFile);
    ASSERT_TRUE(waitLoaded(r));
    EXPECT_TRUE(shownMarkers().isEmpty());
    r->table()->selectRow(3);
    // Row 3 lies at easting 500075. The check at the end takes 500025 for row 1, which fits a
    // spacing of 25 between neighbouring rows.
    EXPECT_EQ(shownMarkers(), QList<double>({ 500075.0 }));
    // The R tab made the map's receiver pick active; editing switches the map's SPS picks off.
    MVEditMode *pick = MVEditMode::mode(5);
    ASSERT_TRUE(pick && pick->handler());
    // A pick mode is active while its handler is installed in the scene, so this is how the test
    // sees it switched on and off.
    EXPECT_TRUE(pick->scene()->containsEventHandler(pick->handler()));
    spreadsheetAction("pActionEditSps")->setChecked(true);
    EXPECT_FALSE(pick->scene()->containsEventHandler(pick->handler()));
    // While the tables are edited the map chooses nothing.
    r->setCurrentCell(1, 2);
    // Only row 1's easting is ruled out. Whether the earlier marker stays is left open, so the
    // whole list is not compared.
    EXPECT_FALSE(shownMarkers().contains(500025.0));
}
