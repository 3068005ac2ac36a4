#ifndef SYSINFO_H
#define SYSINFO_H

#include "sysinfo_global.h"

#include <QString>

class SYSINFO_EXPORT SysInfo
{
public:
    // Physical memory in bytes, lowered to the process's cgroup memory limit when that is lower;
    // read anew at most once a second.
    static quint64 totalMemory();

    // The memory limit of the cgroup that CGROUPFILE (the format of /proc/self/cgroup) names,
    // read under CGROUPROOT (normally /sys/fs/cgroup); 0 when there is none.
    static quint64 cgroupMemoryLimit(const QString &cgroupRoot, const QString &cgroupFile);

    // The CPUs the calling thread may run on (its affinity mask, as taskset sets it), at least 1.
    // Qt's idealThreadCount counts every CPU of the machine, however few the process may use.
    static int processorCount();
};

#endif // SYSINFO_H
