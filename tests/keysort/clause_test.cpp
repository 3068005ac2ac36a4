/*
 * Checks selections of key-word ranges at the four levels they are built from: a clause with two
 * ends, an increment and a serial count, a list of clauses, an array of lists joined by ":", and a
 * tree of arrays joined by ";". Small helpers build the operands by hand, so crossing and
 * difference are tested without the parser; the later tables feed text to ClauseFill::trans and
 * Clause::trans. A passport, where one is passed, supplies the limits behind MIN and MAX. Results
 * are often compared as sequence() text, in which the blanks count too. The tests share only
 * constants, so they can run in any order.
 */
#include "clausefill.h"
#include "clausetree.h"
#include "datasetpassport.h"

#include "qtprinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The negated maximum, because numeric_limits<double>::min() is the smallest positive normal
// value, not the most negative one.
constexpr double lowest = -std::numeric_limits<double>::max();
constexpr double highest = std::numeric_limits<double>::max();

// Fixes the star flag, word number and full flag to their plain values, so that two clauses from
// here differ only in ends, word, increment and serial count.
Clause range(double first, double last, const QString &word = QStringLiteral("FFID"),
             int increment = 1, int serial = 1)
{
    return Clause(first, last, increment, serial, word, false, Clause::noWord, false);
}

ClauseList list(std::initializer_list<Clause> clauses)
{
    ClauseList l;
    for (const Clause &c : clauses)
        l.append(c);
    return l;
}

// Compares doubles exactly; the ends passed in are whole numbers, which a double holds without
// rounding. A failure is reported at the lines in here, not at the caller's.
void expectRange(const Clause &c, double first, double last)
{
    EXPECT_EQ(c.getFirst(), first);
    EXPECT_EQ(c.getLast(), last);
}

// A default clause is a star clause that runs from the lowest double to 0.0, not to the highest.
// Other tests compare against Clause() to recognise a result that holds nothing.
TEST(ClauseTest, DefaultsAndEquality)
{
    const Clause empty;
    EXPECT_TRUE(empty.getStarFl());
    EXPECT_EQ(empty.getFirst(), lowest);
    EXPECT_EQ(empty.getLast(), 0.0);
    EXPECT_EQ(empty.getIncrement(), 1);
    EXPECT_EQ(empty.getSerial(), 1);
    EXPECT_EQ(empty.getWordNum(), 10001u);
    EXPECT_FALSE(empty.isFull());

    Clause a(1, 5, 1, 1, "FFID", false, 10001, true);
    const Clause b(1, 5, 1, 1, "FFID", false, 10001, false);
    EXPECT_TRUE(a == b); // full is not compared
    EXPECT_TRUE(a.isFull());
    // Changing the increment also drops the full flag, since a clause that now skips values can't
    // be taken to cover everything.
    a.setIncrement(3);
    EXPECT_FALSE(a.isFull());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(range(1, 2) < range(2, 0));
    EXPECT_TRUE(range(2, 9) >= range(2, 0));
    Clause c = range(0, 1);
    EXPECT_EQ(c.setWordNum(4u), 4u);
    EXPECT_TRUE(c.setStarFl(true));
    // The star flag overrides the ends: 1e9 is far outside 0 to 1 and is still in.
    EXPECT_TRUE(c.isIn(1e9));
}

// isIn looks at the ends alone, while isValid also needs the offset from the first end, modulo the
// increment, to be below the serial count. With increment 10 and serial 2, the value 11 has offset
// 11 and remainder 1, so it is valid; 12 has remainder 2 and is not. For 11.9 the fraction is
// dropped first, which gives 1 again.
TEST(ClauseTest, MembershipWithIncrementAndSerial)
{
    const Clause c = range(0, 100, "FFID", 10, 2);
    const struct
    {
        double v;
        bool valid;
        bool in;
    } cases[] = { { 0, true, true },    { 1, true, true },   { 2, false, true },
                  { 7, false, true },   { 10, true, true },  { 11, true, true },
                  { 12, false, true },  { 100, true, true }, { 101, false, false },
                  { -1, false, false }, { 11.9, true, true } };
    for (const auto &k : cases) {
        EXPECT_EQ(c.isValid(k.v), k.valid) << k.v;
        EXPECT_EQ(c.isIn(k.v), k.in) << k.v;
    }
}

