#ifndef BENCHMEMORY_H
#define BENCHMEMORY_H

#include <fstream>
#include <string>

// Peak resident memory in KiB since the last reset; -1 where the kernel does not tell.
inline long peakRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Starts a new peak at the present resident size.
inline void resetPeakRss()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

#endif // BENCHMEMORY_H
