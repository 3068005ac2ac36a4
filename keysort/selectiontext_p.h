#ifndef SELECTIONTEXT_P_H
#define SELECTIONTEXT_P_H

// Pieces of selection text reading shared by Clause::trans and ClauseFill::trans.

#include <QString>
#include <QStringView>

class DatasetPassport;

namespace SelectionText {

// The header-word name that opens TEXT, as "^\s*([A-Za-z0-9_#]+)\s+" finds it: where it starts
// and how long it is; not found when TEXT does not open with one followed by a blank. Selection
// texts are scanned by hand: a key query parses one for every seismogram it reads, and the
// regular expressions took about 1.5 % of the reading of a seismogram of short traces.
struct KeyWord
{
    bool found = false;
    int start = 0;
    int length = 0;
};
KeyWord keyWord(QStringView text);

// The word's smallest and largest value from the passport, or the double extremes without one.
struct Span
{
    double min;
    double max;
};
Span wordSpan(const QString &word, DatasetPassport *passport);

// One value of a key: a number or MIN/MAX, optionally "- second" with "(increment)" and
// "[serial]" for a range.
struct Value
{
    bool found = false;
    bool range = false;
    double first = 0.0;
    double last = 0.0;
    int increment = 1;
    int serial = 1;
    QString firstToken;
    QString lastToken;
};
// V is the simplified value text, RAW the text in which increment and serial are looked for.
Value parseValue(QStringView v, QStringView raw, const QString &word, DatasetPassport *passport);

// Increments and serial counts below 1 would make the membership test divide by zero.
inline int atLeastOne(int value)
{
    return value < 1 ? 1 : value;
}

} // namespace SelectionText

#endif // SELECTIONTEXT_P_H
