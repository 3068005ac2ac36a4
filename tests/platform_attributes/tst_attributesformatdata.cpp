/*
 * Tests the in-memory side of the attributes: a format is an ordered list of named, coded words,
 * and AttributesData holds one value for each word of its format. Lookups go by exact name or by
 * index, and values pass between data of different formats by name. The geometry and statistics
 * lists are checked for the same lookup by name. Tests share no state; most start from the
 * five-word sampleFormat(), whose order the literal indexes below rely on.
 */
#include "attributesdata.h"
#include "attributesformat.h"
#include "attributesgeometry.h"
#include "attributesstatistics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One word of each coding, in the order 16, 1, 2, 4, 8, so that a word's index and its coding
// differ.
AttributesFormat sampleFormat()
{
    return { AttributeWord(QStringLiteral("ObjName"), 16), AttributeWord(QStringLiteral("I"), 1),
             AttributeWord(QStringLiteral("F"), 2), AttributeWord(QStringLiteral("D"), 4),
             AttributeWord(QStringLiteral("L"), 8) };
}

} // namespace

TEST(AttributesFormat, LooksUpByExactName)
{
    const AttributesFormat format = sampleFormat();
    EXPECT_EQ(format.index(QStringLiteral("D")), 3);
    EXPECT_EQ(format.index(QStringLiteral("d")), -1);
    EXPECT_TRUE(format.contains(QStringLiteral("F")));
    // The coding here is 4 while the format's F has 2, and the word still counts as contained: the
    // name decides.
    EXPECT_TRUE(format.containsWord(AttributeWord(QStringLiteral("F"), 4, QStringLiteral("x"))));
    EXPECT_EQ(format[QStringLiteral("L")].dataCoding(), 8);
    // Looking up an unknown name gives a word with an empty name, so callers can test for that.
    EXPECT_TRUE(format[QStringLiteral("missing")].name().isEmpty());
    EXPECT_EQ(format.first().name(), QStringLiteral("ObjName"));
}

TEST(AttributesFormat, DataSizeByMask)
{
    const AttributesFormat format = sampleFormat();
    const struct
    {
        int mask;
        int bytes;
    } cases[] = { { 15, 24 }, { 1, 4 },  { 2, 4 },  { 4, 8 },
                  { 8, 8 },   { 16, 0 }, { 5, 12 }, { 31, 24 } };
    for (const auto &c : cases)
        EXPECT_EQ(format.dataSize(c.mask), c.bytes) << c.mask;
    EXPECT_EQ(AttributesFormat().dataSize(15), 0);
}

TEST(AttributesFormat, ConcatenationKeepsOrderAndCopiesAreIndependent)
{
    const AttributesFormat a = { AttributeWord(QStringLiteral("A"), 1) };
    const AttributesFormat b = { AttributeWord(QStringLiteral("B"), 2),
                                 AttributeWord(QStringLiteral("A"), 1) };
    // Joining does not merge words of the same name: A appears twice, once from each operand.
    AttributesFormat sum = a + b + AttributeWord(QStringLiteral("C"), 4);
    EXPECT_EQ(sum.names(), QStringList({ "A", "B", "A", "C" }));
    sum[0].setName(QStringLiteral("Z"));
    EXPECT_EQ(a.first().name(), QStringLiteral("A"));
    // A, B and A take 4 bytes each and C takes 8, which makes 20.
    EXPECT_EQ(sum.geoFormat().dataSize(15), 20);
}

TEST(AttributesData, BlankAtConstructionAndSetByIndexOrName)
{
    AttributesData data(sampleFormat());
    ASSERT_EQ(data.count(), 5);
    for (int i = 0; i < data.count(); ++i)
        EXPECT_TRUE(AttributesData::isBlank(data.value(i)));
    EXPECT_EQ(AttributesData::blankValue(), QVariant(-1e6));
    // QVariant can convert between numeric types when it compares, so equality alone would not
    // prove that the blank is a double.
    EXPECT_EQ(AttributesData::blankValue().type(), QVariant::Double);

    EXPECT_TRUE(data.setValue(QStringLiteral("D"), 2.5));
    EXPECT_TRUE(data.setValue(1, 7));
    // Five words end at index 4. A write to a missing word returns false, and a read gives an
    // invalid QVariant, which is not the same as the blank value of a word not yet set.
    EXPECT_FALSE(data.setValue(5, 1));
    EXPECT_FALSE(data.setValue(QStringLiteral("nope"), 1));
    EXPECT_EQ(data.value(3), QVariant(2.5));
    EXPECT_EQ(data.value(QStringLiteral("I")), QVariant(7));
    EXPECT_FALSE(data.value(-1).isValid());
    EXPECT_FALSE(data.value(QStringLiteral("nope")).isValid());
}

TEST(AttributesData, CopiesDoNotShareValues)
{
    AttributesData a(sampleFormat());
    a.setValue(1, 1);
    AttributesData b(a);
    b.setValue(1, 2);
    EXPECT_EQ(a.value(1), QVariant(1));
    EXPECT_EQ(b.value(1), QVariant(2));
}

