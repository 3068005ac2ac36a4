#ifndef BENCHRATIO_H
#define BENCHRATIO_H

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// The middle value; the upper one of the two middle values of an even count; 0 for none.
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The fastest of the rounds, in milliseconds: the first round may pay for cold caches.
inline double bestOfMs(int rounds, const std::function<void()> &run)
{
    double fastest = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() * 1e-6);
    }
    return fastest;
}

// The fastest round of each of two runs taken in turn, in milliseconds: a change of the
// machine's speed between rounds meets both alike.
inline std::pair<double, double> bestOfMsInTurn(int rounds, const std::function<void()> &first,
                                                const std::function<void()> &second)
{
    double fastest[2] = { 1e300, 1e300 };
    for (int round = 0; round < rounds; ++round) {
        fastest[0] = std::min(fastest[0], bestOfMs(1, first));
        fastest[1] = std::min(fastest[1], bestOfMs(1, second));
    }
    return { fastest[0], fastest[1] };
}

// The faster of two rounds, in seconds.
inline double bestOfTwo(const std::function<void()> &run)
{
    return bestOfMs(2, run) * 1e-3;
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
