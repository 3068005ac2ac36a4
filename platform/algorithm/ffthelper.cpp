#include "ffthelper.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {

constexpr int PowerSlots = 31;

// The exponent of a power of two, -1 for any other n.
int powerOfTwoExponent(int n)
{
    if (n <= 0 || (n & (n - 1)) != 0)
        return -1;
    int exponent = 0;
    while ((1 << exponent) != n)
        ++exponent;
    return exponent;
}

} // namespace

struct FftHelper::Private
{
    Private()
    {
        // FFTW's own lock around its planner, so that no planning anywhere in the process can
        // run beside ours.
        fftwf_make_planner_thread_safe();
    }

    QMutex mutex;
    QHash<int, fftwf_plan> forwardPlans;
    QHash<int, fftwf_plan> inversePlans;
    // The plans of power-of-two sizes, read without the lock once made: the attribute threads
    // transform thousands of windows per seismogram from many threads, and a shared lock on
    // every transform makes them queue.
    std::atomic<fftwf_plan> forwardPowers[PowerSlots] = {};
    std::atomic<fftwf_plan> inversePowers[PowerSlots] = {};

    fftwf_plan plan(int n, bool forward)
    {
        const int exponent = powerOfTwoExponent(n);
        if (exponent >= 0 && exponent < PowerSlots) {
            std::atomic<fftwf_plan> &slot = (forward ? forwardPowers : inversePowers)[exponent];
            fftwf_plan p = slot.load(std::memory_order_acquire);
            if (!p) {
                p = makePlan(n, forward);
                slot.store(p, std::memory_order_release);
            }
            return p;
        }
        return makePlan(n, forward);
    }

    // The plan of size n, made once under the lock and kept: FFTW_MEASURE times candidate
    // algorithms (a plan runs about a third faster than an estimated one, for a planning time
    // paid once per size and process; FFTW keeps what it learnt as wisdom in memory, so the
    // inverse of a measured size plans faster). Measuring overwrites the arrays, so plans are
    // made on scratch arrays and executed on the callers' through the new-array interface.
    fftwf_plan makePlan(int n, bool forward)
    {
        QMutexLocker locker(&mutex);
        QHash<int, fftwf_plan> &plans = forward ? forwardPlans : inversePlans;
        const auto found = plans.constFind(n);
        if (found != plans.constEnd())
            return found.value();
        RealBuffer real = allocReal(n);
        ComplexBuffer complex = allocComplex(n);
        const fftwf_plan p = forward
            ? fftwf_plan_dft_r2c_1d(n, real.get(), complex.get(), FFTW_MEASURE)
            : fftwf_plan_dft_c2r_1d(n, complex.get(), real.get(), FFTW_MEASURE);
        plans.insert(n, p);
        return p;
    }
};

namespace {
QMutex instanceMutex;
// Read without the lock once made: every transform of every attribute thread asks for it.
std::atomic<FftHelper *> theInstance { nullptr };
} // namespace

FftHelper::FftHelper()
    : d(new Private)
{ }

FftHelper::~FftHelper()
{
    for (fftwf_plan p : qAsConst(d->forwardPlans))
        fftwf_destroy_plan(p);
    for (fftwf_plan p : qAsConst(d->inversePlans))
        fftwf_destroy_plan(p);
    delete d;
}

FftHelper *FftHelper::instance()
{
    FftHelper *helper = theInstance.load(std::memory_order_acquire);
    if (helper)
        return helper;
    QMutexLocker locker(&instanceMutex);
    helper = theInstance.load(std::memory_order_relaxed);
    if (!helper) {
        helper = new FftHelper;
        theInstance.store(helper, std::memory_order_release);
    }
    return helper;
}

void FftHelper::deleteInstance()
{
    QMutexLocker locker(&instanceMutex);
    delete theInstance.exchange(nullptr);
}

int FftHelper::nextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

FftHelper::RealBuffer FftHelper::allocReal(int n)
{
    return RealBuffer(fftwf_alloc_real(size_t(qMax(n, 1))));
}

FftHelper::ComplexBuffer FftHelper::allocComplex(int n)
{
    return ComplexBuffer(fftwf_alloc_complex(size_t(qMax(n, 1) / 2 + 1)));
}

void FftHelper::forward(int n, float *in, fftwf_complex *out)
{
    fftwf_execute_dft_r2c(d->plan(n, true), in, out);
}

void FftHelper::inverse(int n, fftwf_complex *in, float *out)
{
    fftwf_execute_dft_c2r(d->plan(n, false), in, out);
}
