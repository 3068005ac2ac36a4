// The array conversions against the word routines they replace: every sign and exponent with a
// stratified sample of fractions, the special words, and every array length around the block
// size, in place and apart.

#include "conversion.h"
#include "ibmconversion.h"

#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The word routine as ibm2float ran it before arrays were converted as a whole.
quint32 wordIbm(quint32 stored, bool *noFraction)
{
    return IbmConversion::ibmToIeeeBits(qFromBigEndian(stored), noFraction);
}

quint32 wordFloat(quint32 bits)
{
    return qToBigEndian(IbmConversion::ieeeBitsToIbm(bits));
}

// Converts WORDS (stored IBM) as one array and compares word by word; returns ibm2float's result.
int expectIbmArrayMatchesWords(const std::vector<quint32> &words)
{
    std::vector<int> converted(words.begin(), words.end());
    const int result = ibm2float(converted.data(), converted.data(), int(converted.size()));
    bool noFraction = false;
    int mismatches = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const quint32 expected = wordIbm(words[i], &noFraction);
        if (quint32(converted[i]) != expected && ++mismatches <= 5) {
            ADD_FAILURE() << std::hex << "IBM " << qFromBigEndian(words[i]) << " gave "
                          << quint32(converted[i]) << ", the word routine " << expected;
        }
    }
    EXPECT_EQ(result, noFraction ? 1 : 0);
    return result;
}

TEST(ArrayConversion, IbmEveryExponentWithStratifiedFractions)
{
    // For each of the 256 sign-and-exponent bytes, each of the 65536 values of the fraction's
    // upper 16 bits with a random low byte: 2^24 words.
    std::mt19937 random(41);
    std::vector<quint32> words(1 << 16);
    for (quint32 top = 0; top < 256; ++top) {
        for (quint32 upper = 0; upper < (1u << 16); ++upper)
            words[upper] = qToBigEndian(top << 24 | upper << 8 | quint32(random() & 0xFFu));
        words[top] = qToBigEndian(top << 24); // no fraction, at a position that moves
        expectIbmArrayMatchesWords(words);
    }
}

TEST(ArrayConversion, FloatEveryExponentWithStratifiedMantissas)
{
    // For each sign and 8-bit exponent (zeros, denormals, infinities and NaNs included), each of
    // the 32768 values of the mantissa's upper 15 bits with a random low byte: 2^24 words.
    std::mt19937 random(37);
    std::vector<int> bits(1 << 15);
    std::vector<int> converted(bits.size());
    for (quint32 top = 0; top < 512; ++top) {
        for (quint32 upper = 0; upper < (1u << 15); ++upper)
            bits[upper] = int(top << 23 | upper << 8 | quint32(random() & 0xFFu));
        float2ibm(bits.data(), converted.data(), int(bits.size()));
        int mismatches = 0;
        for (size_t i = 0; i < bits.size(); ++i) {
            const quint32 expected = wordFloat(quint32(bits[i]));
            if (quint32(converted[i]) != expected && ++mismatches <= 5) {
                ADD_FAILURE() << std::hex << "IEEE " << quint32(bits[i]) << " gave "
                              << quint32(converted[i]) << ", the word routine " << expected;
            }
        }
    }
}

struct SpecialIbm
{
    quint32 ibm;
    quint32 ieee;
    const char *what;
};

const SpecialIbm specialIbmWords[] = {
    { 0x00000000u, 0x00000000u, "positive zero" },
    { 0x80000000u, 0x00000000u, "negative zero: no fraction, +0.0" },
    { 0x45000000u, 0x00000000u, "exponent without fraction" },
    { 0xC5000000u, 0x00000000u, "negative exponent without fraction" },
    { 0x00100000u, 0x00000000u, "smallest exponent: underflow" },
    { 0x80100000u, 0x00000000u, "negative underflow: +0.0, not -0.0" },
    { 0x21400000u, 0x00800000u, "smallest normal float" },
    { 0x213FFFFFu, 0x00000000u, "just below the normal range" },
    { 0x00000001u, 0x00000000u, "unnormalised, tiny" },
    { 0x60FFFFFFu, 0x7F7FFFFFu, "largest float, exactly" },
    { 0x61100000u, 0x7F7FFFFFu, "overflow: largest float" },
    { 0x7FFFFFFFu, 0x7F7FFFFFu, "largest IBM" },
    { 0xFFFFFFFFu, 0xFF7FFFFFu, "largest negative IBM" },
    { 0x41100000u, 0x3F800000u, "1.0" },
    { 0xC276A000u, 0xC2ED4000u, "-118.625" },
    { 0x41000001u, 0x35800000u, "unnormalised: five hexadecimal zeros" },
};

