/*
 * Parses one-word value ranges and works out how two of them overlap or differ. The SelectionText
 * helpers find the word and its values, while crossing and difference return new clauses built
 * from end points. A default Clause() stands for no result.
 */
#include "clause.h"

#include "clauselist.h"
#include "selectiontext_p.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The four ends of two clauses, ascending: the second and third bound their overlap.
std::array<double, 4> sortedEnds(double a, double b, double c, double d)
{
    std::array<double, 4> ends { a, b, c, d };
    std::sort(ends.begin(), ends.end());
    return ends;
}
} // namespace

// Increment and serial go through atLeastOne because isTakenStep() divides by the increment.
Clause::Clause(double first, double last, int increment, int serial, const QString &word,
               bool starFl, unsigned int wordNum, bool full)
    : starFl(starFl)
    , full(full)
    , first(first)
    , last(last)
    , increment(SelectionText::atLeastOne(increment))
    , serial(SelectionText::atLeastOne(serial))
    , word(word)
    , wordNum(wordNum)
{ }

void Clause::setIncrement(int value)
{
    increment = SelectionText::atLeastOne(value);
}

// The full flag is not compared, so clauses that differ only there are equal.
// ClauseList::crossing() uses this operator to recognise Clause() as no overlap.
bool Clause::operator==(const Clause &other) const
{
    return starFl == other.starFl && first == other.first && last == other.last
        && increment == other.increment && serial == other.serial && word == other.word
        && wordNum == other.wordNum;
}

// With first 100, increment 5 and serial 2, value 106 has offset 6 and remainder 1, so it is
// taken; 107 has remainder 2 and is not.
bool Clause::isTakenStep(double value) const
{
    // The offset can exceed any integer (a first end at the lowest double): step in doubles.
    const double offset = std::trunc(value - first);
    // The subtraction can overflow to infinity, whose remainder is not a number and would fail the
    // comparison below. A clause without gaps still takes such a value.
    if (!std::isfinite(offset))
        return increment <= serial;
    return std::fmod(offset, double(increment)) < double(serial);
}

Clause Clause::crossing(const Clause &other) const
{
    if (word != other.word)
        return Clause();
    if (!starFl) {
        const bool overlap = (other.first >= first && other.first <= last)
            || (other.last >= first && other.last <= last) || other.isIn(first) || other.isIn(last);
        if (!overlap)
            return Clause();
    }
    // 100 to 200 against 150 to 300 sorts to 100, 150, 200, 300, so the overlap is 150 to 200.
    // Increment and serial come from this clause, not from OTHER.
    const auto ends = sortedEnds(first, other.first, last, other.last);
    return Clause(ends[1], ends[2], increment, serial, word, false, noWord, false);
}

ClauseList Clause::difference(const Clause &other) const
{
    ClauseList pieces;
    if (word != other.word || other.starFl)
        return pieces;
    if (other.first <= first && other.last >= last)
        return pieces;
    const auto piece = [this](double from, double to) {
        return Clause(from, to, increment, serial, word, false, noWord, false);
    };
    if (first == last || other.last < first || other.first > last) {
        pieces.append(piece(first, last));
        return pieces;
    }
    // Cuts move by 1.0, treating values as whole numbers: 1 to 10 without 4 to 6 gives 7 to 10,
    // then 1 to 3. ClauseList::difference() sorts the pieces afterwards.
    if (isIn(other.last))
        pieces.append(piece(other.last + 1.0, last));
    if (isIn(other.first))
        pieces.append(piece(first, other.first - 1.0));
    return pieces;
}

Clause &Clause::operator-(const Clause &other)
{
    if (other.first > first && other.last > last)
        return *this;
    const auto ends = sortedEnds(first, other.first, last, other.last);
    first = ends[1];
    last = ends[2];
    return *this;
}

Clause Clause::trans(const QString &text, DatasetPassport *passport)
{
    const QString simplified = text.simplified();
    const SelectionText::KeyWord key = SelectionText::keyWord(simplified);
    if (!key.found)
        return Clause();
    const QString word = simplified.mid(key.start, key.length);
    const SelectionText::Span span = SelectionText::wordSpan(word, passport);
    if (simplified.contains(QLatin1Char('*')))
        return Clause(span.min, span.max, 1, 1, word, true, noWord, true);
    const QString values = simplified.mid(key.start + key.length);
    const SelectionText::Value v = SelectionText::parseValue(values, values, word, passport);
    // A word without a readable value stands for its whole span, but is not marked full.
    if (!v.found)
        return Clause(span.min, span.max, 1, 1, word, false, noWord, false);
    const bool full = v.range && v.firstToken == QLatin1String("MIN")
        && v.lastToken == QLatin1String("MAX") && v.increment == v.serial;
    return Clause(v.first, v.last, v.increment, v.serial, word, false, noWord, full);
}
