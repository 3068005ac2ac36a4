/*
 * Checks the conversion of IBM floats and integers to IEEE floats, the way back from IEEE to IBM,
 * the byte swaps, the EBCDIC tables and seeking with 64-bit offsets. Words meant as IBM input are
 * first put in big-endian order, and the results are read in host order. Expected values come from
 * worked words listed here, from a separate decoder in TraceFixtures and from a printed code table
 * that printedEntry parses. Several calls pass one buffer as both source and target, because
 * conversion in place is part of what is checked. The tests share only constants, so they can run
 * in any order.
 */
#include "conversion.h"
#include "tracefixtures.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

quint32 bigEndian(quint32 w)
{
    // On a little-endian host this reverses the four bytes, so an int holding the result has the
    // IBM word's sign and exponent byte first in memory.
    return qToBigEndian(w);
}

quint32 floatBits(float f)
{
    // Copying the bytes avoids reading a float through an integer pointer. Comparing bits also
    // tells -0.0 from +0.0, which a float comparison treats as equal.
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// One IBM word (host order) through ibm2float; returns the IEEE bits.
quint32 convertIbm(quint32 word, int *result = nullptr)
{
    int from = int(bigEndian(word));
    // A filler that is no expected result, so a call that writes nothing cannot pass for a
    // conversion to zero.
    int to = 0x12345678;
    const int r = ibm2float(&from, &to, 1);
    if (result)
        *result = r;
    return quint32(to);
}

// One word in, with the bits and the return value that must come out. Both words are written in
// host order; convertIbm does the swap.
struct IbmCase
{
    quint32 ibm;
    quint32 ieee;
    int result;
};

// An IBM word is a sign bit, a 7-bit power of 16 biased by 64, and a 24-bit fraction. For
// 0xC276A000 the power is 0x42 - 0x40 = 2 and the fraction 0x76A000 gives 0x76.A = 118.625. A
// leading hex digit below 8 needs one to three left shifts to bring the top bit up: 0x100001
// shifted by 3 is 0x800008, and without the implied one the low bits are 0x000008.
const IbmCase ibmCases[] = {
    { 0x00000000u, 0x00000000u, 0 },
    { 0x41100000u, 0x3F800000u, 0 }, // 1.0
    { 0xC276A000u, 0xC2ED4000u, 0 }, // -118.625
    { 0x7FFFFFFFu, 0x7F7FFFFFu, 0 }, // beyond float: largest float
    { 0xFFFFFFFFu, 0xFF7FFFFFu, 0 },
    { 0x80100000u, 0x00000000u, 0 }, // negative underflow: +0.0, not -0.0
    { 0x80000000u, 0x00000000u, 1 }, // negative zero: no fraction
    { 0x41800000u, 0x41000000u, 0 }, // leading hex digit 8: already normal (8.0)
    { 0x41400000u, 0x40800000u, 0 }, // leading digit 4 (4.0)
    { 0x41300000u, 0x40400000u, 0 }, // leading digit 3: two steps (3.0)
    { 0x41200000u, 0x40000000u, 0 }, // leading digit 2 (2.0)
    { 0x41100001u, 0x3F800008u, 0 }, // leading digit 1 keeps the low fraction bits
};

TEST(Ibm2Float, WorkedWords)
{
    for (const IbmCase &c : ibmCases) {
        // Neither 0 nor 1, so a return value that was never stored fails the check.
        int result = -1;
        EXPECT_EQ(convertIbm(c.ibm, &result), c.ieee) << std::hex << c.ibm;
        EXPECT_EQ(result, c.result) << std::hex << c.ibm;
    }
}

TEST(Ibm2Float, WordWithoutFractionDoesNotStopTheTrace)
{
    // The second word has a sign but no fraction. It makes the call return 1 and becomes zero,
    // while the two words after it must still be converted.
    const quint32 words[] = { 0x41100000u, 0x80000000u, 0xC276A000u, 0x41200000u };
    int buffer[4];
    for (int i = 0; i < 4; ++i)
        buffer[i] = int(bigEndian(words[i]));
    EXPECT_EQ(ibm2float(buffer, buffer, 4), 1);
    EXPECT_EQ(quint32(buffer[0]), 0x3F800000u);
    EXPECT_EQ(quint32(buffer[1]), 0u);
    EXPECT_EQ(quint32(buffer[2]), 0xC2ED4000u);
    EXPECT_EQ(quint32(buffer[3]), 0x40000000u);
}

TEST(Ibm2Float, NothingForEmptyCounts)
{
    // Left in host order on purpose: the test is that zero and negative counts leave the word
    // untouched, not what it would convert to.
    int word = 0x41100000;
    EXPECT_EQ(ibm2float(&word, &word, 0), 0);
    EXPECT_EQ(ibm2float(&word, &word, -3), 0);
    EXPECT_EQ(word, 0x41100000);
}

TEST(Ibm2Float, AgreesWithExactDecoderOverRandomWords)
{
    // The fixed seed repeats the same words on each run, so a reported mismatch can be reproduced.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<quint32> anyWord;
    const int count = 300000;
    std::vector<int> buffer(count);
    // The conversion overwrites its buffer, so the original words are kept here for the decoder
    // and the failure text.
    std::vector<quint32> words(count);
    for (int i = 0; i < count; ++i) {
        words[size_t(i)] = anyWord(random);
        buffer[size_t(i)] = int(bigEndian(words[size_t(i)]));
    }
    ibm2float(buffer.data(), buffer.data(), count);
    int mismatches = 0;
    // Stops after ten mismatches, since one wrong rule could otherwise print many thousands of
    // lines.
    for (int i = 0; i < count && mismatches < 10; ++i) {
        const quint32 expected = TraceFixtures::expectedIeeeBits(words[size_t(i)]);
        if (quint32(buffer[size_t(i)]) != expected) {
            ++mismatches;
            ADD_FAILURE() << std::hex << "IBM " << words[size_t(i)] << " gave "
                          << quint32(buffer[size_t(i)]) << ", expected " << expected;
        }
    }
}

TEST(Float2Ibm, KnownValuesStoredBigEndian)
{
    // Negative zero does not give the zero word. 0xA1200000 has the power 0x21 - 0x40 = -31 and
    // the fraction 1/8, so it stands for -2^-127.
    const struct
    {
        float value;
        quint32 ibm;
    } cases[] = { { 0.0f, 0x00000000u },
                  { -0.0f, 0xA1200000u },
                  { 1.0f, 0x41100000u },
                  { -118.625f, 0xC276A000u } };
    for (const auto &c : cases) {
        int from = int(floatBits(c.value));
        int to = 0;
        float2ibm(&from, &to, 1);
        // float2ibm leaves its result in big-endian order, so it is swapped back before the
        // comparison.
        EXPECT_EQ(qFromBigEndian(quint32(to)), c.ibm) << c.value;
    }
}

TEST(Float2Ibm, RoundTripsThroughIbm2Float)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> values(-1e6f, 1e6f);
    for (int i = 0; i < 1000; ++i) {
        const float v = values(random);
        int word = int(floatBits(v));
        // The big-endian result of this call is just what ibm2float takes, so no swap is needed
        // between the two.
        float2ibm(&word, &word, 1);
        ibm2float(&word, &word, 1);
        float back;
        std::memcpy(&back, &word, 4);
        // IBM keeps 21 to 24 fraction bits; truncation loses at most 3 low bits.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f);
        // Dropped bits move a value towards zero, so the result may never be larger in magnitude.
        // Three lost bits are at most 7 / 2^23, about 8.3e-7 of the value, which is why the
        // tolerance above is 1e-6.
        EXPECT_LE(std::fabs(back), std::fabs(v));
    }
}

