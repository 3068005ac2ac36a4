#ifndef SAMPLESUMS_H
#define SAMPLESUMS_H

#include "algorithm_global.h"

// The sum of the values, of their squares or of their absolute values over a series of
// single-precision samples that comes in runs, in double. Each sample goes to one of sixteen
// partial sums by its place in the whole series, and each partial sum takes its samples in order,
// so that the additions of neighbouring samples overlap and the result does not depend on where
// the runs are cut: a series summed in one run or in several, or beside another, gives the same
// bits. Against one running sum in single precision it is about seven times faster with AVX2, and
// as exact as double allows.
class ALGORITHM_EXPORT SampleSums
{
public:
    enum Term { Values, Squares, Absolutes };
    // The builds of the loop, which give the same bits: the fastest this processor runs, the SSE2
    // baseline of x86-64, AVX2, which widens four samples in one instruction and runs only where
    // hasAvx2(), and AVX-512, which widens eight and runs only where hasAvx512().
    enum Build { FastestBuild, BaselineBuild, Avx2Build, Avx512Build };

    explicit SampleSums(Term term, Build build = FastestBuild)
        : m_term(term)
        , m_build(build)
    { }

    // Adds the terms of the COUNT samples X, which follow those added before; none for a COUNT
    // of 0 or below.
    void add(const float *x, int count);
    // Writes the COUNT samples X less MEAN, rounded to single precision, to CENTRED (which may be
    // X) and adds their terms as written.
    void addCentred(const float *x, int count, double mean, float *centred);
    // The sum of the terms added so far, its partial sums added in a fixed order.
    double sum() const;
    // The samples added so far.
    qint64 count() const { return m_count; }

    static const int Lanes = 16;
    static bool hasAvx2();
    static bool hasAvx512();

private:
    void addSamples(const float *x, int count, double mean, float *centred);

    Term m_term;
    Build m_build;
    double m_lanes[Lanes] = {};
    qint64 m_count = 0;
};

#endif // SAMPLESUMS_H