// Values below one are raised to one on each way in: constructor, setter and both parsers. An
// increment of 0 would leave isValid no period to take a remainder by.
TEST(ClauseTest, IncrementAndSerialBelowOneReadAsOne)
{
    const Clause zero(1, 10, 0, 0, "FFID", false, Clause::noWord, false);
    EXPECT_EQ(zero.getIncrement(), 1);
    EXPECT_EQ(zero.getSerial(), 1);
    EXPECT_TRUE(zero.isValid(5));
    Clause negative = range(1, 10);
    negative.setIncrement(-4);
    EXPECT_EQ(negative.getIncrement(), 1);
    const ClauseListArray parsed = ClauseFill::trans("FFID 1-10 (0) [-2]", nullptr);
    ASSERT_EQ(parsed.count(), 1);
    EXPECT_EQ(parsed[0][0].getIncrement(), 1);
    EXPECT_EQ(parsed[0][0].getSerial(), 1);
    EXPECT_TRUE(parsed[0].isValid(5.0));
    EXPECT_EQ(Clause::trans("FFID 1-10 (0)", nullptr).getIncrement(), 1);
}

// With increment 1 there are no gaps, so each value between the ends must be valid however large
// its offset. From lowest to highest the distance even overflows a double to infinity. With a
// larger increment, an offset that no integer can hold counts as not valid.
TEST(ClauseTest, MembershipFarFromALowestFirstEnd)
{
    // The offset from the lowest double exceeds every integer.
    const Clause wide(lowest, highest, 3, 1, "X", false, Clause::noWord, false);
    EXPECT_FALSE(wide.isValid(0.0));
    const Clause noGaps(lowest, highest, 1, 1, "X", false, Clause::noWord, false);
    EXPECT_TRUE(noGaps.isValid(0.0));
    EXPECT_TRUE(noGaps.isValid(highest));
}

// The result takes the larger first end and the smaller last end, but increment and serial count
// come from the left operand alone: 3 and 2 here, not 7 and 7. Crossing is therefore not
// symmetric. Different words or ranges that don't meet give a default clause.
TEST(ClauseTest, Crossing)
{
    const Clause c = range(0, 100, "FFID", 3, 2).crossing(range(50, 150, "FFID", 7, 7));
    expectRange(c, 50, 100);
    EXPECT_EQ(c.getIncrement(), 3);
    EXPECT_EQ(c.getSerial(), 2);
    EXPECT_EQ(c.getWordNum(), 10001u);
    EXPECT_FALSE(c.getStarFl());
    EXPECT_TRUE(range(0, 100).crossing(range(50, 60, "CHAN")) == Clause());
    EXPECT_TRUE(range(0, 10).crossing(range(20, 30)) == Clause());
    expectRange(range(10, 20).crossing(range(0, 100)), 10, 20);
}

// Ends are treated as whole numbers, so a cut at 40 to 60 leaves 39 and 61 as the new ends. The
// piece above the cut comes before the piece below it. Ranges that don't meet leave the left one
// whole, but another word or a default clause on the right gives no pieces at all.
TEST(ClauseTest, Difference)
{
    const struct
    {
        Clause a;
        Clause b;
        QVector<QPair<double, double>> pieces;
    } cases[] = {
        { range(0, 100), range(40, 60), { { 61, 100 }, { 0, 39 } } },
        { range(0, 100), range(0, 100), {} },
        { range(5, 5), range(0, 10), {} },
        { range(5, 5), range(6, 10), { { 5, 5 } } },
        { range(0, 100), range(50, 200), { { 0, 49 } } },
        { range(0, 100), range(-10, 10), { { 11, 100 } } },
        { range(0, 100), range(200, 300), { { 0, 100 } } },
        { range(0, 100), range(10, 20, "CHAN"), {} },
        { range(0, 100), Clause(), {} },
    };
    for (const auto &c : cases) {
        const ClauseList d = c.a.difference(c.b);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(d.count(), c.pieces.count()) << c.b.getFirst();
        for (int i = 0; i < d.count(); ++i)
            expectRange(d[i], c.pieces[i].first, c.pieces[i].second);
    }
}

// Unlike difference, this operator writes to its left operand, so the value of the expression is
// dropped and the operand is checked. In the second case the last end comes down from 100 to 60
// and the first end stays at 0.
TEST(ClauseTest, MinusNarrowsInPlace)
{
    Clause a = range(0, 100);
    a - range(50, 200); // other reaches further on both sides: unchanged
    expectRange(a, 0, 100);
    Clause b = range(0, 100);
    b - range(-5, 60);
    expectRange(b, 0, 60);
}

