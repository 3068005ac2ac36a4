/*
 * Checks that the trace manager's raw traces follow the record activated in the table: when the
 * project opens, after a click on another row, when the table is emptied and when the window is
 * deleted. SetUp shows the window without opening the project, so a test can look at the state
 * before; openProject then waits for the table's pages and for record 1. Loading finishes in the
 * event loop, so a new seismogram is waited for, while the emptied state is checked at once.
 */
#include "mainwindowfixture.h"

#include <datasetnamespace.h>
#include <datasettrace.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QTableWidget>
#include <QTest>

namespace {

TDTraceManager *traceManager()
{
    return TDTraceManager::instance();
}

// The field record of each raw trace of the active seismogram.
QList<int> activeRecords()
{
    const TDTraceSet raw = traceManager()->traces(TDTraceManager::RawTraces);
    const QString word = DatasetNameSpace::toString(DatasetNameSpace::FieldRecordWord);
    // Holds one entry per trace, so a record of two channels gives its number twice: { 4, 4 } is
    // record 4.
    QList<int> records;
    for (const DatasetTrace *trace : raw.list())
        records << int(trace->headerValue(word));
    return records;
}

} // namespace

// The main window with a project of one survey, shown but not yet open.
class ActiveSeismogram : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
        project = createProject("P");
        survey = importDatasets(project, { writeSegy("segy", "a.sgy", 5) }).value(0);
        window = SSTable::instance();
        window->resize(900, 500);
        window->show();
        activePattern = action(QStringLiteral("Calculate for Active Pattern..."));
    }

    void openProject()
    {
        window->openProject(project);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
        // The record choice announces the first record by itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecords() == QList<int>({ 1, 1 }); }, 5000));
    }

    int project = -1;
    int survey = -1;
    SSTable *window = nullptr;
    QAction *activePattern = nullptr;
};

TEST_F(ActiveSeismogram, ARecordChosenInTheTableLoadsItsSeismogram)
{
    ASSERT_TRUE(activePattern);
    EXPECT_FALSE(activePattern->isEnabled());
    openProject();
    EXPECT_EQ(traceManager()->datasetId(), survey);
    EXPECT_TRUE(activePattern->isEnabled());

    QTableWidget *cells = window->tableWidget()->table();
    // Row 3 is record 4, as the rows start at record 1.
    const QRect cell = cells->visualItemRect(cells->item(3, 0));
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecords() == QList<int>({ 4, 4 }); }, 5000));
    EXPECT_TRUE(activePattern->isEnabled());

    // The emptied table leaves no active seismogram.
    window->closeProject(project);
    EXPECT_TRUE(activeRecords().isEmpty());
    EXPECT_FALSE(activePattern->isEnabled());
}

TEST_F(ActiveSeismogram, ClosingTheWindowLeavesNoTraceAlive)
{
    openProject();
    // Without traces alive here, the zero after the deletion would prove nothing.
    EXPECT_GT(DatasetTrace::instanceCount(), 0);
    SSTable::deleteInstance();
    EXPECT_EQ(DatasetTrace::instanceCount(), 0);
}