TEST(IntegerConversions, ShortAndByteConvertInPlaceOnOddCounts)
{
    const short values[] = { 1, -2, 300, -32768, 32767 };
    float buffer[5];
    // The five shorts fill the first 10 of the buffer's 20 bytes. Writing float 0 covers shorts 0
    // and 1, so a plain pass from the front would destroy short 1 before reading it.
    auto *shorts = reinterpret_cast<short *>(buffer);
    for (int i = 0; i < 5; ++i)
        shorts[i] = short(qToBigEndian(quint16(values[i])));
    short2float(shorts, buffer, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(buffer[i], float(values[i]));

    const signed char bytes[] = { 0, -1, 127, -128, 5, -7, 3 };
    float out[7];
    // Single bytes have no byte order, so they are copied without a swap. They take 7 of the 28
    // bytes, and the same overlap applies.
    std::memcpy(out, bytes, sizeof bytes);
    byte2float(reinterpret_cast<signed char *>(out), out, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(out[i], float(bytes[i]));
}

TEST(IntegerConversions, LongLeavesItsSourceInHostOrder)
{
    const int values[] = { 1, -1, 123456789 };
    int source[3];
    for (int i = 0; i < 3; ++i)
        source[i] = int(qToBigEndian(quint32(values[i])));
    float out[3];
    long2float(source, out, 3);
    for (int i = 0; i < 3; ++i) {
        // The call swaps the source array itself as well as filling the output. A caller that
        // reads the source afterwards must not swap it again.
        EXPECT_EQ(source[i], values[i]);
        // 123456789 needs more than a float's 24 bits, so both sides round to 123456792.
        EXPECT_EQ(out[i], float(values[i]));
    }
}

TEST(ByteOrder, SwapsWordsAndArrays)
{
    // The swapped inputs above rely on a little-endian host; this states it outright.
    EXPECT_TRUE(littleEndian());
    short s = 0x1234;
    swap16(&s);
    EXPECT_EQ(s, 0x3412);
    int w = 0x11223344;
    swap32(&w);
    EXPECT_EQ(w, 0x44332211);
    quint16 pair[2] = { 0x0102, 0x0304 };
    swap16(pair, 2);
    EXPECT_EQ(pair[0], 0x0201);
    EXPECT_EQ(pair[1], 0x0403);
    // A count of zero must leave the pair as the previous call left it.
    swap16(pair, 0);
    EXPECT_EQ(pair[0], 0x0201);
}

// Arrays go in blocks with vector shuffles: every count around the block size, at an odd byte
// address too, swaps each word and writes nothing beyond the last.
// In place, and from a source of any alignment into another array, which the swap leaves as it
// was.
TEST(ByteOrder, SwapsArraysOfAnyCountAndAlignment)
{
    for (const int count : { 1, 7, 63, 64, 65, 127, 128, 129, 1000 }) {
        for (const int shift : { 0, 1 }) {
            for (const bool inPlace : { true, false }) {
                SCOPED_TRACE(testing::Message() << count << " words at +" << shift
                                                << (inPlace ? " in place" : " into another array"));
                // The 8 spare bytes leave at least 7 filler bytes after the last word, even when
                // the data start one byte in.
                std::vector<unsigned char> bytes(size_t(4 * count + 8), 0xA5);
                for (int i = 0; i < 4 * count; ++i)
                    bytes[size_t(shift + i)] = static_cast<unsigned char>(i * 7 + count);
                const std::vector<unsigned char> before = bytes;
                std::vector<unsigned char> other(bytes.size(), 0xA5);
                std::vector<unsigned char> &out = inPlace ? bytes : other;
                // The other array is written from its start even when the source begins at an odd
                // address, so the two can differ in alignment.
                const int at = inPlace ? shift : 0;
                if (inPlace)
                    swap32(bytes.data() + shift, count);
                else
                    swap32(bytes.data() + shift, other.data(), count);
                for (int i = 0; i < 4 * count; ++i)
                    ASSERT_EQ(out[size_t(at + i)], before[size_t(shift + (i ^ 3))]) << "byte " << i;
                for (size_t i = size_t(at + 4 * count); i < out.size(); ++i)
                    ASSERT_EQ(out[i], 0xA5);
                // With a shift of 1 in place, byte 0 lies before the data and must keep its
                // filler.
                ASSERT_TRUE(at == 0 || out[0] == 0xA5);
                if (!inPlace) {
                    ASSERT_EQ(bytes, before);
                }
            }
        }
    }
}

// The EBCDIC -> code page 866 table, row by row as printed.
const char *const printedRows[16] = {
    "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
    "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
    "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
    "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
    "20 20 20 20 20 20 20 20 20 20 5B 2E 3C 28 2B 21",
    "26 20 20 20 20 20 20 20 20 20 5D 24 2A 29 3B 5E",
    "2D 2F 20 20 20 20 20 20 20 20 7C 2C 25 5F 3E 3F",
    "20 20 20 20 20 20 EE A0 A1 60 3A 23 40 27 3D 22",
    "E6 61 62 63 64 65 66 67 68 69 A4 A5 E4 A3 E5 A8",
    "A9 6A 6B 6C 6D 6E 6F 70 71 72 AA AB AC AD AE AF",
    "EF 7E 73 74 75 76 77 78 79 7A E0 E1 E2 E3 A6 A2",
    "EC EB A7 E8 ED E9 E7 EA 9E 80 81 96 84 85 94 83",
    "7B 41 42 43 44 45 46 47 48 49 95 88 89 8A 8B 8C",
    "7D 4A 4B 4C 4D 4E 4F 50 51 52 8D 8E 8F 9F 90 91",
    "5C 20 53 54 55 56 57 58 59 5A 92 93 86 82 9C 9B",
    "30 31 32 33 34 35 36 37 38 39 87 98 9D 99 97 20",
};

uchar printedEntry(int code)
{
    // The high four bits pick the row and the low four the column: 0xC1 is row 12, entry 1, which
    // is 0x41, the letter A. The code must lie in 0 to 255.
    const QStringList row = QString::fromLatin1(printedRows[code >> 4]).split(QLatin1Char(' '));
    return uchar(row.at(code & 15).toUInt(nullptr, 16));
}

TEST(TextTables, EbcdicToTextMatchesThePrintedTable)
{
    char from[256];
    char to[256];
    for (int i = 0; i < 256; ++i)
        from[i] = char(i);
    // The target comes first here, unlike in the number conversions, which take the source first.
    ebcdic2ascii(to, from, 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(uchar(to[i]), printedEntry(i)) << "EBCDIC " << std::hex << i;
}

TEST(TextTables, TextToEbcdicInvertsEveryNonSpaceByte)
{
    int inverted = 0;
    for (int code = 0; code < 256; ++code) {
        const uchar text = printedEntry(code);
        // Many codes read as a space, so a space has no single code to go back to.
        if (text == 0x20)
            continue;
        char back;
        const char in = char(text);
        ascii2ebcdic(&back, &in, 1);
        EXPECT_EQ(uchar(back), uchar(code)) << "text byte " << std::hex << int(text);
        ++inverted;
    }
    EXPECT_EQ(inverted, 157); // each text byte other than the space has one code
}

TEST(TextTables, TextToEbcdicSpecialBytes)
{
    const struct
    {
        uchar text;
        // 0x80 follows the printed table. 0x9A is not in that table and shares 0x7D with the
        // apostrophe, so it does not survive a round trip. The other bytes listed, besides the
        // space itself, have no code and become the EBCDIC space 0x40.
        uchar ebcdic;
    } cases[] = { { 0x20, 0x40 }, { 0x9A, 0x7D }, { 0x80, 0xB9 }, { 0xFF, 0x40 }, { 0x00, 0x40 },
                  { 0x7F, 0x40 }, { 0xB0, 0x40 }, { 0xDF, 0x40 }, { 0xF0, 0x40 } };
    for (const auto &c : cases) {
        const char in = char(c.text);
        char out;
        ascii2ebcdic(&out, &in, 1);
        EXPECT_EQ(uchar(out), c.ebcdic) << std::hex << int(c.text);
    }
    for (int b = 0xB0; b <= 0xDF; ++b) {
        const char in = char(b);
        char out;
        ascii2ebcdic(&out, &in, 1);
        EXPECT_EQ(uchar(out), 0x40) << std::hex << b;
    }
}

TEST(Seek64, MovesPastFourGibibytesOnASparseFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = (dir.path() + "/sparse.bin").toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // 5 GiB + 3 does not fit in 32 bits: cut to 32 it would be 1 GiB + 3, and the comparison below
    // would fail.
    const qint64 far = (qint64(5) << 30) + 3;
    ASSERT_EQ(seek64(fd, far, SEEK_SET), far);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    EXPECT_EQ(seek64(fd, 0, SEEK_END), far + 1);
    // Starts from the end position set by the call before, so one step back lands on the byte
    // written.
    EXPECT_EQ(seek64(fd, -1, SEEK_CUR), far);
    char c = 0;
    ASSERT_EQ(::read(fd, &c, 1), 1);
    EXPECT_EQ(c, 'x');
    // A position before the start of the file is refused with -1.
    EXPECT_EQ(seek64(fd, -10, SEEK_SET), -1);
    ::close(fd);
}

} // namespace
