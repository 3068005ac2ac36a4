/*
 * Applies the clause operations to whole lists, where a value is accepted if one clause takes it.
 * Crossing tries each pair of clauses, and difference is built on crossing.
 */
#include "clauselist.h"

#include <algorithm>

QString ClauseList::key() const
{
    return isEmpty() ? QString() : first().getWord();
}

bool ClauseList::isValid(const double &value) const
{
    return std::any_of(begin(), end(), [&value](const Clause &c) { return c.isValid(value); });
}

ClauseList ClauseList::crossing(const ClauseList &other) const
{
    ClauseList result;
    for (const Clause &b : other) {
        for (const Clause &a : *this) {
            // Clause() marks a pair without overlap. Overlaps are neither merged nor freed of
            // duplicates.
            const Clause c = a.crossing(b);
            if (c != Clause())
                result.append(c);
        }
    }
    return result;
}

ClauseList ClauseList::difference(const ClauseList &other) const
{
    ClauseList result;
    if (other.isEmpty())
        return result;
    for (const Clause &a : *this) {
        ClauseList rest = a.difference(other.first());
        // What is outside all of OTHER is the overlap of what is outside each clause. For 1 to 10
        // without 3 to 4 and 7 to 8, the remainders cross to 1 to 2, 5 to 6 and 9 to 10.
        for (int j = 1; j < other.count() && !rest.isEmpty(); ++j)
            rest = rest.crossing(a.difference(other.at(j)));
        result += rest;
    }
    std::sort(result.begin(), result.end(), [](const Clause &x, const Clause &y) { return x < y; });
    return result;
}

QString ClauseList::sequence() const
{
    if (isEmpty())
        return QString();
    QString text = key() + QLatin1Char(' ');
    for (const Clause &c : *this) {
        const QString from = QString::number(c.getFirst(), 'f', 0);
        if (c.getLast() == c.getFirst())
            text += from;
        else
            text += QStringLiteral("%1 - %2").arg(from, QString::number(c.getLast(), 'f', 0));
        if (c.getIncrement() > 1)
            text += QStringLiteral(" (%1)").arg(c.getIncrement());
        text += QLatin1String(", ");
    }
    text.chop(2);
    return text;
}

bool ClauseList::hasIncrement() const
{
    // Increment 2 with serial 2 leaves no gaps, so it does not count.
    return std::any_of(begin(), end(),
                       [](const Clause &c) { return c.getIncrement() != c.getSerial(); });
}
