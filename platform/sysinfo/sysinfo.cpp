#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <malloc.h>
#include <mutex>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Before its name came to the system headers (glibc 2.35 knows it, Linux since 5.14).
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// v1 reports "no limit" as a huge page-rounded number close to 2^63.
constexpr quint64 unlimitedV1 = quint64(1) << 62;
// How long totalMemory() keeps what it read.
constexpr std::chrono::seconds memoryReadInterval(1);

// The number in FILE; 0 when it is absent, "max" or not a number.
quint64 readLimit(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const quint64 value = file.readAll().trimmed().toULongLong(&ok);
    return ok ? value : 0;
}

quint64 lower(quint64 a, quint64 b)
{
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return qMin(a, b);
}

// cgroup v2: memory.max of the cgroup and of each ancestor up to the root.
quint64 unifiedLimit(const QString &root, QString path)
{
    quint64 limit = 0;
    for (;;) {
        limit = lower(limit, readLimit(root + path + QStringLiteral("/memory.max")));
        if (path.isEmpty() || path == QLatin1String("/"))
            return limit;
        path.truncate(qMax(0, path.lastIndexOf(QLatin1Char('/'))));
    }
}

quint64 legacyLimit(const QString &root, const QString &path)
{
    quint64 limit = 0;
    for (const QString &dir :
         { root + QStringLiteral("/memory") + path, root + QStringLiteral("/memory") }) {
        const quint64 value = readLimit(dir + QStringLiteral("/memory.limit_in_bytes"));
        if (value < unlimitedV1)
            limit = lower(limit, value);
    }
    return limit;
}

} // namespace

quint64 SysInfo::cgroupMemoryLimit(const QString &cgroupRoot, const QString &cgroupFile)
{
    QFile file(cgroupFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    quint64 limit = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // "hierarchy-id:controllers:path"
        const int first = line.indexOf(QLatin1Char(':'));
        const int second = line.indexOf(QLatin1Char(':'), first + 1);
        if (first < 0 || second < 0)
            continue;
        const QString controllers = line.mid(first + 1, second - first - 1);
        QString path = line.mid(second + 1).trimmed();
        if (path == QLatin1String("/"))
            path.clear();
        if (line.startsWith(QLatin1String("0::")))
            limit = lower(limit, unifiedLimit(cgroupRoot, path));
        else if (controllers.split(QLatin1Char(',')).contains(QLatin1String("memory")))
            limit = lower(limit, legacyLimit(cgroupRoot, path));
    }
    return limit;
}

quint64 SysInfo::totalMemory()
{
    // Read at most once per interval: each index opened and each calculation asks, and the
    // cgroup files took a fifth of a millisecond a time; a limit changed is seen a second later.
    static std::mutex lock;
    static quint64 total = 0;
    static std::chrono::steady_clock::time_point due;
    const std::lock_guard<std::mutex> locker(lock);
    const auto now = std::chrono::steady_clock::now();
    if (total > 0 && now < due)
        return total;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    const quint64 physical = pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : 0;
    const quint64 limit =
        cgroupMemoryLimit(QStringLiteral("/sys/fs/cgroup"), QStringLiteral("/proc/self/cgroup"));
    total = lower(physical, limit);
    due = now + memoryReadInterval;
    return total;
}

int SysInfo::processorCount()
{
    // The mask may be wider than the default set on machines with very many CPUs.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t *set = CPU_ALLOC(cpus);
        const size_t size = CPU_ALLOC_SIZE(cpus);
        const int result = sched_getaffinity(0, size, set);
        const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (result == 0)
            return qMax(1, count);
        if (errno != EINVAL)
            break;
    }
    return qMax(1, QThread::idealThreadCount());
}

bool SysInfo::populateMemory(void *address, size_t bytes)
{
    if (!address || bytes == 0)
        return true;
    static const quintptr pageSize = quintptr(sysconf(_SC_PAGE_SIZE));
    const quintptr first = quintptr(address) & ~(pageSize - 1);
    const quintptr end = quintptr(address) + bytes;
    // Every page from FIRST to END holds a byte of the range, so all of them are mapped.
    return madvise(reinterpret_cast<void *>(first), size_t(end - first), MADV_POPULATE_WRITE)
        == 0;
}

void SysInfo::keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_TOP_PAD, 256 * 1024 * 1024);
}
