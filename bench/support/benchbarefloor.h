#ifndef BENCHBAREFLOOR_H
#define BENCHBAREFLOOR_H

// The floor and the FFTW reference of the attribute benchmarks, written bare: plain C++ and FFTW
// over plain arrays, none of the program's code, built for the processor it runs on. What the
// attributes of a record are made of, in the same precision: the test of every sample for
// infinities and NaNs, the windows laid on the traces by their offsets, each window's spectrum
// (less its mean, tapered, zero-padded to a power of two of at least twice its length,
// transformed, its magnitudes added to the window's mean spectrum), the sums of squares of the
// amplitude, the amplitudes ratio and the noise traces, and the signal/noise ratio's centring of
// every window and the correlation sums of neighbouring windows over the lags. The reference is
// the transforms of the same windows alone, laid the same way.

#include <cstdint>
#include <vector>

// A time window as the attribute benchmarks open it, along the offset; times in microseconds.
struct BenchBareWindow
{
    // A quadrangle: its four vertices (offset, time) in drawing order; empty for a moveout curve.
    std::vector<std::pair<double, double>> vertices;
    // A moveout curve: centred on sqrt((h / velocity)^2 + timeZero^2), size long, for offsets h
    // strictly between minimum and maximum.
    double velocity = 0, timeZero = 0, size = 0, minimum = 0, maximum = 0;
};

// One record: its traces' samples and offsets.
struct BenchBareRecord
{
    std::vector<const float *> traces;
    std::vector<double> offsets;
};

// What the records' attributes take: WINDOWS, the amplitudes ratio's numerator and denominator
// as places in WINDOWS, the noise traces' first-break velocity (distance per second) and the
// signal/noise ratio's lags each way.
struct BenchBareSetup
{
    std::vector<BenchBareWindow> windows;
    std::vector<int> numerator, denominator;
    int samples = 0;
    int interval = 0; // microseconds
    double firstBreakVelocity = 0;
    int maxLag = 0;
};

class BenchBareFloor
{
public:
    // The thread CPU seconds a record's steps took, summed, on one thread.
    struct Breakdown
    {
        double finite = 0, windows = 0, spectra = 0, sums = 0, correlations = 0;
    };

    // THREADS: the threads each run takes, one per CPU, each taking whole records in turn.
    BenchBareFloor(const BenchBareSetup &setup, int threads);
    ~BenchBareFloor();
    BenchBareFloor(const BenchBareFloor &) = delete;
    BenchBareFloor &operator=(const BenchBareFloor &) = delete;

    // Plans the transforms of every length the windows of RECORDS take (FFTW_MEASURE, as the
    // program plans); untimed, before the runs.
    void plan(const std::vector<const BenchBareRecord *> &records);
    // The reference: the windows laid and transformed.
    void transforms(const std::vector<const BenchBareRecord *> &records) const;
    // The floor; with BREAKDOWN (one thread only) the time of each step is added there.
    void work(const std::vector<const BenchBareRecord *> &records,
              Breakdown *breakdown = nullptr) const;
    // The samples the windows of RECORD cover, for a check against the program's laying.
    std::int64_t windowSamples(const BenchBareRecord &record) const;

private:
    struct Private;
    Private *d;
};

#endif // BENCHBAREFLOOR_H
