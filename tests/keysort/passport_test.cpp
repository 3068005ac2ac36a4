/*
 * Pins down how DatasetPassport stores keyed values and what its typed getters return when a key
 * is absent, does not convert, or is present and usable. The tests start from an empty passport,
 * then cover adding, replacing, merging, copying, the indexed word table, corner points and the
 * XML text. The final test takes a passport built in another library, lets the clause parser
 * resolve MIN and MAX from it, and checks that a copy outlives it.
 */
#include "clausefill.h"
#include "datasetpassport.h"
#include "passportfiller.h"
#include "qtprinters.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(DatasetPassportTest, EmptyPassportDefaults)
{
    DatasetPassport p;
    EXPECT_EQ(p.traceCount(), -1);
    EXPECT_EQ(p.sampleCount(), -1);
    EXPECT_EQ(p.dt(), -1);
    EXPECT_EQ(p.datasetId(), -1);
    // The trace number "#" needs no stored key: its minimum is 0 and its maximum is the trace
    // count minus one, so an absent count of -1 gives -2.
    EXPECT_EQ(p.minimum("#"), QVariant(0));
    EXPECT_EQ(p.minimum("#").type(), QVariant::Int);
    EXPECT_EQ(p.maximum("#"), QVariant(-2));
    EXPECT_FALSE(p.minimum("FFID").isValid());
    EXPECT_FALSE(p.maximum("FFID").isValid());
    EXPECT_FALSE(p.position("FFID").isValid());
    EXPECT_TRUE(p.sortFirstKey().isNull());
    EXPECT_TRUE(p.datasetPath().isNull());
    EXPECT_TRUE(p.datasetName().isNull());
    EXPECT_FALSE(p.isStacked());
    EXPECT_FALSE(p.isUnstacked());
    EXPECT_TRUE(p.wordNames().isEmpty());
    EXPECT_EQ(p.startTime(), -1);
    EXPECT_EQ(p.endTime(), -1);
    EXPECT_EQ(p.timeStep(), -1);
    // Set to true beforehand so that the check below proves the getter writes false itself.
    bool ok = true;
    EXPECT_EQ(p.minAmplitude(&ok), -1.0f);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(p.maxAmplitude(&ok), -1.0f);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(p.value("QTR").isValid());
    EXPECT_EQ(p.value("QTR", 5), QVariant(5));
}

TEST(DatasetPassportTest, AddReplaceAndIndexing)
{
    DatasetPassport p;
    EXPECT_TRUE(p.addValue("QTR", 10));
    // Adding under an existing key is refused and the first value stays, as the count of 10 shows.
    EXPECT_FALSE(p.addValue("QTR", 20));
    EXPECT_EQ(p.traceCount(), 10);
    // Replacing is the opposite of adding: it needs an existing key, and a refused call must not
    // create one.
    EXPECT_FALSE(p.replaceValue("NUMSMP", 500));
    EXPECT_FALSE(p.contains("NUMSMP"));
    EXPECT_TRUE(p.replaceValue("QTR", 30));
    EXPECT_EQ(p.traceCount(), 30);
    EXPECT_EQ(p.maximum("#"), QVariant(29));

    EXPECT_FALSE(p.contains("DT"));
    // Indexing a missing key on a non-const passport inserts an entry with an invalid value, so
    // even reading this way changes what contains reports.
    const QVariant &dt = p["DT"];
    EXPECT_TRUE(p.contains("DT"));
    EXPECT_FALSE(dt.isValid());
    p["DT"] = 4;
    EXPECT_EQ(p.dt(), 4);
}

TEST(DatasetPassportTest, ConversionDefaults)
{
    DatasetPassport p;
    // Absent and unconvertible values are told apart by some getters only. The trace count and
    // dataset id give -1 in both cases, while the start time and minimum amplitude give 0 for text
    // that is not a number and -1 when the key is missing.
    p.addValue("QTR", "many");
    p.addValue("NUMSMP", "12");
    p.addValue("START_TIME", "soon");
    p.addValue("END_TIME", 900);
    p.addValue("dataset_id", "x");
    p.addValue("MIN_AMPLITUDE", "abc");
    p.addValue("MAX_AMPLITUDE", 2.5);
    p.addValue("SORT_FIRST_KEY", "FFID");
    EXPECT_EQ(p.traceCount(), -1);
    EXPECT_EQ(p.sampleCount(), 12);
    EXPECT_EQ(p.startTime(), 0);
    EXPECT_EQ(p.endTime(), 900);
    EXPECT_EQ(p.datasetId(), -1);
    bool ok = true;
    EXPECT_EQ(p.minAmplitude(&ok), 0.0f);
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.maxAmplitude(&ok), 2.5f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.maxAmplitude(), 2.5f);
    EXPECT_EQ(p.sortFirstKey(), QStringLiteral("FFID"));
}

