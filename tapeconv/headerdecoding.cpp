#include "headerdecoding.h"

#include "bcdelement.h"
#include "binelement.h"

#include <cmath>
#include <cstring>

namespace tapeconv {

namespace {

// Escapes and continuations never follow more links than a sane layout chains.
const int MaxLinkDepth = 16;

int highHalf(uchar byte)
{
    return byte >> 4;
}

int lowHalf(uchar byte)
{
    return byte & 0x0f;
}

int bcdByteSpan(bool aligned, int digits)
{
    return aligned ? (digits + 1) / 2 : digits / 2 + 1;
}

// Bytes an element reads from the start of its block.
int elementByteSpan(const ConfigurationElement *element)
{
    const int bits = element->lengthInBits();
    if (element->type() == BCD) {
        const auto *bcd = static_cast<const BCDElement *>(element);
        return bcdByteSpan(bcd->aligned(), bits / 4);
    }
    if (element->type() == IEEE)
        return 4;
    return bits / 8;
}

bool isEscape(const ConfigurationElement *element, const uchar *bytes)
{
    const int digits = element->lengthInBits() / 4;
    if (element->type() == BCD)
        return isEscapeValue(bytes, static_cast<const BCDElement *>(element)->aligned(), digits);
    return isEscapeValue(bytes, true, digits);
}

double decodeOwnValue(const ConfigurationElement *element, const uchar *bytes, bool bigEndian)
{
    switch (element->type()) {
    case BCD: {
        const auto *bcd = static_cast<const BCDElement *>(element);
        return decodeBcd(bytes, bcd->aligned(), element->lengthInBits() / 4, bigEndian);
    }
    case BIN: {
        const auto *bin = static_cast<const BINElement *>(element);
        const int count = element->lengthInBits() / 8;
        if (bin->isTwosComplement())
            return double(decodeTwosComplement(bytes, count, bigEndian));
        return decodeBinary(bytes, count, bin->isSigned(), bin->maximumPower(), bigEndian);
    }
    default:
        return decodeIeee(bytes, bigEndian);
    }
}

bool isNumeric(const ConfigurationElement *element)
{
    return element->type() == BCD || element->type() == BIN || element->type() == IEEE;
}

// The header number a decoding asks for: 0 stands for the element's own, -1 for the first.
int blockNumber(const ConfigurationElement *element, int number)
{
    if (number == 0)
        number = element->headerNumber();
    return number == -1 ? 0 : number;
}

// The element's bytes in its block; null where the block does not hold them all.
const uchar *fieldBytes(const BlockBytes &bytes, int start, int span)
{
    return bytes.data && start >= 0 && start + span <= bytes.available ? bytes.data + start
                                                                       : nullptr;
}

// The element's value in VALUE; false, with VALUE 0, for an element that is not BCD, BIN or
// IEEE (no value at all, where 0 outside the blocks is one).
bool decodeChain(const ConfigurationElement *element, int number, bool useExtensions,
                 bool bigEndian, const BlockLocator &block, int depth, double *value)
{
    *value = 0.0;
    if (!isNumeric(element))
        return false;
    number = blockNumber(element, number);
    const uchar *field = fieldBytes(block(element->header(), number), element->startByte(),
                                    elementByteSpan(element));
    if (!field)
        return true;
    const ConfigurationElement *link = depth < MaxLinkDepth ? element->link() : nullptr;

    if (useExtensions && link && !element->hasContinuation() && isEscape(element, field))
        return decodeChain(link, number, useExtensions, bigEndian, block, depth + 1, value);

    *value = decodeOwnValue(element, field, bigEndian);
    if (useExtensions && link && element->hasContinuation()) {
        double rest = 0.0;
        decodeChain(link, number, useExtensions, bigEndian, block, depth + 1, &rest);
        // The continuation carries the magnitude further, so it takes the main field's sign
        // (a sign-and-magnitude zero keeps its sign as -0.0).
        *value = std::signbit(*value) ? *value - rest : *value + rest;
    }
    return true;
}

// The sum of 2^(LOWESTPOWER + bit) over the set bits of MAGNITUDE from the highest down, each
// addition rounding, for weights that are all normal doubles. The 53 bits from the highest set
// one on sum exactly, so they are taken at once as their integer scaled; only the bits below
// them are added one by one.
double sumOfWeights(quint64 magnitude, int lowestPower)
{
    if (magnitude == 0)
        return 0.0;
    const int significant = 64 - qCountLeadingZeroBits(magnitude);
    const int rest = qMax(0, significant - 53);
    const int scale = lowestPower + rest;
    // Most fields are whole numbers, whose scaling would only cost a call.
    double sum = double(magnitude >> rest);
    if (scale != 0)
        sum = std::ldexp(sum, scale);
    for (int bit = rest - 1; bit >= 0; --bit) {
        if ((magnitude >> bit) & 1)
            sum += std::ldexp(1.0, lowestPower + bit);
    }
    return sum;
}

} // namespace

bool isEscapeValue(const uchar *bytes, bool aligned, int digits)
{
    if (digits <= 0)
        return true;
    if (!aligned) {
        if (lowHalf(*bytes) != 15)
            return false;
        ++bytes;
        --digits;
    }
    for (int k = 0; k < digits; ++k) {
        const uchar byte = bytes[k / 2];
        if ((k % 2 == 0 ? highHalf(byte) : lowHalf(byte)) != 15)
            return false;
    }
    return true;
}

quint32 decodeBcd(const uchar *bytes, bool aligned, int digits, bool bigEndian)
{
    if (digits <= 0)
        return 0;
    const int step = bigEndian ? 1 : -1;
    int position = bigEndian ? 0 : bcdByteSpan(aligned, digits) - 1;
    quint32 weight = 1;
    for (int k = 1; k < digits; ++k)
        weight *= 10;
    quint32 sum = 0;
    if (!aligned) {
        sum += quint32(lowHalf(bytes[position])) * weight;
        weight /= 10;
        position += step;
        --digits;
    }
    for (int k = 0; k < digits; ++k) {
        const uchar byte = bytes[position];
        if (k % 2 == 0) {
            sum += quint32(highHalf(byte)) * weight;
        } else {
            sum += quint32(lowHalf(byte)) * weight;
            position += step;
        }
        weight /= 10;
    }
    return sum;
}

double decodeBinary(const uchar *bytes, int count, bool isSigned, int maximumPower, bool bigEndian)
{
    if (count <= 0)
        return 0.0;
    const int magnitudeBits = count * 8 - (isSigned ? 1 : 0);
    const int lowestPower = maximumPower - (magnitudeBits - 1);
    // A field of up to 64 bits whose weights are all normal doubles gives the same sum as the
    // loop below, its exact part taken at once: a trace header's fields are such, and their sum
    // bit by bit was most of a conversion's header work.
    if (count <= 8 && maximumPower <= 1023 && lowestPower >= -1022) {
        const quint64 raw = quint64(decodeTwosComplement(bytes, count, bigEndian))
            & (~quint64(0) >> (64 - count * 8));
        const double sum =
            sumOfWeights(raw & (~quint64(0) >> (64 - magnitudeBits)), lowestPower);
        return isSigned && (raw >> magnitudeBits) ? -sum : sum;
    }
    const int step = bigEndian ? 1 : -1;
    int position = bigEndian ? 0 : count - 1;
    bool negative = false;
    double weight = std::ldexp(1.0, maximumPower);
    double sum = 0.0;
    for (int k = 0; k < count; ++k, position += step) {
        const uchar byte = bytes[position];
        for (int bit = 7; bit >= 0; --bit) {
            const bool set = (byte >> bit) & 1;
            if (k == 0 && bit == 7 && isSigned) {
                negative = set;
                continue;
            }
            if (set)
                sum += weight;
            weight /= 2.0;
        }
    }
    return negative ? -sum : sum;
}

qint64 decodeTwosComplement(const uchar *bytes, int count, bool bigEndian)
{
    if (count <= 0)
        return 0;
    const int step = bigEndian ? 1 : -1;
    int position = bigEndian ? 0 : count - 1;
    quint64 raw = 0;
    for (int k = 0; k < count && k < 8; ++k, position += step)
        raw = (raw << 8) | bytes[position];
    const int bits = qMin(count, 8) * 8;
    if (bits < 64 && (raw >> (bits - 1)) & 1)
        raw |= ~quint64(0) << bits;
    return qint64(raw);
}

void reverseBytes(uchar *bytes, int count)
{
    for (int low = 0, high = count - 1; low < high; ++low, --high)
        qSwap(bytes[low], bytes[high]);
}

double decodeIeee(const uchar *bytes, bool bigEndian)
{
    uchar ordered[4];
    std::memcpy(ordered, bytes, 4);
    if (!bigEndian)
        reverseBytes(ordered, 4);
    const quint32 word = quint32(ordered[0]) << 24 | quint32(ordered[1]) << 16
        | quint32(ordered[2]) << 8 | ordered[3];
    const int exponent = (word >> 23) & 0xff;
    const quint32 fraction = word & 0x7fffff;
    // The all-ones exponent follows the same rule: infinite, never NaN.
    const double value = exponent == 0 ? std::ldexp(2.0 * fraction, -150)
                                       : std::ldexp(double(fraction + 0x800000), exponent - 150);
    return (word >> 31) ? -value : value;
}

QVariant decodeElement(const ConfigurationElement *element, int number, bool useExtensions,
                       bool bigEndian, const BlockLocator &block)
{
    double value = 0.0;
    if (!element || !decodeChain(element, number, useExtensions, bigEndian, block, 0, &value))
        return QVariant();
    return QVariant(value);
}

bool ownFieldPlace(const ConfigurationElement *element, int number, bool useExtensions,
                   FieldPlace *place)
{
    if (!element || !isNumeric(element) || (useExtensions && element->link()))
        return false;
    place->kind = element->header();
    place->number = blockNumber(element, number);
    place->start = element->startByte();
    place->span = elementByteSpan(element);
    return true;
}

double decodeOwnField(const ConfigurationElement *element, const FieldPlace &place,
                      const BlockBytes &bytes, bool bigEndian)
{
    const uchar *field = fieldBytes(bytes, place.start, place.span);
    return field ? decodeOwnValue(element, field, bigEndian) : 0.0;
}

double decodeNumber(const ConfigurationElement *element, int number, bool useExtensions,
                    bool bigEndian, const BlockLocator &block)
{
    double value = 0.0;
    if (element)
        decodeChain(element, number, useExtensions, bigEndian, block, 0, &value);
    return value;
}

} // namespace tapeconv
