#ifndef CLAUSE_H
#define CLAUSE_H

#include "keysort_global.h"

#include <QString>
#include <limits>

class ClauseList;
class DatasetPassport;

// A range of one header word's values: FIRST to LAST inclusive, taking SERIAL consecutive values
// every INCREMENT. A star clause takes every value.
class KEYSORT_EXPORT Clause
{
public:
    static constexpr unsigned int noWord = 10001;

    Clause() = default;
    Clause(double first, double last, int increment, int serial, const QString &word, bool starFl,
           unsigned int wordNum, bool full);

    double getFirst() const { return first; }
    double getLast() const { return last; }
    int getIncrement() const { return increment; }
    int getSerial() const { return serial; }
    const QString &getWord() const { return word; }
    bool getStarFl() const { return starFl; }
    unsigned int getWordNum() const { return wordNum; }
    // Set by the parser for a range given as the word's whole span, with no gaps.
    bool isFull() const { return full && increment == serial; }

    bool setStarFl(const bool &value) { return starFl = value; }
    unsigned int setWordNum(const unsigned int &value) { return wordNum = value; }
    void setFull(const bool &value) { full = value; }
    // Values below 1 are read as 1.
    void setIncrement(int value);

    bool operator==(const Clause &other) const;
    bool operator!=(const Clause &other) const { return !(*this == other); }
    bool operator<(const Clause &other) const { return first < other.first; }
    bool operator<=(const Clause &other) const { return first <= other.first; }
    bool operator>(const Clause &other) const { return first > other.first; }
    bool operator>=(const Clause &other) const { return first >= other.first; }

    bool isIn(const double &value) const { return starFl || (first <= value && value <= last); }
    // Both: a walk takes VALUE at this clause.
    bool takes(double value) const { return isIn(value) && isValid(value); }
    // In line: the index walk tests a clause or two at every step.
    bool isValid(const double &value) const
    {
        if (starFl)
            return true;
        if (value > last || value < first)
            return false;
        // Every value of the range, the common clause: no division.
        return (increment == 1 && serial >= 1) || isTakenStep(value);
    }

    Clause crossing(const Clause &other) const;
    ClauseList difference(const Clause &other) const;
    Clause &operator-(const Clause &other);

    // One word and one value, for example "FFID 100 - 200 (2)"; PASSPORT may be null.
    static Clause trans(const QString &text, DatasetPassport *passport);

private:
    // Whether the steps of a clause that skips values take VALUE, one of its range.
    bool isTakenStep(double value) const;

    bool starFl = true;
    bool full = false;
    double first = -std::numeric_limits<double>::max();
    double last = 0.0;
    int increment = 1;
    int serial = 1;
    QString word;
    unsigned int wordNum = noWord;
};

#endif // CLAUSE_H
