/*
 * Checks the arithmetic and comparison rules of GeoFormat, an ordered list of words, and the way
 * GeoPoint keeps values for such a layout. Text words count as zero bytes in both dataSize and
 * dataOffset, so the two must agree on where the next number starts. The size, offset and
 * comparison tests run on literal formats, most of the former built by codings().
 */
#include "geoformat.h"
#include "geopoint.h"

#include <gtest/gtest.h>

namespace {

using namespace GeoNameSpace;

// Builds a format from codings alone, naming the words w0, w1 and so on so that the names stay
// distinct.
GeoFormat codings(std::initializer_list<int> list)
{
    GeoFormat format;
    int i = 0;
    for (int coding : list)
        format << GeoWord(QStringLiteral("w%1").arg(i++), QString(), coding);
    return format;
}

struct DataSizeCase
{
    GeoFormat format;
    int mask;
    int expected;
};

TEST(GeoFormat, DataSizeCountsTheBytesOfTheMaskedCodings)
{
    // The codings act as bits of the mask, and a word counts when its bit is set. The five mixed
    // words give 4 + 8 + 0 + 4 + 8 = 24 bytes. With Int32Coding | FloatCoding just the two
    // four-byte words remain, which makes 8. Text adds nothing under the wider mask 31 either.
    const DataSizeCase cases[] = {
        { GeoFormat(), 15, 0 },
        { codings({ Int32Coding }), 15, 4 },
        { codings({ FloatCoding }), 15, 4 },
        { codings({ DoubleCoding }), 15, 8 },
        { codings({ Int64Coding }), 15, 8 },
        { codings({ TextCoding }), 15, 0 },
        { codings({ TextCoding }), 31, 0 },
        { codings({ Int32Coding, DoubleCoding, TextCoding, FloatCoding, Int64Coding }), 15, 24 },
        { codings({ Int32Coding, DoubleCoding, FloatCoding, Int64Coding }),
          Int32Coding | FloatCoding, 8 },
        { codings({ Int32Coding, DoubleCoding, FloatCoding, Int64Coding }), DoubleCoding, 8 },
        { codings({ Int32Coding, DoubleCoding }), 0, 0 },
    };
    for (const DataSizeCase &c : cases)
        EXPECT_EQ(c.format.dataSize(c.mask), c.expected)
            << "mask " << c.mask << " over " << c.format.size() << " words";
}

TEST(GeoFormat, DataOffsetSkipsTextWords)
{
    // An offset is the sum of the sizes before the word. The double ends at 8, the text adds 0, so
    // words 1 and 2 both give 8, and the Int32 moves the float to 12.
    const GeoFormat format = codings({ DoubleCoding, TextCoding, Int32Coding, FloatCoding });
    EXPECT_EQ(format.dataOffset(0), 0);
    EXPECT_EQ(format.dataOffset(1), 8);
    EXPECT_EQ(format.dataOffset(2), 8);
    EXPECT_EQ(format.dataOffset(3), 12);
}

struct BasisCase
{
    const char *what;
    GeoFormat left;
    GeoFormat right;
    bool expected;
};

TEST(GeoFormat, CompareBasisComparesOrderedNamesAndCodings)
{
    const GeoWord a(QStringLiteral("A"), QStringLiteral("Alpha"), Int32Coding);
    const GeoWord b(QStringLiteral("B"), QStringLiteral("Beta"), DoubleCoding);
    // Two formats match when they have as many words, in the same order, with equal names and
    // codings. Display names may differ, since they do not affect how the data is laid out.
    const BasisCase cases[] = {
        { "both empty", GeoFormat(), GeoFormat(), true },
        { "same words", GeoFormat { a, b }, GeoFormat { a, b }, true },
        { "display names differ only", GeoFormat { a, b },
          GeoFormat { a, GeoWord(QStringLiteral("B"), QStringLiteral("Other"), DoubleCoding) },
          true },
        { "order differs", GeoFormat { a, b }, GeoFormat { b, a }, false },
        { "coding differs", GeoFormat { a, b },
          GeoFormat { a, GeoWord(QStringLiteral("B"), QStringLiteral("Beta"), FloatCoding) },
          false },
        { "name differs", GeoFormat { a, b },
          GeoFormat { a, GeoWord(QStringLiteral("C"), QStringLiteral("Beta"), DoubleCoding) },
          false },
        { "one more word", GeoFormat { a }, GeoFormat { a, b }, false },
    };
    for (const BasisCase &c : cases) {
        EXPECT_EQ(c.left.compareBasis(c.right), c.expected) << c.what;
        // The swapped call matters for unequal lengths: a loop over the left side's words alone
        // would accept { a } against { a, b }.
        EXPECT_EQ(c.right.compareBasis(c.left), c.expected) << c.what << " (swapped)";
    }
}

TEST(GeoFormat, IndexAndConcatenationKeepOrder)
{
    const GeoWord a(QStringLiteral("A"), QStringLiteral("Alpha"), Int32Coding);
    const GeoWord b(QStringLiteral("B"), QStringLiteral("Beta"), DoubleCoding);
    const GeoWord c(QStringLiteral("C"), QStringLiteral("Gamma"), TextCoding);
    // The brackets make the right operand a format of two words, so appending a format to a format
    // is tested as well as appending a word.
    const GeoFormat format = (GeoFormat() + a) + (GeoFormat() + b + c);
    EXPECT_EQ(format.names(), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(format.index(QStringLiteral("C")), 2);
    EXPECT_EQ(format.index(QStringLiteral("Gamma")), -1); // display names are not looked up
    EXPECT_EQ(format.index(QStringLiteral("a")), -1);
    EXPECT_EQ(format.at(1), b);
}

TEST(GeoPoint, WordValuesFollowTheWordCount)
{
    GeoPoint point(QPointF(1.5, -2.25));
    // The count has to be set first, because it makes the slots. Slot 1 is never written and stays
    // invalid, and the write to index 2 must not lengthen the list.
    point.setWordCount(2);
    point.setWordValue(0, 7);
    point.setWordValue(2, 9); // outside the layout: ignored
    EXPECT_EQ(point.wordCount(), 2);
    EXPECT_EQ(point.wordValue(0), QVariant(7));
    EXPECT_FALSE(point.wordValue(1).isValid());
    EXPECT_FALSE(point.wordValue(2).isValid());
    EXPECT_EQ(point.coordinate(), QPointF(1.5, -2.25));
}

} // namespace
