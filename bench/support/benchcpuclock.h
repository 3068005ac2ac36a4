#ifndef BENCHCPUCLOCK_H
#define BENCHCPUCLOCK_H

#include <ctime>

// The CPU seconds of CLOCK: the process's by default, or the calling thread's.
inline double benchCpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

#endif // BENCHCPUCLOCK_H
