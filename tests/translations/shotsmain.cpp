// The main of the screenshot tools: the shots go into the folder named on the command line.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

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
