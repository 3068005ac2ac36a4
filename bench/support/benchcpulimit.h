#ifndef BENCHCPULIMIT_H
#define BENCHCPULIMIT_H

#include "sysinfo.h"

#include <sched.h>

// Confines the calling thread, and every thread it starts while the limit holds, to the first
// CPUS of the CPUs it may run on; 0 leaves it alone. The old set comes back at destruction.
class BenchCpuLimit
{
public:
    explicit BenchCpuLimit(int cpus)
    {
        CPU_ZERO(&m_saved);
        if (cpus <= 0 || sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
            return;
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu) {
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &limited);
                ++taken;
            }
        }
        m_limited = sched_setaffinity(0, sizeof limited, &limited) == 0;
    }
    ~BenchCpuLimit()
    {
        if (m_limited)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    BenchCpuLimit(const BenchCpuLimit &) = delete;
    BenchCpuLimit &operator=(const BenchCpuLimit &) = delete;

    // The threads the attribute threads run their runnables on: their pool's size.
    static int attributeThreads() { return SysInfo::processorCount(); }

private:
    cpu_set_t m_saved;
    bool m_limited = false;
};

#endif // BENCHCPULIMIT_H
