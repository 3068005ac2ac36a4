// The dataset library's number functions must agree with the trace readers' conversions: there is
// one IBM conversion and one EBCDIC table in the program.
#include <conversion.h>
#include <datasetnamespace.h>

#include <QtEndian>
#include <cfloat>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Gives the bit pattern, so that comparisons tell 0.0f from -0.0f and allow no rounding.
int floatBits(float value)
{
    int bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(DatasetConversion, ByteOrderHelpers)
{
    EXPECT_EQ(DatasetNameSpace::littleEndian(), Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    short s = 0x1234;
    DatasetNameSpace::swap16(&s);
    EXPECT_EQ(s, short(0x3412));
    int i = 0x12345678;
    DatasetNameSpace::swap32(&i);
    EXPECT_EQ(i, 0x78563412);
    // With the sign bit set, a swap that shifts a signed value could smear ones into the upper
    // bytes. The bytes FF 00 00 80 must simply come out as 80 00 00 FF.
    int negative = int(0xFF000080u);
    DatasetNameSpace::swap32(&negative);
    EXPECT_EQ(negative, int(0x800000FFu));
}

TEST(DatasetConversion, IbmToFloatAgreesWithTraceReaders)
{
    // IBM words in host order: zero, one, -118.625, negative zero, the smallest and largest
    // magnitudes, words below and above the IEEE range, a word without fraction.
    const quint32 words[] = { 0x00000000u, 0x41100000u, 0xC276A000u, 0x80000000u,
                              0x00100000u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x20FFFFFFu,
                              0x60FFFFFFu, 0x3F000000u, 0x40000001u, 0x61100000u };
    for (quint32 word : words) {
        // Both conversions take the word as it lies in a file, big-endian, whatever the host order
        // is.
        int file = int(qToBigEndian(word));
        int expected = 0;
        // Each function gets its own input variable, so nothing the first does to its argument can
        // affect the second.
        int fileCopy = file;
        ibm2float(&fileCopy, &expected, 1);
        int converted = 0;
        DatasetNameSpace::ibmToFloat(&file, &converted);
        EXPECT_EQ(converted, expected) << std::hex << word;
    }
    // Agreement alone would also hold if both were wrong in the same way, so one known value is
    // fixed: 0x41100000 is 1/16 * 16^1 = 1.
    int one = int(qToBigEndian(0x41100000u));
    int bits = 0;
    DatasetNameSpace::ibmToFloat(&one, &bits);
    EXPECT_EQ(bits, floatBits(1.0f));
}

TEST(DatasetConversion, FloatToIbmAgreesWithTraceReaders)
{
    const float values[] = { 0.0f,    -0.0f,    1.0f,   -118.625f, FLT_MIN, -FLT_MIN,
                             FLT_MAX, -FLT_MAX, 1e-40f, 0.1f,      3.0e38f, -7.5f };
    for (float value : values) {
        // Here the input is in host order and the result in file order, the reverse of the test
        // above. The list includes both zeros, both ends of the normal range and the subnormal
        // 1e-40f.
        int native = floatBits(value);
        int expected = 0;
        int nativeCopy = native;
        float2ibm(&nativeCopy, &expected, 1);
        int converted = 0;
        DatasetNameSpace::floatToIbm(&native, &converted);
        EXPECT_EQ(converted, expected) << value;
    }
    int one = floatBits(1.0f);
    int ibm = 0;
    DatasetNameSpace::floatToIbm(&one, &ibm);
    EXPECT_EQ(qFromBigEndian(quint32(ibm)), 0x41100000u);
}

TEST(DatasetConversion, EbcdicTextAgreesWithTraceReadersOnEveryByte)
{
    char all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    char expected[256];
    // The target comes first in this function, but second in asciiToEbcdic().
    ebcdic2ascii(expected, all, 256);

    char target[256];
    // Despite its name the function turns EBCDIC into ASCII, as the letters at the end show: 0xC1
    // becomes A.
    DatasetNameSpace::asciiToEbcdic(all, target, 256);
    EXPECT_EQ(QByteArray(target, 256), QByteArray(expected, 256));

    // In place.
    DatasetNameSpace::asciiToEbcdic(all, all, 256);
    EXPECT_EQ(QByteArray(all, 256), QByteArray(expected, 256));

    char letters[] = { char(0xC1), char(0xC2), char(0x40), char(0xF1) };
    DatasetNameSpace::asciiToEbcdic(letters, letters, 4);
    EXPECT_EQ(QByteArray(letters, 4), QByteArray("AB 1"));
}