TEST(ClauseListTest, CrossingDifferenceAndText)
{
    const ClauseList a = list({ range(100, 200, "FFID", 2, 1), range(300, 300) });
    // The word is printed once for the list, the increment only when it isn't 1, and a clause with
    // equal ends as a single number.
    EXPECT_EQ(a.sequence(), QStringLiteral("FFID 100 - 200 (2), 300"));
    EXPECT_EQ(a.key(), QStringLiteral("FFID"));
    EXPECT_TRUE(a.hasIncrement());
    EXPECT_TRUE(a.isValid(102));
    EXPECT_FALSE(a.isValid(101));
    EXPECT_EQ(ClauseList().sequence(), QString());
    EXPECT_EQ(ClauseList().key(), QString());
    EXPECT_FALSE(ClauseList().isValid());

    // One range on the right can meet several on the left: 150 to 310 cuts the first clause to 150
    // to 200 and takes in 300 whole.
    const ClauseList crossed = a.crossing(list({ range(150, 310) }));
    ASSERT_EQ(crossed.count(), 2);
    expectRange(crossed[0], 150, 200);
    expectRange(crossed[1], 300, 300);

    // A piece has to survive each range on the right. Taking 250 to 260 from 0 to 100 leaves 0 to
    // 100 whole, yet that must not bring back the values removed by 40 to 60.
    const ClauseList d = list({ range(0, 100), range(200, 300) })
                             .difference(list({ range(40, 60), range(250, 260) }));
    ASSERT_EQ(d.count(), 4); // sorted by first
    expectRange(d[0], 0, 39);
    expectRange(d[1], 61, 100);
    expectRange(d[2], 200, 249);
    expectRange(d[3], 261, 300);
    // Subtracting an empty list gives an empty list, not the left operand. Trees behave the same
    // way.
    EXPECT_TRUE(a.difference(ClauseList()).isEmpty());
}

ClauseListArray array(std::initializer_list<ClauseList> lists)
{
    ClauseListArray a;
    for (const ClauseList &l : lists)
        a.append(l);
    return a;
}

// Lists are paired by position, not looked up by word. The same two words in the opposite order
// therefore have nothing in common, and both crossing and difference come back empty.
TEST(ClauseListArrayTest, CrossingDifferenceAndText)
{
    const ClauseListArray a = array({ list({ range(1, 10) }), list({ range(1, 48, "CHAN") }) });
    EXPECT_EQ(a.keys(), QStringList({ "FFID", "CHAN" }));
    EXPECT_EQ(a.sequence(), QStringLiteral("FFID 1 - 10 : CHAN 1 - 48 "));
    EXPECT_EQ(ClauseListArray().sequence(), QString());
    EXPECT_TRUE(a.isValid());
    EXPECT_TRUE(a.isValid("CHAN", 48));
    EXPECT_FALSE(a.isValid("OFFSET", 1));
    // One empty list makes the whole array invalid, even beside a good one.
    EXPECT_FALSE(array({ list({ range(1, 2) }), ClauseList() }).isValid());

    const ClauseListArray b = array({ list({ range(5, 20) }), list({ range(10, 20, "CHAN") }) });
    const ClauseListArray crossed = a.crossing(b);
    ASSERT_EQ(crossed.count(), 2);
    expectRange(crossed[0][0], 5, 10);
    expectRange(crossed[1][0], 10, 20);
    const ClauseListArray swapped =
        array({ list({ range(1, 48, "CHAN") }), list({ range(1, 10) }) });
    EXPECT_TRUE(a.crossing(swapped).isEmpty());

    // a - b: FFID 1-4 with every channel, and FFID 5-10 with the channels outside 10-20.
    const ClauseTree d = a.difference(b);
    // The two arrays don't overlap. Of 10 x 48 = 480 pairs, b removes 6 x 11 = 66; the result
    // holds 4 x 48 = 192 and 6 x 37 = 222, together the remaining 414.
    EXPECT_EQ(d.sequence(),
              QStringLiteral("FFID 1 - 4 : CHAN 1 - 48  ; FFID 5 - 10 : CHAN 1 - 9, 21 - 48  "));
    EXPECT_TRUE(a.difference(swapped).isEmpty());
}

