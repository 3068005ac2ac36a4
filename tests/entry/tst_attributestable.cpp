/*
 * Drives the attributes table inside the main window: first activation, marking mode, tabs, status
 * bar and the release of the project's file. SetUp leaves the project open with no page pending,
 * and each step that reads the table again is followed by waitForPages. Effects checked without a
 * wait, such as the end of the marking mode, must happen inside the call; activations arrive later
 * from the event loop and are caught by signal spies.
 */
#include "mainwindowfixture.h"

#include <dbproject.h>
#include <hubobject.h>
#include <sseditmode.h>
#include <ssattributesmanager.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <statusbar.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {

SSAttributesManager *attributes()
{
    return SSAttributesManager::instance(QString());
}

} // namespace

// The main window with a project of one survey open and its table on screen.
class MainWindowTable : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
        project = createProject("P");
        importDatasets(project, { writeSegy("segy", "a.sgy", 40) });
        window = SSTable::instance();
        window->resize(900, 500);
        window->show();
        window->openProject(project);
        table = window->tableWidget();
        waitForPages();
    }

    // Runs the event loop once more after the last page, so that events posted along with it are
    // handled before the caller checks anything.
    void waitForPages()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->pendingPages() == 0; }, 20000));
        QCoreApplication::processEvents();
    }

    // The cast is unchecked: the id must be that of a project.
    QString attributesFile() const
    {
        return static_cast<const DBProject *>(manager()->object(project)->dbObject())
            ->attributesFileName();
    }

    int project = -1;
    SSTable *window = nullptr;
    SSAttributesTableWidget *table = nullptr;
};

TEST_F(MainWindowTable, TheRecordChoiceActivatesTheFirstRecordByItself)
{
    // The spy starts after SetUp, so an activation announced while the pages were still loading
    // would be missed and fail the test.
    QSignalSpy activated(attributes(), &SSAttributesManager::activated);
    ASSERT_TRUE(QTest::qWaitFor([&] { return attributes()->hasActivated(); }, 5000));
    ASSERT_FALSE(activated.isEmpty());
    EXPECT_EQ(activated.last().at(1).value<SSKeysData>().value(0).toInt(), 1);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_TRUE(window->statusBarWidget()->message().startsWith(QStringLiteral("Use left mouse")));
}

TEST_F(MainWindowTable, MarkingSwitchesTheSortingSwitchesOffAndPutDownOnce)
{
    QAction *mark = action(QStringLiteral("Mark Defected Records"));
    QAction *separate = action(QStringLiteral("Separate Files"));
    QAction *putDown = action(QStringLiteral("Put Down Defected Records"));
    ASSERT_TRUE(mark && separate && putDown);
    EXPECT_TRUE(mark->isEnabled() && separate->isEnabled() && putDown->isEnabled());
    // Marking needs the put-down sorting off. If it is off already, nothing changes and no refill
    // is expected; if it is on, switching it off costs exactly one.
    const struct
    {
        bool putDownBefore;
        int refills;
    } cases[] = { { false, 0 }, { true, 1 } };
    for (const auto &c : cases) {
        putDown->setChecked(c.putDownBefore);
        waitForPages();
        // Created after the wait, so the refill caused by setting up the case is not counted.
        QSignalSpy refills(attributes(), qOverload<bool>(&SSAttributesManager::updateContents));
        mark->setChecked(true);
        EXPECT_FALSE(putDown->isChecked());
        EXPECT_FALSE(table->putDownUnqualified());
        EXPECT_EQ(refills.size(), c.refills) << c.putDownBefore;
        EXPECT_FALSE(separate->isEnabled());
        EXPECT_FALSE(putDown->isEnabled());
        EXPECT_EQ(window->statusBarWidget()->message(),
                  QStringLiteral("Press [Shift+]MB1 to mark/unmark defected records"));
        // Mode 1 is the marking mode and mode 0 the ordinary one; entering one must leave the
        // other.
        EXPECT_TRUE(SSEditMode::mode(1)->isActive());
        EXPECT_FALSE(SSEditMode::mode(0)->isActive());
        mark->setChecked(false);
        EXPECT_TRUE(separate->isEnabled() && putDown->isEnabled());
        waitForPages();
    }
    // Closing the project disables all three.
    window->closeProject(project);
    EXPECT_FALSE(mark->isEnabled() || separate->isEnabled() || putDown->isEnabled());
}

TEST_F(MainWindowTable, AnActivationFromElsewhereLeavesTheMarkingMode)
{
    QAction *mark = action(QStringLiteral("Mark Defected Records"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return attributes()->hasActivated(); }, 5000));
    mark->setChecked(true);
    // Created once record 1 is active, so what it catches comes from the step to the next
    // seismogram.
    QSignalSpy activated(attributes(), &SSAttributesManager::activated);
    window->activateNextSeismogram();
    // Checked without a wait: the mode is left inside the call, before the activation of record 2
    // is announced.
    EXPECT_FALSE(mark->isChecked());
    EXPECT_TRUE(SSEditMode::mode(0)->isActive());
    EXPECT_FALSE(SSEditMode::mode(1)->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !activated.isEmpty(); }, 5000));
    EXPECT_EQ(activated.last().at(1).value<SSKeysData>().value(0).toInt(), 2);
}

TEST_F(MainWindowTable, EachTabKeepsItsColumnWidths)
{
    QTabBar *tabs = window->findChild<QTabBar *>();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabData(1).toInt(), int(AttributesNameSpace::TechnicalFormat));
    QTableWidget *cells = table->table();
    // The two tabs share one table widget, so each gets a width of its own, 151 and 173; a width
    // carried over from the other tab would show.
    cells->setColumnWidth(0, 151);
    tabs->setCurrentIndex(1);
    waitForPages();
    EXPECT_EQ(table->format(), attributes()->tableFormat(AttributesNameSpace::TechnicalFormat));
    cells->setColumnWidth(0, 173);
    tabs->setCurrentIndex(0);
    waitForPages();
    EXPECT_EQ(cells->columnWidth(0), 151);
    tabs->setCurrentIndex(1);
    waitForPages();
    EXPECT_EQ(cells->columnWidth(0), 173);
}

TEST_F(MainWindowTable, TheLegendAndTheQueryStatusShowInTheStatusBar)
{
    StatusBar *status = window->statusBarWidget();
    QStringList legend;
    for (QLabel *label : status->findChildren<QLabel *>())
        legend << label->text();
    EXPECT_TRUE(legend.contains(QStringLiteral(" - defected records")));
    EXPECT_TRUE(legend.contains(QStringLiteral(" - marked defected records")));
    // The signal is emitted by hand, which checks the connection to the status bar without
    // depending on how long a query takes.
    emit table->changeStatus(QStringLiteral("Please, wait while the query is executed..."));
    EXPECT_EQ(status->labelText(), QStringLiteral("Please, wait while the query is executed..."));
}

TEST_F(MainWindowTable, AClosedProjectLeavesNoReaderOnItsFile)
{
    // Moves the view away from the top first, so that the project is closed after the table has
    // also read from another position.
    table->setTopRecord(10);
    waitForPages();
    window->closeProject(project);
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral("SqlQueryThread")).isEmpty());
    // SQLite removes the -wal and -shm files when the last connection to a database closes, so one
    // left behind means that a connection is still open.
    EXPECT_FALSE(QFileInfo::exists(attributesFile() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(attributesFile() + QStringLiteral("-shm")));
    EXPECT_EQ(table->table()->rowCount(), 0);
}
