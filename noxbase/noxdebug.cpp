#include "noxdiagnostics.h"

#include <QThread>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// One file name for the whole process; the lock keeps a name change and the appends of
// several threads apart.
std::mutex debugLogMutex;
char debugLogName[1024] = "tracedisplay.log";

} // namespace

void noxDebug(const char *line, const char *fileName)
{
    std::lock_guard<std::mutex> lock(debugLogMutex);
    if (fileName && std::strlen(fileName) < sizeof debugLogName)
        std::strcpy(debugLogName, fileName);
    std::FILE *file = std::fopen(debugLogName, "a");
    if (!file)
        return;
    std::fputs(line ? line : "", file);
    std::fputc('\n', file);
    std::fclose(file);
}

void noxSleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void noxSetCrashHandler() { }

QString x11DisplayName()
{
    return QString::fromLocal8Bit(qgetenv("DISPLAY"));
}
