/*
 * Holds one selection as a vector of lists in sort-key order, plus a reverse flag and a limit that
 * ClauseFill reads from the text. Crossing and difference build new arrays, which start with both
 * at their defaults.
 */
#ifndef CLAUSELISTARRAY_H
#define CLAUSELISTARRAY_H

#include "clauselist.h"

#include <QStringList>

// Only declared here, because clausetree.h includes this header to derive from a vector of these
// arrays.
class ClauseTree;

// One selection: list i constrains sort key i, and all lists must hold.
class KEYSORT_EXPORT ClauseListArray : public QVector<ClauseList>
{
public:
    ClauseListArray() = default;
    ClauseListArray(int count, const ClauseList &list)
        : QVector<ClauseList>(count, list)
    { }

    bool isReverse() const { return reverse; }
    void setReverse(bool value) { reverse = value; }
    int limit() const { return m_limit; }
    void setLimit(int value) { m_limit = value; }

    QStringList keys() const;
    bool isValid() const;
    bool isValid(const QString &key, const double &value) const;
    ClauseListArray crossing(const ClauseListArray &other) const;
    ClauseTree difference(const ClauseListArray &other) const;
    QString sequence() const;
    bool hasIncrement() const;

protected:
    ClauseTree difference(int index, const ClauseListArray &other) const;

private:
    bool sameShape(const ClauseListArray &other) const;

    bool reverse = false;
    // Stays 0 when the text gives no limit.
    int m_limit = 0;
};

#endif // CLAUSELISTARRAY_H