// Copy construction and assignment are separate paths, and each has to carry the limit along with
// the lists. Crossing builds a new array, which starts with the reverse flag clear even when both
// operands have it set.
TEST(ClauseListArrayTest, CopiesKeepTheFlags)
{
    ClauseListArray a(2, list({ range(1, 2) }));
    a.setReverse(true);
    a.setLimit(7);
    const ClauseListArray copy(a);
    EXPECT_TRUE(copy.isReverse());
    EXPECT_EQ(copy.limit(), 7);
    ClauseListArray assigned;
    assigned = a;
    EXPECT_EQ(assigned.limit(), 7);
    EXPECT_FALSE(a.crossing(a).isReverse());
}

// A tree is the union of its arrays: 25 is valid through the second one, while 15 falls in the gap
// between them. Crossing and difference work on each array in turn and keep their order.
TEST(ClauseTreeTest, CrossingDifferenceFindAndText)
{
    const ClauseListArray one = array({ list({ range(1, 10) }) });
    const ClauseListArray two = array({ list({ range(20, 30) }) });
    ClauseTree tree;
    tree << one << two;
    EXPECT_EQ(tree.keys(), QStringList({ "FFID" }));
    EXPECT_EQ(ClauseTree().keys(), QStringList());
    EXPECT_EQ(tree.sequence(), QStringLiteral("FFID 1 - 10  ; FFID 20 - 30  "));
    EXPECT_EQ(ClauseTree().sequence(), QString());
    EXPECT_TRUE(tree.isValid("FFID", 25));
    EXPECT_FALSE(tree.isValid("FFID", 15));

    ClauseTree cut;
    cut << array({ list({ range(5, 25) }) });
    const ClauseTree crossed = tree.crossing(cut);
    EXPECT_EQ(crossed.sequence(), QStringLiteral("FFID 5 - 10  ; FFID 20 - 25  "));
    const ClauseTree rest = tree.difference(cut);
    EXPECT_EQ(rest.sequence(), QStringLiteral("FFID 1 - 4  ; FFID 26 - 30  "));
    EXPECT_TRUE(tree.difference(ClauseTree()).isEmpty());

    // find returns the array whose list for the word equals the given one. A list that merely
    // overlaps it, such as 20 to 31, finds nothing.
    EXPECT_EQ(tree.find("FFID", list({ range(20, 30) })).sequence(),
              QStringLiteral("FFID 20 - 30 "));
    EXPECT_TRUE(tree.find("FFID", list({ range(20, 31) })).isEmpty());
    EXPECT_TRUE(tree.find("CHAN", list({ range(20, 30) })).isEmpty());
}

// CDP_min and CDP_max are what MIN and MAX stand for after the word CDP. The QTR value of 100 sets
// the range for "#", which counts from 0 and so ends at 99.
DatasetPassport cdpPassport()
{
    DatasetPassport p;
    p.addValue("CDP_min", 1);
    p.addValue("CDP_max", 500);
    p.addValue("QTR", 100);
    return p;
}

// The serial count, star flag and full flag don't show in the sequence text, so this table can't
// check them; the tests further down do.
struct ParseCase
{
    const char *text;
    bool withPassport;
    const char *sequence; // of the whole result
    bool reverse;
    int limit;
};

