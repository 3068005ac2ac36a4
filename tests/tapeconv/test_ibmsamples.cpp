// The converter's IBM input and output, and its IEEE input to IEEE output, converted as whole
// arrays against the word-at-a-time routines they replaced: every sign and exponent with a
// stratified sample of fractions (2^24 samples each way), the special words, and a descale factor.

#include "abstracttrace.h"
#include "dataformats.h"
#include "sampleconverter.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace tapeconv;

namespace {

// A trace holding given raw samples.
class RawTrace : public AbstractTrace
{
public:
    explicit RawTrace(const std::vector<quint32> &bigEndianWords)
    {
        m_samples.resize(int(bigEndianWords.size()), 4);
        std::memcpy(m_samples.data(), bigEndianWords.data(), 4 * bigEndianWords.size());
    }
    AbstractTrace *clone() const override { return nullptr; }
    qint64 readHeader(QDataStream &) override { return -1; }
    qint64 readSamples(QDataStream &) override { return -1; }
    const uchar *block(int, int, int *) const override { return nullptr; }
};

// The decoding as it was: the exact value by ldexp, rounded once to float.
float wordDecoded(quint32 word)
{
    const int exponent = int((word >> 24) & 0x7f) - 64;
    const double value = std::ldexp(double(word & 0xffffff), 4 * exponent - 24);
    return float((word >> 31) ? -value : value);
}

// The encoding as it was, as a host-order word.
quint32 wordEncoded(float value)
{
    const quint32 sign = std::signbit(value) ? 0x80000000u : 0u;
    if (std::isnan(value) || std::isinf(value))
        return sign | 0x7fffffffu;
    if (value == 0.0f)
        return sign;
    int p = 0;
    const double m = std::frexp(std::fabs(double(value)), &p);
    const int q = p > 0 ? (p + 3) / 4 : -((-p) / 4);
    const quint32 bits = quint32(std::ldexp(std::ldexp(m, p - 4 * q), 24));
    return sign | quint32(q + 64) << 24 | (bits & 0xffffff);
}

quint32 bitsOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Converts WORDS (host order) from FROM to TO as one trace with the descale EXPONENT and
// compares every output word (host order) with EXPECTED(word).
void expectConverted(const std::vector<quint32> &words, int from, int to, float exponent,
                     const std::function<quint32(quint32)> &expected)
{
    std::vector<quint32> stored(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        stored[i] = qToBigEndian(words[i]);
    SampleConverter converter;
    converter.select(from, to);
    converter.setDescaleExponent(exponent);
    QByteArray out;
    int length = 0;
    ASSERT_EQ(converter.convert(RawTrace(stored), out, length), 0);
    ASSERT_EQ(size_t(length), 4 * words.size());
    int mismatches = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const quint32 got = qFromBigEndian<quint32>(out.constData() + 4 * i);
        if (got != expected(words[i]) && ++mismatches <= 5) {
            ADD_FAILURE() << std::hex << words[i] << " gave " << got << ", expected "
                          << expected(words[i]);
        }
    }
}

// Decodes IBM WORDS to IEEE output with the descale EXPONENT.
void expectMatchesWordDecoding(const std::vector<quint32> &words, float exponent)
{
    const float factor = std::exp2(exponent);
    expectConverted(words, FormatIbmFloat32, FormatIeeeFloat32, exponent,
                    [factor](quint32 w) { return bitsOf(wordDecoded(w) * factor); });
}

TEST(IbmSamples, EveryExponentWithStratifiedFractions)
{
    std::mt19937 random(48);
    std::vector<quint32> words(1 << 16);
    for (quint32 top = 0; top < 256; ++top) {
        for (quint32 upper = 0; upper < (1u << 16); ++upper)
            words[upper] = top << 24 | upper << 8 | quint32(random() & 0xffu);
        expectMatchesWordDecoding(words, 0.0f);
    }
}

TEST(IbmSamples, SpecialWordsAndDescaling)
{
    const std::vector<quint32> specials = {
        0x00000000u, // +0.0
        0x80000000u, // -0.0 stays negative
        0xc5000000u, // no fraction: -0.0
        0x00100000u, // far below the float range: +0.0
        0x80100000u, // and -0.0
        0x21200000u, // 2^-127: a denormal
        0x1b800000u, // 2^-149: the smallest denormal
        0x1b400000u, // 2^-150: rounds to even, +0.0
        0x1b400001u, // just above 2^-150: rounds up to the smallest denormal
        0x60ffffffu, // largest float
        0x61100000u, // 2^128: infinity
        0xffffffffu, // -infinity
        0x41100000u, // 1.0
        0xc276a000u, // -118.625
    };
    for (float exponent : { 0.0f, 3.0f, -2.0f }) {
        std::vector<quint32> words;
        for (int repeat = 0; repeat < 12; ++repeat) // every lane of whole blocks and a tail
            words.insert(words.end(), specials.begin(), specials.end());
        expectMatchesWordDecoding(words, exponent);
    }
}

// Encodes IEEE WORDS to IBM; IEEE input reads NaNs as infinities.
void expectMatchesWordEncoding(const std::vector<quint32> &words)
{
    expectConverted(words, FormatIeeeFloat32, FormatIbmFloat32, 0.0f, [](quint32 w) {
        const quint32 input = qToBigEndian(w);
        return wordEncoded(SampleConverter::decodeIeee(reinterpret_cast<const uchar *>(&input)));
    });
}

// Every sign and exponent with a stratified sample of mantissas, zeros, denormals, infinities
// and NaNs included, passed to CHECK a block at a time.
void forEveryExponent(const std::function<void(const std::vector<quint32> &)> &check)
{
    std::mt19937 random(49);
    std::vector<quint32> words(1 << 15);
    for (quint32 top = 0; top < 512; ++top) {
        for (quint32 upper = 0; upper < (1u << 15); ++upper)
            words[upper] = top << 23 | upper << 8 | quint32(random() & 0xffu);
        words[top % words.size()] = top << 23; // zero mantissa: signed zeros and infinities
        check(words);
    }
}

TEST(IbmSamples, EncodingEveryExponentWithStratifiedMantissas)
{
    forEveryExponent(expectMatchesWordEncoding);
}

// IEEE input to IEEE output: each word read as the word-at-a-time decoding read it (NaNs as
// infinities), times the descale factor, written back as it was.
TEST(IeeeSamples, EveryExponentWithStratifiedMantissasAndDescaling)
{
    for (float exponent : { 0.0f, 3.0f, -2.0f, -126.0f }) {
        const float factor = std::exp2(exponent);
        forEveryExponent([exponent, factor](const std::vector<quint32> &words) {
            expectConverted(words, FormatIeeeFloat32, FormatIeeeFloat32, exponent,
                            [factor](quint32 w) {
                                const quint32 input = qToBigEndian(w);
                                return bitsOf(SampleConverter::decodeIeee(
                                                  reinterpret_cast<const uchar *>(&input))
                                              * factor);
                            });
        });
    }
}

} // namespace
