// One tick of the real-time monitor over a folder of 50,000 files it knows already and 10 new
// ones, against a bare listing of the same folder's names in the same run. Prints the medians and
// their ratio; exits 1 when the tick costs more than 1.5 listings.
#include "benchratio.h"

#include <ssattributesmanager.h>
#include <ssrealtimemonitor.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int knownFiles = 50000;
const int newFiles = 10;
const int rounds = 21;
const double bound = 1.5;

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1;
}

double milliseconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString watched = dir.filePath(QStringLiteral("watched"));
    const QString storage = dir.filePath(QStringLiteral("storage"));
    QDir().mkpath(watched);
    QDir().mkpath(storage);
    for (int i = 0; i < knownFiles; ++i)
        if (!touch(QDir(watched).filePath(QStringLiteral("shot%1.sgy").arg(i, 6, 10, QChar('0'))))) {
            std::fprintf(stderr, "cannot write the known files\n");
            return 2;
        }
    // The journal lies beside the project's attributes file.
    SSAttributesManager::instance(dir.filePath(QStringLiteral("Bench.att")));
    SSRealTimeMonitor monitor;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() + 60000;
    monitor.setClock([now] { return now; });
    monitor.setTickInterval(0);
    monitor.setNotificationsEnabled(false);
    SSRealTimeMonitoringParameters parameters;
    parameters.setMonitoringPath(watched);
    parameters.setStoragePath(storage);
    monitor.setParameters(parameters);
    monitor.start();
    for (int i = 0; i < newFiles; ++i)
        touch(QDir(watched).filePath(QStringLiteral("new%1.sgy").arg(i)));

    // Alternated, so that both see the same cache and the same load.
    int names = 0;
    std::vector<double> listings, ticks;
    for (int i = 0; i < rounds; ++i) {
        listings.push_back(milliseconds([&] {
            names =
                QDir(watched).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort).size();
        }));
        ticks.push_back(milliseconds([&] { monitor.tick(); }));
    }
    const double listing = medianOf(listings);
    const double tick = medianOf(ticks);
    monitor.stop();
    SSAttributesManager::deleteInstance();
    const double ratio = tick / listing;
    std::printf("files %d: tick median %.2f ms, bare listing median %.2f ms, ratio %.2f "
                "(bound %.1f)\n",
                names, tick, listing, ratio, bound);
    return ratio <= bound ? 0 : 1;
}
