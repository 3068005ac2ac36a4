/*
 * Compares the records HubRecordBuilder makes from raw trace headers with a plain byte-by-byte
 * decoder. A layout of header words and a block of pseudo-random traces go through both the block
 * call and the single-trace call, and each 4-byte slot must match the decoder. Buffers are filled
 * with 0x55 beforehand, so that writes beyond the permitted padding show up.
 */
#include <hubrecordbuilder.h>
#include <hubsegyfunctions.h>

#include <ibmconversion.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace DatasetNameSpace;

namespace {

DatasetHeaderWord word(int position, DataCoding coding)
{
    DatasetHeaderWord w;
    w.setName(QStringLiteral("W%1").arg(position));
    w.setPosition(position);
    w.setDataCoding(coding);
    return w;
}

// The slot of W read straight from the big-endian trace header, a word at a time.
qint32 expectedSlot(const DatasetHeaderWord &w, const unsigned char *header)
{
    const int size = DatasetNameSpace::size(w.dataCoding());
    const int p = w.position();
    // A word that has no size or does not lie wholly inside the header yields a zero slot; it
    // still takes its place in the record.
    if (p < 0 || size <= 0 || p + size > HubRecordBuilder::traceHeaderSize)
        return 0;
    // Shifting the earlier bytes up puts the first byte highest: 0x12, 0x34 becomes 0x1234.
    quint32 bigEndian = 0;
    for (int b = 0; b < size; ++b)
        bigEndian = bigEndian << 8 | header[p + b];
    // The narrowing casts carry the sign into the 32-bit slot: a one-byte 0xff becomes -1, not
    // 255. IBM floats are stored as the bit pattern of the IEEE value, not as a rounded integer.
    switch (w.dataCoding()) {
    case Integer1Coding:
        return qint8(bigEndian);
    case Integer2Coding:
        return qint16(bigEndian);
    case IbmFloatCoding:
        return qint32(IbmConversion::ibmToIeeeBits(bigEndian));
    default:
        return qint32(bigEndian);
    }
}

// Every coding at every place a 16-byte piece of the header or of the record can cut it, words
// sharing bytes, and words no coding or position fills.
DatasetHeader piecesLayout()
{
    const DataCoding codings[] = { Integer1Coding, Integer2Coding, Integer4Coding, IbmFloatCoding,
                                   IeeeFloatCoding };
    DatasetHeader header;
    // A step of 7 shares no factor with 5 or 16, so the codings rotate and the words start at
    // changing offsets within a 16-byte piece: 0, 7, 14, then 5 of the next piece.
    for (int position = 0; position < HubRecordBuilder::traceHeaderSize; position += 7)
        header.append(word(position, codings[position % 5]));
    header.append(word(-1, Integer4Coding));
    header.append(word(20, NoneCoding));
    // The words from here on crowd the end of the 240-byte header: four bytes from 238 run past it
    // and give zero, while two from 237, four from 236 and one from 239 still fit.
    header.append(word(238, Integer4Coding));
    header.append(word(237, Integer2Coding));
    header.append(word(236, IbmFloatCoding));
    header.append(word(239, Integer1Coding));
    return header;
}

DatasetHeader oneWord(DataCoding coding, int position)
{
    DatasetHeader header;
    header.append(word(position, coding));
    return header;
}

// Headers of random bytes, with the extremes of the sign and the IBM exponent among them.
std::vector<unsigned char> traceHeaders(int count, int traceSize)
{
    // The fixed seed gives the same bytes on each run, so a failing trace number can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<unsigned char> bytes(size_t(count * traceSize));
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(random());
    const unsigned char fills[] = { 0x00, 0xff, 0x80, 0x7f };
    for (int t = 0; t < 4 && t < count; ++t)
        std::memset(bytes.data() + t * traceSize, fills[t], size_t(traceSize));
    return bytes;
}

} // namespace

TEST(RecordBuilder, RecordsAsReadWordByWord)
{
    const struct
    {
        const char *name;
        DatasetHeader header;
    } layouts[] = {
        { "standard", defaultDatasetHeader() },
        { "field file", fieldFileDatasetHeader() },
        { "every piece boundary", piecesLayout() },
        { "one byte", oneWord(Integer1Coding, 15) },
        { "one short across pieces", oneWord(Integer2Coding, 15) },
        { "empty", DatasetHeader() },
    };
    // Trace headers read in place among samples, as a scan reads them.
    const int traceSize = HubRecordBuilder::traceHeaderSize + 36;
    const int count = 300;
    const std::vector<unsigned char> traces = traceHeaders(count, traceSize);
    const char *bytes = reinterpret_cast<const char *>(traces.data());
    for (const auto &layout : layouts) {
        const HubRecordBuilder builder(layout.header);
        const int recordSize = builder.recordSize();
        ASSERT_EQ(recordSize, 4 * layout.header.count()) << layout.name;
        // The bytes the builder may write past the last record are told apart from the records.
        std::vector<char> records(size_t(count * recordSize + builder.paddedSize()), char(0x55));
        builder.build(bytes, count, traceSize, records.data());
        // The one extra byte is a guard: buildOne() must stop exactly at recordSize, unlike
        // build(), which may write padding.
        std::vector<char> one(size_t(recordSize) + 1, char(0x55));
        for (int t = 0; t < count; ++t) {
            const unsigned char *header = traces.data() + t * traceSize;
            builder.buildOne(reinterpret_cast<const char *>(header), one.data());
            for (int i = 0; i < layout.header.count(); ++i) {
                qint32 built, alone;
                std::memcpy(&built, records.data() + t * recordSize + 4 * i, 4);
                std::memcpy(&alone, one.data() + 4 * i, 4);
                const qint32 expected = expectedSlot(layout.header.at(i), header);
                ASSERT_EQ(built, expected) << layout.name << ", trace " << t << ", word " << i;
                ASSERT_EQ(alone, expected) << layout.name << ", trace " << t << ", word " << i;
            }
            ASSERT_EQ(one.back(), char(0x55)) << layout.name << ": past the record";
        }
        // Padding counts from the start of the last record, not from its end. If a 4-byte record
        // were padded to 16 bytes, 12 zero bytes would follow the last record and the next 4 would
        // still hold 0x55.
        for (int b = count * recordSize; b < count * recordSize + builder.paddedSize(); ++b)
            ASSERT_EQ(records[size_t(b)],
                      b < (count - 1) * recordSize + builder.paddedSize() ? char(0) : char(0x55))
                << layout.name << ": byte " << b << " past the records";
    }
}
