// Every window of the registry under the Russian interface as FOLDER/<class>.png, the attribute
// configuration dialog on its quality-coefficient page in both languages as
// FOLDER/quality-coefficient-<language>-<tab>.png, the SPS spreadsheet on each tab as
// FOLDER/SpsSSTable-<tab>.png, the trace display's tools as FOLDER/tools-*.png, the new binning
// grid's name dialog as FOLDER/add-binning-grid.png, and the help viewer with the Russian map
// window page and the English SPS page as FOLDER/help-*.png, for a look by eye at cut texts and
// missing glyphs. Run under xvfb-run with the folder as argument; not a test.
#include "attributepages.h"
#include "registryfixture.h"

#include <dockwidget.h>
#include <enternamedialog.h>
#include <helpprocess.h>
#include <shotsupport.h>
#include <ssqualitycoefficientcommonparameterswidget.h>
#include <sstable.h>
#include <tddisplay.h>
#include <tdinteractivetoolscontroller.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

TEST_F(RussianWindows, Screenshots)
{
    for (const WindowMaker &maker : windowMakers()) {
        QWidget *window = show(maker);
        if (!window)
            continue;
        EXPECT_TRUE(TestSupport::grabShot(window, maker.className)) << qPrintable(maker.className);
        std::printf("%s: %s\n", qPrintable(maker.className), qPrintable(window->windowTitle()));
        dispose(maker, window);
    }
}

namespace {

template<typename Windows> class QualityCoefficientPage : public Windows
{
protected:
    void shoot(const char *language)
    {
        for (const WindowMaker &maker : windowMakers()) {
            if (maker.className != QLatin1String("SSAttributesParametersDialog"))
                continue;
            QWidget *dialog = this->show(maker);
            ASSERT_TRUE(dialog);
            int tab = 0;
            QString error;
            EXPECT_TRUE(forEachAttributePage(
                    dialog,
                    [&](const QString &, SSAttributeParametersWidget *page) {
                        if (dynamic_cast<SSQualityCoefficientCommonParametersWidget *>(page))
                            TestSupport::grabShot(dialog, QStringLiteral("quality-coefficient-%1-%2")
                                                                  .arg(QLatin1String(language))
                                                                  .arg(tab++));
                    },
                    &error))
                << qPrintable(error);
            this->dispose(maker, dialog);
        }
    }
};

using EnglishQualityCoefficientPage = QualityCoefficientPage<EnglishWindows>;
using RussianQualityCoefficientPage = QualityCoefficientPage<RussianWindows>;

} // namespace

TEST_F(EnglishQualityCoefficientPage, Screenshots)
{
    shoot("eng");
}

TEST_F(RussianQualityCoefficientPage, Screenshots)
{
    shoot("rus");
}

// The SPS spreadsheet on each of its tabs, as FOLDER/SpsSSTable-<tab>.png.
TEST_F(RussianWindows, SpsTabScreenshots)
{
    for (const WindowMaker &maker : windowMakers()) {
        if (maker.className != QLatin1String("SpsSSTable"))
            continue;
        QWidget *window = show(maker);
        ASSERT_TRUE(window);
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("pTabWidget"));
        ASSERT_TRUE(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            TestSupport::grabPaintedShot(window, QStringLiteral("SpsSSTable-%1").arg(tab));
        }
        dispose(maker, window);
    }
}

// The trace display's tools at their first size over a quadrangle region of two windows, as
// FOLDER/tools-<window>.png.
TEST_F(RussianWindows, ToolScreenshots)
{
    storeQuadrangleWindow(QStringLiteral("Direct"),
                          { { 50, 20000 }, { 250, 120000 }, { 250, 200000 }, { 50, 100000 } });
    storeQuadrangleWindow(QStringLiteral("Reflection"),
                          { { 50, 250000 }, { 250, 280000 }, { 250, 360000 }, { 50, 330000 } });
    display->show();
    display->resize(1024, 768);
    displayAction(QCoreApplication::translate("TDDisplay", "Fit to View"))->trigger();
    display->setToolsAttributesMask(1 | 2 | 4 | 8);
    display->setEditMode(4);
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    for (DockWidget *window : { tools->spectrumWindow(), tools->signalNoiseWindow(),
                                tools->headerAmplitudesWindow() })
        EXPECT_TRUE(TestSupport::grabPaintedShot(window,
                                                 QStringLiteral("tools-") + window->objectName()));
    TestSupport::grabPaintedShot(display, QStringLiteral("tools-display"));
}

// The name dialog of a new binning grid as the screen shows it, title bar and all (under a window
// manager), as FOLDER/add-binning-grid.png.
TEST_F(RussianWindows, AddBinningGridTitleScreenshot)
{
    EnterNameDialog dialog(QStringLiteral("Grid 1"), QStringList(), QStringList(), QString(),
                           context.mainWindow);
    dialog.setWindowTitle(QCoreApplication::translate("MVObjectView", "Add Binning Grid"));
    dialog.show();
    QTest::qWait(1500);
    const QRect frame = dialog.frameGeometry().adjusted(-20, -20, 20, 20);
    EXPECT_TRUE(QGuiApplication::primaryScreen()
                        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                        .save(TestSupport::shotFolder() + QStringLiteral("/add-binning-grid.png")));
}

// The viewer is another process: the whole screen is grabbed once it has had time to show the
// page.
TEST_F(RussianWindows, HelpViewerScreenshots)
{
    struct Shot
    {
        int language;
        const char *page;
        const char *name;
    };
    const Shot shots[] = { { 2, "map_window/map_window.html", "help-rus-map_window" },
                           { 1, "sps_window/sps_window.html", "help-eng-sps_window" } };
    for (const Shot &shot : shots) {
        const int language = shot.language;
        HelpProcess::setLanguageSource([language] { return language; });
        HelpProcess::instance()->showPage(QLatin1String(shot.page));
        QTest::qWait(8000);
        const bool running = HelpProcess::instance()->process()->state() == QProcess::Running;
        EXPECT_TRUE(running) << shot.page;
        if (running) {
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            EXPECT_TRUE(screen.save(TestSupport::shotFolder() + QLatin1Char('/')
                                    + QLatin1String(shot.name) + QStringLiteral(".png")));
        }
        HelpProcess::close();
    }
}