TEST(AttributesData, FillAndFillInMatchByName)
{
    AttributesData source(sampleFormat());
    source.setValue(QStringLiteral("F"), 1.5f);
    source.setValue(QStringLiteral("L"), qlonglong(9));
    AttributesData target(AttributesFormat { AttributeWord(QStringLiteral("L"), 8),
                                             AttributeWord(QStringLiteral("X"), 1),
                                             AttributeWord(QStringLiteral("F"), 2) });
    // The target pulls values from the source by name: L moves from index 4 to 0 and F from 2 to
    // 2, while X, unknown to the source, stays blank.
    target.fill(source);
    EXPECT_EQ(target.value(0), QVariant(qlonglong(9)));
    EXPECT_TRUE(AttributesData::isBlank(target.value(1)));
    EXPECT_EQ(target.value(2), QVariant(1.5f));

    AttributesData back(sampleFormat());
    target.setValue(QStringLiteral("L"), qlonglong(11));
    // The opposite direction: target's values are pushed into back. Words that target lacks, such
    // as I, are left as they were.
    target.fillIn(back);
    EXPECT_EQ(back.value(QStringLiteral("L")), QVariant(qlonglong(11)));
    EXPECT_TRUE(AttributesData::isBlank(back.value(QStringLiteral("I"))));
}

// Whatever the order of the two formats (shifted, reversed, partial), fill takes each word's
// value from the word of that name.
TEST(AttributesData, FillFindsEveryWordByNameWhateverTheOrder)
{
    const QStringList names = { "K", "A", "B", "C", "D", "E" };
    const auto formatOf = [](const QStringList &words) {
        AttributesFormat format;
        for (const QString &word : words)
            format << AttributeWord(word, 4);
        return format;
    };
    QList<QStringList> orders = { names, names.mid(1), names.mid(2, 3) };
    QStringList reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    orders << reversed << (names.mid(3) + names.mid(0, 3)) << QStringList { "A", "Z", "C" };
    for (const QStringList &sourceOrder : orders) {
        AttributesData source(formatOf(sourceOrder));
        // Each value is the word's position in names, K being 0 and E being 5, so a value taken
        // from the wrong word shows up. Z is not in names and gets -1, which still differs from
        // the blank value.
        for (int i = 0; i < source.count(); ++i)
            source.setValue(i, double(names.indexOf(sourceOrder.at(i))));
        // Each order is paired with each, itself included, so fill meets words that are missing on
        // either side.
        for (const QStringList &targetOrder : orders) {
            AttributesData target(formatOf(targetOrder));
            target.fill(source);
            for (int i = 0; i < target.count(); ++i) {
                const QString &name = targetOrder.at(i);
                const QVariant expected =
                    sourceOrder.contains(name) ? source.value(name) : AttributesData::blankValue();
                EXPECT_EQ(target.value(i), expected)
                    << qPrintable(sourceOrder.join(' ') + " -> " + targetOrder.join(' '));
            }
        }
    }
}

TEST(AttributesGeometry, NewEntryAndLookup)
{
    AttributesGeometry geometry;
    // A name alone gives a visible column of the default width; B is made hidden and 40 wide.
    geometry << AttributeWordGeometry(QStringLiteral("A"))
             << AttributeWordGeometry(QStringLiteral("B"), false, 40);
    EXPECT_EQ(geometry[QStringLiteral("A")].width(), int(AttributeWordGeometry::DefaultWidth));
    EXPECT_TRUE(geometry[QStringLiteral("A")].isVisible());
    EXPECT_EQ(geometry.index(QStringLiteral("B")), 1);
    EXPECT_FALSE(geometry[QStringLiteral("B")].isVisible());
    EXPECT_FALSE(geometry.contains(QStringLiteral("C")));
}

TEST(AttributesStatistics, LookupByName)
{
    AttributesStatistics statistics;
    AttributeWordStatistics word(QStringLiteral("Amplitude"));
    word.setMinimum(1);
    word.setMaximum(9);
    word.setAverage(4);
    word.setRms(5);
    statistics << word;
    EXPECT_EQ(statistics[QStringLiteral("Amplitude")].rms(), 5.0);
    EXPECT_EQ(statistics.index(QStringLiteral("x")), -1);
}

TEST(AttributesFormat, CompareBasisLooksAtNamesOrderAndCoding)
{
    const AttributesFormat base = sampleFormat();
    AttributesFormat renamedDisplay = base;
    // Only the third argument differs from the word it replaces, and that is not part of the
    // basis.
    renamedDisplay[1] = AttributeWord(QStringLiteral("I"), 1, QStringLiteral("Shown"));
    AttributesFormat swapped = base;
    std::swap(swapped[1], swapped[2]);
    AttributesFormat recoded = base;
    recoded[1] = AttributeWord(QStringLiteral("I"), 2);
    const struct
    {
        const char *label;
        AttributesFormat other;
        bool same;
    } cases[] = {
        { "equal", base, true },
        { "display name only", renamedDisplay, true },
        { "moved word", swapped, false },
        { "other coding", recoded, false },
        { "word added", base + AttributeWord(QStringLiteral("N"), 2), false },
        { "empty", AttributesFormat(), false },
    };
    // Compared both ways because with "word added" one format is the beginning of the other, and
    // with "empty" one has no words; a loop over just the shorter one would find no difference.
    for (const auto &c : cases) {
        EXPECT_EQ(base.compareBasis(c.other), c.same) << c.label;
        EXPECT_EQ(c.other.compareBasis(base), c.same) << c.label;
    }
}
