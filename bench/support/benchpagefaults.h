#ifndef BENCHPAGEFAULTS_H
#define BENCHPAGEFAULTS_H

#include <sys/resource.h>

// Minor page faults of the process so far: a step that meets memory fresh from the system pays
// one for each page it first touches, which on a virtual machine may cost tens of microseconds.
inline long benchMinorPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

#endif // BENCHPAGEFAULTS_H
