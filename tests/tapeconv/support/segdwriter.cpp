/*
 * Builds a SEG-D file in memory from a set of options. build() allocates the whole file as zeros
 * and fills it in place: general headers, one descriptor per channel set, the extended blocks,
 * then each trace with its header, extensions and samples. Header fields go through Writer, which
 * places them relative to a block's start and can reverse their bytes; samples bypass it and are
 * big-endian regardless. Values such as receiverLine() depend on the trace number alone, so a
 * reader's result can be checked against the same functions.
 */
#include "segdwriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SegDWriter {

namespace {

// Bytes in a header block. The 20-byte trace header is the one header that does not follow it.
const int Block = 32;

// A header under construction; multi-byte fields that own their bytes are byte-swapped on
// request, fields that share a byte with another field are always written as stored.
class Writer
{
public:
    // The base is absolute in the file and offsets count from 0 within the block. The array must
    // already reach past every field, as writing never enlarges it.
    Writer(QByteArray &bytes, int base, bool swap)
        : m_bytes(bytes)
        , m_base(base)
        , m_swap(swap)
    { }

    // Most significant byte first, for at most 8 bytes. Higher bits are dropped: 0x012345 in two
    // bytes gives 23 45.
    void unsignedBinary(int offset, int count, quint64 value)
    {
        uchar field[8];
        for (int k = 0; k < count; ++k)
            field[k] = uchar(value >> (8 * (count - 1 - k)));
        put(offset, field, count);
    }

    // Sign and magnitude: the first bit is the sign.
    void signMagnitude(int offset, int count, qint64 magnitudeBits, bool negative)
    {
        // In five bytes the sign is bit 39. With 16 fraction bits, 2001.5 is 2001 << 16 | 0x8000
        // and is stored as 00 07 D1 80 00.
        quint64 value = quint64(magnitudeBits);
        if (negative)
            value |= quint64(1) << (8 * count - 1);
        unsignedBinary(offset, count, value);
    }

    // Packs two digits to a byte, filled from the last digit back. Digits that do not fit are lost
    // on the left, 12345 in four digits giving 23 45, which is why callers write an FF escape for
    // larger numbers.
    void bcd(int offset, int digits, quint32 value)
    {
        // Has to start as zeros, because the digits are ORed in.
        uchar field[8] = {};
        for (int k = digits - 1; k >= 0; --k, value /= 10) {
            const int digit = int(value % 10);
            field[k / 2] |= uchar(k % 2 == 0 ? digit << 4 : digit);
        }
        put(offset, field, (digits + 1) / 2);
    }

    void byte(int offset, uchar value) { m_bytes[m_base + offset] = char(value); }
    void orByte(int offset, uchar value)
    {
        m_bytes[m_base + offset] = char(uchar(m_bytes[m_base + offset]) | value);
    }

    void ieee(int offset, float value) { unsignedBinary(offset, 4, ieeeBits(value)); }

private:
    void put(int offset, uchar *field, int count)
    {
        // Reverses the caller's buffer itself, so a field can be put only once.
        if (m_swap)
            std::reverse(field, field + count);
        std::memcpy(m_bytes.data() + m_base + offset, field, size_t(count));
    }

