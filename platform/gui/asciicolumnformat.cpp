/*
 * Describes a column layout as an ordered list of words, plus a first line and an optional line
 * limit. Bad positions do not fail: reads give a default word, inserts are clamped, and replacing
 * or removing does nothing.
 */
#include "asciicolumnformat.h"

#include <QStringList>

AsciiColumnFormat::AsciiColumnFormat() = default;

QVector<AsciiColumnWord> AsciiColumnFormat::words() const
{
    return m_words;
}

int AsciiColumnFormat::count() const
{
    return m_words.size();
}

AsciiColumnWord AsciiColumnFormat::word(int index) const
{
    return m_words.value(index);
}

void AsciiColumnFormat::addWord(const AsciiColumnWord &word)
{
    m_words.append(word);
}

void AsciiColumnFormat::insertWord(int index, const AsciiColumnWord &word)
{
    // With 3 words, index 9 becomes 3 and appends, and -2 becomes 0 and prepends.
    m_words.insert(qBound(0, index, m_words.size()), word);
}

void AsciiColumnFormat::setWord(int index, const AsciiColumnWord &word)
{
    if (index >= 0 && index < m_words.size())
        m_words[index] = word;
}

void AsciiColumnFormat::removeWord(int index)
{
    if (index >= 0 && index < m_words.size())
        m_words.removeAt(index);
}

void AsciiColumnFormat::clear()
{
    m_words.clear();
}

// Position of the first word with exactly this name, case included, or -1; later duplicates are
// not found by name.
int AsciiColumnFormat::index(const QString &name) const
{
    for (int i = 0; i < m_words.size(); ++i) {
        if (m_words.at(i).name() == name)
            return i;
    }
    return -1;
}

QStringList AsciiColumnFormat::names() const
{
    QStringList result;
    for (const AsciiColumnWord &w : m_words)
        result.append(w.name());
    return result;
}

int AsciiColumnFormat::firstLine() const
{
    return m_firstLine;
}

void AsciiColumnFormat::setFirstLine(int line)
{
    // Negative input is stored as 0.
    m_firstLine = qMax(0, line);
}

bool AsciiColumnFormat::isApplyLineCount() const
{
    return m_applyLineCount;
}

void AsciiColumnFormat::setApplyLineCount(bool on)
{
    m_applyLineCount = on;
}

int AsciiColumnFormat::lineCount() const
{
    return m_lineCount;
}

void AsciiColumnFormat::setLineCount(int count)
{
    m_lineCount = qMax(0, count);
}

bool AsciiColumnFormat::operator==(const AsciiColumnFormat &other) const
{
    // Word order matters, and the line count is compared even when isApplyLineCount is off on both
    // sides.
    return m_words == other.m_words && m_firstLine == other.m_firstLine
        && m_applyLineCount == other.m_applyLineCount && m_lineCount == other.m_lineCount;
}
