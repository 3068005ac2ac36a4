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

    // Faults in the pages that the BYTES from ADDRESS lie on, writable, in one call, and leaves
    // their contents as they are. A page touched for the first time is otherwise faulted in on
    // its own, which on a virtual machine costs about twice as much. False where the system
    // cannot (before Linux 5.14): the pages are then faulted in as they are touched.
    static bool populateMemory(void *address, size_t bytes);

    // Keeps the heap memory the process frees for its next allocations instead of handing it
    // back to the system. Work that allocates afresh each time (seismograms read trace by trace
    // into fresh buffers, an import's maps, tables and point files) then reuses pages already
    // mapped: each page touched for the first time is otherwise faulted in again, which cost
    // about 40 % of a warm seismogram read on a virtual machine. Called first thing in main(),
    // before any thread starts.
    static void keepFreedMemory();
};

#endif // SYSINFO_H
