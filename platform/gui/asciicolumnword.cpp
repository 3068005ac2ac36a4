/*
 * Holds a name and a half-open range of columns, and cuts that range out of a text line. The
 * setters store what they get, so callers ask isValid() before relying on the range.
 */
#include "asciicolumnword.h"

// Leaves the range at 0 to 0, which is not valid.
AsciiColumnWord::AsciiColumnWord() = default;

AsciiColumnWord::AsciiColumnWord(const QString &name, int first, int last)
    : m_name(name)
    , m_first(first)
    , m_last(last)
{ }

QString AsciiColumnWord::name() const
{
    return m_name;
}

void AsciiColumnWord::setName(const QString &name)
{
    m_name = name;
}

int AsciiColumnWord::first() const
{
    return m_first;
}

void AsciiColumnWord::setFirst(int first)
{
    m_first = first;
}

int AsciiColumnWord::last() const
{
    return m_last;
}

void AsciiColumnWord::setLast(int last)
{
    m_last = last;
}

int AsciiColumnWord::width() const
{
    return m_last - m_first;
}

bool AsciiColumnWord::isValid() const
{
    return m_first >= 0 && m_last > m_first;
}

// Columns 2 to 5 of "ABCDEFG" give "CDE", and of "ABCD" just "CD". The validity test matters
// because mid() with a length of -1 would return the whole rest of the line.
QString AsciiColumnWord::value(const QString &line) const
{
    return isValid() ? line.mid(m_first, m_last - m_first) : QString();
}

bool AsciiColumnWord::operator==(const AsciiColumnWord &other) const
{
    return m_name == other.m_name && m_first == other.m_first && m_last == other.m_last;
}
