/*
 * Holds alternative selections as a vector, the form in which a difference of selections is
 * returned. Crossing and difference yield trees again, so they can be chained; an empty tree is
 * not valid.
 */
#ifndef CLAUSETREE_H
#define CLAUSETREE_H

#include "clauselistarray.h"

// Alternative selections.
class KEYSORT_EXPORT ClauseTree : public QVector<ClauseListArray>
{
public:
    ClauseTree() = default;
    ClauseTree(int count, const ClauseListArray &array)
        : QVector<ClauseListArray>(count, array)
    { }

    QStringList keys() const;
    bool isValid() const;
    bool isValid(const QString &key, const double &value) const;
    ClauseTree crossing(const ClauseTree &other) const;
    ClauseTree difference(const ClauseTree &other) const;
    ClauseListArray find(const QString &key, const ClauseList &list) const;
    QString sequence() const;
};

#endif // CLAUSETREE_H
