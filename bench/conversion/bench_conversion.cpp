// Sample conversion benchmark: the array conversions of keysort (ibm2float, float2ibm) against
// the word-at-a-time routines they replaced, kept here as the reference, and against memcpy of
// the same bytes. Every one of the 2^32 words goes through each routine once per run, in
// cache-sized chunks, and the array results are checked bit for bit against the reference.
//
//   bench_conversion [--tiny] [--runs N]
//
// --tiny walks 2^24 words only. Figures: GB/s of source words, and the ratios measured in the
// same run; the summary gives min/median/max over the runs.

#include "conversion.h"
#include "ibmconversion.h"

#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 256 KiB of words: source, results and reference stay in the second-level cache, so that the
// conversion, not the memory, is measured.
constexpr int chunkWords = 1 << 16;

// ibm2float as it was: one word at a time through the word routine.
__attribute__((noinline)) int referenceIbm2float(const int *from, int *to, int count)
{
    bool noFraction = false;
    for (int i = 0; i < count; ++i)
        to[i] = int(IbmConversion::ibmToIeeeBits(qFromBigEndian(quint32(from[i])), &noFraction));
    return noFraction ? 1 : 0;
}

// float2ibm as it was.
__attribute__((noinline)) void referenceFloat2ibm(const int *from, int *to, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = int(qToBigEndian(IbmConversion::ieeeBitsToIbm(quint32(from[i]))));
}

// The array form built for the SSE2 baseline only, to show what the wider builds add.
__attribute__((noinline)) int baselineIbm2float(const int *from, int *to, int count)
{
    return IbmConversion::convertWords(from, to, count, IbmConversion::storedIbmToIeeeBits) ? 1 : 0;
}

struct Times
{
    double array = 0;
    double baseline = 0;
    double reference = 0;
    double copy = 0;
    quint64 mismatches = 0;
};

template<typename F> double timed(F &&f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Buffers
{
    std::vector<int> source = std::vector<int>(chunkWords);
    std::vector<int> result = std::vector<int>(chunkWords);
    std::vector<int> expected = std::vector<int>(chunkWords);

    quint64 differences() const
    {
        return std::memcmp(result.data(), expected.data(), sizeof(int) * chunkWords) ? 1 : 0;
    }
};

Times walkIbm(quint64 words)
{
    Times t;
    Buffers b;
    for (quint64 base = 0; base < words; base += chunkWords) {
        for (int i = 0; i < chunkWords; ++i)
            b.source[size_t(i)] = int(qToBigEndian(quint32(base + quint64(i))));
        int r = 0, e = 0;
        t.array += timed([&] { r = ibm2float(b.source.data(), b.result.data(), chunkWords); });
        t.reference +=
            timed([&] { e = referenceIbm2float(b.source.data(), b.expected.data(), chunkWords); });
        t.mismatches += b.differences() + (r != e ? 1 : 0);
        t.baseline +=
            timed([&] { r = baselineIbm2float(b.source.data(), b.result.data(), chunkWords); });
        t.mismatches += b.differences() + (r != e ? 1 : 0);
        t.copy +=
            timed([&] { std::memcpy(b.result.data(), b.source.data(), sizeof(int) * chunkWords); });
    }
    return t;
}

Times walkFloat(quint64 words)
{
    Times t;
    Buffers b;
    for (quint64 base = 0; base < words; base += chunkWords) {
        for (int i = 0; i < chunkWords; ++i)
            b.source[size_t(i)] = int(quint32(base + quint64(i)));
        t.array += timed([&] { float2ibm(b.source.data(), b.result.data(), chunkWords); });
        t.reference +=
            timed([&] { referenceFloat2ibm(b.source.data(), b.expected.data(), chunkWords); });
        t.mismatches += b.differences();
        t.copy +=
            timed([&] { std::memcpy(b.result.data(), b.source.data(), sizeof(int) * chunkWords); });
    }
    return t;
}

void printRun(const char *name, const Times &t, quint64 words)
{
    const double gb = double(words) * 4 / 1e9;
    std::printf("%-10s array %6.2f GB/s", name, gb / t.array);
    if (t.baseline > 0)
        std::printf("  (SSE2 build %6.2f)", gb / t.baseline);
    std::printf("  word routine %6.2f GB/s  memcpy %6.2f GB/s  array/word %.2fx  array/memcpy "
                "%.2f  mismatched chunks %llu\n",
                gb / t.reference, gb / t.copy, t.reference / t.array, t.copy / t.array,
                static_cast<unsigned long long>(t.mismatches));
}

void printSpread(const char *what, std::vector<double> values, double bound)
{
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    std::printf("%-34s min %.2f  median %.2f  max %.2f   target >= %.1f: %s\n", what,
                values.front(), median, values.back(), bound, median >= bound ? "met" : "missed");
}

} // namespace

int main(int argc, char **argv)
{
    quint64 words = quint64(1) << 32;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tiny"))
            words = quint64(1) << 24;
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    const char *build = __builtin_cpu_supports("x86-64-v4") ? "AVX-512"
        : __builtin_cpu_supports("avx2")                    ? "AVX2"
                                                            : "SSE2";
    std::printf("%llu words per routine and run; the array build that runs: %s\n",
                static_cast<unsigned long long>(words), build);
    std::vector<double> ibmRatios, floatRatios;
    quint64 mismatches = 0;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d\n", run);
        const Times ibm = walkIbm(words);
        printRun("ibm2float", ibm, words);
        const Times ieee = walkFloat(words);
        printRun("float2ibm", ieee, words);
        ibmRatios.push_back(ibm.reference / ibm.array);
        floatRatios.push_back(ieee.reference / ieee.array);
        mismatches += ibm.mismatches + ieee.mismatches;
    }
    printSpread("ibm2float array / word routine", ibmRatios, 3.0);
    printSpread("float2ibm array / word routine", floatRatios, 1.0);
    if (mismatches) {
        std::printf("FAILED: %llu chunks differ from the word routines\n",
                    static_cast<unsigned long long>(mismatches));
        return 1;
    }
    std::printf("every word bit-identical to the word routines\n");
    return 0;
}
