/*
 * Converts samples, words and text between the big-endian trace-file form and host order. Word
 * conversions hand their loops to IbmConversion::convertWords, while the integer converters loop
 * here and choose their direction so that in-place use works. Byte order is settled at compile
 * time.
 */
#include "conversion.h"

#include "ibmconversion.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <unistd.h>

// seek64() casts its offset to off_t, and a narrower type would cut off positions in large files.
static_assert(sizeof(off_t) == 8, "file offsets must be 64-bit");

namespace {

constexpr bool hostIsLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

inline uint32_t bigEndianWord(uint32_t w)
{
    return hostIsLittleEndian ? qbswap(w) : w;
}

VELMORA_ARRAY_DISPATCH int ibmArrayToFloat(const int *from, int *to, int count)
{
    return IbmConversion::convertWords(from, to, count, IbmConversion::storedIbmToIeeeBits) ? 1 : 0;
}

VELMORA_ARRAY_DISPATCH void floatArrayToIbm(const int *from, int *to, int count)
{
    IbmConversion::convertWords(from, to, count, [](uint32_t bits, uint32_t *) {
        return IbmConversion::ieeeBitsToStoredIbm(bits);
    });
}

// Source and destination may share memory with different types: go through memcpy so that the
// accesses may alias.
inline void storeFloat(float *to, int i, float value)
{
    std::memcpy(reinterpret_cast<char *>(to) + 4 * qsizetype(i), &value, sizeof value);
}

} // namespace

qint64 seek64(int descriptor, qint64 offset, int origin)
{
    // Returns the new position from the start of the file, or -1 on failure, as lseek does.
    return lseek(descriptor, off_t(offset), origin);
}

bool littleEndian()
{
    return hostIsLittleEndian;
}

void swap16(void *data, int count)
{
    auto *words = static_cast<uint16_t *>(data);
    for (int i = 0; i < count; ++i)
        words[i] = qbswap(words[i]);
}

// Every sample of a big-endian IEEE trace comes through here: in blocks, with vector shuffles.
VELMORA_ARRAY_DISPATCH void swap32(const void *from, void *to, int count)
{
    IbmConversion::convertWords(from, to, count, [](uint32_t w, uint32_t *) { return qbswap(w); });
}

void swap32(void *data, int count)
{
    swap32(data, data, count);
}

void swap16(short *word)
{
    swap16(word, 1);
}

void swap32(int *word)
{
    swap32(word, 1);
}

int ibm2float(const int *from, int *to, int count)
{
    return ibmArrayToFloat(from, to, count);
}

void float2ibm(int *from, int *to, int count)
{
    floatArrayToIbm(from, to, count);
}

void long2float(int *from, float *to, int count)
{
    for (int i = 0; i < count; ++i) {
        // Source and target elements have the same size, so walking forward is fine in place: each
        // word is read before its float overwrites it.
        from[i] = int(bigEndianWord(uint32_t(from[i])));
        storeFloat(to, i, float(from[i]));
    }
}

void short2float(short *from, float *to, int count)
{
    // Float i fills bytes 4i to 4i + 3. In place, float 3 goes to bytes 12 to 15 while the shorts
    // still to be read lie in bytes 0 to 5. The buffer must hold 4 bytes per sample.
    for (int i = count - 1; i >= 0; --i) {
        uint16_t raw;
        std::memcpy(&raw, reinterpret_cast<const char *>(from) + 2 * qsizetype(i), sizeof raw);
        if (hostIsLittleEndian) {
            raw = qbswap(raw);
            std::memcpy(reinterpret_cast<char *>(from) + 2 * qsizetype(i), &raw, sizeof raw);
        }
        // The cast to int16_t restores the sign: 0xFFFE becomes -2, not 65534.
        storeFloat(to, i, float(int16_t(raw)));
    }
}

void byte2float(signed char *from, float *to, int count)
{
    // Backwards for the same reason as short2float(); single bytes need no swapping.
    for (int i = count - 1; i >= 0; --i)
        storeFloat(to, i, float(from[i]));
}

void ebcdic2ascii(char *to, const char *from, int count)
{
    // The cast keeps the index within 0 to 255 where char is signed. The target comes first in the
    // arguments, unlike the sample converters.
    for (int i = 0; i < count; ++i)
        to[i] = char(IbmConversion::ebcdicToAsciiTable[uint8_t(from[i])]);
}

void ascii2ebcdic(char *to, const char *from, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = char(IbmConversion::asciiToEbcdicTable[uint8_t(from[i])]);
}