TEST(DatasetPassportTest, StackFlag)
{
    // The flag works for numbers and numeric text alike. Text such as "yes" is neither stacked nor
    // unstacked, so the two getters are not each other's negation.
    const struct
    {
        QVariant value;
        bool stacked;
        bool unstacked;
    } cases[] = { { QVariant(1), true, false },
                  { QVariant("1"), true, false },
                  { QVariant("0"), false, true },
                  { QVariant(0), false, true },
                  { QVariant("yes"), false, false } };
    for (const auto &c : cases) {
        DatasetPassport p;
        p.addValue("STACK", c.value);
        EXPECT_EQ(p.isStacked(), c.stacked) << c.value.toString().toStdString();
        EXPECT_EQ(p.isUnstacked(), c.unstacked) << c.value.toString().toStdString();
    }
}

TEST(DatasetPassportTest, MergeKeepsOwnValues)
{
    DatasetPassport mine;
    mine.addValue("QTR", 20);
    DatasetPassport other;
    other.addValue("QTR", 10);
    other.addValue("NUMSMP", 500);
    // The count exists on both sides and keeps the receiver's 20; the sample count exists only in
    // the other passport and is taken over.
    mine.merge(other);
    EXPECT_EQ(mine.traceCount(), 20);
    EXPECT_EQ(mine.sampleCount(), 500);
    EXPECT_EQ(other.traceCount(), 10);
}

TEST(DatasetPassportTest, CopiesDetachOnWrite)
{
    DatasetPassport original;
    original.addValue("QTR", 7);
    DatasetPassport copy(original);
    EXPECT_EQ(copy.traceCount(), 7);
    // Writes to the source after copying, by replacing and by adding, must not reach the copy.
    original.replaceValue("QTR", 8);
    original.addValue("BITS", 16);
    EXPECT_EQ(copy.traceCount(), 7);
    EXPECT_FALSE(copy.contains("BITS"));

    DatasetPassport assigned;
    assigned.assign(original);
    // Now the other direction: writing through the index operator and through replaceValue must
    // leave the source at 8 and each object with its own count.
    copy["QTR"] = 1;
    assigned.replaceValue("QTR", 2);
    EXPECT_EQ(original.traceCount(), 8);
    EXPECT_EQ(assigned.traceCount(), 2);
    EXPECT_EQ(copy.traceCount(), 1);
}

TEST(DatasetPassportTest, WordTable)
{
    DatasetPassport p;
    // The number in the key ties a word's name to its attributes. Looking up "CHAN" finds index 1
    // and then reads thm_1_offset, giving 12, whatever the order in which the keys were added.
    p.addValue("thm_0_name", "FFID");
    p.addValue("thm_1_name", "CHAN");
    p.addValue("thm_0_offset", 8);
    p.addValue("thm_1_offset", 12);
    p.addValue("thm_1_visible", false);
    p.addValue("thm_1_type", "int4");
    p.addValue("thm_1_comment", "channel");
    p.addValue("thm_0_mul", 2);
    p.addValue("thm_0_div", 3);
    p.addValue("thm_0_aux", "a");
    EXPECT_EQ(p.wordNames(), QStringList({ "FFID", "CHAN" }));
    EXPECT_EQ(p.wordOffset("CHAN"), QVariant(12));
    EXPECT_EQ(p.wordOffset("FFID"), QVariant(8));
    EXPECT_EQ(p.wordVisible("CHAN"), QVariant(false));
    // No visible key was stored for index 0, so visibility falls back to true.
    EXPECT_EQ(p.wordVisible("FFID"), QVariant(true));
    EXPECT_EQ(p.wordType("CHAN"), QVariant("int4"));
    EXPECT_EQ(p.wordComment("CHAN"), QVariant("channel"));
    EXPECT_EQ(p.wordMul("FFID"), QVariant(2));
    EXPECT_EQ(p.wordDiv("FFID"), QVariant(3));
    EXPECT_EQ(p.wordAux("FFID"), QVariant("a"));
    // An unknown name looks up the first index without a name: index 2, which holds nothing.
    EXPECT_EQ(p.wordVisible("OFFSET"), QVariant(true));
    EXPECT_FALSE(p.wordOffset("OFFSET").isValid());
    // Gives index 2 an offset but still no name, so the same unknown name now finds 99.
    p.addValue("thm_2_offset", 99);
    EXPECT_EQ(p.wordOffset("OFFSET"), QVariant(99));

    DatasetPassport gap;
    // Names are collected from index 0 up to the first gap, so a lone name at index 1 is not
    // listed.
    gap.addValue("thm_1_name", "CHAN");
    EXPECT_TRUE(gap.wordNames().isEmpty());
}

