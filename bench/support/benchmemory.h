#ifndef BENCHMEMORY_H
#define BENCHMEMORY_H

#include <fstream>
#include <string>

// A field of the process's status in KiB; -1 where the kernel does not tell.
inline long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    }
    return -1;
}

// Peak resident memory in KiB since the last reset.
inline long peakRssKiB()
{
    return statusKiB("VmHWM:");
}

// Resident memory in KiB now.
inline long rssKiB()
{
    return statusKiB("VmRSS:");
}

// Starts a new peak at the present resident size.
inline void resetPeakRss()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

#endif // BENCHMEMORY_H
