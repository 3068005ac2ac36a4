/*
 * Combines selections key by key, pairing lists by position. Both sides need the same keys in the
 * same order, otherwise crossing and difference come back empty. Difference can need several
 * selections to describe what is left, so it returns a tree.
 */
#include "clauselistarray.h"

#include "clausetree.h"

#include <algorithm>

QStringList ClauseListArray::keys() const
{
    QStringList result;
    for (const ClauseList &list : *this) {
        // Empty lists are skipped, so the result can be shorter than the array.
        if (!list.isEmpty())
            result.append(list.key());
    }
    return result;
}

bool ClauseListArray::isValid() const
{
    return !isEmpty()
        && std::none_of(begin(), end(), [](const ClauseList &list) { return list.isEmpty(); });
}

bool ClauseListArray::isValid(const QString &key, const double &value) const
{
    // The first list with this key decides; a key that is not present gives false.
    for (const ClauseList &list : *this) {
        if (list.key() == key)
            return list.isValid(value);
    }
    return false;
}

bool ClauseListArray::sameShape(const ClauseListArray &other) const
{
    return count() == other.count() && keys() == other.keys();
}

ClauseListArray ClauseListArray::crossing(const ClauseListArray &other) const
{
    ClauseListArray result;
    if (!sameShape(other))
        return result;
    for (int k = 0; k < count(); ++k) {
        const ClauseList list = at(k).crossing(other.at(k));
        // All keys must hold, so one key without overlap empties the whole selection.
        if (list.isEmpty())
            return ClauseListArray();
        result.append(list);
    }
    return result;
}

ClauseTree ClauseListArray::difference(const ClauseListArray &other) const
{
    if (isEmpty() || !sameShape(other))
        return ClauseTree();
    return difference(0, other);
}

// Splits on the key at INDEX: values outside OTHER keep the later keys whole, and shared values go
// on with the difference of the later keys. FFID 1-10 : CHAN 1-8 without FFID 4-6 : CHAN 3-4 gives
// FFID 1-3, 7-10 : CHAN 1-8 and FFID 4-6 : CHAN 1-2, 5-8.
ClauseTree ClauseListArray::difference(int index, const ClauseListArray &other) const
{
    ClauseTree tree;
    const int n = count();
    const ClauseList crossed = at(index).crossing(other.at(index));
    const ClauseList rest = at(index).difference(other.at(index));
    if (!rest.isEmpty()) {
        ClauseListArray array;
        array.append(rest);
        for (int k = index + 1; k < n; ++k)
            array.append(at(k));
        tree.append(array);
    }
    if (index < n - 1 && !crossed.isEmpty()) {
        for (const ClauseListArray &tail : difference(index + 1, other)) {
            // A tail needs one list for each key after INDEX, so that the joined array lines up
            // with the keys again.
            if (tail.count() != n - index - 1)
                continue;
            ClauseListArray array;
            array.append(crossed);
            array += tail;
            tree.append(array);
        }
    }
    return tree;
}

QString ClauseListArray::sequence() const
{
    QString text;
    for (const ClauseList &list : *this)
        text += QStringLiteral("%1 : ").arg(list.sequence());
    text.chop(2);
    return text;
}

bool ClauseListArray::hasIncrement() const
{
    return std::any_of(begin(), end(), [](const ClauseList &list) { return list.hasIncrement(); });
}