TEST(DatasetPassportTest, CornersKeepSinglePrecision)
{
    DatasetPassport p;
    const char *keys[] = { "BOTTOM_LEFT_X", "BOTTOM_LEFT_Y", "TOP_LEFT_X",     "TOP_LEFT_Y",
                           "TOP_RIGHT_X",   "TOP_RIGHT_Y",   "BOTTOM_RIGHT_X", "BOTTOM_RIGHT_Y" };
    const double values[] = { 6500000.37, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0 };
    // Stops one key short on purpose: with seven of the eight values the result must be empty and
    // ok false.
    for (int i = 0; i < 7; ++i)
        p.addValue(keys[i], values[i]);
    bool ok = true;
    EXPECT_TRUE(p.corners(&ok).isEmpty());
    EXPECT_FALSE(ok);
    // Only the presence of the keys decides ok. A value that does not convert still counts and
    // becomes 0.
    p.addValue(keys[7], "not a number");
    const QVector<QPointF> corners = p.corners(&ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(corners.count(), 4);
    // Floats between 4194304 and 8388608 are 0.5 apart, so 6500000.37 is rounded to 6500000.5.
    EXPECT_EQ(corners[0], QPointF(6500000.5, 1.0)); // bottom-left
    EXPECT_EQ(corners[1], QPointF(2.0, 3.0)); // top-left
    EXPECT_EQ(corners[2], QPointF(4.0, 5.0)); // top-right
    EXPECT_EQ(corners[3], QPointF(6.0, 0.0)); // bottom-right, Y does not convert
    EXPECT_EQ(p.corners().count(), 4);
}

TEST(DatasetPassportTest, TextIsOnePassportElement)
{
    DatasetPassport p;
    p.addValue("BITS", 32);
    p.addValue("QTR", 7);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(p.toText()));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("passport"));
    // The values are held as attributes of the root, one for each key, with no child elements.
    EXPECT_EQ(root.attributes().count(), 2);
    EXPECT_EQ(root.attribute("BITS"), QStringLiteral("32"));
    EXPECT_EQ(root.attribute("QTR"), QStringLiteral("7"));
    EXPECT_TRUE(root.firstChild().isNull());
    EXPECT_TRUE(root.nextSibling().isNull());
}

TEST(DatasetPassportTest, ObjectsFromAnotherLibraryReadInKeysort)
{
    // Filled by the test library's copy of the class, read by keysort's parser and copied here.
    std::unique_ptr<DatasetPassport> filled(newFilledPassport());
    // The colon separates two selections. MIN and MAX for CDP come from the stored CDP_min and
    // CDP_max, 101 and 340, while the minimum of "#" is 0.
    const ClauseListArray selection = ClauseFill::trans("CDP MIN - MAX : # MIN - 9", filled.get());
    ASSERT_EQ(selection.count(), 2);
    EXPECT_EQ(selection[0][0].getFirst(), 101.0);
    EXPECT_EQ(selection[0][0].getLast(), 340.0);
    EXPECT_TRUE(selection[0][0].isFull());
    EXPECT_EQ(selection[1][0].getFirst(), 0.0);
    EXPECT_EQ(selection[1][0].getLast(), 9.0);
    const Clause all = Clause::trans("# MIN - MAX", filled.get());
    // The stored count is 240, so the last trace number is 239.
    EXPECT_EQ(all.getLast(), 239.0);
    DatasetPassport copy(*filled);
    // Destroys the source first, so the copy has to hold its values without it.
    filled.reset();
    EXPECT_EQ(copy.sampleCount(), 1500);
    EXPECT_EQ(copy.value("BITS"), QVariant(32));
}

} // namespace
