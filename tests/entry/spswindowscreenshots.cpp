// The SPS spreadsheet as the main window's "SPS Editor" command shows it, with the main
// window's Windows menu and the map following the receiver chosen in the table. Saves
// "sps-windows-menu.png", "sps-spreadsheet.png" and "sps-map-receiver.png" into the folder
// VELMORA_SHOTS names. Run it under xvfb-run; not a test.
#include "mainwindowfixture.h"
#include "toplevelwindow.h"
#include "spsobjectfixture.h"

#include <mvview.h>
#include <shotsupport.h>
#include <spsstable.h>
#include <spsstablewidget.h>
#include <sstable.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

TEST_F(MainWindowTest, SpsSpreadsheetScreenshots)
{
    openDatabase();
    const int project = createProject(QStringLiteral("Survey"));
    ASSERT_GE(importSpsObject(manager(), project, QStringLiteral("Line_001"), folder("sps")), 0);
    SSTable *window = SSTable::instance();
    window->show();
    window->setGeometry(20, 20, 900, 500);
    window->openProject(project);

    QMenu *windows = menu(QStringLiteral("Windows"));
    ASSERT_TRUE(windows);
    windows->popup(window->mapToGlobal(QPoint(200, 40)));
    EXPECT_TRUE(TestSupport::grabShot(windows, QStringLiteral("sps-windows-menu")));
    windows->close();

    action(QStringLiteral("Map View"))->trigger();
    action(QStringLiteral("SPS Editor"))->trigger();
    auto *sps = topLevelWindow<SpsSSTable>();
    ASSERT_TRUE(sps);
    sps->setGeometry(60, 60, 760, 380);
    sps->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    SpsSSTableWidget *r = sps->fileWidget(SpsSSNameSpace::RFile);
    ASSERT_TRUE(QTest::qWaitFor([r] { return !r->isLoading(); }, 10000));
    r->table()->selectRow(3);
    EXPECT_TRUE(TestSupport::grabShot(sps, QStringLiteral("sps-spreadsheet")));
    auto *map = topLevelWindow<MVView>();
    ASSERT_TRUE(map);
    map->setGeometry(100, 100, 900, 640);
    map->setViewRect(QRectF(499900, 6543100, 300, 200));
    EXPECT_TRUE(TestSupport::grabPaintedShot(map, QStringLiteral("sps-map-receiver")));
}
