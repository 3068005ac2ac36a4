/*
 * Keeps header words in order beside a hash from name to position, and decodes a word's value from
 * raw header bytes. Copies take the word list and rebuild the hash from it, each with a mutex of
 * its own, as a QMutex cannot be copied.
 */
#include "traceheadermap.h"

#include <QMutexLocker>

TraceHeaderMap::TraceHeaderMap() = default;

TraceHeaderMap::TraceHeaderMap(const QVector<TraceHeaderWord> &words)
    : m_words(words)
{
    rebuildIndex();
}

TraceHeaderMap::TraceHeaderMap(const TraceHeaderMap &other)
    : m_words(other.m_words)
{
    rebuildIndex();
}

TraceHeaderMap &TraceHeaderMap::operator=(const TraceHeaderMap &other)
{
    if (this != &other) {
        m_words = other.m_words;
        rebuildIndex();
    }
    return *this;
}

void TraceHeaderMap::append(const TraceHeaderWord &word)
{
    QMutexLocker locker(&m_mutex);
    m_words.append(word);
    m_index.insert(word.name, m_words.count() - 1);
}

int TraceHeaderMap::indexOf(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    return m_index.value(name, -1);
}

void TraceHeaderMap::rebuildIndex()
{
    QMutexLocker locker(&m_mutex);
    m_index.clear();
    // Ascending order matters: insert() replaces an earlier entry, so the last of several equal
    // names wins, as it does in append().
    for (int i = 0; i < m_words.count(); ++i)
        m_index.insert(m_words.at(i).name, i);
}

double TraceHeaderMap::wordValue(int index, const char *header, int headerSize) const
{
    // The word must end inside the record: with 12 bytes, index 2 ends at 12 and is read, while
    // index 3 would need 16. The 64-bit product keeps a large index from overflowing.
    if (!header || index < 0 || index >= m_words.count() || 4 * qint64(index) + 4 > headerSize)
        return 0.0;
    return typedValue(m_words.at(index).type, header + 4 * index);
}

bool TraceHeaderMap::isValidType(int typeCode)
{
    switch (typeCode) {
    case 1:
    case 2:
    case 4:
    case 257:
    case 258:
    case 260:
    case 516:
        return true;
    default:
        return false;
    }
}
