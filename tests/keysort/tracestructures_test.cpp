/*
 * Checks the in-memory structures: the map that describes header words, the traces that hold words
 * and samples, the list that sorts and may own traces, and the accessor for big-endian header
 * bytes. The first tests put raw 32-bit patterns into a trace header and read them back through
 * the map's type codes, the same values that sorting depends on. The later ones check that lists
 * share traces while copied traces have samples of their own, and that header values survive a
 * round trip.
 */
#include "segyheader.h"
#include "traceheadermap.h"
#include "tracelist.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TraceHeaderWord word(const QString &name, qint16 type)
{
    TraceHeaderWord w;
    w.name = name;
    w.type = type;
    return w;
}

// Returns a new trace with one raw word set; the caller owns it, here by adding it to a list with
// autoDelete. The index must lie within the map, as the copy is not checked against the header's
// size.
Trace *traceWith(TraceHeaderMap *map, int index, quint32 raw)
{
    auto *t = new Trace(map);
    std::memcpy(t->header + 4 * index, &raw, 4);
    return t;
}

TEST(TraceHeaderMapTest, RepeatedNameFindsTheLastWordAndCopiesRebuildTheIndex)
{
    TraceHeaderMap map({ word("FFID", 4), word("CHAN", 4), word("FFID", 2) });
    EXPECT_EQ(map.indexOf("FFID"), 2);
    EXPECT_EQ(map.indexOf("CHAN"), 1);
    const TraceHeaderMap copy(map);
    EXPECT_EQ(copy.indexOf("FFID"), 2);
    TraceHeaderMap assigned;
    assigned = map;
    EXPECT_EQ(assigned.indexOf("CHAN"), 1);
    EXPECT_EQ(map.indexOf("NOPE"), -1);
    EXPECT_EQ(map.count(), 3);
    // Asked again after count(), because looking up an unknown name must not add it to the map or
    // change the answer.
    EXPECT_EQ(map.indexOf("NOPE"), -1);
}

TEST(TraceHeaderMapTest, WordValueByTypeCode)
{
    // Adding 256 to an integer type makes it unsigned, and 516 reads a float. For example 0xFED4
    // is 65236 as type 258 and 65236 - 65536 = -300 as type 2. Unknown types such as 3 give 0.
    const struct
    {
        qint16 type;
        quint32 raw;
        double value;
    } cases[] = {
        { 1, 0xFFu, -1.0 },        { 257, 0xFFu, 255.0 },    { 2, 0xFED4u, -300.0 },
        { 258, 0xFED4u, 65236.0 }, { 4, 0xFFFFFFFFu, -1.0 }, { 260, 0xFFFFFFFFu, 4294967295.0 },
        { 516, 0x40200000u, 2.5 }, { 3, 0x12345678u, 0.0 },  { 0, 1u, 0.0 },
    };
    for (const auto &c : cases) {
        TraceHeaderMap map({ word("W", c.type) });
        Trace t(&map);
        std::memcpy(t.header, &c.raw, 4);
        EXPECT_EQ(t.wordValue(0), c.value) << c.type;
        EXPECT_EQ(t.wordValue(1), 0.0); // no such word
    }
    Trace orphan;
    EXPECT_EQ(orphan.headerSize, 0);
    EXPECT_EQ(orphan.wordValue(0), 0.0);
}

TEST(TraceListTest, SortRefusesEmptyListsAndMissingWords)
{
    TraceList empty;
    EXPECT_FALSE(empty.sort(0));
    EXPECT_FALSE(empty.sort(QStringLiteral("FFID")));

    TraceHeaderMap map({ word("FFID", 4) });
    TraceList list;
    list.autoDelete = true;
    list << traceWith(&map, 0, 5) << traceWith(&map, 0, 3);
    EXPECT_FALSE(list.sort(-1));
    EXPECT_FALSE(list.sort(QStringLiteral("CHAN")));
    // A refused sort leaves the order alone; a sort by FFID would have put 3 first.
    EXPECT_EQ(list[0]->wordValue(0), 5.0);
}

TEST(TraceListTest, SignedAndUnsignedWordsOrderDifferently)
{
    for (const qint16 type : { qint16(4), qint16(260) }) {
        // The sorted word is second in the map, and X before it stays 0 in each trace, so sorting
        // by the wrong index would find nothing to order. The pattern 0xFFFFFFFF is -1 for type 4
        // and comes first; for type 260 it is 4294967295 and comes last.
        TraceHeaderMap map({ word("X", 0), word("V", type) });
        TraceList list;
        list.autoDelete = true;
        list << traceWith(&map, 1, 0xFFFFFFFFu) << traceWith(&map, 1, 1u) << traceWith(&map, 1, 0u);
        ASSERT_TRUE(list.sort(QStringLiteral("V")));
        if (type == 4) {
            EXPECT_EQ(list[0]->wordValue(1), -1.0);
            EXPECT_EQ(list[2]->wordValue(1), 1.0);
        } else {
            EXPECT_EQ(list[0]->wordValue(1), 0.0);
            EXPECT_EQ(list[2]->wordValue(1), 4294967295.0);
        }
    }
}