// A minus sign is either a sign or the separator, depending on where it stands, as in "-100 -
// -50". Only the first non-empty piece between ";" is read, a list without a usable value is
// dropped while those before it stay, and ends in falling order are kept as written. "!" sets the
// reverse flag wherever it stands, and a LIMIT without a number leaves 0.
TEST(ClauseFillTest, SelectionTextTable)
{
    const ParseCase cases[] = {
        { "FFID 100 - 200 : CHAN 1-48", false, "FFID 100 - 200 : CHAN 1 - 48 ", false, 0 },
        { "OFFSET -100 - -50", false, "OFFSET -100 - -50 ", false, 0 },
        { "OFFSET 10-20", false, "OFFSET 10 - 20 ", false, 0 },
        { "OFFSET 5", false, "OFFSET 5 ", false, 0 },
        { "OFFSET -5", false, "OFFSET -5 ", false, 0 },
        { "OFFSET 5-", false, "OFFSET 5 ", false, 0 },
        { "FFID 1 - 101 (10) [2]", false, "FFID 1 - 101 (10) ", false, 0 },
        { "FFID 7 (10)", false, "FFID 7 ", false, 0 },
        { "FFID 1-10 ! LIMIT 5", false, "FFID 1 - 10 ", true, 5 },
        { "FFID 1-10; CHAN 3", false, "FFID 1 - 10 ", false, 0 },
        { "; FFID 3", false, "FFID 3 ", false, 0 },
        { "; ;FFID 3", false, "", false, 0 }, // the blank between the ";" is the first piece
        { "FFID abc", false, "", false, 0 },
        { "FFID", false, "", false, 0 },
        { "FFID 1, 5-6, 9 : CHAN abc", false, "FFID 1, 5 - 6, 9 ", false, 0 },
        { "", false, "", false, 0 },
        { "CDP 600 - 0", true, "CDP 600 - 0 ", false, 0 },
        { "CDP MIN - 20", true, "CDP 1 - 20 ", false, 0 },
        { "CDP MIN - 20", false, "CDP 0 - 20 ", false, 0 },
        { "# MIN - MAX", true, "# 0 - 99 ", false, 0 },
        { "FFID 2 LIMIT x", false, "FFID 2 ", false, 0 },
        { "!FFID 4", false, "FFID 4 ", true, 0 },
    };
    for (const ParseCase &c : cases) {
        DatasetPassport passport = cdpPassport();
        const ClauseListArray a = ClauseFill::trans(c.text, c.withPassport ? &passport : nullptr);
        EXPECT_EQ(a.sequence(), QString::fromLatin1(c.sequence)) << c.text;
        EXPECT_EQ(a.isReverse(), c.reverse) << c.text;
        EXPECT_EQ(a.limit(), c.limit) << c.text;
    }
}

// Each clause of A as "word first..last +increment xserial", ";" between the lists.
QString describe(const ClauseListArray &a)
{
    // Writes out both ends, the increment and the serial count of each clause, including those
    // that sequence() leaves out, such as an increment of 1 or the second of two equal ends.
    QStringList lists;
    for (const ClauseList &l : a) {
        QStringList clauses;
        for (const Clause &c : l)
            clauses << QStringLiteral("%1 %2..%3 +%4 x%5")
                           .arg(c.getWord())
                           .arg(c.getFirst())
                           .arg(c.getLast())
                           .arg(c.getIncrement())
                           .arg(c.getSerial());
        lists << clauses.join(QStringLiteral(", "));
    }
    return lists.join(QStringLiteral("; "));
}

