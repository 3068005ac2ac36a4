#ifndef ASCIICOLUMNWORD_H
#define ASCIICOLUMNWORD_H

#include "gui_global.h"

#include <QString>

// A named field of fixed-column text lines: characters first (counted from 0) up to, not
// including, last.
class GUI_EXPORT AsciiColumnWord
{
public:
    AsciiColumnWord();
    AsciiColumnWord(const QString &name, int first, int last);

    QString name() const;
    void setName(const QString &name);
    int first() const;
    void setFirst(int first);
    int last() const;
    void setLast(int last);
    int width() const;
    // first >= 0 and last > first.
    bool isValid() const;
    // The word's characters of a line (shorter lines give what they have).
    QString value(const QString &line) const;

    bool operator==(const AsciiColumnWord &other) const;
    bool operator!=(const AsciiColumnWord &other) const { return !(*this == other); }

private:
    QString m_name;
    int m_first = 0;
    int m_last = 0;
};

#endif // ASCIICOLUMNWORD_H