TEST(TraceListTest, CopiesClearAutoDeleteAndShareTraces)
{
    TraceHeaderMap map({ word("V", 4) });
    TraceList owner;
    owner.autoDelete = true;
    owner << traceWith(&map, 0, 1);
    {
        TraceList copy(owner);
        EXPECT_FALSE(copy.autoDelete);
        // If the expectation above fails the test goes on, and this keeps both lists from deleting
        // the same trace.
        copy.autoDelete = false;
    }
    EXPECT_EQ(owner[0]->wordValue(0), 1.0); // still alive
}

TEST(TraceTest, SamplesResizeAndCopiesAreDeep)
{
    TraceHeaderMap map({ word("V", 4), word("W", 4) });
    Trace t(&map);
    EXPECT_EQ(t.headerSize, 8);
    EXPECT_EQ(t.number, -1);
    EXPECT_EQ(t.samples, nullptr);
    const float values[] = { 1, 2, 3 };
    t.setSamples(values, 3);
    Trace copy(t);
    // Changed after the copy was made: the copy must still show 1, so the two cannot share one
    // sample buffer.
    t.samples[0] = 9;
    EXPECT_EQ(copy.sampleCount, 3);
    EXPECT_EQ(copy.samples[0], 1.0f);
    t.resizeSamples(1);
    EXPECT_EQ(t.sampleCount, 1);
}

// No samples may come as a null pointer (an empty buffer's data).
TEST(TraceTest, NoSamplesFromANullPointer)
{
    Trace t;
    const float values[] = { 4, 5 };
    // Starts with two samples, so that the call with a null pointer has to drop existing ones and
    // not just leave an empty trace empty.
    t.setSamples(values, 2);
    t.setSamples(nullptr, 0);
    EXPECT_EQ(t.sampleCount, 0);
    Trace copy(t);
    EXPECT_EQ(copy.sampleCount, 0);
}

TEST(SegyHeaderTest, GetAndSetEveryType)
{
    // The accessor works directly on this buffer. The offsets 0, 2, 4, 8 and 12 keep the values
    // apart, and reading the bytes as big-endian shows the stored order independently of
    // getValue().
    char bytes[16] = {};
    SegyHeader header(bytes);
    EXPECT_EQ(header.data(), bytes);

    const qint8 one = -5;
    header.setValue(0, SegyHeader::Int1, &one);
    qint8 oneBack = 0;
    header.getValue(0, SegyHeader::Int1, &oneBack);
    EXPECT_EQ(oneBack, -5);

    for (const SegyHeader::NumType type : { SegyHeader::Int2, SegyHeader::Int2Alias }) {
        const qint16 v = -300;
        header.setValue(2, type, &v);
        EXPECT_EQ(qFromBigEndian<qint16>(bytes + 2), -300);
        qint16 back = 0;
        header.getValue(2, type, &back);
        EXPECT_EQ(back, -300);
    }
    for (const SegyHeader::NumType type : { SegyHeader::Int4, SegyHeader::Int4Alias }) {
        const qint32 v = -123456;
        header.setValue(4, type, &v);
        EXPECT_EQ(qFromBigEndian<qint32>(bytes + 4), -123456);
        qint32 back = 0;
        header.getValue(4, type, &back);
        EXPECT_EQ(back, -123456);
    }
    const float ieee = -118.625f;
    header.setValue(8, SegyHeader::IeeeFloat, &ieee);
    EXPECT_EQ(qFromBigEndian<quint32>(bytes + 8), 0xC2ED4000u);
    float ieeeBack = 0;
    header.getValue(8, SegyHeader::IeeeFloat, &ieeeBack);
    EXPECT_EQ(ieeeBack, ieee);

    header.setValue(12, SegyHeader::IbmFloat, &ieee);
    // The first byte, 0xC2, holds the sign and the exponent 0x42 - 64 = 2, so the point comes
    // after two hex digits: 0x76.A = 118 + 10 / 16 = 118.625.
    EXPECT_EQ(qFromBigEndian<quint32>(bytes + 12), 0xC276A000u);
    float ibmBack = 0;
    header.getValue(12, SegyHeader::IbmFloat, &ibmBack);
    EXPECT_EQ(ibmBack, ieee);

    char before[16];
    std::memcpy(before, bytes, 16);
    const qint32 ignored = 77;
    // Types that are not known must leave the buffer alone when setting and the caller's variable
    // alone when getting.
    header.setValue(0, SegyHeader::NoType, &ignored);
    header.setValue(0, SegyHeader::NumType(9), &ignored);
    EXPECT_EQ(std::memcmp(before, bytes, 16), 0);
    qint32 untouched = 42;
    header.getValue(0, SegyHeader::NumType(-1), &untouched);
    EXPECT_EQ(untouched, 42);
}

TEST(SegyHeaderTest, StrToTypeIgnoresCaseAndBlanks)
{
    // Case and extra blanks do not matter, but the name must be complete: "float" alone does not
    // say which float is meant and gives 0.
    const struct
    {
        const char *text;
        int type;
    } cases[] = { { "  IBM   Float ", 7 }, { "float", 0 },       { "INT2", 2 }, { "int4", 4 },
                  { "Int1", 1 },           { "ieee  float", 6 }, { "", 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(SegyHeader::strToType(QLatin1String(c.text)), c.type) << c.text;
}

} // namespace