// The corners of the text: tokens with points, signs before either end, increments and serial
// counts that are malformed, repeated, negative or too large, key words of every character
// they may hold and key words without a blank after them.
TEST(ClauseFillTest, SelectionTextCorners)
{
    // The first well-formed group wins and malformed ones are passed over: "( 2) [x] (3)" gives
    // increment 3, while "(2)(5)" gives 2. A number too large for an int, or one below 1, ends as
    // 1. In "abc-7" the letters are dropped, so the minus becomes the sign of 7.
    const struct
    {
        const char *text;
        const char *clauses;
    } cases[] = {
        { "FFID 1.5-2.5", "FFID 1.5..2.5 +1 x1" },
        { "FFID 1 - -3", "FFID 1..-3 +1 x1" },
        { "FFID -4 - -2 (-3) [0]", "FFID -4..-2 +1 x1" },
        { "FFID 1-9 ( 2) [x] (3)", "FFID 1..9 +3 x1" },
        { "FFID 1-9 (2", "FFID 1..9 +1 x1" },
        { "FFID 1-9 (-)(4) [-]-[5]", "FFID 1..9 +4 x5" },
        { "FFID 1-9 (99999999999)", "FFID 1..9 +1 x1" },
        { "FFID 1-9 [2] (3)", "FFID 1..9 +3 x2" },
        { "FFID 1-9 (2)(5)", "FFID 1..9 +2 x1" },
        { "CHAN_2# 3 : 9a 4", "CHAN_2# 3..3 +1 x1; 9a 4..4 +1 x1" },
        { "FFID:5", "" },
        { "FFID abc-7", "FFID -7..-7 +1 x1" },
        { "FFID 3-x", "FFID 3..3 +1 x1" },
        { "FFID 3 x - y 7", "FFID 3..7 +1 x1" },
        { "FFID .-.", "FFID 0..0 +1 x1" },
        { "FFID 2-", "FFID 2..2 +1 x1" },
        { "FFID - 2", "FFID -2..-2 +1 x1" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(ClauseFill::trans(c.text, nullptr)), QString::fromLatin1(c.clauses))
            << c.text;
}

// Full means that the clause leaves out nothing the passport knows of. For 1 to 500, the range 0
// to 600 is full and 1 to 499 is not. Increment 2 breaks it, but serial count 2 restores it, since
// 2 of every 2 values are taken. Without a passport there is nothing to measure against, so only
// the star forms are full.
TEST(ClauseFillTest, IncrementSerialAndFullFlags)
{
    DatasetPassport passport = cdpPassport();
    const ClauseListArray inc = ClauseFill::trans("FFID 1 - 101 (10) [2]", nullptr);
    EXPECT_EQ(inc[0][0].getIncrement(), 10);
    EXPECT_EQ(inc[0][0].getSerial(), 2);

    const struct
    {
        const char *text;
        bool passport;
        bool star;
        bool full;
        double first;
        double last;
    } cases[] = {
        { "CDP MIN - MAX", true, true, true, 1, 500 },
        { "CDP *", true, true, true, 1, 500 },
        { "CDP *", false, true, true, lowest, highest },
        { "CDP MIN - MAX", false, true, true, lowest, highest },
        { "CDP 600 - 0", true, false, true, 600, 0 },
        { "CDP 0 - 600", true, false, true, 0, 600 },
        { "CDP 1 - 499", true, false, false, 1, 499 },
        { "CDP 0 - 600 (2)", true, false, false, 0, 600 },
        { "CDP 0 - 600 (2) [2]", true, false, true, 0, 600 },
        { "CDP 0 - 600", false, false, false, 0, 600 },
        { "CDP 1", true, false, false, 1, 1 },
    };
    for (const auto &c : cases) {
        const ClauseListArray a = ClauseFill::trans(c.text, c.passport ? &passport : nullptr);
        ASSERT_EQ(a.count(), 1) << c.text;
        const Clause &clause = a[0][0];
        EXPECT_EQ(clause.getStarFl(), c.star) << c.text;
        EXPECT_EQ(clause.isFull(), c.full) << c.text;
        EXPECT_EQ(clause.getFirst(), c.first) << c.text;
        EXPECT_EQ(clause.getLast(), c.last) << c.text;
        EXPECT_EQ(clause.getWord(), QStringLiteral("CDP"));
    }
}

// Clause::trans reads a single clause and differs from ClauseFill::trans: MIN - MAX with a
// passport is full but gets no star flag. The numbers 1 - 500 typed out are not full, though they
// equal the passport's limits. A value that can't be read falls back to those limits, again
// without the full flag.
TEST(ClauseTransTest, OneWordOneValue)
{
    DatasetPassport passport = cdpPassport();
    const struct
    {
        const char *text;
        bool passport;
        bool star;
        bool full;
        double first;
        double last;
        int increment;
    } cases[] = {
        { "FFID 100 - 200", false, false, false, 100, 200, 1 },
        { "  FFID   -7 ", false, false, false, -7, -7, 1 },
        { "CDP MIN - MAX", true, false, true, 1, 500, 1 }, // no "*" replacement here
        { "CDP *", false, true, true, lowest, highest, 1 },
        { "CDP MIN - 400", true, false, false, 1, 400, 1 },
        { "CDP MIN - MAX (2)", true, false, false, 1, 500, 2 },
        { "CDP MIN - MAX (2) [2]", true, false, true, 1, 500, 2 },
        { "CDP abc", true, false, false, 1, 500, 1 },
        { "CDP 1 - 500", true, false, false, 1, 500, 1 },
    };
    for (const auto &c : cases) {
        const Clause clause = Clause::trans(c.text, c.passport ? &passport : nullptr);
        EXPECT_EQ(clause.getStarFl(), c.star) << c.text;
        EXPECT_EQ(clause.isFull(), c.full) << c.text;
        EXPECT_EQ(clause.getFirst(), c.first) << c.text;
        EXPECT_EQ(clause.getLast(), c.last) << c.text;
        EXPECT_EQ(clause.getIncrement(), c.increment) << c.text;
    }
    // A word without a value and an empty text both give the default clause, so a caller can
    // detect them by comparison.
    EXPECT_TRUE(Clause::trans("FFID", nullptr) == Clause());
    EXPECT_TRUE(Clause::trans("", nullptr) == Clause());
}

} // namespace
