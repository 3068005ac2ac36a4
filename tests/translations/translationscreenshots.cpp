// Every window of the registry under the Russian interface as FOLDER/<class>.png, and the help
// viewer with the Russian map window page and the English SPS page as FOLDER/help-*.png, for a
// look by eye at cut texts and missing glyphs. Run under xvfb-run with the folder as argument;
// not a test.
#include "registryfixture.h"

#include <helpprocess.h>
#include <shotsupport.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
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
