#ifndef BENCHRATIO_H
#define BENCHRATIO_H

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

// The faster of two rounds, in seconds: the first round may pay for cold caches.
inline double bestOfTwo(const std::function<void()> &run)
{
    double fastest = 1e300;
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() * 1e-9);
    }
    return fastest;
}

// Prints the time against its reference measured in the same run; whether the ratio is within
// the bound.
inline bool reportRatio(const char *what, double measured, double reference, double bound)
{
    const double ratio = measured / reference;
    std::printf("%-48s %8.3f s  reference %8.3f s  ratio %5.2f (bound %.1f)\n", what, measured,
                reference, ratio, bound);
    return ratio <= bound;
}

#endif // BENCHRATIO_H
