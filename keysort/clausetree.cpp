/*
 * Treats a set of selections as alternatives: a value passes if one of them accepts it for its
 * key. Crossing pairs the alternatives of both trees, and difference crosses the remainders left
 * by each alternative of OTHER.
 */
#include "clausetree.h"

#include <algorithm>

QStringList ClauseTree::keys() const
{
    // The first alternative speaks for the tree; the keys of the others are not checked.
    return isEmpty() ? QStringList() : first().keys();
}

bool ClauseTree::isValid() const
{
    return !isEmpty()
        && std::all_of(begin(), end(), [](const ClauseListArray &a) { return a.isValid(); });
}

bool ClauseTree::isValid(const QString &key, const double &value) const
{
    return std::any_of(begin(), end(),
                       [&](const ClauseListArray &a) { return a.isValid(key, value); });
}

ClauseTree ClauseTree::crossing(const ClauseTree &other) const
{
    ClauseTree result;
    for (const ClauseListArray &b : other) {
        for (const ClauseListArray &a : *this) {
            const ClauseListArray c = a.crossing(b);
            if (!c.isEmpty())
                result.append(c);
        }
    }
    return result;
}

ClauseTree ClauseTree::difference(const ClauseTree &other) const
{
    ClauseTree result;
    if (other.isEmpty())
        return result;
    for (const ClauseListArray &a : *this) {
        if (a.isEmpty())
            continue;
        ClauseTree rest;
        for (int j = 0; j < other.count(); ++j) {
            if (other.at(j).isEmpty())
                continue;
            const ClauseTree d = a.difference(other.at(j));
            rest = j == 0 ? d : rest.crossing(d);
            // Further crossings cannot bring anything back once nothing remains.
            if (rest.isEmpty())
                break;
        }
        result += rest;
    }
    return result;
}

ClauseListArray ClauseTree::find(const QString &key, const ClauseList &list) const
{
    // The position comes from the first alternative and is applied to the others, so the count
    // test below guards shorter arrays.
    const int k = keys().indexOf(key);
    if (k < 0)
        return ClauseListArray();
    for (const ClauseListArray &array : *this) {
        // Lists match clause by clause in the same order; Clause equality ignores the full flag.
        if (array.count() > k && array.at(k) == list)
            return array;
    }
    return ClauseListArray();
}

QString ClauseTree::sequence() const
{
    QString text;
    for (const ClauseListArray &array : *this)
        text += QStringLiteral("%1 ; ").arg(array.sequence());
    if (text.length() > 1)
        text.chop(2);
    return text;
}
