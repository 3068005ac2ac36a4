#ifndef FFTHELPER_H
#define FFTHELPER_H

#include "algorithm_global.h"

#include <fftw3.h>
#include <memory>

// Single-precision real transforms on FFTW. Plans are made once per size (the planner is not
// thread-safe, so it runs behind a mutex) and then executed on the caller's arrays, which is
// safe from any thread. The arrays must come from allocReal/allocComplex, so that they have the
// alignment the plans were made for.
class ALGORITHM_EXPORT FftHelper
{
public:
    struct Deleter
    {
        void operator()(void *p) const { fftwf_free(p); }
    };
    using RealBuffer = std::unique_ptr<float[], Deleter>;
    using ComplexBuffer = std::unique_ptr<fftwf_complex[], Deleter>;

    static FftHelper *instance();
    static void deleteInstance();

    // The smallest power of two that is at least n (1 for n <= 1).
    static int nextPowerOfTwo(int n);
    static RealBuffer allocReal(int n);
    // n / 2 + 1 bins for a real transform of size n.
    static ComplexBuffer allocComplex(int n);

    // Unnormalised real-to-complex transform of n samples into n / 2 + 1 bins.
    void forward(int n, float *in, fftwf_complex *out);
    // Unnormalised inverse of n / 2 + 1 bins into n samples; the input is overwritten.
    void inverse(int n, fftwf_complex *in, float *out);

private:
    FftHelper();
    ~FftHelper();
    Q_DISABLE_COPY(FftHelper)

    struct Private;
    Private *d;
};

#endif // FFTHELPER_H
