// Every window of the registry under the Russian interface as FOLDER/<class>.png, for a look by
// eye at cut texts and missing glyphs. Run under xvfb-run with the folder as argument; not a
// test.
#include "registryfixture.h"

#include <shotsupport.h>

#include <QApplication>
#include <QDir>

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

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    qputenv("VELMORA_SHOTS", QFile::encodeName(folder));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
