#ifndef IBMCONVERSION_H
#define IBMCONVERSION_H

// Word-level conversions between IBM System/360 hexadecimal floats and IEEE singles, their
// branch-free forms for whole arrays, and the EBCDIC <-> code page 866 text tables. Header-only
// so that every library that reads trace samples shares the one definition.

#include <array>
#include <cstdint>
#include <cstring>

namespace IbmConversion {

// IBM word (host order) to IEEE bits. The fraction is truncated, overflow clamps to the largest
// finite float of the sign, underflow gives +0.0 (never a denormal). A non-zero word without
// fraction (negative zero, for example) gives +0.0 and sets *noFraction.
inline uint32_t ibmToIeeeBits(uint32_t w, bool *noFraction = nullptr)
{
    if (w == 0)
        return 0;
    uint32_t fraction = w & 0xFFFFFFu;
    if (fraction == 0) {
        if (noFraction)
            *noFraction = true;
        return 0;
    }
    const uint32_t sign = w & 0x80000000u;
    int e = 4 * int((w >> 24) & 0x7F) - 130;
    const int shift = __builtin_clz(fraction) - 8; // brings bit 23 up; at most 3 steps
    fraction <<= shift;
    e -= shift;
    if (e > 254)
        return sign | 0x7F7FFFFFu;
    if (e <= 0)
        return 0;
    return sign | (uint32_t(e) << 23) | (fraction & 0x7FFFFFu);
}

// IEEE bits to an IBM word (host order). No special cases: zero exponents, infinities and NaNs
// run through the same steps with the hidden bit set; only +0.0 gives 0.
inline uint32_t ieeeBitsToIbm(uint32_t w)
{
    if (w == 0)
        return 0;
    int x = int((w >> 23) & 255) - 126;
    uint32_t mantissa = (w & 0x7FFFFFu) | 0x800000u;
    while (x & 3) {
        ++x;
        mantissa >>= 1;
    }
    return (uint32_t((x >> 2) + 64) << 24) | (w & 0x80000000u) | mantissa;
}

// Branch-free forms of the two routines above for whole arrays: the same bits, written as plain
// word arithmetic so that a loop over them becomes vector code (no per-lane branches, no count
// of leading zeros and no byte-swap instruction: SSE2 has neither). They take and give the
// words as they lie in memory on a little-endian host: big-endian IBM words, host-order IEEE.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the array forms assume a little-endian host");

namespace Detail {
inline uint32_t floatBitsOfInteger(int32_t value)
{
    const float f = float(value);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// The 24-bit fraction of a stored IBM word (bytes 1 to 3, most significant first) and back.
// Moving the three bytes field by field keeps the compiler from turning the shifts into a
// byte-swap instruction.
inline uint32_t fractionOfStored(uint32_t stored)
{
    return ((stored << 8) & 0xFF0000u) | ((stored >> 8) & 0xFF00u) | (stored >> 24);
}

inline uint32_t storedOfFraction(uint32_t fraction)
{
    return ((fraction >> 8) & 0xFF00u) | ((fraction << 8) & 0xFF0000u) | (fraction << 24);
}

// The stored IBM word of SIGN (bit 31) x 1.MANTISSA x 2^(EXPONENT - 127), the fraction truncated:
// the steps of ieeeBitsToIbm for any exponent, also below the float range.
inline uint32_t storedIbmOf(uint32_t sign, int32_t exponent, uint32_t mantissa)
{
    const int32_t x = exponent - 126;
    const int32_t steps = -x & 3; // up to the next multiple of 4
    const uint32_t full = mantissa | 0x800000u;
    // A shift by a per-lane count has no SSE2 form: choose among the four fixed shifts.
    uint32_t shifted = steps == 1 ? full >> 1 : full;
    shifted = steps == 2 ? full >> 2 : shifted;
    shifted = steps == 3 ? full >> 3 : shifted;
    return (uint32_t(((x + steps) >> 2) + 64) | (sign >> 24)) | storedOfFraction(shifted);
}
} // namespace Detail

// ibmToIeeeBits of a stored IBM word; *noFraction gets 1 for a non-zero word without fraction.
inline uint32_t storedIbmToIeeeBits(uint32_t stored, uint32_t *noFraction)
{
    const uint32_t fraction = Detail::fractionOfStored(stored);
    const uint32_t sign = (stored & 0x80u) << 24;
    const int32_t exponent4 = int32_t((stored & 0x7Fu) << 2);
    // Converting the fraction (below 2^24, so exactly) normalises it: its float has the leading
    // bit hidden and the bit count in the exponent field.
    const uint32_t normal = Detail::floatBitsOfInteger(int32_t(fraction));
    const int32_t e = int32_t(normal >> 23) + exponent4 - 280;
    const uint32_t inRange = sign | (normal + (uint32_t(exponent4 - 280) << 23));
    uint32_t bits = e > 0 ? inRange : 0u;
    bits = e > 254 ? (sign | 0x7F7FFFFFu) : bits;
    bits = fraction == 0 ? 0u : bits;
    *noFraction |= uint32_t(fraction == 0) & uint32_t(stored != 0);
    return bits;
}

// ieeeBitsToIbm of host IEEE bits, stored big-endian.
inline uint32_t ieeeBitsToStoredIbm(uint32_t w)
{
    const uint32_t stored =
        Detail::storedIbmOf(w & 0x80000000u, int32_t((w >> 23) & 255), w & 0x7FFFFFu);
    return w == 0 ? 0u : stored;
}

// Marks a function over arrays to be built three times, for the SSE2 baseline, for AVX2 and for
// AVX-512 (x86-64-v4, twice the words per instruction); the loader picks one by the processor. Not
// under ThreadSanitizer: the loader runs the choosing function before the sanitizer's runtime is
// up, and its instrumented code crashes the program at start.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define VELMORA_ARRAY_DISPATCH __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VELMORA_ARRAY_DISPATCH
#endif

// Converts COUNT 32-bit words FROM -> TO (the same buffer, or apart; any alignment) with
// CONVERT(word, &flags), which gives the new word and may set bits in flags; returns their union
// over the array. The words go in blocks of a fixed count: the compiler vectorises a loop whose
// count it knows, and the block of results, kept apart from the caller's buffers, spares it a
// check whether source and destination overlap. Always inlined, so that a caller built for a
// wider instruction set vectorises it for that set.
template<typename Convert>
inline __attribute__((always_inline)) uint32_t convertWords(const void *from, void *to, int count,
                                                            Convert convert)
{
    constexpr int blockWords = 64;
    const auto *in = static_cast<const unsigned char *>(from);
    auto *out = static_cast<unsigned char *>(to);
    const auto wordAt = [in](int i) {
        uint32_t w;
        std::memcpy(&w, in + 4 * size_t(i), 4);
        return w;
    };
    uint32_t flags = 0;
    int i = 0;
    for (; i + blockWords <= count; i += blockWords) {
        uint32_t block[blockWords];
        uint32_t blockFlags = 0;
        for (int j = 0; j < blockWords; ++j)
            block[j] = convert(wordAt(i + j), &blockFlags);
        std::memcpy(out + 4 * size_t(i), block, sizeof block);
        flags |= blockFlags;
    }
    for (; i < count; ++i) {
        const uint32_t w = convert(wordAt(i), &flags);
        std::memcpy(out + 4 * size_t(i), &w, 4);
    }
    return flags;
}

// EBCDIC byte -> code page 866 byte. Control and unassigned codes read as a space.
inline constexpr std::array<uint8_t, 256> ebcdicToAsciiTable = { {
    // clang-format off
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x5B, 0x2E, 0x3C, 0x28, 0x2B, 0x21,
    0x26, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x5D, 0x24, 0x2A, 0x29, 0x3B, 0x5E,
    0x2D, 0x2F, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x7C, 0x2C, 0x25, 0x5F, 0x3E, 0x3F,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0xEE, 0xA0, 0xA1, 0x60, 0x3A, 0x23, 0x40, 0x27, 0x3D, 0x22,
    0xE6, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0xA4, 0xA5, 0xE4, 0xA3, 0xE5, 0xA8,
    0xA9, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    0xEF, 0x7E, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0xE0, 0xE1, 0xE2, 0xE3, 0xA6, 0xA2,
    0xEC, 0xEB, 0xA7, 0xE8, 0xED, 0xE9, 0xE7, 0xEA, 0x9E, 0x80, 0x81, 0x96, 0x84, 0x85, 0x94, 0x83,
    0x7B, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x95, 0x88, 0x89, 0x8A, 0x8B, 0x8C,
    0x7D, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x8D, 0x8E, 0x8F, 0x9F, 0x90, 0x91,
    0x5C, 0x20, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x92, 0x93, 0x86, 0x82, 0x9C, 0x9B,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x87, 0x98, 0x9D, 0x99, 0x97, 0x20,
    // clang-format on
} };

namespace Detail {
// The inverse of the table above; the space, the capital hard sign (0x9A) and every byte that
// no EBCDIC code produces are fixed afterwards.
constexpr std::array<uint8_t, 256> invertEbcdicTable()
{
    std::array<uint8_t, 256> inverse {};
    for (auto &b : inverse)
        b = 0x40;
    for (int code = 0; code < 256; ++code) {
        const uint8_t text = ebcdicToAsciiTable[code];
        if (text != 0x20)
            inverse[text] = uint8_t(code);
    }
    inverse[0x20] = 0x40;
    inverse[0x9A] = 0x7D;
    return inverse;
}
} // namespace Detail

// Code page 866 byte -> EBCDIC byte; anything without an EBCDIC code becomes a space (0x40).
inline constexpr std::array<uint8_t, 256> asciiToEbcdicTable = Detail::invertEbcdicTable();

} // namespace IbmConversion

#endif // IBMCONVERSION_H
