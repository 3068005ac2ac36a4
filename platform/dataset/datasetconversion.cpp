/*
 * Swaps byte order and converts IBM floats and text. The float conversions work on host-order
 * bits, so byte order is settled before decoding and after encoding.
 */
#include "datasetconversion.h"

#include "ibmconversion.h"

#include <QtEndian>
#include <cstdint>

namespace DatasetNameSpace {

bool littleEndian()
{
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
}

void swap16(short *value)
{
    *value = short(qbswap(quint16(*value)));
}

void swap32(int *value)
{
    *value = int(qbswap(quint32(*value)));
}

void ibmToFloat(int *from, int *to)
{
    *to = int(IbmConversion::ibmToIeeeBits(qFromBigEndian(quint32(*from))));
}

void floatToIbm(int *from, int *to)
{
    *to = int(qToBigEndian(IbmConversion::ieeeBitsToIbm(quint32(*from))));
}

void asciiToEbcdic(char *source, char *target, int count)
{
    // The unsigned cast keeps bytes from 0x80 up from giving a negative index where char is
    // signed.
    for (int i = 0; i < count; ++i)
        target[i] = char(IbmConversion::ebcdicToAsciiTable[uint8_t(source[i])]);
}

} // namespace DatasetNameSpace
