/*
 * Holds the clauses of one key as a plain vector; a value passes if one clause takes it. The first
 * clause names the key, so the clauses should share one word.
 */
#ifndef CLAUSELIST_H
#define CLAUSELIST_H

#include "clause.h"

#include <QVector>

// The alternative ranges of one header word.
class KEYSORT_EXPORT ClauseList : public QVector<Clause>
{
public:
    ClauseList() = default;
    ClauseList(int count, const Clause &clause)
        : QVector<Clause>(count, clause)
    { }

    QString key() const;
    bool isValid() const { return !isEmpty(); }
    bool isValid(const double &value) const;
    ClauseList crossing(const ClauseList &other) const;
    ClauseList difference(const ClauseList &other) const;
    QString sequence() const;
    bool hasIncrement() const;
};

#endif // CLAUSELIST_H
