/*
 * Checks how key values and their format behave for equality, hashing, ordering and receiver
 * detection. Two helpers build the input: one makes a format from a list of codings, the other
 * fills a key with values in the order of that format. Where a test has several cases, it walks a
 * table of them and compares each result with the expected one.
 */
#include "datasetnamespace.h"
#include "sskeysdata.h"
#include "sskeysformat.h"

#include <QHash>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Names are K0, K1 and so on by position, so two formats of the same length differ just in their
// codings.
SSKeysFormat format(std::initializer_list<int> codings)
{
    SSKeysFormat keys;
    int i = 0;
    for (int coding : codings)
        keys << AttributeWord(QStringLiteral("K%1").arg(i++), coding);
    return keys;
}

SSKeysData keys(const SSKeysFormat &keysFormat, const QVariantList &values)
{
    SSKeysData data(keysFormat);
    // Values go in by position and unconverted, so any rounding to the coding is left to
    // SSKeysData.
    for (int i = 0; i < values.size(); ++i)
        data.setValue(i, values.at(i));
    return data;
}

} // namespace

// With coding 1 the values 10.4 and 10 are equal, yet 10 under coding 1 and 10.4 under coding 4
// are not. The pairs 1, 23 and 12, 3 give the same digits when joined, so they show that values
// are compared one by one.
TEST(SSKeysData, EqualityAndHashFollowTheCoding)
{
    const struct
    {
        SSKeysFormat left;
        QVariantList a;
        SSKeysFormat right;
        QVariantList b;
        bool equal;
    } cases[] = {
        { format({ 1 }), { 10 }, format({ 1 }), { 10.0 }, true },
        { format({ 2 }), { QVariant(0.1f) }, format({ 2 }), { double(0.1f) }, true },
        { format({ 4 }), { QVariant(0.1f) }, format({ 4 }), { double(0.1f) }, true },
        { format({ 4 }), { 0.0 }, format({ 4 }), { -0.0 }, true },
        { format({ 4 }), { 1.0 }, format({ 4 }), { 1.0 + 1e-21 }, true },
        { format({ 1, 1 }), { 1, 23 }, format({ 1, 1 }), { 12, 3 }, false },
        { format({ 1 }), { 1 }, format({ 1, 1 }), { 1, 2 }, false },
        { format({}), {}, format({}), {}, true },
        { format({ 1 }), { 10 }, format({ 4 }), { 10.4 }, false },
        { format({ 1 }), { 10.4 }, format({ 1 }), { 10 }, true },
    };
    for (const auto &c : cases) {
        const SSKeysData a = keys(c.left, c.a);
        const SSKeysData b = keys(c.right, c.b);
        EXPECT_EQ(a == b, c.equal) << qPrintable(c.a.value(0).toString());
        EXPECT_EQ(a != b, !c.equal);
        // Equal keys must have equal hashes or QHash would miss them; unequal keys may share a
        // hash, so nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(qHash(a), qHash(b)) << qPrintable(c.a.value(0).toString());
        }
    }
}

TEST(SSKeysData, FloatKeyAndItsDoubleMakeOneHashEntry)
{
    QHash<SSKeysData, int> seismograms;
    seismograms.insert(keys(format({ 2 }), { QVariant(0.1f) }), 1);
    seismograms.insert(keys(format({ 2 }), { double(0.1f) }), 2);
    EXPECT_EQ(seismograms.size(), 1);
    // Both keys read 123 when joined but must stay apart: the one entry so far plus these two
    // gives 3.
    seismograms.insert(keys(format({ 1, 1 }), { 1, 23 }), 3);
    seismograms.insert(keys(format({ 1, 1 }), { 12, 3 }), 4);
    EXPECT_EQ(seismograms.size(), 3);
}

// The first value decides, and the second counts when the first ties: 1, 5 comes before 2, 0
// although 5 is above 0.
TEST(SSKeysData, Order)
{
    const SSKeysFormat two = format({ 1, 1 });
    const struct
    {
        QVariantList a;
        QVariantList b;
        bool less;
    } cases[] = {
        { { 1, 5 }, { 2, 0 }, true },
        { { 1, 5 }, { 1, 6 }, true },
        { { 1, 5 }, { 1, 5 }, false },
        { { 2, 0 }, { 1, 5 }, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(keys(two, c.a) < keys(two, c.b), c.less);
    // A key must not be less than its equal, or sorting breaks; this holds for keys without values
    // too.
    EXPECT_FALSE(SSKeysData() < SSKeysData());
    const SSKeysFormat one = format({ 4 });
    EXPECT_FALSE(keys(one, { 1.0 }) < keys(one, { 1.0 + 1e-21 }));
    EXPECT_FALSE(keys(one, { 1.0 + 1e-21 }) < keys(one, { 1.0 }));
}

TEST(SSKeysData, CopyComputesAnewAssignmentKeepsTheHash)
{
    SSKeysData hashed = keys(format({ 1 }), { 7 });
    const uint value = hashed.hash();
    ASSERT_TRUE(hashed.isHashComputed());

    // The copy starts without a hash and works it out when asked below, although it is const.
    const SSKeysData constructed(hashed);
    EXPECT_FALSE(constructed.isHashComputed());
    EXPECT_EQ(constructed.hash(), value);

    SSKeysData assigned;
    assigned = hashed;
    EXPECT_TRUE(assigned.isHashComputed());
    // The cached hash stays even when values change afterwards.
    assigned.setValue(0, 8);
    EXPECT_EQ(assigned.hash(), value);
}

// A receiver word in second place does not count, and a format without words gives false.
TEST(SSKeysFormat, ReceiverKeysDependOnTheFirstWordOnly)
{
    const auto word = [](DatasetNameSpace::HeaderWord w) {
        return AttributeWord(DatasetNameSpace::toString(w), 1);
    };
    const struct
    {
        QList<DatasetNameSpace::HeaderWord> words;
        bool receivers;
    } cases[] = {
        { { DatasetNameSpace::ReceiverPointWord }, true },
        { { DatasetNameSpace::ReceiverXWord }, true },
        { { DatasetNameSpace::ReceiverYWord }, true },
        { { DatasetNameSpace::ReceiverLineWord, DatasetNameSpace::FieldRecordWord }, true },
        { { DatasetNameSpace::FieldRecordWord, DatasetNameSpace::ReceiverPointWord }, false },
        { {}, false },
    };
    for (const auto &c : cases) {
        SSKeysFormat keys;
        for (auto w : c.words)
            keys << word(w);
        EXPECT_EQ(keys.isReceiverKeys(), c.receivers) << c.words.size();
    }
}

TEST(SSKeys, LanguageFolderCode)
{
    EXPECT_EQ(languageFolderCode(1), QStringLiteral("Eng"));
    EXPECT_EQ(languageFolderCode(2), QStringLiteral("Rus"));
    EXPECT_TRUE(languageFolderCode(0).isEmpty());
    EXPECT_TRUE(languageFolderCode(3).isEmpty());
}