    QByteArray &m_bytes;
    int m_base;
    bool m_swap;
};

int descriptorCount(const Options &o)
{
    return o.channelSets.size();
}

// Assumes the sets are spread evenly over the scan types: 6 sets in 2 scan types give 3. No scan
// types give 0 instead of a division by zero.
int channelSetsPerScanType(const Options &o)
{
    return o.scanTypes > 0 ? descriptorCount(o) / o.scanTypes : 0;
}

void writeGeneralHeaders(QByteArray &bytes, const Options &o)
{
    Writer g1(bytes, 0, o.swapHeaders);
    // Four BCD digits end at 9999. Beyond that FF FF stands here and the number itself goes into
    // three binary bytes of general header 2 and of each trace header.
    if (o.fileNumber > 9999)
        g1.unsignedBinary(0, 2, 0xffff);
    else
        g1.bcd(0, 4, quint32(o.fileNumber));
    g1.bcd(2, 4, quint32(o.format));
    g1.byte(10, 0x21); // year 21
    // The high half counts the general blocks after the first, the low half is the day's first
    // digit: 2 blocks give 0x11, and 0x28 follows to complete 128.
    g1.byte(11, uchar((o.generalBlocks - 1) << 4 | 1)); // day 128
    g1.byte(12, 0x28);
    g1.byte(13, 0x20);
    g1.byte(14, 0x06);
    g1.byte(15, 0x00);
    g1.byte(16, 0x61);
    // Counted in sixteenths of a millisecond: 2 ms is stored as 32.
    g1.byte(22, uchar(std::lround(o.baseIntervalMs * 16.0)));
    g1.byte(25, 0x8f); // normal record, record length escaped to general header 2
    g1.byte(26, 0xff);
    g1.bcd(27, 2, quint32(o.scanTypes));
    const int sets = channelSetsPerScanType(o);
    if (sets > 99)
        g1.byte(28, 0xff);
    else
        g1.bcd(28, 2, quint32(sets));
    g1.bcd(29, 2, quint32(o.skewBlocks));
    if (o.extendedBlocks > 99)
        g1.byte(30, 0xff);
    else
        g1.bcd(30, 2, quint32(o.extendedBlocks));
    if (o.externalBlocks > 99)
        g1.byte(31, 0xff);
    else
        g1.bcd(31, 2, quint32(o.externalBlocks));

    // With a single general block, the next 32 bytes already belong to the first descriptor.
    if (o.generalBlocks < 2)
        return;
    Writer g2(bytes, Block, o.swapHeaders);
    g2.unsignedBinary(0, 3, quint32(o.fileNumber));
    g2.unsignedBinary(3, 2, quint32(sets));
    g2.unsignedBinary(5, 2, quint32(o.extendedBlocks));
    // Revision 1.5 recorders give the external block count three bytes.
    if (o.major == 1 && o.minor == 5)
        g2.unsignedBinary(7, 3, quint32(o.externalBlocks));
    else
        g2.unsignedBinary(7, 2, quint32(o.externalBlocks));
    g2.byte(10, uchar(o.major));
    g2.byte(11, uchar(o.minor));
    g2.unsignedBinary(14, 3, quint32(o.recordLengthMs));
    g2.byte(18, 2);
    for (int n = 2; n < o.generalBlocks; ++n) {
        Writer gn(bytes, n * Block, o.swapHeaders);
        gn.unsignedBinary(0, 3, quint32(o.fileNumber));
        gn.signMagnitude(3, 5, qint64(7) << 16, false); // source line 7.0
        gn.byte(18, uchar(n + 1));
    }
}

void writeDescriptors(QByteArray &bytes, int base, const Options &o)
{
    for (int d = 0; d < descriptorCount(o); ++d) {
        const ChannelSet &set = o.channelSets.at(d);
        Writer w(bytes, base + d * Block, o.swapHeaders);
        w.bcd(0, 2, quint32(set.scanType));
        w.bcd(1, 2, quint32(set.number));
        // Stored in steps of 2 ms: 4000 ms becomes 2000.
        w.unsignedBinary(4, 2, quint32(o.recordLengthMs / 2));
        // MP: byte 8 (1-based) holds the sign and 2^4 .. 2^-2, byte 7 continues to 2^-10.
        const auto units = quint32(std::lround(std::fabs(set.descale) * 1024.0));
        // A descale of -1.5 makes 1536 units, 0x600: byte 7 becomes 0x86 with the sign, byte 6
        // becomes 0x00. signbit() keeps the sign of -0.0, which the comparison misses.
        w.byte(7,
               uchar((set.descale < 0 || std::signbit(set.descale) ? 0x80 : 0)
                     | ((units >> 8) & 0x7f)));
        w.byte(6, uchar(units & 0xff));
        w.bcd(8, 4, quint32(set.channels));
        w.byte(10, 0x10);
        w.orByte(28, uchar(o.traceExtensions & 0x0f));
    }
}

void writeExtended(QByteArray &bytes, int base, const Options &o)
{
    using namespace FairFieldPositions;
    // The record count is written for revision 1.5 only, and only if the extended header is long
    // enough to contain its block.
    if (o.major == 1 && o.minor == 5 && o.extendedBlocks > RecordsBlock) {
        Writer w(bytes, base + RecordsBlock * Block, o.swapHeaders);
        w.unsignedBinary(RecordsByte, 4, quint32(o.records));
    }
}

void writeFairFieldExtensions(Writer &w, int block, int trace, const Options &o)
{
    using namespace FairFieldPositions;
    switch (block) {
    case SourceBlock:
        w.signMagnitude(SourceLineByte, 5, qint64(11) << 16, false);
        w.signMagnitude(SourcePointByte, 5, qint64(2001) << 16 | 0x8000, false); // 2001.5
        w.byte(SourceIndexByte, 1);
        w.unsignedBinary(SourceXByte, 4, quint32(sourceX(trace)));
        w.unsignedBinary(SourceYByte, 4, quint32(-sourceX(trace)));
        // Negative coordinates are two's complement here, unlike the sign-and-magnitude lines and
        // points: -1234 in three bytes is FF FB 2E.
        w.unsignedBinary(SourceZByte, 3, quint32(-1234) & 0xffffff);
        w.byte(SourceTypeByte, 2);
        break;
    case TimeBlock:
        w.unsignedBinary(ShotEpochByte, 8, quint64(o.shotEpochMicros));
        w.ieee(SkewByte, 12.5f);
        break;
    case StatusBlock:
        w.byte(RecordTypeByte, 2);
        w.byte(ShotStatusByte, 1);
        w.ieee(RmsNoiseByte, rmsNoise(trace));
        break;
    case ReceiverBlock:
        w.unsignedBinary(ReceiverLineByte, 4, quint32(receiverLine(trace)));
        w.unsignedBinary(ReceiverPointByte, 4, quint32(receiverPoint(trace)));
        w.byte(ReceiverIndexByte, 3);
        w.unsignedBinary(ReceiverXByte, 4, quint32(receiverX(trace)));
        w.unsignedBinary(ReceiverYByte, 4, quint32(receiverX(trace) + 7));
        w.unsignedBinary(ReceiverZByte, 4, quint32(-55));
        break;
    case TiltBlock:
        // Eight floats, 0.25 to 7.25, fill the block exactly.
        for (int k = 0; k < 8; ++k)
            w.ieee(4 * k, float(k) + 0.25f);
        break;
    case AttitudeBlock:
        w.ieee(VzByte, 8.25f);
        w.ieee(AzimuthByte, 90.5f);
        w.ieee(PitchByte, -1.5f);
        w.ieee(RollByte, 2.75f);
        break;
    default:
        break;
    }
}

void writeTrace(QByteArray &bytes, int base, int trace, const ChannelSet &set, int channel,
                const Options &o)
{
    Writer h(bytes, base, o.swapHeaders);
    if (o.fileNumber > 9999)
        h.unsignedBinary(0, 2, 0xffff);
    else
        h.bcd(0, 4, quint32(o.fileNumber));
    h.bcd(2, 2, quint32(set.scanType));
    h.bcd(3, 2, quint32(set.number));
    h.bcd(4, 4, quint32(channel));
    h.byte(9, uchar(o.traceExtensions));
    h.unsignedBinary(15, 2, quint32(set.number));
    h.unsignedBinary(17, 3, quint32(o.fileNumber));

    for (int block = 0; block < o.traceExtensions; ++block) {
        Writer e(bytes, base + 20 + block * Block, o.swapHeaders);
        // The first extension is written whatever the layout. The others are filled only when the
        // trace has at least the full FairField number of blocks, and stay zero otherwise.
        if (block == 0) {
            e.unsignedBinary(0, 3, quint32(receiverLine(trace)) & 0xffffff);
            e.unsignedBinary(3, 3, quint32(receiverPoint(trace)) & 0xffffff);
            e.byte(6, 1);
            e.unsignedBinary(7, 3, quint32(o.samples));
            e.byte(20, 3);
        } else if (o.traceExtensions >= FairFieldPositions::Blocks) {
            writeFairFieldExtensions(e, block, trace, o);
        }
    }

    const int sampleBase = base + 20 + o.traceExtensions * Block;
    for (int i = 0; i < o.samples; ++i) {
        const float value = o.sample(trace, i);
        // Format 8048 takes IBM floats; any other format code gets IEEE.
        const quint32 word = o.format == 8048 ? ibmBits(value) : ieeeBits(value);
        qToBigEndian<quint32>(word, reinterpret_cast<uchar *>(bytes.data()) + sampleBase + 4 * i);
    }
}

} // namespace