TEST(ArrayConversion, SpecialIbmWordsAnywhereInTheArray)
{
    // Each special word at every lane of three blocks and a tail.
    const int count = 3 * 64 + 11;
    for (const SpecialIbm &c : specialIbmWords) {
        std::vector<int> buffer(count);
        for (int i = 0; i < count; ++i)
            buffer[size_t(i)] = int(qToBigEndian(c.ibm));
        const int result = ibm2float(buffer.data(), buffer.data(), count);
        EXPECT_EQ(result, (c.ibm & 0xFFFFFFu) == 0 && c.ibm != 0 ? 1 : 0) << c.what;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(quint32(buffer[size_t(i)]), c.ieee) << c.what << " at " << i;
    }
}

TEST(ArrayConversion, SpecialFloatsAnywhereInTheArray)
{
    const struct
    {
        quint32 ieee;
        quint32 ibm;
        const char *what;
    } cases[] = {
        { 0x00000000u, 0x00000000u, "+0.0" },
        { 0x80000000u, 0xA1200000u, "-0.0: a tiny negative value" },
        { 0x00000001u, 0x21200000u, "smallest denormal: hidden bit set" },
        { 0x7F800000u, 0x61100000u, "infinity" },
        { 0x7FC00000u, 0x61180000u, "NaN" },
        { 0x7F7FFFFFu, 0x60FFFFFFu, "largest float" },
        { 0x3F800000u, 0x41100000u, "1.0" },
        { 0xC2ED4000u, 0xC276A000u, "-118.625" },
    };
    const int count = 2 * 64 + 5;
    for (const auto &c : cases) {
        std::vector<int> buffer(count, int(c.ieee));
        float2ibm(buffer.data(), buffer.data(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(qFromBigEndian(quint32(buffer[size_t(i)])), c.ibm) << c.what << " at " << i;
    }
}

TEST(ArrayConversion, EveryLengthAroundTheBlockInPlaceAndApart)
{
    std::mt19937 random(5);
    std::vector<quint32> words(300);
    for (quint32 &w : words)
        w = quint32(random());
    for (int count = 0; count <= 200; ++count) {
        for (int offset = 0; offset < 3; ++offset) {
            std::vector<int> source(words.begin(), words.end());
            std::vector<int> target(words.size(), 0x5A5A5A5A);
            ibm2float(source.data() + offset, target.data() + offset, count);
            bool unused = false;
            for (int i = 0; i < int(words.size()); ++i) {
                const bool inside = i >= offset && i < offset + count;
                const quint32 expected = inside ? wordIbm(words[size_t(i)], &unused) : 0x5A5A5A5Au;
                ASSERT_EQ(quint32(target[size_t(i)]), expected) << count << " words, at " << i;
                ASSERT_EQ(quint32(source[size_t(i)]), words[size_t(i)]) << "source changed";
            }
        }
    }
}

TEST(ArrayConversion, NoFractionIsReportedFromAnyBlock)
{
    for (int position : { 0, 63, 64, 130, 200 }) {
        std::vector<quint32> words(201, qToBigEndian(0x41100000u));
        words[size_t(position)] = qToBigEndian(0x80000000u);
        EXPECT_EQ(expectIbmArrayMatchesWords(words), 1) << position;
    }
    EXPECT_EQ(expectIbmArrayMatchesWords(std::vector<quint32>(201, qToBigEndian(0x41100000u))), 0);
}

} // namespace