int receiverLine(int trace)
{
    return 100 + trace % 3;
}

int receiverPoint(int trace)
{
    return 5000 + trace;
}

int sourceX(int trace)
{
    return 6000000 + 10 * trace;
}

int receiverX(int trace)
{
    return 7000000 + 20 * trace;
}

float rmsNoise(int trace)
{
    return 0.5f + float(trace);
}

// Every record repeats all channel sets: sets of 24 and 4 channels in 3 records make 84 traces.
int traceCount(const Options &o)
{
    int traces = 0;
    for (const ChannelSet &set : o.channelSets)
        traces += set.channels;
    return traces * o.records;
}

int headerLength(const Options &o)
{
    return Block * (o.generalBlocks + descriptorCount(o) + o.extendedBlocks + o.externalBlocks);
}

// One extension and 1000 samples give 20 + 32 + 4000 = 4052 bytes.
int traceLength(const Options &o)
{
    return 20 + Block * o.traceExtensions + 4 * o.samples;
}

QByteArray build(const Options &o)
{
    // The size comes from the same length functions that place the traces below, so the two cannot
    // drift apart. Whatever no writer touches, the external blocks included, stays zero.
    QByteArray bytes(headerLength(o) + traceCount(o) * traceLength(o), '\0');
    writeGeneralHeaders(bytes, o);
    const int descriptors = Block * o.generalBlocks;
    writeDescriptors(bytes, descriptors, o);
    writeExtended(bytes, descriptors + Block * descriptorCount(o), o);
    // Runs on through all sets and records, while the channel number starts again at 1 in each
    // set.
    int trace = 0;
    for (int record = 0; record < o.records; ++record) {
        for (const ChannelSet &set : o.channelSets) {
            for (int channel = 1; channel <= set.channels; ++channel, ++trace)
                writeTrace(bytes, headerLength(o) + trace * traceLength(o), trace, set, channel, o);
        }
    }
    return bytes;
}

quint32 ieeeBits(float value)
{
    quint32 word;
    std::memcpy(&word, &value, 4);
    return word;
}

// IBM single written independently of the library: sign, excess-64 base-16 exponent and a
// truncated 24-bit fraction.
quint32 ibmBits(float value)
{
    // Zero needs its own way out: multiplying it by 16 would never end the second loop.
    if (value == 0.0f)
        return std::signbit(value) ? 0x80000000u : 0u;
    const quint32 sign = value < 0 ? 0x80000000u : 0u;
    double magnitude = std::fabs(double(value));
    int exponent = 64;
    while (magnitude >= 1.0) {
        magnitude /= 16.0;
        ++exponent;
    }
    while (magnitude < 1.0 / 16.0) {
        magnitude *= 16.0;
        --exponent;
    }
    // 1.0 becomes 1/16 with exponent 65, so the word is 0x41100000. The cast cuts the fraction off
    // without rounding.
    return sign | quint32(exponent) << 24 | quint32(magnitude * 16777216.0);
}

} // namespace SegDWriter
